/*
 * Converts last year's return file into a return file of this year through a modal dialog. On the
 * first show, the source folder is read from the settings; the target folder is taken from the
 * main window when the dialog is built. Choosing a source also proposes a target name. Starting
 * runs several checks first: the source must exist, the target must not be the open file and must
 * not be overwritten unasked, and no earlier gift may be lost without consent. Only then is the
 * return read and written in a separate TAangifte. The outcome goes to the TConversie passed in,
 * which Converteren returns once the dialog has run.
 */
#include "app/screens/conversion_dialog.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <sys/stat.h>

#include <cerrno>
#include <memory>

#include "app/return/aangifte.h"
#include "app/return/return_file.h"
#include "app/screens/dialog_start.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/binding/binding_list.h"
#include "tools/files/files.h"
#include "tools/forms/dir_dialog.h"
#include "tools/forms/main_form.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/settings/settings.h"
#include "tools/text/dates.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

constexpr const char* kVorigJaarTitel = "Zidazeze zuzavurazizevar 2020";
constexpr const char* kDitJaarTitel = "Zidazeze zuzavurazizevar 2021";
// This is the source pattern. Adding 2 to it skips the "*." and gives the picker the bare
// extension "S20S".
constexpr const char* kBronPatroon = "*.S20S";

// Converts a string in the program's code page to a QString for display.
QString Q(const std::string& s) { return cp::naarQString(s); }

// A file stands there. A link that may not be followed (another account
// could have put it) counts too: reading or writing it then says why.
bool BestandBestaat(const std::string& pad) {
  // An empty path counts as missing without asking the system. With a successful status only a
  // regular file counts, so a folder of that name does not. Any error other than the symbolic-link
  // error counts as no file.
  struct stat st {};
  const int fout = pad.empty() ? ENOENT : platform::Status(cp::naarUtf8(pad), st);
  return fout == 0 ? S_ISREG(st.st_mode) : fout == platform::FoutSymbolischeKoppeling;
}

TKorvalisINI* EigenInstellingen(const QWidget* dialoog) {
  // Returns null when the dialog has no main form.
  TVynHoofdForm* hoofd = HoofdFormVan(dialoog);
  return hoofd ? hoofd->Inibestand() : nullptr;
}

// The settings of the dialog's own main window (without one the toolkit's)
// for the scope, with the sections the conversion reads.
class TInstellingen : public TInstellingenVanVenster {
 public:
  explicit TInstellingen(const QWidget* dialoog) : TInstellingenVanVenster(EigenInstellingen(dialoog)) {}
  // Empty settings fall back to fixed section names. FormShow relies on both sections to find the
  // source folder.
  std::string Sectie() const {
    return (*this)->ProgrammaSectie.empty() ? "Donavo2021" : (*this)->ProgrammaSectie;
  }
  std::string VorigJaarSectie() const {
    return (*this)->VorigJaarSectie.empty() ? "Donavo2020" : (*this)->VorigJaarSectie;
  }
};

// A sunken label for a path. Its text can be selected with the mouse, so the user can copy the
// path.
QLabel* Paneel(QWidget* ouder, const char* naam) {
  auto* p = new QLabel(ouder);
  p->setObjectName(naam);
  p->setFrameShape(QFrame::Panel);
  p->setFrameShadow(QFrame::Sunken);
  p->setMinimumHeight(22);
  p->setTextInteractionFlags(Qt::TextSelectableByMouse);
  return p;
}

}  // namespace

