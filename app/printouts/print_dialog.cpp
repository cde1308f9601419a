/*
 * Builds the dialog where the user ticks which parts of the return to print and chooses where they
 * go. The four check boxes select the form, calculation, calculation aids and history. The
 * printer, PDF and editor buttons all end in PrintCheckedItems, each with a different combination
 * of three flags. Each click handler runs inside VangAf. The hulp_ callbacks, when set, supply the
 * editor window, folder, file name, settings dialog and direct-print choices, and otherwise
 * fallbacks apply. Create loads the printer settings and installs device output, and it can print
 * the calculation at once when a direct-print flag asks for it.
 */
#include "app/printouts/print_dialog.h"

#include <QCheckBox>
#include <QCoreApplication>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPrintDialog>
#include <QPrinter>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "tools/print/gui/canvas_output.h"
#include "tools/controls/buttons.h"
#include "tools/controls/check_box.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/labels.h"
#include "tools/controls/screen_print.h"
#include "tools/controls/toolkit_services.h"
#include "tools/core/scope_end.h"
#include "tools/forms/main_form.h"
#include "tools/print/gui/print_settings_dialog.h"
#include "tools/print/print_settings.h"
#include "tools/settings/message_box.h"
#include "tools/text/strings.h"

namespace vyn {


namespace {

// Creates a text-only speed button that stretches across its column, with the given tooltip and
// object name.
TVynSpeedButton* Knop(QWidget* ouder, const char* tekst, const char* hint, const char* naam) {
  auto* b = new TVynSpeedButton(ouder);
  b->setText(QString::fromLatin1(tekst));
  b->setToolTip(QString::fromLatin1(hint));
  b->setObjectName(naam);
  b->setToolButtonStyle(Qt::ToolButtonTextOnly);
  // A route or a choice: it must look like a button before the mouse comes.
  b->setAutoRaise(false);
  b->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
  b->setFocusPolicy(Qt::StrongFocus);
  return b;
}

}  // namespace

// Builds the widgets and layout, sets the tab order and wires the buttons. Nothing is read from
// the return or printer settings until Create.
TAfdrukDlg::TAfdrukDlg(QWidget* eigenaar, TAangifte& aangifte, TAfdrukHulp hulp)
    : TVynDlgForm(eigenaar), aangifte_(aangifte), hulp_(std::move(hulp)) {
  setObjectName("AfdrukDlg");
  setWindowTitle("Markeer af te drukken onderdelen");
  setWindowFlags(Qt::Dialog | Qt::WindowTitleHint | Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
  QFont f("Arial");
  f.setPointSize(9);
  setFont(f);

  sbPrinterInst = Knop(this, "printer&instellingen    ", "Printerinstellingen, selecteer printer", "sbPrinterInst");
  sbPrinter = Knop(this, "direct naar &printer        ", "Afdrukken van de aangevinkte onderdelen", "sbPrinter");
  sbHelp = Knop(this, "&help", "Hulp bij dit scherm", "sbHelp");
  sbBestand = Knop(this, "afdruk naar &editor", "Bestand voor gebruik in tekstverwerker aanmaken", "sbBestand");
  sbOpMaak = Knop(this, "&afdrukinstellingen ", "Instellen lettertype, lettergrootte, marge ", "sbOpMaak");
  UseExtEditor1 = new QCheckBox("via externe editor", this);
  UseExtEditor1->setObjectName("UseExtEditor1");
  GroupBox1 = new QGroupBox(this);
  cbAangifte = new QCheckBox("Aangiftebiljet", GroupBox1);
  cbAangifte->setObjectName("cbAangifte");
  cbBerekening = new QCheckBox("Berekening", GroupBox1);
  cbBerekening->setObjectName("cbBerekening");
  sbVerwijderVinkjes = Knop(this, "vinkjes &verwijderen    ", "Verwijdert alle aangebrachte vinkjes", "sbVerwijderVinkjes");
  spAllesSel = Knop(this, "alles &selecteren", "Alles selecteren", "spAllesSel");
  cbHistorie = new TVynCheckBox("Historie", GroupBox1);
  cbHistorie->setObjectName("cbHistorie");
  sbPDF = Knop(this, "maak .pdf-bestand   ", "Afdrukken van de aangevinkte onderdelen naar PDF-bestand", "sbPDF");
  NewLabel2 = new TNewLabel("Afdrukselectie", this);
  NewLabel3 = new TNewLabel("In verzending:", GroupBox1);
  NewLabel1 = new TNewLabel("Voor eigen gebruik:", GroupBox1);
  cbRekenhulpenOV = new QCheckBox("Rekenhulpen OV", GroupBox1);
  cbRekenhulpenOV->setObjectName("cbRekenhulpenOV");
  QFont vet = NewLabel2->font();
  vet.setBold(true);
  NewLabel2->setFont(vet);

  // The narrow columns 0 and 1 indent the check boxes under their captions, and the aids box sits
  // one step deeper under Berekening. Column 2 takes the extra width.
  auto* groep = new QGridLayout(GroupBox1);
  groep->setColumnMinimumWidth(0, 12);
  groep->setColumnMinimumWidth(1, 16);
  groep->addWidget(NewLabel3, 0, 0, 1, 3);
  groep->addWidget(cbAangifte, 1, 1, 1, 2);
  groep->addWidget(NewLabel1, 2, 0, 1, 3);
  groep->addWidget(cbBerekening, 3, 1, 1, 2);
  groep->addWidget(cbRekenhulpenOV, 4, 2);
  groep->addWidget(cbHistorie, 5, 1, 1, 2);
  groep->setColumnStretch(2, 1);

  auto* links = new QVBoxLayout;
  links->addWidget(NewLabel2);
  links->addWidget(GroupBox1);
  links->addWidget(spAllesSel);
  links->addWidget(sbVerwijderVinkjes);
  links->addStretch(1);
  auto* rechts = new QVBoxLayout;
  // The spacing matches the caption's height, so the right-hand buttons start level with the group
  // box.
  rechts->addSpacing(NewLabel2->sizeHint().height());
  rechts->addWidget(sbPrinter);
  rechts->addWidget(sbPDF);
  rechts->addWidget(sbBestand);
  auto* extern_ = new QHBoxLayout;
  extern_->addSpacing(12);
  extern_->addWidget(UseExtEditor1);
  rechts->addLayout(extern_);
  rechts->addSpacing(12);
  rechts->addWidget(sbPrinterInst);
  rechts->addWidget(sbOpMaak);
  rechts->addStretch(1);
  rechts->addWidget(sbHelp);
  auto* laag = new QHBoxLayout(this);
  laag->addLayout(links, 1);
  laag->addSpacing(8);
  laag->addLayout(rechts, 1);

  // An explicit tab order follows the visual order, running down the left column and then down the
  // right.
  setTabOrder(cbAangifte, cbBerekening);
  setTabOrder(cbBerekening, cbRekenhulpenOV);
  setTabOrder(cbRekenhulpenOV, cbHistorie);
  setTabOrder(cbHistorie, spAllesSel);
  setTabOrder(spAllesSel, sbVerwijderVinkjes);
  setTabOrder(sbVerwijderVinkjes, sbPrinter);
  setTabOrder(sbPrinter, sbPDF);
  setTabOrder(sbPDF, sbBestand);
  setTabOrder(sbBestand, UseExtEditor1);
  setTabOrder(UseExtEditor1, sbPrinterInst);
  setTabOrder(sbPrinterInst, sbOpMaak);
  setTabOrder(sbOpMaak, sbHelp);

  // Binds a button's click to a member handler, run inside VangAf.
  auto klik = [this](TVynSpeedButton* b, void (TAfdrukDlg::*actie)()) {
    connect(b, &QToolButton::clicked, this, [this, actie] { VangAf([&] { (this->*actie)(); }); });
  };
  klik(sbPrinterInst, &TAfdrukDlg::sbPrinterInstClick);
  klik(sbPrinter, &TAfdrukDlg::sbPrinterClick);
  klik(sbHelp, &TAfdrukDlg::sbHelpClick);
  klik(sbBestand, &TAfdrukDlg::sbBestandClick);
  klik(sbOpMaak, &TAfdrukDlg::sbOpMaakClick);
  klik(sbPDF, &TAfdrukDlg::sbPDFClick);
  // Select-all and clear-all share one handler, which is told which button was pressed.
  for (TVynSpeedButton* b : {spAllesSel, sbVerwijderVinkjes})
    connect(b, &QToolButton::clicked, this, [this, b] { VangAf([&] { spAllesSelClick(b); }); });
  connect(UseExtEditor1, &QCheckBox::toggled, this, [this] { VangAf([&] { UseExtEditor1Click(); }); });

  resize(376, 296);
}

TAfdrukDlg::~TAfdrukDlg() = default;

void TAfdrukDlg::Create() {
  TVynDlgForm::Create();
  // The editor window is made only once, and only when a factory is supplied. Its parent is the
  // main window when one exists, otherwise this dialog.
  if (!rtfVenster_ && hulp_.MaakEditor) {
    TVynDialoogHoofd* h = HoofdForm();
    rtfVenster_ = hulp_.MaakEditor(h && h->HoofdVenster() ? h->HoofdVenster() : this);
  }
  printBezig_ = false;
  ToonLeesFout(WinPrinterLees(InstellingenBestand()));
  InstalleerApparaatUitvoer();
  // Brings the printer button's enabled state in line with the external-editor box before the user
  // acts.
  UseExtEditor1Click();
  // DirectRekenhulpen takes precedence over DirectBerekening. Both print with the same flags as
  // the editor button without an external editor. The flag is cleared afterwards so a later Create
  // does not print again.
  if (TAfdrukKeuzes* k = hulp_.Keuzes) {
    if (k->DirectRekenhulpen) {
      cbBerekening->setChecked(true);
      cbRekenhulpenOV->setChecked(true);
      PrintCheckedItems(false, true, false);
      k->DirectRekenhulpen = false;
    } else if (k->DirectBerekening) {
      cbBerekening->setChecked(true);
      PrintCheckedItems(false, true, false);
      k->DirectBerekening = false;
    }
  }
}

void TAfdrukDlg::Destroy() {
  // The editor window is released before the base form is destroyed.
  rtfVenster_.reset();
  TVynDlgForm::Destroy();
}

// Uses the callback when one is set. Otherwise it builds a path from the main form's current
// folder, or returns empty when there is no form or folder.
std::string TAfdrukDlg::HaalTekstMap() const {
  if (hulp_.TekstMap) return hulp_.TekstMap();
  const TVynHoofdForm* hoofd = HoofdFormVan(this);
  return !hoofd || hoofd->HuidigeMap.empty() ? std::string() : MaakMapPad(hoofd->HuidigeMap);
}

TPrinterBestand TAfdrukDlg::InstellingenBestand() const { return PrinterBestandVan(HoofdFormVan(this)); }

// Uses the callback when one is set. Otherwise it returns the trimmed file name of the current
// document, or empty when there is no document or file.
std::string TAfdrukDlg::HaalNaam() {
  if (hulp_.KaleBestandsnaam) return hulp_.KaleBestandsnaam();
  const TDocument* document = HuidigDocument();
  if (!document || document->HuidigBestand().empty()) return {};
  return Trim(GeefBestandsnaam(document->HuidigBestand()));
}

void TAfdrukDlg::sbPrinterInstClick() {
  if (auto dienst = HuidigePrinterDienst()) {
    // The system print dialog is offered only when the current printer service's device is a
    // QPrinter.
    if (auto* printer = dynamic_cast<QPrinter*>(&dienst->Apparaat())) {
      QPrintDialog kies(printer, this);
      // Qt's own print to file writes the PDF by name, following a link that
      // stands there; the program's PDF output goes through the file layer.
      kies.setOption(QAbstractPrintDialog::PrintToFile, false);
      ToonModaal(kies);
    }
  }
}

void TAfdrukDlg::sbOpMaakClick() {
  // The settings are read again first, so the dialog starts from what the settings file holds now.
  ToonLeesFout(WinPrinterLees(InstellingenBestand()));
  // The heading texts and the office name above are not this dialog's to write back.
  TPrInsParameter parameter{InstellingenFormulier};
  parameter.SchrijfVlaggen[12] = false;
  parameter.SchrijfVlaggen[6] = false;
  // The getter and setter let the modal helper reuse the stored settings dialog and store a new
  // one in instellingen_.
  if (hulp_.MaakInstellingenDialoog)
    DoeModaleDialoogMetParameter(
        {[this]() -> TVynDlgForm* { return instellingen_.data(); }, [this](TVynDlgForm* d) { instellingen_ = d; }},
        hulp_.MaakInstellingenDialoog, &parameter);
}

void TAfdrukDlg::sbHelpClick() {
  // The keyword is this request's: afterwards the window's help is its page's again.
  std::string& onderwerp = InvoerStaat().HelpOnderwerp;
  const std::string vorig = onderwerp;
  onderwerp = "Schenkingsaangifte__Afdrukken";
  // Puts the earlier help keyword back when this scope ends.
  TNaAfloop herstel{[&] { onderwerp = vorig; }};
  if (TVynDialoogHoofd* h = HoofdForm()) h->Help();
}

void TAfdrukDlg::spAllesSelClick(QObject* sender) {
  const bool aan = sender == spAllesSel;
  // cbHistorie is a TVynCheckBox, cast to its QCheckBox base so that all four boxes share one
  // list.
  for (QCheckBox* c : {cbAangifte, cbBerekening, cbRekenhulpenOV, static_cast<QCheckBox*>(cbHistorie)})
    c->setChecked(aan);
}

// Direct printing is disabled while output is set to go through an external editor.
void TAfdrukDlg::UseExtEditor1Click() { sbPrinter->setEnabled(!UseExtEditor1->isChecked()); }

// The editor route passes the external-editor box as the third flag.
void TAfdrukDlg::sbBestandClick() { PrintCheckedItems(false, true, UseExtEditor1->isChecked()); }
void TAfdrukDlg::sbPDFClick() { PrintCheckedItems(true, false, false); }
void TAfdrukDlg::sbPrinterClick() {
  // With no printer installed, the user is asked whether to make PDF files instead. Either way the
  // method returns without printing to a printer.
  if (!PrinterGeinstalleerd()) {
    // This dialog can make PDF files instead: offered, not forced.
    if (ToonMelding(GeenPrinterTekst() + ".\r\nWilt u de aangevinkte onderdelen als pdf-bestand maken?",
                    TMsgDlgType::mtConfirmation, mbYesNo) == mrYes)
      PrintCheckedItems(true, false, false);
    return;
  }
  PrintCheckedItems(false, false, false);
}

}  // namespace vyn
