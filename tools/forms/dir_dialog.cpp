/*
 * Builds a modal folder chooser with a text field, a folder tree over TMappenBoom, a list of
 * earlier folders and OK, Cancel and optional default buttons. The text field, tree clicks,
 * history clicks and the default button all go through SetDirectory, which normalises the path
 * into gekozen_ and moves the tree. The zetten_ flag stops the tree handler and the 400 ms timer
 * from feeding back into the text while SetDirectory runs. Showing the dialog restores its
 * position, loads the history and starts the timer; accept saves the history and then makes sure
 * the folder exists.
 */
#include "tools/forms/dir_dialog.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTimer>
#include <QTreeView>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/shared_folder.h"
#include "tools/controls/dialog_service.h"
#include "tools/files/file_attributes.h"
#include "tools/files/files.h"
#include "tools/files/paths.h"
#include "tools/forms/folder_tree.h"
#include "tools/forms/main_form.h"
#include "tools/forms/window_position.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {
QString Q(const std::string& s) { return cp::naarQString(s); }

// Strips spaces only, not tabs; "  C:\a " gives "C:\a", and an all-space string gives "".
std::string Trim(const std::string& s) {
  auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return "";
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}
bool Bruikbaar(const std::string& m) { return IsGeldigOpslaggebied(m, false); }
// An empty string never counts as existing; the name is converted to UTF-8 before the platform
// check.
bool Bestaat(const std::string& m) { return !m.empty() && platform::IsMap(cp::naarUtf8(m)); }
// The settings of the main form the dialog works for.
TIniFile* Instellingen(const QWidget* dialoog) {
  // Returns null when the dialog has no main form or reading the settings throws, so every caller
  // skips its settings work instead of failing.
  TVynHoofdForm* hoofd = HoofdFormVan(dialoog);
  if (!hoofd) return nullptr;
  try {
    return hoofd->Inibestand();
  } catch (const std::exception&) {
    return nullptr;
  }
}
}  // namespace

// --- History ---

void TMapGeschiedenis::ZetBovenaan(const std::string& map) {
  // Removes every exact-text copy before inserting at the front, so a folder appears once;
  // spellings that differ only in case stay separate.
  std::erase(mappen_, map);
  mappen_.insert(mappen_.begin(), map);
}

void TMapGeschiedenis::Lees(TIniFile& ini) {
  mappen_.clear();
  // Reads the ten keys PrevDir0 to PrevDir9; missing or unusable entries are skipped, so the list
  // can hold fewer than ten.
  for (int n = 0; n <= 9; ++n) {
    std::string m = ini.ReadString("Directories", "PrevDir" + std::to_string(n), "");
    if (Bruikbaar(m)) mappen_.push_back(MaakUNCPadZonderSlash(m));
  }
}

void TMapGeschiedenis::Bewaar(TIniFile& ini) const {
  // Writes at most ten entries, matching the ten keys Lees reads.
  for (std::size_t n = 0; n < mappen_.size() && n < 10; ++n)
    ini.WriteString("Directories", "PrevDir" + std::to_string(n), mappen_[n]);
}

// --- The dialog ---

TDirDlg::TDirDlg(QWidget* ouder) : QDialog(ouder) {
  setObjectName("DirDlg");
  auto* lay = new QVBoxLayout(this);
  lay->addWidget(new QLabel("Opslaggebied", this));
  ESelectedDir = new QLineEdit(this);
  lay->addWidget(ESelectedDir);
  model_ = new TMappenBoom(this);
  cxShellTreeView1 = new QTreeView(this);
  cxShellTreeView1->setModel(model_);
  cxShellTreeView1->setHeaderHidden(true);
  lay->addWidget(cxShellTreeView1, 1);
  lay->addWidget(new QLabel("Vorige opslaggebieden", this));
  lbHist = new QListWidget(this);
  lay->addWidget(lbHist);
  auto* rij = new QHBoxLayout;
  bStandaard = new QPushButton("Standaardwaarde", this);
  // Stays hidden until ZetStandaardMap receives a non-empty folder.
  bStandaard->hide();
  bOk = new QPushButton("OK", this);
  bOk->setDefault(true);
  bAnnuleren = new QPushButton("Annuleren", this);
  rij->addWidget(bStandaard);
  rij->addStretch(1);
  rij->addWidget(bOk);
  rij->addWidget(bAnnuleren);
  lay->addLayout(rij);
  resize(480, 460);
  // Polls the typed text every 400 ms through SynchroniseerTekst; it runs only between showEvent
  // and hideEvent.
  Timer1 = new QTimer(this);
  Timer1->setInterval(400);
  connect(Timer1, &QTimer::timeout, this, &TDirDlg::SynchroniseerTekst);
  connect(bOk, &QPushButton::clicked, this, &TDirDlg::accept);
  connect(bAnnuleren, &QPushButton::clicked, this, &QDialog::reject);
  connect(bStandaard, &QPushButton::clicked, this, [this] { SetDirectory(standaard_); });
  connect(cxShellTreeView1->selectionModel(), &QItemSelectionModel::currentChanged, this,
          [this](const QModelIndex& i) {
            // Ignored while SetDirectory moves the selection itself, otherwise the tree's path
            // would overwrite the text being set.
            if (zetten_ || !i.isValid()) return;
            ESelectedDir->setText(model_->Pad(i));
          });
  connect(lbHist, &QListWidget::itemClicked, this,
          [this](QListWidgetItem* item) { SetDirectory(cp::vanQString(item->text())); });
}