// The dialog keeps a reference to the caller's TConversie, which must outlive it; Converteren
// supplies one from its own frame.
TConvertDlg::TConvertDlg(TConversie& uitkomst, QWidget* eigenaar) : TVynDlgForm(eigenaar), uitkomst_(uitkomst) {
  setObjectName("ConvertDlg");
  setWindowTitle(Q(std::string("Converteren van ") + kVorigJaarTitel + " naar " + kDitJaarTitel));
  auto* laag = new QVBoxLayout(this);

  gbVoorJaar = new QGroupBox(Q(std::string(kVorigJaarTitel) + " bestand"), this);
  gbVoorJaar->setObjectName("gbVoorJaar");
  auto* bron = new QHBoxLayout(gbVoorJaar);
  pSource = Paneel(gbVoorJaar, "pSource");
  btnSourceDir = new TVensterControl<QPushButton>("Bladeren...", gbVoorJaar);
  btnSourceDir->setObjectName("btnSourceDir");
  bron->addWidget(pSource, 1);
  bron->addWidget(btnSourceDir);
  laag->addWidget(gbVoorJaar);

  gbDitJaar = new QGroupBox(Q(std::string(kDitJaarTitel) + " bestand"), this);
  gbDitJaar->setObjectName("gbDitJaar");
  auto* doel = new QGridLayout(gbDitJaar);
  eTargetFile = new TVensterControl<QLineEdit>(gbDitJaar);
  eTargetFile->setObjectName("eTargetFile");
  eTargetFile->setMaxLength(200);
  pTargetDir = Paneel(gbDitJaar, "pTargetDir");
  btnTargetDir = new TVensterControl<QPushButton>("Bladeren...", gbDitJaar);
  btnTargetDir->setObjectName("btnTargetDir");
  auto* naamLabel = new QLabel("Bestandsnaam:", gbDitJaar);
  naamLabel->setBuddy(eTargetFile);
  doel->addWidget(naamLabel, 0, 0);
  doel->addWidget(eTargetFile, 0, 1, 1, 2);
  doel->addWidget(new QLabel("Locatie:", gbDitJaar), 1, 0);
  doel->addWidget(pTargetDir, 1, 1);
  doel->addWidget(btnTargetDir, 1, 2);
  doel->setColumnStretch(1, 1);
  laag->addWidget(gbDitJaar);

  ecbHistorie =
      new TVensterControl<QCheckBox>("Schenking handhaven als schenking en NIET verplaatsen naar Historie", this);
  ecbHistorie->setObjectName("ecbHistorie");
  laag->addWidget(ecbHistorie);
  laag->addStretch(1);

  auto* knoppen = new QHBoxLayout;
  bStart = new TVensterControl<QPushButton>("Begin conversie", this);
  bStart->setObjectName("bStart");
  // Start stays off until StartStatusModified finds both a source and a target name.
  bStart->setEnabled(false);
  Button3 = new QPushButton("Help", this);
  Button3->setObjectName("Button3");
  knoppen->addStretch(1);
  knoppen->addWidget(bStart);
  knoppen->addWidget(Button3);
  laag->addLayout(knoppen);
  resize(520, 300);

  // The target folder starts as the main window's return folder.
  ZetDoelMap(AangifteMap());

  connect(btnSourceDir, &QPushButton::clicked, this, [this] { VangAf([&] { btnSourceDirClick(); }); });
  connect(btnTargetDir, &QPushButton::clicked, this, [this] { VangAf([&] { btnTargetDirClick(); }); });
  connect(eTargetFile, &QLineEdit::textChanged, this, [this] { VangAf([&] { StartStatusModified(); }); });
  connect(bStart, &QPushButton::clicked, this, [this] { VangAf([&] { bStartClick(); }); });
  connect(Button3, &QPushButton::clicked, this, [this] { VangAf([&] { Button3Click(); }); });
}

// Binds the plain controls to the form's bindings. pSource and pTargetDir are labels and are not
// bound.
void TConvertDlg::Koppelen() {
  TVynDlgForm::Koppelen();
  KoppelControl(Bindingen(), *btnSourceDir);
  KoppelControl(Bindingen(), *eTargetFile);
  KoppelControl(Bindingen(), *btnTargetDir);
  KoppelControl(Bindingen(), *ecbHistorie);
  KoppelControl(Bindingen(), *bStart);
}

void TConvertDlg::BepaalHelpKeyword() { InvoerStaat().HelpOnderwerp = "Converteren"; }

std::string TConvertDlg::AangifteMap() const {
  const TVynHoofdForm* hoofd = HoofdFormVan(this);
  return hoofd ? hoofd->HuidigeMap : std::string();
}

// Reads the folder back from the label that ZetDoelMap fills.
std::string TConvertDlg::DoelMap() const { return cp::vanQString(pTargetDir->text()); }

void TConvertDlg::ZetDoelMap(const std::string& map) {
  // A blank or whitespace-only folder clears the label; any other folder goes through MaakMapPad.
  pTargetDir->setText(Q(Trim(map).empty() ? std::string() : MaakMapPad(map)));
}

// getoond_ limits FormShow to the first show, so hiding and showing the dialog again keeps the
// user's choices.
void TConvertDlg::DoShow() {
  TVynDlgForm::DoShow();
  if (!getoond_) {
    getoond_ = true;
    FormShow();
  }
}

