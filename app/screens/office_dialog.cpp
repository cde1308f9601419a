/*
 * Builds and runs a modal Qt dialog for office details: the office name and numbers, the visiting
 * and postal addresses, a shipping contact and the folder where the data is stored. The
 * constructor only creates widgets, through the helpers in the anonymous namespace. Koppelen binds
 * each grid cell to a text field of kern_.Gegevens. initialiseer loads kern_ and closes the dialog
 * if that fails. After that, edits pass through VerwerkWijziging, a folder change goes through
 * sbDir_kantoorClick, and the first non-spontaneous hide after a show calls kern_.BijSluiten.
 */
#include "app/screens/office_dialog.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHideEvent>
#include <QLabel>

#include "app/return/office_file.h"
#include "platform/codepage.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/bound_variable.h"
#include "tools/controls/base_form.h"
#include "tools/controls/buttons.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/toolkit_services.h"
#include "tools/forms/dir_dialog.h"
#include "tools/forms/main_form.h"
#include "tools/settings/error_report.h"
#include "tools/settings/storage_folders.h"

namespace vyn {

namespace {

using enum TvalType;

// Passed as the allowed-character string for the numeric fields: both Becon numbers, the house
// numbers and the BSN/Fi number.
constexpr const char* kCijfers = "0123456789";

// Makes a one-column text grid capped at lengte characters. Loaded is called last, after every
// column and row setting has been applied. For example, Cel(this, "kgKantoorNaam", 35, "", 2)
// gives a two-row grid whose rows 0 and 1 Koppelen binds to KantoorNaam and KantoorNaam2.
TKolomGrid* Cel(QWidget* ouder, const char* naam, int lengte, const char* tekens = "", int rijen = 1) {
  auto* g = new TKolomGrid(ouder);
  g->setObjectName(naam);
  g->Kolom(0).SetValidatie(valTekst);
  g->Kolom(0).SetMaxKars(static_cast<std::int16_t>(lengte));
  // Testing the first character skips SetSpecStr for the empty default, so tekens must never be
  // null.
  if (*tekens) g->Kolom(0).SetSpecStr(tekens);
  // Both arguments get the same count, so a multi-row cell gets exactly rijen rows; the default of
  // 1 leaves the grid's own row setup untouched.
  if (rijen > 1) g->ZetRijen(rijen, rijen);
  g->Loaded();
  return g;
}

TNewLabel* Label(QWidget* ouder, const char* tekst) { return new TNewLabel(tekst, ouder); }

// Error labels start hidden and are drawn in red; only NummerControles and VerbergUitstel change
// their visibility afterwards.
TNewLabel* FoutLabel(QWidget* ouder, const char* naam, const char* tekst) {
  TNewLabel* l = Label(ouder, tekst);
  l->setObjectName(naam);
  l->setStyleSheet("color: #c00000;");
  l->setVisible(false);
  return l;
}

// Grids side by side in one cell of a layout.
QHBoxLayout* Rij(std::initializer_list<QWidget*> widgets) {
  // The trailing stretch keeps the widgets packed at the left instead of spread across the cell.
  auto* r = new QHBoxLayout;
  r->setSpacing(4);
  for (QWidget* w : widgets) r->addWidget(w, 0, Qt::AlignLeft | Qt::AlignTop);
  r->addStretch(1);
  return r;
}

}  // namespace

// Every widget is given this dialog or one of its group boxes as parent, so Qt deletes them with
// the dialog; kantoorMap is handed straight to kern_.
TdlgKantoor::TdlgKantoor(QWidget* eigenaar, std::string& kantoorMap) : TVynDlgForm(eigenaar), kern_(kantoorMap) {
  setObjectName("dlgKantoor");
  setWindowTitle("Kantoorgegevens");
  auto* laag = new QVBoxLayout(this);
  laag->setContentsMargins(10, 10, 10, 6);

  kgKantoorNaam = Cel(this, "kgKantoorNaam", 35, "", 2);
  kgKantoorBecon = Cel(this, "kgKantoorBecon", 10, kCijfers);
  KgNotarisnummer = Cel(this, "KgNotarisnummer", 6);
  kgTelFax = Cel(this, "kgTelFax", 25);
  Kgfax = Cel(this, "Kgfax", 25);
  kgEmail = Cel(this, "kgEmail", 40);
  kgKoepelOrganisatie = Cel(this, "kgKoepelOrganisatie", 20);
  lblBeconKantoorFout = FoutLabel(this, "lblBeconKantoorFout", "BECONnummer ??");
  lblNotarisnummer = Label(this, "Of Notaris protocolnummer ");

  auto* kantoor = new QGridLayout;
  kantoor->setHorizontalSpacing(10);
  int r = 0;
  // Captures r by reference, so each call fills the next grid row: label in column 0, content in
  // column 1.
  const auto regel = [&](QWidget* label, QLayout* inhoud) {
    kantoor->addWidget(label, r, 0, Qt::AlignLeft | Qt::AlignTop);
    kantoor->addLayout(inhoud, r, 1);
    ++r;
  };
  regel(Label(this, "Kantoornaam"), Rij({kgKantoorNaam}));
  regel(Label(this, "Beconnummer"), Rij({kgKantoorBecon, lblBeconKantoorFout}));
  regel(lblNotarisnummer, Rij({KgNotarisnummer}));
  regel(Label(this, "Telefoonnummer"), Rij({kgTelFax, Label(this, "Faxnr."), Kgfax}));
  regel(Label(this, "E-mailadres"), Rij({kgEmail}));
  regel(Label(this, "Koepelorganisatie"), Rij({kgKoepelOrganisatie}));
  // Only the content column stretches, which keeps the labels at their natural width.
  kantoor->setColumnStretch(1, 1);
  laag->addLayout(kantoor);

  // The visiting and the postal address, each with its column labels above its grids.
  const auto adres = [&](const char* titel, TKolomGrid*& straat, TKolomGrid*& huisNr, TKolomGrid*& ext,
                         TKolomGrid*& postcode, TKolomGrid*& plaats, TKolomGrid*& loc, const char* naamStraat,
                         const char* naamHuisNr, const char* naamExt, const char* naamPostcode, const char* naamPlaats,
                         const char* naamLoc) {
    // The grid pointers are taken by reference, so this lambda assigns the dialog's member grids
    // for whichever address it builds.
    auto* groep = new QGroupBox(titel, this);
    auto* g = new QGridLayout(groep);
    g->setHorizontalSpacing(10);
    g->setVerticalSpacing(2);
    straat = Cel(groep, naamStraat, 35);
    huisNr = Cel(groep, naamHuisNr, 5, kCijfers);
    ext = Cel(groep, naamExt, 10);
    postcode = Cel(groep, naamPostcode, 10);
    plaats = Cel(groep, naamPlaats, 29);
    // Two-row cell: row 0 holds the country and row 1 the location, lining up with the stacked
    // "Land" and "Locatie" labels and with the rows bound in Koppelen.
    loc = Cel(groep, naamLoc, 50, "", 2);
    auto* kop = new QGridLayout;
    kop->setHorizontalSpacing(4);
    kop->setVerticalSpacing(0);
    kop->addWidget(Label(groep, "Adres"), 0, 0);
    kop->addWidget(Label(groep, "Huisnummer"), 0, 1);
    kop->addWidget(Label(groep, "Toev."), 0, 2);
    kop->addWidget(straat, 1, 0, Qt::AlignLeft);
    kop->addWidget(huisNr, 1, 1, Qt::AlignLeft);
    kop->addWidget(ext, 1, 2, Qt::AlignLeft);
    kop->setColumnStretch(3, 1);
    g->addLayout(kop, 0, 0, 1, 2);
    auto* post = new QGridLayout;
    post->setHorizontalSpacing(4);
    post->setVerticalSpacing(0);
    post->addWidget(Label(groep, "Postcode"), 0, 0);
    post->addWidget(Label(groep, "Woonplaats"), 0, 1);
    post->addWidget(postcode, 1, 0, Qt::AlignLeft);
    post->addWidget(plaats, 1, 1, Qt::AlignLeft);
    post->setColumnStretch(2, 1);
    g->addLayout(post, 1, 0, 1, 2);
    auto* landLoc = new QVBoxLayout;
    landLoc->setSpacing(0);
    landLoc->addWidget(Label(groep, "Land"));
    landLoc->addWidget(Label(groep, "Locatie"));
    landLoc->addStretch(1);
    g->addLayout(landLoc, 2, 0);
    g->addLayout(Rij({loc}), 2, 1);
    g->setColumnStretch(1, 1);
    return groep;
  };
  auto* adressen = new QHBoxLayout;
  // The same builder runs twice; only the title, the member grids it fills and their object names
  // differ.
  adressen->addWidget(adres("Bezoekadres", kgStraat, kgHuisNr, kgHuisNrExt, kgPostCode, kgPlaats, kgLocBezoek,
                            "kgStraat", "kgHuisNr", "kgHuisNrExt", "kgPostCode", "kgPlaats", "kgLocBezoek"));
  adressen->addWidget(adres("Postadres", kgStraat2, kgHuisNr2, kgHuisNrExt2, kgPostcode2, kgPlaats2, kgLocPost,
                            "kgStraat2", "kgHuisNr2", "kgHuisNrExt2", "kgPostcode2", "kgPlaats2", "kgLocPost"));
  laag->addLayout(adressen);

  auto* verzend = new QGroupBox("Contactpersoon t.b.v. verzending ", this);
  verzend->setObjectName("pnlVerzend");
  // Kept as a member so the shipping-contact group can be reached after construction.
  pnlVerzend = verzend;
  kgVerzend_VoorVoegsels = Cel(verzend, "kgVerzend_VoorVoegsels", 15);
  kgVerzend_Tussenvoegsels = Cel(verzend, "kgVerzend_Tussenvoegsels", 15);
  kgVerzend_Achternaam = Cel(verzend, "kgVerzend_Achternaam", 40);
  KgVerzend_Telefoon = Cel(verzend, "KgVerzend_Telefoon", 25);
  KgVerzend_Becon = Cel(verzend, "KgVerzend_Becon", 10, kCijfers);
  // Capped at nine characters from kCijfers.
  kgBSNofFIvoorUitstel = Cel(verzend, "kgBSNofFIvoorUitstel", 9, kCijfers);
  lblBeconVerzendFout = FoutLabel(verzend, "lblBeconVerzendFout", "BECON nummer niet correct");
  lblBsnFiUit_notOK = FoutLabel(verzend, "lblBsnFiUit_notOK", "BSN of Fi-nr niet correct ");
  lblBSNofFIvoorUitstel = Label(verzend, "BSN of Fi-nr Uitstel");
  auto* v = new QGridLayout(verzend);
  v->setHorizontalSpacing(10);
  v->setVerticalSpacing(2);
  v->addWidget(Label(verzend, "Voorletters | tussenvoegsels"), 0, 0);
  v->addLayout(Rij({kgVerzend_VoorVoegsels, kgVerzend_Tussenvoegsels}), 0, 1);
  v->addWidget(Label(verzend, "Achternaam"), 1, 0);
  v->addLayout(Rij({kgVerzend_Achternaam}), 1, 1);
  v->addWidget(Label(verzend, "Tel. contactpers."), 2, 0);
  v->addLayout(Rij({KgVerzend_Telefoon}), 2, 1);
  v->addWidget(Label(verzend, "Beconnummer"), 3, 0);
  v->addLayout(Rij({KgVerzend_Becon, lblBeconVerzendFout}), 3, 1);
  v->addWidget(lblBSNofFIvoorUitstel, 4, 0);
  v->addLayout(Rij({kgBSNofFIvoorUitstel, lblBsnFiUit_notOK}), 4, 1);
  v->setColumnStretch(1, 1);
  laag->addWidget(verzend);

  auto* map = new QHBoxLayout;
  lbldir_Kantoor = new QLabel(this);
  lbldir_Kantoor->setObjectName("lbldir_Kantoor");
  QFont schuin = lbldir_Kantoor->font();
  schuin.setItalic(true);
  lbldir_Kantoor->setFont(schuin);
  sbDir_kantoor = new TVynSpeedButton(this);
  sbDir_kantoor->setObjectName("sbDir_kantoor");
  sbDir_kantoor->setText("wijzigen...");
  // NoFocus keeps tabbing between the input grids from stopping on this button.
  sbDir_kantoor->setFocusPolicy(Qt::NoFocus);
  map->addWidget(lbldir_Kantoor, 1);
  map->addWidget(sbDir_kantoor);
  laag->addLayout(map);

  pnlTerugKnop = new QWidget(this);
  pnlTerugKnop->setObjectName("pnlTerugKnop");
  auto* onder = new QHBoxLayout(pnlTerugKnop);
  onder->setContentsMargins(0, 4, 0, 0);
  bbHelp = new TVynBitBtn("&Help", pnlTerugKnop);
  bbHelp->setObjectName("bbHelp");
  // bbHelpClick asks the help service for this same context.
  bbHelp->SetHelpContext(HelpContextKantoor);
  bbOk = new TVynBitBtn("&Sluiten", pnlTerugKnop);
  bbOk->setObjectName("bbOk");
  onder->addWidget(bbHelp);
  onder->addStretch(1);
  onder->addWidget(bbOk);
  laag->addWidget(pnlTerugKnop);
  laag->addStretch(1);

  // The deferment field and its label start hidden; VerbergUitstel hides them again on every show
  // and initialisation.
  for (QWidget* w : std::initializer_list<QWidget*>{lblBSNofFIvoorUitstel, kgBSNofFIvoorUitstel}) w->setVisible(false);
  // The folder and help handlers run inside VangAf, while Sluiten simply accepts the dialog.
  connect(sbDir_kantoor, &QToolButton::clicked, this, [this] { VangAf([&] { sbDir_kantoorClick(); }); });
  connect(bbHelp, &QPushButton::clicked, this, [this] { VangAf([&] { bbHelpClick(); }); });
  connect(bbOk, &QPushButton::clicked, this, [this] { accept(); });
}

// Runs the base binding first, then binds column 0 of each grid row to one field of
// kern_.Gegevens. Every field uses KantoorTekstLengte except the notary number, which uses
// KantoorNotarisLengte.
void TdlgKantoor::Koppelen() {
  TVynBasisForm::Koppelen();
  TKantoorGegevens& k = kern_.Gegevens;
  const auto tekst = [this](TKolomGrid& g, Integer rij, std::string& veld, Integer lengte = KantoorTekstLengte) {
    KoppelCelTekst(Bindingen(), 0, rij, g, TTekstVar(veld, lengte));
  };
  tekst(*kgKantoorNaam, 0, k.KantoorNaam);
  tekst(*kgKantoorNaam, 1, k.KantoorNaam2);
  tekst(*kgKantoorBecon, 0, k.KantoorBecon);
  tekst(*KgNotarisnummer, 0, k.NotarisNummer, KantoorNotarisLengte);
  tekst(*kgTelFax, 0, k.TelFax);
  tekst(*Kgfax, 0, k.Fax);
  tekst(*kgEmail, 0, k.Email);
  tekst(*kgKoepelOrganisatie, 0, k.KoepelOrganisatie);
  tekst(*kgStraat, 0, k.Straat);
  tekst(*kgHuisNr, 0, k.HuisNr);
  tekst(*kgHuisNrExt, 0, k.HuisNrExt);
  tekst(*kgPostCode, 0, k.PostCode);
  tekst(*kgPlaats, 0, k.Plaats);
  tekst(*kgLocBezoek, 0, k.LandBezoek);
  tekst(*kgLocBezoek, 1, k.LocBezoek);
  tekst(*kgStraat2, 0, k.Straat2);
  tekst(*kgHuisNr2, 0, k.HuisNr2);
  tekst(*kgHuisNrExt2, 0, k.HuisNrExt2);
  tekst(*kgPostcode2, 0, k.PostCode2);
  tekst(*kgPlaats2, 0, k.Plaats2);
  tekst(*kgLocPost, 0, k.LandPost);
  tekst(*kgLocPost, 1, k.LocPost);
  tekst(*kgVerzend_VoorVoegsels, 0, k.VerzendVoorletters);
  tekst(*kgVerzend_Tussenvoegsels, 0, k.VerzendTussenvoegsels);
  tekst(*kgVerzend_Achternaam, 0, k.VerzendAchternaam);
  tekst(*KgVerzend_Telefoon, 0, k.VerzendTelefoon);
  tekst(*KgVerzend_Becon, 0, k.VerzendBecon);
  tekst(*kgBSNofFIvoorUitstel, 0, k.BSNofFIvoorUitstel);
}

// Sets the help topic through the shared input state rather than on the dialog itself.
void TdlgKantoor::BepaalHelpKeyword() { InvoerStaat().HelpOnderwerp = "Kantoorgegevens"; }

// Hides the deferment label, its field and its error label together.
void TdlgKantoor::VerbergUitstel() {
  lblBSNofFIvoorUitstel->setVisible(false);
  kgBSNofFIvoorUitstel->setVisible(false);
  lblBsnFiUit_notOK->setVisible(false);
}

// Each Becon error label follows kern_'s current check, so it must run again after every edit or
// reload.
void TdlgKantoor::NummerControles() {
  lblBeconKantoorFout->setVisible(kern_.BeconKantoorFout());
  lblBeconVerzendFout->setVisible(kern_.BeconVerzendFout());
  // The deferment number is not asked in this program: its label stays hidden.
  lblBsnFiUit_notOK->setVisible(false);
}

// The base initialisation runs first, then kern_ is loaded. Without the early return, the path
// label and the checks would run on an office that failed to load.
void TdlgKantoor::initialiseer(void* parameter) {
  TVynDlgForm::initialiseer(parameter);
  if (!kern_.Initialiseer()) {
    // Closed as soon as the show is over (a close inside the show would outrun the modal loop).
    QMetaObject::invokeMethod(this, [this] { done(QDialog::Rejected); }, Qt::QueuedConnection);
    return;
  }
  // DisplayPath formats the folder, and cp::naarQString converts it to a QString for the label.
  lbldir_Kantoor->setText(cp::naarQString(DisplayPath(kern_.Map())));
  NummerControles();
  VerbergUitstel();
  // The notary number row is made visible explicitly on every initialisation.
  lblNotarisnummer->setVisible(true);
  KgNotarisnummer->setVisible(true);
}

// Order matters here: the error labels are updated, then kern_ handles the change, and only then
// are all bound values shown again, so anything kern_ altered reaches the screen.
void TdlgKantoor::VerwerkWijziging() {
  TVynDlgForm::VerwerkWijziging();
  NummerControles();
  kern_.VerwerkWijziging();
  Bindingen().ToonAlleWaarden();
}

void TdlgKantoor::DoShow() {
  // The flag lets hideEvent tell a close after this show apart from other hides.
  getoond_ = true;
  VerbergUitstel();
  TVynDlgForm::DoShow();
}

void TdlgKantoor::hideEvent(QHideEvent* e) {
  TVynDlgForm::hideEvent(e);
  // Hides reported by the window system (spontaneous) are skipped. Clearing getoond_ makes
  // BijSluiten run at most once per show.
  if (!getoond_ || e->spontaneous()) return;
  getoond_ = false;
  VangAf([&] { kern_.BijSluiten(); });
}

// Starts the folder dialog at the current folder. A cancel, or a WisselMap that fails, returns
// without touching the screen or the ini file.
void TdlgKantoor::sbDir_kantoorClick() {
  std::string map = kern_.Map();
  if (!VraagDir(this, "Opslaggebied kantoorgegevens", map, "")) return;
  if (!kern_.WisselMap(map)) return;
  // The file found there was read: its values on screen.
  NummerControles();
  Bindingen().ToonAlleWaarden();
  // The status is updated only after the reloaded values are on screen.
  VerwerkUpdateStatus();
  // Without a main form the Dir_Kantoor entry is not written, but the path label below is still
  // updated. A write failure is reported, and the label is updated as well.
  if (TVynHoofdForm* hoofd = HoofdFormVan(this))
    if (const TUitkomst u = hoofd->Inibestand()->WriteDirectory(hoofd->Toepassing, "Dir_Kantoor", kern_.Map()); !u)
      ToonFout(u.Reden());
  lbldir_Kantoor->setText(cp::naarQString(DisplayPath(kern_.Map())));
}

void TdlgKantoor::bbHelpClick() {
  // Does nothing when the help service has no current instance.
  if (auto help = HelpDienst().Huidig()) help->ToonContext(HelpContextKantoor);
}

}  // namespace vyn