TDirDlg::~TDirDlg() = default;

void TDirDlg::SynchroniseerTekst() {
  // Skipped while SetDirectory is running, so a timer tick cannot re-enter it.
  if (!zetten_) SetDirectory(cp::vanQString(ESelectedDir->text()));
}

void TDirDlg::ZetStandaardMap(const std::string& map) {
  standaard_ = map;
  bStandaard->setVisible(!map.empty());
}

void TDirDlg::SetDirectory(const std::string& invoer) {
  // The flag is cleared after the catch, so a std::exception inside does not leave the tree
  // handler and timer blocked.
  zetten_ = true;
  try {
    const std::string map = Trim(invoer);
    if (map.empty()) {
      gekozen_.clear();
      ESelectedDir->clear();
      cxShellTreeView1->clearSelection();
    } else if (Bruikbaar(map)) {
      const std::string u = MaakUNCPadZonderSlash(map);
      if (cp::hoofdletters(u) != cp::hoofdletters(gekozen_)) {
        // The previous choice goes only to the visible list; vorige_ is not touched here.
        if (!gekozen_.empty()) UpdateHistory(gekozen_);
        // Hidden folders are switched on first so the model can find an index for a hidden target.
        if (IsVerborgenMap(u)) model_->ToonVerborgen(true);
        // The model is searched by the drive-letter form of the UNC path; if nothing is found, the
        // tree keeps its selection.
        QModelIndex i = model_->Index(Q(UNCNaarStationsletter(u)));
        if (i.isValid()) {
          cxShellTreeView1->setCurrentIndex(i);
          cxShellTreeView1->scrollTo(i);
        }
      }
      gekozen_ = u;
      // Rewritten only when the text differs from the trimmed input, for example after a history
      // click or when spaces surrounded it.
      if (cp::vanQString(ESelectedDir->text()) != map) ESelectedDir->setText(Q(map));
    }
  } catch (const std::exception& e) {
    ToonFout(std::string("SetDirectory: ") + e.what());
  }
  zetten_ = false;
}

void TDirDlg::UpdateHistory(const std::string& map) {
  if (!Bruikbaar(map)) return;
  std::string toon = DisplayPath(Trim(map));
  QString t = Q(toon);
  auto gevonden = lbHist->findItems(t, Qt::MatchExactly);
  // Equal entries are matched on the exact displayed text and removed, so the folder then appears
  // once, at the top.
  for (QListWidgetItem* item : gevonden) delete lbHist->takeItem(lbHist->row(item));
  lbHist->insertItem(0, t);
}

void TDirDlg::HaalPrevDirs() {
  // Without settings, vorige_ keeps its current entries; the list is rebuilt either way.
  if (TIniFile* ini = Instellingen(this)) vorige_.Lees(*ini);
  lbHist->clear();
  for (const std::string& m : vorige_.Mappen()) lbHist->addItem(Q(DisplayPath(m)));
}

void TDirDlg::SavePrevDirs() {
  if (TIniFile* ini = Instellingen(this)) {
    try {
      vorige_.Bewaar(*ini);
    } catch (const std::exception&) {
      MeldSchrijfFout(ini->FileName());
    }
  }
}

