/*
 * Builds the storage-area dialog for the sending module with Qt and joins it to
 * TZendaalGebiedenKern, which holds all decisions. Each handler first copies the boxes into the
 * core with vakjesNaarKern, then lets the core act, and ToonStatus copies the core's rows, flags
 * and enabled states back to the widgets. The first real show runs the core's Toon. OK closes only
 * when the core's Ok succeeds, and Cancel, Escape and closing all pass through Annuleer.
 * ToonOpslaggebiedenZendaal is the entry point the main window uses.
 */
#include "app/screens/zendaal_areas_dialog.h"

#include <QBoxLayout>
#include <QCheckBox>
#include <QGridLayout>
#include <QLabel>
#include <QShowEvent>
#include <vector>

#include "app/screens/sending_module_service.h"
#include "platform/codepage.h"
#include "tools/controls/base_form.h"
#include "tools/controls/buttons.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/labels.h"
#include "tools/forms/dir_dialog.h"
#include "tools/forms/folder_scan_window.h"
#include "tools/forms/main_form.h"
#include "tools/forms/small_windows.h"
#include "tools/sending/storage_areas.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/settings/settings.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

using G = TZendaalGebied;

QString Q(const std::string& s) { return cp::naarQString(s); }

constexpr const char* kVoorIedereen = "Instellen voor alle gebruikers (opslaan in KorvalisNetwerk.ini)";
constexpr const char* kNietToegankelijk = "Dit opslaggebied is niet toegankelijk voor andere gebruikers";
constexpr const char* kZoekHint = "Het opslaggebied waarin de aangiften staan laten opzoeken door het programma";

// Fixed texts and object names of one row; the table's entries are in enumerator order, so an
// index into it matches the TZendaalGebied value.
struct TRijTekst {
  const char* kop;
  const char* kopNaam;
  const char* mapNaam;
  const char* knopNaam;
  const char* vakjeNaam;
  const char* waarschuwingNaam;
};
constexpr TRijTekst kRijen[kZendaalGebieden] = {
    {"Opslaggebied gegevens Zendaalmodule", "LKopVOZ", "LECM", "sbVOZ", "cbxVOZ", "LprivateDirVOZ"},
    {"Opslaggebied programmabestanden Zendaal", "LKopProgs", "LDirProgs", "sbProgs", "cbxProgs", "LPRivateDirprogs"},
    {"Opslaggebied te verzenden bestanden", "LKopVerzBest", "LDirVerzBest", "sbVerzBest", "cbxVerzBest",
     "LprivateDirVerzBest"},
    {"Opslaggebied verzendbestanden Webservice", "LkopWebBest", "LDirWebBest", "sbWebbest", "cbxWebBest",
     "LprivateDirWebBest"},
    {"Opslaggebied ontvangstbevestigingen Webservice", "LkopOntvBest", "LDirOntvBest", "sbOntvBest", "cbxOntvBest",
     "LprivateDirOntvBest"},
    {"Opslaggebied verzendverslagen Webservice", "LkopVerzVers", "LDirVerzVers", "sbVerzVers", "cbxVerzVers",
     "LprivateDirVerzVers"},
};

// Every widget made by these helpers has the dialog as parent, so Qt deletes it with the dialog.
QCheckBox* Vakje(const char* tekst, const char* naam, QWidget* ouder) {
  auto* v = new QCheckBox(Q(tekst), ouder);
  v->setObjectName(naam);
  return v;
}

TVynSpeedButton* SnelKnop(const char* tekst, const char* naam, QWidget* ouder) {
  auto* k = new TVynSpeedButton(ouder);
  k->setText(Q(tekst));
  k->setObjectName(naam);
  // Reached with Tab like any other button: the areas are set without a mouse too.
  k->setFocusPolicy(Qt::StrongFocus);
  // Drawn as a raised button at all times, not only on hover.
  k->setAutoRaise(false);
  return k;
}

TNewLabel* Etiket(const std::string& tekst, const char* naam, QWidget* ouder) {
  auto* l = new TNewLabel(tekst, ouder);
  l->setObjectName(naam);
  return l;
}

}  // namespace