void TConvertDlg::FormShow() {
  // The outcome is reset to Afgebroken, and it stays so if the dialog closes without a successful
  // conversion.
  uitkomst_ = {TConversie::TUitslag::Afgebroken, {}, {}};
  BronPad.clear();
  pSource->clear();
  eTargetFile->clear();
  TInstellingen ini(this);
  // The source folder is chosen by precedence. This year's remembered Dir_VorigJaar comes first,
  // then Dir_DitJaar from last year's section, then the main window's return folder. If all are
  // empty, only the pattern is shown.
  DirVorigJaar = Trim(ini->ReadString(ini.Sectie(), "Dir_VorigJaar", ""));
  if (DirVorigJaar.empty()) DirVorigJaar = Trim(ini->ReadString(ini.VorigJaarSectie(), "Dir_DitJaar", ""));
  if (DirVorigJaar.empty()) DirVorigJaar = AangifteMap();
  OpenStartMap = DirVorigJaar;
  // BronPad holds a pattern, not a file, until a file is chosen. Starting with the pattern fails
  // the existence check in bStartClick.
  BronPad = MaakMapPad(DirVorigJaar) + kBronPatroon;
  pSource->setText(Q(BronPad));
  StartStatusModified();
}

void TConvertDlg::btnSourceDirClick() {
  std::string gekozen;
  // A picker error is shown but does not stop the method. With no file chosen, the method returns
  // at the next check.
  if (const TUitkomst u = KiesBestand("", std::string(kVorigJaarTitel) + " bestand", kBronPatroon + 2, gekozen, 0,
                                     OpenStartMap, std::string("Selecteer ") + kVorigJaarTitel + " (bron-)bestand");
      !u)
    ToonFout(u.Reden());
  if (gekozen.empty()) return;
  DirVorigJaar = GeefMap(gekozen);
  BronPad = gekozen;
  pSource->setText(Q(BronPad));
  OpenStartMap = DirVorigJaar;
  // The target name field is filled from the chosen file's name. The change also re-evaluates
  // Start through textChanged; the explicit call below covers a text that did not change and so
  // fired no signal.
  eTargetFile->setText(Q(ZonderDezeExtensie(GeefBestandsnaam(gekozen), ".S20")));
  StartStatusModified();
}

void TConvertDlg::btnTargetDirClick() {
  std::string map = DoelMap();
  // VraagDir starts at the current folder and writes the choice into map. The label changes only
  // when the user confirms.
  if (VraagDir(this, std::string("Selecteer ") + kDitJaarTitel + " opslaggebied", map, DoelMap())) ZetDoelMap(map);
}

void TConvertDlg::StartStatusModified() {
  // Both the source path and the target name must contain more than blanks.
  bStart->setEnabled(!Trim(BronPad).empty() && !Trim(cp::vanQString(eTargetFile->text())).empty());
}

void TConvertDlg::bStartClick() {
  const TDocument* document = HuidigDocument();
  // The checks run in order, and each failure returns early with a message. The source must exist.
  // The target must not be the open document's file, compared case-insensitively after trimming.
  // An existing target with this year's extension is overwritten only after Yes. A gift that would
  // drop out of a full history needs consent.
  if (!BestandBestaat(BronPad)) {
    ToonMelding("Kan bestand " + BronPad + " niet vinden", TMsgDlgType::mtInformation, mbOK);
    return;
  }
  const std::string doel = MaakMapPad(DoelMap()) + Trim(cp::vanQString(eTargetFile->text()));
  const std::string open = document ? document->HuidigBestand() : std::string();
  if (NaarKleineLetters(Trim(doel)) == NaarKleineLetters(Trim(open))) {
    ToonMelding("Doel bestand " + doel + " is in gebruik. Kies een andere bestandsnaam.", TMsgDlgType::mtInformation,
                mbOK);
    return;
  }
  if (BestandBestaat(doel + "." + ExtensieDitJaar) &&
      ToonMelding("Doel bestand " + doel + " bestaat al. Overschrijven?", TMsgDlgType::mtInformation, mbYes | mbNo) !=
          mrYes)
    return;
  // A ticked box keeps the gift as a gift; an unticked box moves it into the history.
  const bool naarHistorie = !ecbHistorie->isChecked();
  if (!MagGeschenkVervallen(ZonderDezeExtensie(BronPad, ".S20"), naarHistorie)) return;
  int code = 0;
  std::string melding;
  if (Converteer(ZonderDezeExtensie(BronPad, ".S20"), doel, naarHistorie, code, melding)) {
    {
      TInstellingen ini(this);
      // Remembers the start folder for the next run. A failed write is shown, but the conversion
      // still counts as done.
      if (const TUitkomst u = ini->WriteDirectory(ini.Sectie(), "Dir_VorigJaar", OpenStartMap); !u) ToonFout(u.Reden());
    }
    // The main window opens it once this dialog is gone.
    uitkomst_ = {TConversie::TUitslag::Omgezet, doel, melding};
    done(QDialog::Accepted);
    return;
  }
  // Code -2 names the target that could not be written; any other failure is reported as an
  // unreadable file. The reader's or writer's reason is added when there is one.
  std::string reden =
      code == -2 ? "De aangifte kon niet worden opgeslagen als \r\n" + doel : std::string("Kon bestand niet lezen");
  if (!melding.empty()) reden += "\r\n" + melding;
  const std::string tekst = "Kan bestand " + BronPad + " niet converteren.\r\nReden: " + reden;
  uitkomst_ = {TConversie::TUitslag::Mislukt, {}, tekst};
  ToonMelding(tekst, TMsgDlgType::mtInformation, mbOK);
}

