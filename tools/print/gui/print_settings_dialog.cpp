/*
 * Edits the global AfdrukInstellingen in a dialog and keeps them in a settings file in a chosen
 * folder. The constructor builds the widgets and layout, and initialiseer reads the file and
 * checks the font. Koppelen binds each widget to a settings field. NaBijwerken shows only the
 * groups the write flags allow and refreshes the font previews and the storage line. The buttons
 * read another file or move the storage folder, and CloseQuery saves to Bestand() with vlaggen_.
 * The free functions hold the text and rule choices apart from the widgets.
 */
#include "tools/print/gui/print_settings_dialog.h"

#include <algorithm>
#include <utility>

#include <QDir>
#include <QFontDatabase>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/binding/binding_list.h"
#include "tools/controls/buttons.h"
#include "tools/controls/check_box.h"
#include "tools/controls/combo_box.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/radio_group.h"
#include "tools/files/files.h"
#include "tools/files/paths.h"
#include "tools/forms/main_form.h"
#include "tools/forms/small_windows.h"
#include "tools/print/gui/canvas_output.h"
#include "tools/print/gui/print_questions.h"
#include "tools/print/output_routes.h"
#include "tools/print/print_settings.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"

namespace vyn {


namespace {

// Write groups of the table (1-based).
enum Groep : int {
  // The values run from 1 (gFont) to 17 (gPaginaKop); gStandaard is 12, before gKopjes at 13.
  // ToonGroepen passes them to Vlag to decide what is visible.
  gFont = 1, gLinkerM, gBovenM, gOnderM, gValuta, gNul, gKantNaam, gNihil, gRaster, gLijnen, gAfLn,
  gStandaard, gKopjes, gKop1, gKop2, gSubKop, gPaginaKop
};

// The folder goes through MaakMapPad before the name is appended, so the caller passes the bare
// folder.
std::string BestandVan(const std::string& map, const std::string& naam) { return MaakMapPad(map) + naam; }

// The path made absolute against the working folder and cleaned of "." and
// "..", by its text alone.
std::string VolledigPad(const std::string& pad) {
  // A path without a leading '/' is put under the working folder. For example, with working folder
  // /home/u, "a/../x.ini" becomes "/home/u/a/../x.ini", which cleanPath turns into
  // "/home/u/x.ini". An empty path becomes the working folder itself.
  std::string p = pad;
  if (p.empty() || p.front() != '/') p = cp::vanUtf8(platform::Werkmap()) + "/" + p;
  return cp::vanQString(QDir::cleanPath(cp::naarQString(p)));
}

// An empty path is never taken as a file; otherwise the path is converted to UTF-8 for the
// platform check.
bool Bestaat(const std::string& pad) { return !pad.empty() && platform::IsGewoonBestand(cp::naarUtf8(pad)); }


// A one-cell grid for a positive integer of at most two characters, limited to min..max. Loaded is
// called only after every setting is in place.
TKolomGrid* MaakGetalGrid(QWidget* ouder, int min, int max) {
  auto* g = new TKolomGrid(ouder);
  g->Kolom(0).SetValidatie(TvalType::valPosInt);
  g->Kolom(0).SetMaxKars(2);
  g->Kolom(0).SetMinValueStr(std::to_string(min));
  g->Kolom(0).SetMaxValueStr(std::to_string(max));
  g->SetDefaultColWidth(32);
  g->setFixedSize(32, 19);
  g->Loaded();
  return g;
}

// No group kind is set and the items are arranged side by side; the bindings set the chosen index.
TVynRadioGroup* MaakRadioGroep(QWidget* ouder, const std::vector<std::string>& items) {
  auto* r = new TVynRadioGroup(ouder);
  r->SetSoortgroep(TSoortGroep::sgGeen);
  r->SetArrangement(TArrangement::baHorizontal);
  r->SetItems(items);
  return r;
}

TNewLabel* MaakLabel(const char* tekst, QWidget* ouder) { return new TNewLabel(std::string(tekst), ouder); }

// Uses the font currently chosen in AfdrukInstellingen. The size is clamped to 1..72, so a stored
// 0 shows at 1 and 100 shows at 72.
QFont VoorbeeldFont(int grootte, bool vet, bool cursief, bool onderstreept) {
  QFont f(cp::naarQString(AfdrukInstellingen.HetFont));
  f.setPointSize(std::clamp(grootte, 1, 72));
  f.setBold(vet);
  f.setItalic(cursief);
  f.setUnderline(onderstreept);
  return f;
}

}  // namespace

// Only the subheading preview changes its case, following the Kapitaal box; every other row shows
// the text as written.
std::string PrInsVoorbeeld(bool subKop, bool kapitaal) {
  const std::string tekst = "\"voorbeeld\" ";
  if (!subKop) return tekst;
  return kapitaal ? NaarHoofdletters(tekst) : NaarKleineLetters(tekst);
}

// The heading always names the file. A network-fixed folder overrides the folder text and is the
// only case that disables the change button. An invalid folder only asks for attention.
TPrInsOpslagRegel BepaalPrInsOpslagRegel(const std::string& map, const std::string& bestand, bool netwerk) {
  TPrInsOpslagRegel r;
  r.Kop = "Bestand afdrukinstellingen (" + bestand + ")";
  if (IsGeldigOpslaggebied(map, false)) {
    r.Tekst = DisplayPath(map);
  } else {
    r.Tekst = "Klik op Opslaggebied wijzigen om een opslaggebied te kiezen";
    r.Attentie = true;
  }
  if (netwerk) {
    r.Tekst = "Instelling geldt voor alle gebruikers";
    r.Attentie = true;
    r.KnopAan = false;
  }
  return r;
}

// Index 0 is "Niet", 1 is "Letter" and 2 is "Symbool"; uit is true only for 0. A question comes
// only when the choice differs from the screen. For example, index 2 with schermMetTeken false
// asks to use the sign; index 0 with schermMetTeken false returns empty.
std::string PrInsValutaVraag(int index, bool schermMetTeken, bool& uit) {
  uit = index == 0;
  if (index == 0 && schermMetTeken)
    return "Ook voor de schermweergave en aanbiedingsbrieven \r\ngeen valutateken meer gebruiken?";
  if ((index == 1 || index == 2) && !schermMetTeken)
    return "Ook voor de schermweergave en aanbiedingsbrieven \r\nhet gekozen valutateken gebruiken?";
  return {};
}

// Without a printer measurement the list stays empty. A measured list is sorted and has duplicates
// removed. On an exception the list is emptied and the error is shown.
std::vector<std::string> VulLettertypen() {
  std::vector<std::string> lijst;
  try {
    if (auto meting = HuidigePrinterMeting()) lijst = meting->Lettertypen();
    std::sort(lijst.begin(), lijst.end());
    lijst.erase(std::unique(lijst.begin(), lijst.end()), lijst.end());
  } catch (const std::exception& e) {
    lijst.clear();
    ToonFout(std::string("Fout bij het ophalen van de lijst \r\n met beschikbare lettertypes. \r\n") + e.what());
  }
  return lijst;
}

// --- The dialog ---

TfrmPrIns::TKopRij TfrmPrIns::MaakKopRij(const char* naam, bool metStijl) {
  // The size grid accepts 6 to 14. Without metStijl the three style boxes are not made here;
  // kopRij and ToonGroepen skip null entries, and KoppelKop must then get nullptr for them.
  TKopRij r;
  r.Naam = MaakLabel(naam, this);
  r.Grootte = MaakLabel("Grootte", this);
  r.kgGrootte = MaakGetalGrid(this, 6, 14);
  r.Voorbeeld = new TNewLabel(PrInsVoorbeeld(false, false), this);
  r.Voorbeeld->SetLabelOpmaak(TLabelOpmaak::loCustom);
  r.Voorbeeld->setMinimumWidth(150);
  if (metStijl) {
    r.cbCursief = new TVynCheckBox("Cursief", this);
    r.cbVet = new TVynCheckBox("Vet", this);
    r.cbOnderstreept = new TVynCheckBox("Onderstreept", this);
  }
  return r;
}

// Read failures appear as an error box; a successful outcome shows nothing.
void ToonLeesFout(const TUitkomst& uitkomst) {
  if (!uitkomst) ToonMelding(uitkomst.Reden(), TMsgDlgType::mtError, mbOK);
}

void ToonOpslagFout(const TUitkomst& uitkomst) {
  if (!uitkomst) ToonFout(uitkomst.Reden());
}

// The network settings file fixes the folder of the print settings for every user.
bool TfrmPrIns::NetwerkBepaaltMap() const {
  // Without a main form or a network settings file, the local folder choice applies.
  if (!hoofd_ || !hoofd_->NetwerkIni()) return false;
  return hoofd_->NetwerkIni()->ValueExists(hoofd_->Toepassing, "Afdrukinstellingen");
}

// Without a main form the file description stays empty.
TPrinterBestand PrinterBestandVan(const TVynHoofdForm* hoofd) {
  if (!hoofd) return {};
  return {hoofd->PrintInstellingenMap, hoofd->PrintInstellingenBestand};
}

TfrmPrIns::TfrmPrIns(QWidget* eigenaar, TVynHoofdForm* hoofd, std::string& map, std::string naam)
    : TVynDlgForm(eigenaar), hoofd_(hoofd), map_(map), naam_(std::move(naam)) {
  // The font list comes from the printer as Qt measures it.
  InstalleerApparaatUitvoer();
  setWindowTitle("Afdrukinstellingen");
  setWindowFlag(Qt::Tool);
  // The same help context is given to the Help button below.
  setProperty("vynHelpContext", 2013);
  resize(642, 440);

  // Made in the order of the tab chain: the binding order, then the buttons.
  cbWysiwyg = new TVynCheckBox("De papierafmetingen van de printer gebruiken", this);
  LLettertype = MaakLabel("Lettertype", this);
  cmBxLettertype = new TVynComboBox(this);
  cmBxLettertype->SetHetType(TvalType::valTekst);
  // A fixed-width system font, so the font names line up in the list.
  cmBxLettertype->setFont(QFontDatabase::systemFont(QFontDatabase::FixedFont));
  cmBxLettertype->setMinimumWidth(190);
  LLinkerM = MaakLabel("Linkermarge", this);
  kgLinkerM = MaakGetalGrid(this, 0, 15);
  LBovenM = MaakLabel("Bovenmarge", this);
  kgBovenM = MaakGetalGrid(this, 0, 10);
  LOnderM = MaakLabel("Ondermarge", this);
  kgOnderM = MaakGetalGrid(this, 0, 10);
  LValuta = MaakLabel("Valutateken", this);
  ergValuta = MaakRadioGroep(this, {"Niet", "Letter", "Symbool"});
  cbNulAfdruk = new TVynCheckBox("Druk nul af", this);
  cbKantNaam = new TVynCheckBox("Kantoornaam boven rapport", this);
  cbNihilPrint = new TVynCheckBox("Tekst \"NIHIL\" afdrukken", this);
  LRaster = MaakLabel("Raster", this);
  ergRaster = MaakRadioGroep(this, {"Geen", "Licht", "Normaal", "Donker"});
  LLijnen = MaakLabel("Lijnen", this);
  ergLijnen = MaakRadioGroep(this, {"Geen", "Dun", "Vet"});
  LAfLn = MaakLabel("Lijnen onder totalen", this);
  ErgAfln = MaakRadioGroep(this, {"Geen", "Dun", "Vet"});
  LKopjeRappIB = MaakLabel("Kopje boven rapport en Jaarrekening", this);
  kgKopjeRappIB = new TKolomGrid(this);
  kgKopjeRappIB->Kolom(0).SetValidatie(TvalType::valTekst);
  kgKopjeRappIB->Kolom(0).SetMaxKars(40);
  // Sized for the two heading cells that Koppelen binds, each holding up to 40 characters.
  kgKopjeRappIB->ZetRijen(2, 2);
  kgKopjeRappIB->SetDefaultColWidth(290);
  kgKopjeRappIB->setFixedSize(290, 36);
  kgKopjeRappIB->Loaded();
  Standaard = MaakKopRij("Standaardtekst", false);
  Kop1 = MaakKopRij("Kopjes boven vragen bijlage / rapport", true);
  Kop2 = MaakKopRij("Kopjes boven vragen", true);
  SubKop = MaakKopRij("Kop hoofdonderdelen bijlage / rapport", true);
  cbSubKopKapitaal = new TVynCheckBox("Kapitaal", this);
  cbSubKopRechts = new TVynCheckBox("Rechts plaatsen", this);
  PaginaKop = MaakKopRij("Paginahoofd", true);
  LKopOpslaggebied = MaakLabel("", this);
  Lopslaggebied = MaakLabel("", this);
  bbWijzigAanmaakdir = new TVynBitBtn("&Opslaggebied wijzigen...", this);
  bbOpen = new TVynBitBtn("Ophalen uit ander bestand", this);
  bbOpen->setToolTip("Afdrukinstellingen in bestand openen");
  cbOpslaanInDb = new TVynCheckBox("Afdrukinstellingen in de database opslaan", this);
  bbClose = new TVynBitBtn("&Sluiten", this);
  bbHelp = new TVynBitBtn("&Help", this);
  bbHelp->SetKind(TBitBtnKind::bkHelp);
  bbHelp->SetHelpContext(2013);
  for (TVynBitBtn* b : {bbWijzigAanmaakdir, bbOpen, bbClose, bbHelp}) b->Loaded();

  // --- Layout: general settings on the left, fonts on the right ---
  auto* links = new QGridLayout;
  int r = 0;
  links->addWidget(LLettertype, r, 0);
  links->addWidget(cmBxLettertype, r++, 1, 1, 2);
  // Each margin takes one row, with its label in column 0 and its grid in column 1.
  for (auto [label, grid] : {std::pair{LLinkerM, kgLinkerM}, {LBovenM, kgBovenM}, {LOnderM, kgOnderM}}) {
    links->addWidget(label, r, 0);
    links->addWidget(grid, r++, 1);
  }
  links->addWidget(LValuta, r, 0);
  links->addWidget(ergValuta, r++, 1, 1, 2);
  for (TVynCheckBox* c : {cbNulAfdruk, cbKantNaam, cbNihilPrint}) links->addWidget(c, r++, 0, 1, 3);
  // Each radio group takes two rows: the label row, then the group row across three columns.
  for (auto [label, groep] : {std::pair{LRaster, ergRaster}, {LLijnen, ergLijnen}, {LAfLn, ErgAfln}}) {
    links->addWidget(label, r++, 0, 1, 3);
    links->addWidget(groep, r++, 0, 1, 3);
  }
  links->setColumnStretch(2, 1);
  links->setRowStretch(r, 1);

  auto* rechts = new QGridLayout;
  r = 0;
  rechts->addWidget(LKopjeRappIB, r++, 0, 1, 5);
  rechts->addWidget(kgKopjeRappIB, r++, 0, 1, 5);
  // Adds a name row and a size-and-preview row, then a style row only if any style box exists,
  // then a row of extras only if any are given. The first extra spans one column and later extras
  // span two. SubKop thus takes four rows, while Standaard takes two.
  auto kopRij = [&](TKopRij& k, std::initializer_list<QWidget*> extra) {
    rechts->addWidget(k.Naam, r++, 0, 1, 5);
    rechts->addWidget(k.Grootte, r, 0);
    rechts->addWidget(k.kgGrootte, r, 1);
    rechts->addWidget(k.Voorbeeld, r++, 2, 1, 3);
    int kolom = 1;
    bool rij = false;
    for (QWidget* w : {static_cast<QWidget*>(k.cbCursief), static_cast<QWidget*>(k.cbVet),
                       static_cast<QWidget*>(k.cbOnderstreept)}) {
      if (!w) continue;
      rechts->addWidget(w, r, kolom++);
      rij = true;
    }
    if (rij) ++r;
    kolom = 1;
    for (QWidget* w : extra) {
      rechts->addWidget(w, r, kolom, 1, kolom == 1 ? 1 : 2);
      ++kolom;
    }
    if (extra.size() > 0) ++r;
  };
  kopRij(Standaard, {});
  kopRij(Kop1, {});
  kopRij(Kop2, {});
  kopRij(SubKop, {cbSubKopKapitaal, cbSubKopRechts});
  kopRij(PaginaKop, {});
  rechts->setColumnStretch(4, 1);
  rechts->setRowStretch(r, 1);

  auto* midden = new QHBoxLayout;
  midden->addLayout(links, 0);
  auto* scheiding = new QFrame(this);
  scheiding->setFrameShape(QFrame::VLine);
  scheiding->setFrameShadow(QFrame::Sunken);
  midden->addWidget(scheiding);
  midden->addLayout(rechts, 1);

  auto* opslag = new QHBoxLayout;
  opslag->addWidget(LKopOpslaggebied);
  opslag->addWidget(Lopslaggebied, 1);
  auto* knoppen = new QHBoxLayout;
  knoppen->addWidget(bbWijzigAanmaakdir);
  knoppen->addWidget(bbOpen);
  knoppen->addWidget(cbOpslaanInDb);
  knoppen->addStretch(1);
  knoppen->addWidget(bbClose);
  knoppen->addWidget(bbHelp);

  auto* alles = new QVBoxLayout(this);
  alles->setContentsMargins(10, 8, 10, 8);
  alles->addWidget(cbWysiwyg);
  alles->addLayout(midden, 1);
  auto* lijn = new QFrame(this);
  lijn->setFrameShape(QFrame::HLine);
  lijn->setFrameShadow(QFrame::Sunken);
  alles->addWidget(lijn);
  alles->addLayout(opslag);
  alles->addLayout(knoppen);

  // The database option is hidden here and again in initialiseer.
  cbOpslaanInDb->hide();

  // Button actions run inside VangAf; Close only accepts the dialog.
  connect(bbOpen, &QPushButton::clicked, this, [this] { VangAf([&] { bbOpenClick(); }); });
  connect(bbWijzigAanmaakdir, &QPushButton::clicked, this, [this] { VangAf([&] { bbWijzigAanmaakdirClick(); }); });
  connect(bbClose, &QPushButton::clicked, this, [this] { accept(); });
  connect(bbHelp, &QPushButton::clicked, this, [this] { VangAf([&] { ToonHelp(); }); });
  ergValuta->OnClick = [this](QObject*) { VangAf([&] { ergValutaClick(); }); };
}

void TfrmPrIns::initialiseer(void* aStructure) {
  // The program names the form that carries the shading and the question headings.
  if (const auto* parameter = static_cast<const TPrInsParameter*>(aStructure)) {
    LRaster->SetCaption("Raster op " + parameter->Formulier);
    Kop2.Naam->SetCaption("Kopjes boven vragen " + parameter->Formulier);
    vlaggen_ = parameter->SchrijfVlaggen;
  }
  cbOpslaanInDb->hide();
  // The file is read before the font check, so the stored font is the one checked against the
  // list.
  ToonLeesFout(WinPrinterLees(Bestand()));
  std::vector<std::string> lijst = VulLettertypen();
  std::string naam = AfdrukInstellingen.HetFont;
  // ControleerLettertype may replace naam. The result is cut to 40 characters, the length the
  // combo box binding uses.
  const bool verder = ControleerLettertype(lijst, naam, AfdrukInstellingen.HetFont, &VraagAnderLettertype);
  cmBxLettertype->SetItemTeksten(lijst);
  AfdrukInstellingen.HetFont = naam.substr(0, 40);
  // Cancelled: the dialog closes at once.
  if (!verder) QMetaObject::invokeMethod(this, [this] { reject(); }, Qt::QueuedConnection);
}

// The size is always bound. Each style box is bound only when its field pointer is given, and that
// requires the row to have been made with metStijl.
void TfrmPrIns::KoppelKop(TKopRij& rij, std::int32_t& grootte, std::int32_t* cursief, std::int32_t* vet,
                          std::int32_t* onderstreept) {
  KoppelCelInteger(Bindingen(), 0, 0, *rij.kgGrootte, grootte);
  if (cursief) KoppelCheckBox(Bindingen(), *rij.cbCursief, *cursief);
  if (vet) KoppelCheckBox(Bindingen(), *rij.cbVet, *vet);
  if (onderstreept) KoppelCheckBox(Bindingen(), *rij.cbOnderstreept, *onderstreept);
}

void TfrmPrIns::Koppelen() {
  TVynDlgForm::Koppelen();
  TAfdrukInstellingen& a = AfdrukInstellingen;
  KoppelCheckBox(Bindingen(), *cbWysiwyg, a.Wysiwyg);
  KoppelComboBox(Bindingen(), *cmBxLettertype, TTekstVar(a.HetFont, 40));
  KoppelCelInteger(Bindingen(), 0, 0, *kgLinkerM, a.LinkerM);
  KoppelCelInteger(Bindingen(), 0, 0, *kgBovenM, a.BovenM);
  KoppelCelInteger(Bindingen(), 0, 0, *kgOnderM, a.OnderM);
  KoppelRadioGroepIndex(Bindingen(), *ergValuta, a.ValSymAfdruk);
  KoppelCheckBox(Bindingen(), *cbNulAfdruk, a.NulAfdruk);
  KoppelCheckBox(Bindingen(), *cbKantNaam, a.KantNaamErboven);
  KoppelCheckBox(Bindingen(), *cbNihilPrint, a.Nihilprint);
  KoppelRadioGroepIndex(Bindingen(), *ergRaster, a.RasterZ);
  KoppelRadioGroepIndex(Bindingen(), *ergLijnen, a.LijnSoort);
  KoppelRadioGroepIndex(Bindingen(), *ErgAfln, a.LijnOnderGetal);
  // Both heading lines are 40-character text fields, matching the grid's SetMaxKars(40).
  KoppelCelTekst(Bindingen(), 0, 0, *kgKopjeRappIB, TTekstVar(a.RKopIB, 40));
  KoppelCelTekst(Bindingen(), 0, 1, *kgKopjeRappIB, TTekstVar(a.RKopVB, 40));
  KoppelKop(Standaard, a.StandaardGr, nullptr, nullptr, nullptr);
  KoppelKop(Kop1, a.Kop1Gr, &a.Kop1Cursief, &a.Kop1Vet, &a.Kop1Onderstreept);
  KoppelKop(Kop2, a.Kop2Gr, &a.Kop2Cursief, &a.Kop2Vet, &a.Kop2Onderstreept);
  KoppelKop(SubKop, a.SubKopGr, &a.SubKopCursief, &a.SubKopVet, &a.SubKopOnderstreept);
  KoppelCheckBox(Bindingen(), *cbSubKopKapitaal, a.SubKopKapitaal);
  KoppelCheckBox(Bindingen(), *cbSubKopRechts, a.SubKopRechts);
  KoppelKop(PaginaKop, a.PaginaKopGr, &a.PaginaKopCursief, &a.PaginaKopVet, &a.PaginaKopOnderstreept);
}

// Each widget follows Vlag of its group, and null style boxes are skipped. gSubKop also governs
// the Kapitaal and Rechts boxes.
void TfrmPrIns::ToonGroepen() {
  auto toon = [this](int groep, std::initializer_list<QWidget*> ws) {
    for (QWidget* w : ws)
      if (w) w->setVisible(Vlag(groep));
  };
  auto toonKop = [&](int groep, const TKopRij& k) {
    toon(groep, {k.Naam, k.Grootte, k.kgGrootte, k.Voorbeeld, k.cbCursief, k.cbVet, k.cbOnderstreept});
  };
  toon(gFont, {LLettertype, cmBxLettertype});
  toon(gLinkerM, {LLinkerM, kgLinkerM});
  toon(gBovenM, {LBovenM, kgBovenM});
  toon(gOnderM, {LOnderM, kgOnderM});
  toon(gValuta, {LValuta, ergValuta});
  toon(gNul, {cbNulAfdruk});
  toon(gKantNaam, {cbKantNaam});
  toon(gNihil, {cbNihilPrint});
  toon(gRaster, {LRaster, ergRaster});
  toon(gLijnen, {LLijnen, ergLijnen});
  toon(gAfLn, {LAfLn, ErgAfln});
  toon(gKopjes, {LKopjeRappIB, kgKopjeRappIB});
  toonKop(gStandaard, Standaard);
  toonKop(gKop1, Kop1);
  toonKop(gKop2, Kop2);
  toonKop(gSubKop, SubKop);
  toon(gSubKop, {cbSubKopKapitaal, cbSubKopRechts});
  toonKop(gPaginaKop, PaginaKop);
}

// The standard text is never bold, italic or underlined. AdjustBounds runs after the fonts and
// caption change so each label fits its new text.
void TfrmPrIns::ZetVoorbeelden() {
  const TAfdrukInstellingen& a = AfdrukInstellingen;
  Standaard.Voorbeeld->setFont(VoorbeeldFont(a.StandaardGr, false, false, false));
  Kop1.Voorbeeld->setFont(VoorbeeldFont(a.Kop1Gr, a.Kop1Vet, a.Kop1Cursief, a.Kop1Onderstreept));
  Kop2.Voorbeeld->setFont(VoorbeeldFont(a.Kop2Gr, a.Kop2Vet, a.Kop2Cursief, a.Kop2Onderstreept));
  SubKop.Voorbeeld->setFont(VoorbeeldFont(a.SubKopGr, a.SubKopVet, a.SubKopCursief, a.SubKopOnderstreept));
  PaginaKop.Voorbeeld->setFont(
      VoorbeeldFont(a.PaginaKopGr, a.PaginaKopVet, a.PaginaKopCursief, a.PaginaKopOnderstreept));
  SubKop.Voorbeeld->SetCaption(PrInsVoorbeeld(true, a.SubKopKapitaal != 0));
  for (TNewLabel* l : {Standaard.Voorbeeld, Kop1.Voorbeeld, Kop2.Voorbeeld, SubKop.Voorbeeld, PaginaKop.Voorbeeld})
    l->AdjustBounds();
}

// initialiseren_ is cleared only at the end, so ergValutaClick ignores index changes made while
// the bindings fill the form for the first time.
void TfrmPrIns::NaBijwerken() {
  TVynDlgForm::NaBijwerken();
  ToonGroepen();
  ZetVoorbeelden();
  const TPrInsOpslagRegel regel =
      BepaalPrInsOpslagRegel(map_, naam_, NetwerkBepaaltMap());
  LKopOpslaggebied->SetCaption(regel.Kop);
  Lopslaggebied->SetCaption(regel.Tekst);
  Lopslaggebied->SetLabelOpmaak(regel.Attentie ? TLabelOpmaak::loAttentie : TLabelOpmaak::loInfo);
  bbWijzigAanmaakdir->setEnabled(regel.KnopAan);
  initialiseren_ = false;
}

void TfrmPrIns::BepaalHelpKeyword() { InvoerStaat().HelpOnderwerp = "Opmaak_lettertypen"; }

void TfrmPrIns::ergValutaClick() {
  if (initialiseren_ || !hoofd_) return;
  bool uit = false;
  // The screen is taken to show a currency sign when EenvoudigValutaSymbool is false; answering
  // Yes stores uit.
  const std::string vraag = PrInsValutaVraag(ergValuta->ItemIndex(), !hoofd_->EenvoudigValutaSymbool, uit);
  if (vraag.empty()) return;
  if (ToonMelding(vraag, TMsgDlgType::mtConfirmation, mbYesNo) == mrYes) hoofd_->ZetEenvoudigValutaSymbool(uit);
}

void TfrmPrIns::bbOpenClick() {
  std::string gekozen;
  const std::string ext = GeefExtensie(naam_);
  // A failed choice is reported but does not stop the steps below; gekozen stays empty in that
  // case unless KiesBestand filled it.
  if (const TUitkomst u = KiesBestand("", "Afdrukinstellingen", ext, gekozen, 0, MaakMapPad(map_));
      !u)
    ToonFout(u.Reden());
  if (!gekozen.empty() && Bestaat(gekozen)) {
    // Read from where it is: the settings stay in their own file.
    const std::string pad = VolledigPad(gekozen);
    // The full path is split into folder and name and joined again through BestandVan before it is
    // read.
    const TUitkomst gelezen = LeesPrinterBestand(BestandVan(GeefMap(pad), GeefBestandsnaam(pad)));
    // Other settings were read in: they count as changed.
    if (gelezen) instellingen_.Wijziging();
    ToonLeesFout(gelezen);
  }
  // Runs whether or not anything was read, so the form shows the current settings.
  Opbouwen();
}

void TfrmPrIns::bbWijzigAanmaakdirClick() {
  // Pending input must be accepted first; the current settings are then saved to the old file
  // before the folder can change.
  if (!RondInvoerAf()) return;
  ToonOpslagFout(BewaarPrinterInstellingen(Bestand(), vlaggen_));
  TVynHoofdForm* hoofd = hoofd_;
  const std::string oud = map_;
  std::string map = oud;
  if (!hoofd || !hoofd->KiesMap(map, "Afdrukinstellingen", "Opslaggebied afdrukinstellingen")) {
    Opbouwen();
    return;
  }
  // When the folder is the same, or holds no settings file, map_ simply switches. The settings
  // then reach the new folder on the next save.
  if (!ZelfdePad(map, oud) && Bestaat(BestandVan(map, naam_))) {
    const int keuze = MaakKeuzeUitTekst("In het gekozen opslaggebied is een bestand met printerinstellingen aanwezig",
                                        "Wat wilt u met dit bestand doen?",
                                        "Openen en deze printerinstellingen gebruiken\rOverschrijven met de huidige "
                                        "instellingen",
                                        false);
    // Choice 0 reads the file found there, and 1 overwrites it with the current settings. Any
    // other result keeps map_ at the old folder.
    if (keuze == 0) {
      map_ = map;
      ToonLeesFout(WinPrinterLees(Bestand()));
    } else if (keuze == 1) {
      map_ = map;
      ToonOpslagFout(BewaarPrinterInstellingen(Bestand(), vlaggen_));
    } else {
      // KiesMap stored the new folder already: the setting goes back with it.
      try {
        if (const TUitkomst u = hoofd->Inibestand()->WriteDirectory(hoofd->Toepassing, "Afdrukinstellingen", oud); !u)
          ToonFout(u.Reden());
      } catch (const std::exception& e) {
        ToonFout(std::string("Fout bij opslag afdrukinstellingen:\r\n") + e.what());
      }
    }
  } else {
    map_ = map;
  }
  Opbouwen();
}

// The save runs only after the base class allows closing; a failed save is shown but does not keep
// the dialog open.
bool TfrmPrIns::CloseQuery(bool magSluiten) {
  if (!TVynDlgForm::CloseQuery(magSluiten)) return false;
  ToonOpslagFout(BewaarPrinterInstellingen(Bestand(), vlaggen_));
  return true;
}

}  // namespace vyn