TfrmZoruOpslaggebieden::TfrmZoruOpslaggebieden(QWidget* ouder) : QDialog(ouder) {
  setObjectName("frmZoruOpslaggebieden");
  setWindowTitle("Opslaggebieden Zendaalmodule");
  QFont f("Liberation Sans");
  f.setPixelSize(13);
  setFont(f);
  // The core picks folders through this chooser, with the dialog as the parent of the folder
  // dialog.
  Kern.KiesMap = [this](const std::string& titel, std::string& map, const std::string& standaard) {
    return VraagDir(this, titel, map, standaard);
  };
  // Gives the core the main window whose network settings file has a known write state.
  Kern.Hoofd = HoofdFormVan(ouder);

  auto* laag = new QVBoxLayout(this);
  laag->setContentsMargins(10, 8, 10, 0);
  laag->setSpacing(2);

  cbxOpstarten = Vakje(kZendaalOpstartenTekst, "cbxOpstarten", this);
  laag->addWidget(cbxOpstarten);
  laag->addSpacing(4);

  QFont vet = f;
  vet.setBold(true);
  // Builds one row in a grid: heading on row 0; folder label, an optional search button in column
  // 1 and the change button on row 1; the box on row 2; the warning on row 4. Row 3 is left free
  // for the data row's cbxECMlocal.
  auto maakRij = [&](G g) {
    const TRijTekst& t = kRijen[static_cast<int>(g)];
    TRijControls& r = Rijen[static_cast<int>(g)];
    r.Kop = Etiket(t.kop, t.kopNaam, this);
    r.Kop->setFont(vet);
    r.Map = Etiket("", t.mapNaam, this);
    r.Map->setWordWrap(true);
    r.Wijzig = SnelKnop("wijzigen...", t.knopNaam, this);
    r.VoorIedereen = Vakje(kVoorIedereen, t.vakjeNaam, this);
    r.Waarschuwing = Etiket(kNietToegankelijk, t.waarschuwingNaam, this);
    r.Waarschuwing->SetLabelOpmaak(TLabelOpmaak::loAttentie);
    r.Waarschuwing->setFont(f);
    r.Waarschuwing->hide();
    auto* rooster = new QGridLayout;
    rooster->setHorizontalSpacing(6);
    rooster->setVerticalSpacing(1);
    rooster->addWidget(r.Kop, 0, 0, 1, 3);
    rooster->addWidget(r.Map, 1, 0);
    rooster->addWidget(r.Wijzig, 1, 2);
    rooster->addWidget(r.VoorIedereen, 2, 0, 1, 3);
    rooster->addWidget(r.Waarschuwing, 4, 0, 1, 3);
    rooster->setColumnStretch(0, 1);
    laag->addLayout(rooster);
    laag->addSpacing(4);
    return rooster;
  };

  QGridLayout* data = maakRij(G::Data);
  cbxECMlocal = Vakje("Uitsluitend voor huidige gebruiker (negeer  KorvalisNetwerk.ini)", "cbxECMlocal", this);
  // Placed in the free row 3 of the data grid, between the row's box and its warning.
  data->addWidget(cbxECMlocal, 3, 0, 1, 3);
  sbZoekDirVOZ = SnelKnop("Zoeken", "sbZoekDirVOZ", this);
  sbZoekDirVOZ->setToolTip(Q(kZoekHint));
  data->addWidget(sbZoekDirVOZ, 1, 1);
  // The search button comes after the change button in the tab order.
  setTabOrder(Rijen[0].Wijzig, sbZoekDirVOZ);

  QGridLayout* prog = maakRij(G::Programma);
  sbZoekDirProg = SnelKnop("Zoeken", "sbZoekDirProg", this);
  sbZoekDirProg->setToolTip(Q(kZoekHint));
  prog->addWidget(sbZoekDirProg, 1, 1);
  setTabOrder(Rijen[1].Wijzig, sbZoekDirProg);

  cbxUitDir = Vakje("Apart opslaggebied voor te verzenden bestanden gebruiken", "cbxUitDir", this);
  laag->addWidget(cbxUitDir);
  maakRij(G::Verzend);
  cbxWebDir = Vakje("Apart opslaggebied voor verzenden via Webservice gebruiken", "cbxWebDir", this);
  laag->addWidget(cbxWebDir);
  maakRij(G::Web);
  maakRij(G::Ontvangst);
  maakRij(G::Verslag);

  LGeenRechten = Etiket("Geen rechten op KorvalisNetwerk.ini", "LGeenRechten", this);
  LGeenRechten->SetLabelOpmaak(TLabelOpmaak::loAttentie);
  LGeenRechten->setFont(f);
  LGeenRechten->hide();
  laag->addWidget(LGeenRechten);
  LToelichting = new QLabel(this);
  LToelichting->setObjectName("LToelichting");
  laag->addWidget(LToelichting);
  laag->addStretch(1);

  pnlKnoppen = new QWidget(this);
  pnlKnoppen->setObjectName("pnlKnoppen");
  auto* knoppen = new QHBoxLayout(pnlKnoppen);
  knoppen->setContentsMargins(0, 6, 0, 8);
  bbOk = new TVynBitBtn("OK", pnlKnoppen);
  bbOk->setObjectName("bbOk");
  bbOk->SetKind(TBitBtnKind::bkOK);
  bbOk->setDefault(true);
  bbCancel = new TVynBitBtn("Annuleren", pnlKnoppen);
  bbCancel->setObjectName("bbCancel");
  bbCancel->SetKind(TBitBtnKind::bkCancel);
  bbHelp = new TVynBitBtn("&Help", pnlKnoppen);
  bbHelp->setObjectName("bbHelp");
  bbHelp->SetKind(TBitBtnKind::bkHelp);
  knoppen->addStretch(1);
  for (QPushButton* k : {static_cast<QPushButton*>(bbOk), static_cast<QPushButton*>(bbCancel),
                         static_cast<QPushButton*>(bbHelp)}) {
    // No button takes Enter on focus, so Enter always goes to OK, which is set as default again
    // after the loop.
    k->setAutoDefault(false);
    knoppen->addWidget(k);
  }
  bbOk->setDefault(true);
  laag->addWidget(pnlKnoppen);

  // The dialog has one fixed size; a longer folder text wraps inside its label.
  setFixedSize(504, 546);

  // Every handler catches at its edge.
  const auto vang = [this](auto doe) {
    return [this, doe] {
      try {
        doe();
      } catch (const std::exception& e) {
        // objectName here is the dialog's own, so every handler's message starts with the dialog
        // name.
        ToonFout(std::string("Fout in ") + objectName().toStdString() + ":\r\n" + e.what());
      }
    };
  };
  for (int i = 0; i < kZendaalGebieden; ++i) {
    const G g = static_cast<G>(i);
    connect(Rijen[i].Wijzig, &QToolButton::clicked, this, vang([this, g] { ChangeDir(g); }));
    // Only the clicked row's box is copied before the warning is recomputed; the other boxes are
    // not read.
    connect(Rijen[i].VoorIedereen, &QCheckBox::clicked, this, vang([this, g, i] {
              Kern.Rijen[i].VoorIedereen = Rijen[i].VoorIedereen->isChecked();
              Kern.ToonWaarschuwing(g);
              ToonStatus();
            }));
  }
  for (QCheckBox* v : {cbxUitDir, cbxOpstarten, cbxECMlocal}) {
    connect(v, &QCheckBox::clicked, this, vang([this] {
              // Clicks before Toon has completed do nothing, so the core's rows are not touched
              // while half filled.
              if (!Kern.Geinitialiseerd) return;
              vakjesNaarKern();
              Kern.VakjeClick();
              ToonStatus();
            }));
  }
  connect(cbxWebDir, &QCheckBox::clicked, this, vang([this] {
            if (!Kern.Geinitialiseerd) return;
            vakjesNaarKern();
            Kern.WebDirClick();
            ToonStatus();
          }));
  connect(sbZoekDirVOZ, &QToolButton::clicked, this, vang([this] { ZoekDir(false); }));
  connect(sbZoekDirProg, &QToolButton::clicked, this, vang([this] { ZoekDir(true); }));
  connect(bbOk, &QPushButton::clicked, this, vang([this] { bbOkClick(); }));
  connect(bbCancel, &QPushButton::clicked, this, vang([this] { bbCancelClick(); }));
  connect(bbHelp, &QPushButton::clicked, this, vang([this] { bbHelpClick(); }));
}