bool TConvertDlg::MagGeschenkVervallen(const std::string& bron, bool naarHistorie) {
  // Last year's file as it lies, its gift not moved, read aside: the open
  // return and the target stay untouched until the adviser agrees.
  auto proef = std::make_unique<TAangifte>();
  // OvernemenVorigeSchenking is false while reading and set afterwards. The read therefore does
  // not move the gift, and VervallendeEerdereSchenking can judge the move on the file as it lies.
  proef->OvernemenVorigeSchenking = false;
  if (!LeesAangifte(*proef, bron, "", false)) return true;  // the conversion says why
  proef->OvernemenVorigeSchenking = naarHistorie;
  const int vervalt = VervallendeEerdereSchenking(*proef);
  // 0 means no earlier gift drops out; any other value is the number of the record that would.
  if (vervalt == 0) return true;
  const TEerdereSchenkingRef rec = proef->EerdereSchenkingen.Record(vervalt);
  // The date is left out of the text when it is empty, and the amount gets a euro prefix.
  const std::string datum = DatumMetScheiding(rec.SchenkDatum().Waarde(), '-');
  const std::string gift = "eerdere schenking " + std::to_string(vervalt) +
                           (datum.empty() ? std::string() : " van " + datum) + ", waarde " +
                           Int64MetPrefix(cp::vanUtf8("€"), rec.Waarde().Waarde());
  // Only an explicit Yes lets the conversion go on; No is the default button.
  return ToonMeldingMetTitel("De historie van eerdere schenkingen in " + BronPad + " is vol." + "\r\n" +
                                 "De schenking van vorig jaar wordt eerdere schenking 1; " + gift +
                                 " past dan niet meer en gaat verloren." + "\r\n" +
                                 "Kies Nee om dit te voorkomen, bijvoorbeeld met \"Schenking handhaven als schenking en "
                                 "NIET verplaatsen naar Historie\"." + "\r\n\r\n" + "Toch converteren?",
                             TMsgDlgType::mtWarning, mbYes | mbNo, "", mbNo) == mrYes;
}

bool TConvertDlg::Converteer(const std::string& bron, const std::string& doel, bool naarHistorie, int& code,
                             std::string& melding) {
  // code and melding are reset first, so on success code is 0. On failure, melding holds the
  // reason from the step that failed.
  code = 0;
  melding.clear();
  // Read, converted and written aside: the return shown stays as it is, also
  // when last year's file turns out damaged or the target cannot be written.
  auto omgezet = std::make_unique<TAangifte>();
  // The return is new and has not been read into, so neither failure path touches the return on
  // screen.
  omgezet->Wis();
  omgezet->OvernemenVorigeSchenking = naarHistorie;
  const TUitkomstMet<std::string> gelezen = LeesAangifte(*omgezet, bron, "", false);
  if (!gelezen) {
    code = -1;
    melding = gelezen.Reden();
    return false;
  }
  if (const TUitkomst geschreven = SchrijfAangifte(*omgezet, doel, ""); !geschreven) {
    code = -2;
    melding = geschreven.Reden();
    return false;
  }
  // On success, the text returned by the read becomes the message.
  melding = gelezen.Waarde();
  return true;
}

void TConvertDlg::Button3Click() { ToonHtmlHelp("Menu_items"); }

TConversie Converteren(QWidget* eigenaar) {
  // The default outcome is NietGestart, and it stays so if the dialog never writes its outcome.
  TConversie uitkomst;
  StartModaleDialoog<TConvertDlg>(eigenaar, uitkomst);
  return uitkomst;
}

}  // namespace vyn