void TDirDlg::showEvent(QShowEvent* e) {
  if (TIniFile* ini = Instellingen(this)) HerstelVensterPositie(*this, *ini, "DirDlg");
  HaalPrevDirs();
  Timer1->start();
  QDialog::showEvent(e);
}

void TDirDlg::hideEvent(QHideEvent* e) {
  Timer1->stop();
  if (TIniFile* ini = Instellingen(this)) {
    try {
      BewaarVensterPositie(*this, *ini, "DirDlg");
    } catch (const std::exception&) {
      MeldSchrijfFout(ini->FileName());
    }
  }
  QDialog::hideEvent(e);
}

bool TDirDlg::sluitControle() {
  const std::string tekst = Trim(cp::vanQString(ESelectedDir->text()));
  // An existing folder is accepted as typed; gekozen_ was already set by the synchronisation in
  // accept.
  if (Bestaat(tekst)) return true;
  if (tekst.empty()) {
    ToonMelding("Geen geldig opslaggebied gekozen", TMsgDlgType::mtInformation, mbOK);
    return false;
  }
  if (ToonMelding("Map " + tekst + " bestaat niet. Map aanmaken?", TMsgDlgType::mtConfirmation, mbOKCancel) != mrOk)
    return false;
  try {
    std::string waar;
    // MaakMappen returns an error code and stores in waar the path where creation failed, which is
    // added to the message.
    const int fout = platform::MaakMappen(cp::naarUtf8(tekst), &waar);
    if (fout || !Bestaat(tekst)) {
      std::string melding = "Kan map " + tekst + " niet maken.";
      if (fout) melding += "\r\n" + platform::FoutBij(fout, cp::vanUtf8(waar));
      ToonMelding(melding, TMsgDlgType::mtError, mbOK);
      return false;
    }
    // After creation, the chosen folder becomes the created one in its normalised form.
    gekozen_ = MaakUNCPadZonderSlash(tekst);
    return true;
  } catch (const std::exception& e) {
    ErrorMessage(std::string("Fout bij maken opslaggebied:\r\n") + e.what(), TMsgDlgType::mtError, mbOK, 0, 0);
    return false;
  }
}

void TDirDlg::accept() {
  // Picks up text typed since the last timer tick before the choice is judged.
  SynchroniseerTekst();
  // The history is updated and saved before the existence check, so it is recorded even when the
  // user then declines to create the folder.
  if (Bruikbaar(gekozen_)) {
    vorige_.ZetBovenaan(gekozen_);
    SavePrevDirs();
  }
  // On a failed check the dialog stays open.
  if (!sluitControle()) return;
  QDialog::accept();
}

bool VraagDir(QWidget* eigenaar, const std::string& titel, std::string& map, const std::string& standaard) {
  SchrijfTraceRegel("DirDialg.VraagDir(" + titel + ", " + map + ", " + standaard + ")");
  bool uit = false;
  try {
    TDirDlg dlg(eigenaar);
    dlg.setWindowTitle(Q(titel));
    const std::string std_ = Bruikbaar(standaard) ? standaard : std::string();
    dlg.ZetStandaardMap(std_);
    // Starts from the caller's folder if usable, otherwise the usable default, otherwise
    // HaalHuidigeMap.
    std::string start = Bruikbaar(map) ? map : (!std_.empty() ? std_ : HaalHuidigeMap());
    dlg.SetDirectory(start);
    if (ToonModaal(dlg) == QDialog::Accepted) {
      // The caller's map changes only on OK; on Cancel or an exception it keeps its old value.
      dlg.GeefGekozenMap(map);
      uit = true;
    }
  } catch (const std::exception& e) {
    ErrorMessage(std::string("Fout bij opvragen opslaggebied") + "\n\r" + map + "\n\r" + e.what(),
                 TMsgDlgType::mtError, mbOK, 0, 0);
    uit = false;
  }
  SchrijfTraceRegel("DirDialg.VraagDir - einde");
  return uit;
}

// The main form asks for a folder with this dialog.
bool TVynHoofdForm::VraagMap(const std::string& titel, std::string& map, const std::string& standaard) {
  // The main form owns the dialog, so the history is read from and written to this form's own
  // settings.
  return VraagDir(dynamic_cast<QWidget*>(this), titel, map, standaard);
}

}  // namespace vyn