// Both the box and the core are set, because FormShow reads the box back into the core before
// Toon.
void TfrmZoruOpslaggebieden::SetOpstarten(bool aan) {
  cbxOpstarten->setChecked(aan);
  Kern.Opstarten = aan;
}

bool TfrmZoruOpslaggebieden::GetOpstarten() const { return cbxOpstarten->isChecked(); }

void TfrmZoruOpslaggebieden::vakjesNaarKern() {
  Kern.Opstarten = cbxOpstarten->isChecked();
  Kern.UitDir = cbxUitDir->isChecked();
  Kern.WebDir = cbxWebDir->isChecked();
  Kern.ECMlocal = cbxECMlocal->isChecked();
  // Run before every call into the core, so it works with the boxes as the user left them.
  for (int i = 0; i < kZendaalGebieden; ++i) Kern.Rijen[i].VoorIedereen = Rijen[i].VoorIedereen->isChecked();
}

void TfrmZoruOpslaggebieden::showEvent(QShowEvent* e) {
  QDialog::showEvent(e);
  // Only the first show that did not come from the window system loads the areas; later shows,
  // such as restoring a minimised window, keep the edits.
  if (!getoond_ && !e->spontaneous()) {
    getoond_ = true;
    FormShow();
  }
}

void TfrmZoruOpslaggebieden::FormShow() {
  // Cleared so the core's ToonStatus and this dialog's stay inert until Toon has completed.
  Kern.Geinitialiseerd = false;
  // The data row's enabled state depends on Opstarten, so the box's state must reach the core
  // before Toon.
  Kern.Opstarten = cbxOpstarten->isChecked();
  Kern.Toon();
  ToonStatus();
}

void TfrmZoruOpslaggebieden::ToonStatus() {
  // Keeps the boxes from sending any signal while they are set from the core.
  const QSignalBlocker b1(cbxUitDir), b2(cbxWebDir), b3(cbxECMlocal), b4(cbxOpstarten);
  cbxUitDir->setChecked(Kern.UitDir);
  cbxWebDir->setChecked(Kern.WebDir);
  cbxECMlocal->setChecked(Kern.ECMlocal);
  cbxOpstarten->setChecked(Kern.Opstarten);
  for (int i = 0; i < kZendaalGebieden; ++i) {
    const TGebiedRij& k = Kern.Rijen[i];
    TRijControls& r = Rijen[i];
    r.Map->SetCaption(k.Tekst);
    r.Map->SetLabelOpmaak(k.Opmaak);
    QFont schuin = font();
    schuin.setItalic(true);
    r.Map->setFont(schuin);
    {
      const QSignalBlocker b(r.VoorIedereen);
      r.VoorIedereen->setChecked(k.VoorIedereen);
    }
    r.Waarschuwing->setVisible(k.Waarschuwing);
  }
  // Before initialisation only the texts, boxes and warnings are filled; enabled and visible
  // states stay as built.
  if (!Kern.Geinitialiseerd) return;
  for (int i = 0; i < kZendaalGebieden; ++i) {
    const TGebiedRij& k = Kern.Rijen[i];
    TRijControls& r = Rijen[i];
    r.Kop->setEnabled(k.RijAan);
    r.Map->setEnabled(k.RijAan);
    r.Wijzig->setEnabled(k.KnopAan);
    r.VoorIedereen->setEnabled(k.VakjeAan);
    r.VoorIedereen->setVisible(Kern.VakjesZichtbaar);
  }
  cbxECMlocal->setVisible(Kern.VakjesZichtbaar && Kern.ECMlocalZichtbaar);
  cbxUitDir->setEnabled(Kern.UitDirAan);
  cbxWebDir->setEnabled(Kern.WebDirAan);
  cbxOpstarten->setVisible(true);
  // The data search button follows the data row's enabled state and is hidden in database mode.
  sbZoekDirVOZ->setEnabled(Kern.Rij(G::Data).RijAan);
  sbZoekDirVOZ->setVisible(Kern.ZoekDataZichtbaar);
  LToelichting->clear();
  LGeenRechten->setVisible(Kern.GeenRechten);
}

void TfrmZoruOpslaggebieden::ChangeDir(G g) {
  // Stops a second change from starting while one is still in progress, for example a click queued
  // during a modal chooser.
  if (bezig_) return;
  bezig_ = true;
  try {
    vakjesNaarKern();
    // In database mode the data area is chosen from the module's instances instead of from any
    // folder.
    if (g == G::Data && Zendaal().DatabaseModus)
      KiesZendaalInstantie();
    else
      Kern.Wijzig(g);
  } catch (...) {
    bezig_ = false;
    ToonStatus();
    // The guard is cleared and the widgets refreshed before the error goes on to the handler's
    // wrapper.
    throw;
  }
  bezig_ = false;
  ToonStatus();
}

void TfrmZoruOpslaggebieden::KiesZendaalInstantie() {
  try {
    std::vector<std::string> instanties;
    if (const TUitkomst gelezen = IniReadZendaalinstanties(instanties, ZendaalHulpVan(Kern.Hoofd)); !gelezen)
      ToonFout(gelezen.Reden());
    // With no instances known, for example when the list could not be read, the ordinary folder
    // chooser is used.
    if (instanties.empty()) {
      Kern.Wijzig(G::Data);
      return;
    }
    TdlgComboKeuze dlg(this);
    dlg.setWindowTitle("Wijzigen instantie Zendaal (database versie)");
    dlg.ZetTitel("Opslaggebied instantie:");
    dlg.ZetToelichting(
        "Om het opslaggebied van een instantie te wijzigen,\r\nopen Zendaalmodule,\r\nga naar Instantie -> aanpassen "
        "huidige instantie...,\r\nen wijzig het Opslaggebied gegevens. ");
    for (const std::string& m : instanties) dlg.Keuzes.Add(DisplayPath(MaakMapPad(m)));
    dlg.ZetKeuze(DisplayPath(Kern.Rij(G::Data).Map));
    if (dlg.ShowModal() == QDialog::Accepted) {
      std::string keuze;
      dlg.GeefKeuze(keuze);
      // An empty choice changes nothing; any other choice runs through the data defaults and marks
      // the dialog as changed.
      if (!keuze.empty()) {
        Kern.ToonGegevensMap(keuze);
        Kern.Gewijzigd = true;
        Kern.ToonStatus();
      }
    }
  } catch (const std::exception& e) {
    ToonFout("Fout in KiesZendaalInstantie: \r\n" + std::string(e.what()));
  }
}

void TfrmZoruOpslaggebieden::ZoekDir(bool programma) {
  vakjesNaarKern();
  TfrmZoekDirs dlg(this);
  dlg.setWindowTitle(programma ? "Zoeken programmabestanden Zendaalmodule" : "Zoeken instantie Zendaalmodule (Classic)");
  dlg.ZetZoekMasker(programma ? ZendaalExeNaam() : std::string("Params.bpi"));
  dlg.ZoekOmschrijving = "Zendaalmodule";
  dlg.VorigeScan = vorigeScan_;
  const int uitslag = ToonModaal(dlg);
  // The scan result is kept even when the search is cancelled, so the next search in this dialog
  // can reuse it.
  vorigeScan_ = dlg.VorigeScan;
  if (uitslag != QDialog::Accepted) return;
  std::string map;
  dlg.GeefGekozenMap(map);
  if (programma)
    Kern.ZetGevondenProgrammaMap(map);
  else
    Kern.ZetGevondenDataMap(map);
  ToonStatus();
}

void TfrmZoruOpslaggebieden::bbOkClick() {
  vakjesNaarKern();
  if (Kern.Ok()) {
    done(QDialog::Accepted);
  } else {
    // A failed OK keeps the dialog open and refreshes the widgets from the core.
    ToonStatus();
  }
}

void TfrmZoruOpslaggebieden::bbCancelClick() {
  // Calls the base class's reject, not this class's override, which itself calls bbCancelClick.
  if (Kern.Annuleer()) QDialog::reject();
}

// Escape and the close box come here, so they also ask before changes are thrown away.
void TfrmZoruOpslaggebieden::reject() {
  try {
    bbCancelClick();
  } catch (const std::exception& e) {
    ToonFout("Fout in bbCancelClick:\r\n" + std::string(e.what()));
  }
}

void TfrmZoruOpslaggebieden::bbHelpClick() {
  // Does nothing when no help service is installed.
  if (auto help = HelpDienst().Huidig()) help->ToonAdres(help->HelpBestand() + "::/OpslaggebiedenZendaal.htm#");
}

// ---------------------------------------------------------------- the main window's command

std::optional<bool> ToonOpslaggebiedenZendaal(QWidget* eigenaar, bool opstarten) {
  TfrmZoruOpslaggebieden dlg(eigenaar);
  dlg.SetOpstarten(opstarten);
  // Cancel gives no value; OK gives the state of the start box.
  if (ToonModaal(dlg) != QDialog::Accepted) return std::nullopt;
  return dlg.GetOpstarten();
}

}  // namespace vyn
