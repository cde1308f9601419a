/*
 * Builds the "Personalia" screen as a notebook with one page per table of fields. Each page is
 * filled lazily through its Opbouw callback. A table row ties a control name to its place in the
 * return data, its validation, its length limit, its allowed characters, and whether it is a
 * yes/no radio group. BouwPagina turns runs of fields with the same label into one grid row and
 * records every control and its row label by name. Grid, Radio and LabelVan build a page on demand
 * when a name is not yet made. Binding covers only the current page, and the after-update step
 * shows the error labels, ages and enabled labels that PersonaliaNaBijwerken reports.
 */
#include "app/screens/personalia.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "app/return/aangifte.h"
#include "app/return/computation.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "app/screens/program_window.h"
#include "platform/codepage.h"
#include "tools/binding/binding_list.h"
#include "tools/controls/buttons.h"
#include "tools/controls/control_walkers.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/radio_group.h"
#include "tools/controls/tab_strip.h"
#include "tools/forms/main_form.h"
#include "tools/forms/page_navigation.h"
#include "tools/settings/message_box.h"

namespace vyn {

namespace {

using enum TvalType;

const char* const Voorletters = "Voorletter(s) en voorvoegsel(s)";
const char* const Achternaam = "Achternaam / naam rechtspersoon";
const char* const Bsn = "BSN / RSIN / fiscaal nummer";
const char* const Straat = "Straat, huisnummer en toevoeging *";
const char* const Postcode = "Postcode en woonplaats *";
const char* const Land = "Locatie- of zipcode, landcode en land *";
// Allowed-character set for the number fields; an empty set elsewhere means no limit.
const char* const Cijfers = "0123456789";

// Fields appear in table order. Consecutive fields with equal label text share one row: the three
// Straat fields become one row of three grids.
const std::vector<TPersonaliaVeld> VeldenOntvanger = {
    {"Datum schenking", "kgDatSch1", Teksten::DatumSchenking, valDatumEE, 0, "", false},
    {Voorletters, "kgOntvVoorletters", Teksten::OntvVoorletters, valTekst, 10, "", false},
    {Voorletters, "kgOntvVoorvoegsel", Teksten::OntvVoorvoegsel, valTekst, 10, "", false},
    {Achternaam, "kgOntvAchternaam", Teksten::OntvAchternaam, valTekst, 40, "", false},
    {Bsn, "kgSofiVerk", Teksten::SofiOntvanger, valTekst, 9, "", false},
    {"Geboortedatum", "kgGebDatVerk", Teksten::GebDatOntvanger, valDatumEE, 0, "", false},
    {Straat, "kgOntvStraat", Teksten::OntvStraat, valTekst, 24, "", false},
    {Straat, "kgOntvHuisnr", Teksten::OntvHuisnr, valTekst, 5, Cijfers, false},
    {Straat, "kgOntvHuisnrToev", Teksten::OntvToevoeging, valTekst, 4, "", false},
    {Postcode, "kgOntvPostcode", Teksten::OntvPostcode, valTekst, 7, "", false},  // room for "1234 AB"
    {Postcode, "kgOntvPlaats", Teksten::OntvPlaats, valTekst, 40, "", false},
    {Land, "kgOntvZipcode", Teksten::ZipcodeOntvanger, valTekst, 10, "", false},
    {Land, "kgOntvLandcode", Teksten::LandcodeOntvanger, valTekst, 3, "", false},
    {Land, "kgOntvLand", Teksten::LandOntvanger, valTekstMetAcc, 30, "", false},
    {"Relatie met de schenker", "kgVerwantVerk", Teksten::Verwantschap, valTekst, 15, "", false},
    {"Voldoet ontvanger aan de voorwaarden", "ergRegExP", Antwoorden::RegelingExPartner, val1KarStr, 0, "", true},
    {"Naam partner ontvanger", "kgNaamVerkEcht", Teksten::NaamPartnerOntvanger, valTekst, 40, "", false},
    {"BSN partner ontvanger", "kgSofiVerkEcht", Teksten::SofiPartnerOntvanger, valTekst, 9, "", false},
    {"Geboortedatum", "kgGebDatVerkEcht", Teksten::GebDatPartnerOntvanger, valDatumEE, 0, "", false},
    {"Relatie met de schenker", "kgVerwantVerkEcht", Teksten::VerwantschapPartner, valTekst, 40, "", false},
};

const std::vector<TPersonaliaVeld> VeldenSchenker = {
    {"Datum schenking (in ###+)", "kgDatSch2", Teksten::DatumSchenking, valDatumEE, 0, "", false},
    {"Is de schenking herroepbaar?", "ergHerroepbaar", Antwoorden::Herroepbaar, val1KarStr, 0, "", true},
    {Voorletters, "kgSchVoorletters", Teksten::SchVoorletters, valTekst, 10, "", false},
    {Voorletters, "kgSchVoorvoegsel", Teksten::SchVoorvoegsel, valTekst, 10, "", false},
    {Achternaam, "kgSchAchternaam", Teksten::SchAchternaam, valTekst, 40, "", false},
    {Bsn, "kgSofiSch", Teksten::SofiSchenker, valTekst, 9, "", false},
    {"Geboortedatum", "kgGebSch", Teksten::GebDatSchenker, valDatumEE, 0, "", false},
    {Straat, "kgSchStraat", Teksten::SchStraat, valTekst, 24, "", false},
    {Straat, "kgSchHuisnr", Teksten::SchHuisnr, valTekst, 5, Cijfers, false},
    {Straat, "kgSchHuisnrToev", Teksten::SchToevoeging, valTekst, 4, "", false},
    {Postcode, "kgSchPostcode", Teksten::SchPostcode, valTekst, 7, "", false},  // room for "1234 AB"
    {Postcode, "kgSchPlaats", Teksten::SchPlaats, valTekst, 40, "", false},
    {Land, "kgSchZipcode", Teksten::ZipcodeSchenker, valTekst, 10, "", false},
    {Land, "kgSchLandcode", Teksten::LandcodeSchenker, valTekst, 3, "", false},
    {Land, "kgSchLand", Teksten::LandSchenker, valTekstMetAcc, 30, "", false},
    {"Naam partner schenker *", "kgNaamEcht", Teksten::NaamPartnerSchenker, valTekst, 40, "", false},
    {"BSN partner schenker *", "kgSofiEcht", Teksten::SofiPartnerSchenker, valTekst, 9, "", false},
    {"Geboortedatum *", "kgGebDatEcht", Teksten::GebDatPartnerSchenker, valDatumEE, 0, "", false},
};

// The APV fields are bound to lines of the APV group, not to return texts (see VeldVar).
const std::vector<TPersonaliaVeld> VeldenAPV = {
    {"Naam APV", "kgNaamAPV", Groepen::ApvNaam, valTekst, 40, "", false},
    {"RSIN / fiscaal nummer", "kgRsinAPV", Groepen::ApvRsin, valTekst, 9, "1234567890", false},
    {"Rechtsvorm", "kgRechtsvormAPV", Groepen::ApvRechtsvorm, valTekst, 40, "", false},
    {"Landcode", "kgLandcodeAPV", Groepen::ApvLandcode, valTekst, 3, "", false},
};

// The label points into a static string that is initialised before the table and lives as long as
// it.
const std::vector<TPersonaliaVeld>& VeldenAkte() {
  static const std::string akte = "Is er een notari\xEBle akte opgemaakt?";
  static const std::vector<TPersonaliaVeld> v = {
      {akte.c_str(), "RgActeOpgemaakt", Antwoorden::AkteOpgemaakt, val1KarStr, 0, "", true},
      {"Datum van de akte", "kgDatumAkte", Teksten::DatumAkte, valDatumEE, 0, "", false},
      {"CDR-nummer", "kgCDRnummer", Teksten::CdrNummer, valTekst, 19, Cijfers, false},
      {"Notarisnummer (=protocolnummer)", "kgNotarisnr", Teksten::Notarisnummer, valTekst, 5, Cijfers, false},
      {"Naam notaris", "kgNotVoorletters", Teksten::NotVoorletters, valTekst, 10, "", false},
      {"Naam notaris", "kgNotVoorvoegsel", Teksten::NotVoorvoegsel, valTekst, 10, "", false},
      {"Naam notaris", "kgNotAchternaam", Teksten::NotAchternaam, valTekst, 25, "", false},
      {"Adres notaris *", "kgNotStraat", Teksten::NotStraat, valTekst, 24, "", false},
      {"Adres notaris *", "kgNotHuisnr", Teksten::NotHuisnr, valTekst, 5, Cijfers, false},
      {"Adres notaris *", "kgNotHuisnrToev", Teksten::NotToevoeging, valTekst, 4, "", false},
      {"Postcode * en vestigingsplaats notaris", "kgNotPostcode", Teksten::NotPostcode, valTekst, 6, "", false},
      {"Postcode * en vestigingsplaats notaris", "kgNotPlaats", Teksten::NotPlaats, valTekst, 40, "", false},
  };
  return v;
}

const char* const StraatContact = "Straat, huisnummer en toevoeging";
const char* const PostcodeContact = "Post-/zipcode en plaats";
const char* const LandContact = "Landcode (Ctrl+L) en land";
const char* const NummerContact = "BSN / RSIN / Protocolnr / beconnr";

const std::vector<TPersonaliaVeld> VeldenContact = {
    {"Correspondentie naar ontvanger", "kgAanslagNaarOntv", Antwoorden::AanslagNaarOntvanger, valJN, 0, "", false},
    {Voorletters, "kgCorrVoorletters", Teksten::CorrVoorletters, valTekst, 10, "", false},
    {Voorletters, "kgCorrVoorvoegsel", Teksten::CorrVoorvoegsel, valTekst, 10, "", false},
    {"Achternaam", "kgCorrAchternaam", Teksten::CorrAchternaam, valTekst, 40, "", false},
    {"Naam instelling", "kgCorrNaamInstelling", Teksten::CorrInstelling, valTekst, 0, "", false},
    {StraatContact, "kgCorrStraat", Teksten::CorrStraat, valTekst, 24, "", false},
    {StraatContact, "kgCorrHuisnr", Teksten::CorrHuisnr, valTekst, 5, Cijfers, false},
    {StraatContact, "kgCorrToev", Teksten::CorrToevoeging, valTekst, 4, "", false},
    {PostcodeContact, "kgCorrPostcode", Teksten::CorrPostcode, valTekst, 10, "", false},
    {PostcodeContact, "kgCorrWoonplaats", Teksten::CorrPlaats, valTekst, 36, "", false},
    {LandContact, "kgCorrLandcode", Teksten::CorrLandcode, valTekst, 3, "", false},
    {LandContact, "kgCorrLand", Teksten::CorrLand, valTekstMetAcc, 40, "", false},
    {NummerContact, "kgCorrId", Teksten::CorrBecon, valTekst, 12, "", false},
    {"Telefoon", "kgCorrTelefoon", Teksten::CorrTelefoon, valTekst, 14, "0123456789+( )-", false},
    {"E-mailadres", "kgCorrEmail", Teksten::CorrEmail, valTekst, 40, "", false},
};

const std::vector<TPersonaliaVeld> VeldenOndertekening = {
    {Voorletters, "kgAangVoorl", Teksten::AangVoorletters, valTekst, 10, "", false},
    {Voorletters, "kgAangTussenv", Teksten::AangVoorvoegsel, valTekst, 10, "", false},
    {"Achternaam", "kgAangAchternaam", Teksten::AangAchternaam, valTekst, 40, "", false},
    {"Naam instelling", "kgAangInstelling", Teksten::AangInstelling, valTekst, 40, "", false},
    {NummerContact, "kgAangBSNRSINBeconProtocol", Teksten::AangIdentificatie, valTekst, 9, "", false},
    {"Datum", "kgAangdatum", Teksten::AangDatum, valTekst, 40, "", false},
};

// Chooses the data slot by block: 'a' gives an answer, 'g' gives a line of the APV group, and
// anything else gives a return text.
TTekstVar VeldVar(const TPersonaliaVeld& v, TAangifte& a) {
  switch (v.Blok) {
    case 'a': return TTekstVar(a.AangifteAntwoorden.Antwoord(v.Nr));
    case 'g': return TTekstVar(a.VermogensGroepen.Regel(Groepen::Apv, v.Nr));
    default: return TTekstVar(a.AangifteTeksten.Tekst(v.Nr));
  }
}

TNewLabel* MaakLabel(const std::string& tekst, QWidget* ouder) { return new TNewLabel(tekst, ouder); }

// The unit's table of contents, handed to the main form as they stand.
const TTocList& PersonaliaTocRecords() {
  // Built once, on the first call, as shared copies of the unit's records.
  static const TTocList lijst = [] {
    TTocList l;
    for (const TTocRec& r : PersonaliaToc()) l.push_back(std::make_shared<TTocRec>(r));
    return l;
  }();
  return lijst;
}

}  // namespace

// An unknown page gives an empty table, so nothing is built or bound for it.
const std::vector<TPersonaliaVeld>& PersonaliaVelden(int pagina) {
  static const std::vector<TPersonaliaVeld> geen;
  switch (pagina) {
    case pgOntvanger: return VeldenOntvanger;
    case pgSchenker: return VeldenSchenker;
    case pgAPV: return VeldenAPV;
    case pgAkte: return VeldenAkte();
    case pgContactpersoon: return VeldenContact;
    case pgOndertekening: return VeldenOndertekening;
    default: return geen;
  }
}

// A null venster gives no parent window; the helpers below check venster_ before use.
TfPersonalia::TfPersonalia(TAangifte& aangifte, QWidget* ouder, IProgrammaVenster* venster)
    : TVynSubFormVenster("Personalia", ouder, venster ? venster->Venster() : nullptr), aangifte_(aangifte), venster_(venster) {
  setObjectName("fPersonalia");
  auto* laag = new QVBoxLayout(this);
  laag->setContentsMargins(8, 8, 8, 8);
  NbSfPersonalia = new TVynNb(this);
  NbSfPersonalia->setObjectName("NbSfPersonalia");
  laag->addWidget(NbSfPersonalia);
  for (int i = 0; i < AantalPersonaliaPaginas; ++i) {
    TPage* pagina = NbSfPersonalia->VoegPaginaToe(PersonaliaPaginaNamen[static_cast<std::size_t>(i)]);
    // The page is filled only when it is first needed, not in the constructor.
    pagina->Opbouw = [this, i] { BouwPagina(i); };
    paginas_.push_back(pagina);
  }

  // What stands beside the rows is made on its page at once: the screen's
  // code reaches it before the page is filled, and off its page it would
  // show on the screen's top left.
  QWidget* ontvanger = paginas_[pgOntvanger];
  QWidget* schenker = paginas_[pgSchenker];
  // The error labels start hidden; NaBijwerken and the APV checks show them.
  const auto fout = [](const char* naam, const std::string& tekst, QWidget* pagina) {
    auto* l = MaakLabel(tekst, pagina);
    l->setObjectName(naam);
    // Its own colour: the scheme's walk must not turn the warning black.
    l->SetLabelOpmaak(TLabelOpmaak::loCustom);
    l->SetFontKleur(clRed);
    l->hide();
    return l;
  };
  lbFoutSofi1 = fout("lbFoutSofi1", "Onjuist BSN / RSIN / fiscaal nummer", schenker);
  lbFoutSofi2 = fout("lbFoutSofi2", "Onjuist BSN", schenker);
  lbFoutSofi3 = fout("lbFoutSofi3", "Onjuist BSN / RSIN / fiscaal nummer", ontvanger);
  lbFoutSofi4 = fout("lbFoutSofi4", "Onjuist BSN", ontvanger);
  lblAPV_RSIN_OK = fout("lblAPV_RSIN_OK", "Onjuist RSIN / fiscaal nummer ", paginas_[pgAPV]);
  // The age labels have no caption until NaBijwerken sets one.
  lbLeeftijd3 = MaakLabel("", ontvanger);
  lbLeeftijd3->setObjectName("lbLeeftijd3");
  lbLeeftijd3->hide();
  lbLeeftijd4 = MaakLabel("", ontvanger);
  lbLeeftijd4->setObjectName("lbLeeftijd4");
  lbLeeftijd4->hide();
  // The explanation labels get rows of their own in BouwPagina, below the row they belong to.
  lbVerwantUitleg =
      MaakLabel("(PARTNER, SAMENWONEND, EX-PARTNER, KIND, STIEFKIND,\nPLEEGKIND, KLEINKIND of OVERIG)", ontvanger);
  lbVerwantUitleg->setObjectName("lbVerwantUitleg");
  lbPartnerTarief2 = MaakLabel("voor het partnertarief (ex-partner op grond van afspraken bij de", ontvanger);
  lbPartnerTarief2->setObjectName("lbPartnerTarief2");
  lbPartnerTarief3 = MaakLabel("echtscheiding, of samenwonende die aan de voorwaarden voldoet)?", ontvanger);
  lbPartnerTarief3->setObjectName("lbPartnerTarief3");
  QWidget* contact = paginas_[pgContactpersoon];
  btnKopieerUitKantoor = new TVynButton(cp::naarQString("Kopieer naam en adres uit kantoorgegevens"), contact);
  btnKopieerUitKantoor->setObjectName("btnKopieerUitKantoor");
  VynButton1 = new TVynButton(cp::naarQString("Kopieer alleen adres uit kantoorgegevens"), contact);
  VynButton1->setObjectName("VynButton1");
  // Both clicks run through VangAf.
  connect(btnKopieerUitKantoor, &QPushButton::clicked, this, [this] { VangAf([this] { KopieerUitKantoorClick(); }); });
  connect(VynButton1, &QPushButton::clicked, this, [this] { VangAf([this] { KopieerAdresUitKantoorClick(); }); });

  // The notebook showed its first page when it got it, before that page could
  // be filled; it is filled now, before the screen itself is shown.
  for (TPage* pagina : paginas_) {
    // Only the page already visible is filled now; the rest wait until they are needed.
    if (!pagina->isHidden()) pagina->Bouw();
  }
}

TfPersonalia::~TfPersonalia() = default;

// Puts the label in column 0 and the controls left-aligned in column 1, with a stretch after them.
// An empty label adds no header and returns nullptr.
TNewLabel* TfPersonalia::MaakRij(QGridLayout* laag, int rij, const std::string& label,
                               const std::vector<QWidget*>& controls) {
  QWidget* pagina = laag->parentWidget();
  TNewLabel* kop = nullptr;
  if (!label.empty()) {
    kop = MaakLabel(label, pagina);
    laag->addWidget(kop, rij, 0, Qt::AlignVCenter);
  }
  auto* cellen = new QHBoxLayout;
  cellen->setSpacing(4);
  for (QWidget* c : controls) {
    // Controls made beforehand on another parent are moved onto this page here.
    c->setParent(pagina);
    cellen->addWidget(c, 0, Qt::AlignVCenter);
  }
  cellen->addStretch(1);
  laag->addLayout(cellen, rij, 1);
  return kop;
}

void TfPersonalia::BouwPagina(int index) {
  TPage* pagina = paginas_.at(static_cast<std::size_t>(index));
  auto* buiten = new QVBoxLayout(pagina);
  buiten->setContentsMargins(4, 4, 4, 4);
  auto* laag = new QGridLayout;
  laag->setHorizontalSpacing(10);
  laag->setVerticalSpacing(3);
  // Only the control column takes extra width.
  laag->setColumnStretch(1, 1);
  buiten->addLayout(laag);

  const auto& velden = PersonaliaVelden(index);
  int rij = 0;
  // Each row starts with the next field's label, and the inner loop always takes that field. So i
  // always advances, and namen is never empty for front().
  for (std::size_t i = 0; i < velden.size();) {
    const std::string label = velden[i].Label;
    std::vector<QWidget*> controls;
    std::vector<std::string> namen;
    for (; i < velden.size() && label == velden[i].Label; ++i) {
      const TPersonaliaVeld& v = velden[i];
      QWidget* c;
      if (v.Radio) {
        auto* groep = new TVynRadioGroup(pagina);
        groep->SetSoortgroep(TSoortGroep::sgNeeJa);
        c = groep;
      } else {
        auto* grid = new TKolomGrid(pagina);
        TColObject& kolom = grid->Kolom(0);
        kolom.SetValidatie(v.Soort);
        // 0 keeps the column's own limit; this is used for dates and for "Naam instelling".
        if (v.MaxKars > 0) kolom.SetMaxKars(static_cast<std::int16_t>(v.MaxKars));
        // An empty Alleen leaves the column unrestricted.
        if (*v.Alleen) kolom.SetSpecStr(v.Alleen);
        grid->Loaded();
        grid->SetSizeGridGoed();
        c = grid;
      }
      c->setObjectName(v.Naam);
      controls_[v.Naam] = c;
      controls.push_back(c);
      namen.push_back(v.Naam);
    }
    // What stands beside or below a row.
    const std::string eerste = namen.front();
    // The error and age labels are matched by the row's first field name and go after its
    // controls.
    if (eerste == "kgSofiVerk") controls.push_back(lbFoutSofi3);
    if (eerste == "kgSofiVerkEcht") controls.push_back(lbFoutSofi4);
    if (eerste == "kgSofiSch") controls.push_back(lbFoutSofi1);
    if (eerste == "kgSofiEcht") controls.push_back(lbFoutSofi2);
    if (eerste == "kgRsinAPV") controls.push_back(lblAPV_RSIN_OK);
    if (eerste == "kgGebDatVerk") controls.push_back(lbLeeftijd3);
    if (eerste == "kgGebDatVerkEcht") controls.push_back(lbLeeftijd4);
    TNewLabel* kop = MaakRij(laag, rij++, label, controls);
    // Every field of a row maps to the same header, so LabelVan("kgOntvHuisnr") gives the Straat
    // header.
    for (const auto& n : namen) labels_[n] = kop;
    // For example, the header of the Straat row becomes "lb_kgOntvStraat".
    if (kop) kop->setObjectName(("lb_" + eerste).c_str());
    if (eerste == "kgVerwantVerk") MaakRij(laag, rij++, "", {lbVerwantUitleg});
    if (eerste == "ergRegExP") {
      MaakRij(laag, rij++, "", {lbPartnerTarief2});
      MaakRij(laag, rij++, "", {lbPartnerTarief3});
    }
  }
  if (index == pgContactpersoon) {
    // An 8-pixel empty row separates the fields from the copy buttons.
    laag->setRowMinimumHeight(rij++, 8);
    // One above the other: side by side they are wider than the page area.
    MaakRij(laag, rij++, "", {btnKopieerUitKantoor});
    MaakRij(laag, rij++, "", {VynButton1});
  }
  buiten->addStretch(1);

  // What the screen's controls got before this page was filled: the year
  // codes in its captions, the scheme and font, a lock.
  vyn::VervangCodesInControls(pagina);
  if (venster_) venster_->OpmaakVoorPagina(*pagina);
  if (AlleenLezen) vyn::ZetAlleenLezen(pagina, true);
}

// Builds the page whose table lists the name. An unknown name builds nothing, so the lookups below
// return nullptr.
void TfPersonalia::ZorgVoorVeld(const std::string& naam) const {
  if (controls_.count(naam)) return;
  for (int p = 0; p < AantalPersonaliaPaginas; ++p) {
    for (const TPersonaliaVeld& v : PersonaliaVelden(p)) {
      if (naam == v.Naam) return paginas_[static_cast<std::size_t>(p)]->Bouw();
    }
  }
}

TKolomGrid* TfPersonalia::Grid(const std::string& naam) const {
  ZorgVoorVeld(naam);
  auto it = controls_.find(naam);
  // The cast gives nullptr when the name belongs to a radio group.
  return it == controls_.end() ? nullptr : qobject_cast<TKolomGrid*>(it->second);
}

TVynRadioGroup* TfPersonalia::Radio(const std::string& naam) const {
  ZorgVoorVeld(naam);
  auto it = controls_.find(naam);
  return it == controls_.end() ? nullptr : qobject_cast<TVynRadioGroup*>(it->second);
}

TNewLabel* TfPersonalia::LabelVan(const std::string& naam) const {
  ZorgVoorVeld(naam);
  auto it = labels_.find(naam);
  return it == labels_.end() ? nullptr : it->second;
}

QWidget* TfPersonalia::Pagina(int index) const {
  TPage* pagina = paginas_.at(static_cast<std::size_t>(index));
  pagina->Bouw();
  return pagina;
}

void TfPersonalia::KoppelVelden() {
  // The current page is filled before binding, so the lookups below find its controls.
  if (HuidigePagina >= 0 && HuidigePagina < AantalPersonaliaPaginas) Pagina(HuidigePagina);
  for (const TPersonaliaVeld& v : PersonaliaVelden(HuidigePagina)) {
    if (v.Radio) {
      KoppelRadioGroepKar(Bindingen(), *Radio(v.Naam), VeldVar(v, aangifte_));
    } else {
      KoppelCelTekst(Bindingen(), 0, 0, *Grid(v.Naam), VeldVar(v, aangifte_));
    }
  }
}

void TfPersonalia::KopieerUitKantoorClick() { KopieerUitKantoor(false, KantoorMap(), aangifte_, Bindingen()); }

void TfPersonalia::KopieerAdresUitKantoorClick() { KopieerUitKantoor(true, KantoorMap(), aangifte_, Bindingen()); }

// Without a window, the office folder is empty.
std::string TfPersonalia::KantoorMap() const { return venster_ ? venster_->KantoorOpslaggebied() : std::string(); }

// ---------------------------------------------------------------- slots

void TfPersonalia::NaCreate() { aangifte_.Wis(); }

// Clears the groups, earlier gifts, texts and lines of the return.
void TfPersonalia::VoorDestroy() {
  // What the screen held goes with it.
  aangifte_.VermogensGroepen.Wis();
  aangifte_.EerdereSchenkingen.Wis();
  aangifte_.AangifteTeksten.Wis();
  aangifte_.AangifteRegels.Wis();
}

void TfPersonalia::ResetGegevens() { aangifte_.Wis(); }

void TfPersonalia::Koppelen() {
  // The topic of the page or screen before: the cycle that follows empties it.
  naslag_ = InvoerStaat().NaslagOnderwerp;
  TVynSubForm::Koppelen();
  KoppelVelden();
}

void TfPersonalia::VoorBijwerken() {
  // The APV result is shown only while the APV page is current.
  const bool apvFout = PersonaliaVoorBijwerken(HuidigePagina, aangifte_);
  if (HuidigePagina == pgAPV) lblAPV_RSIN_OK->setVisible(apvFout);
  TVynSubForm::VoorBijwerken();
  // The return is recomputed after the base update.
  BerekenAangifte(aangifte_);
}

void TfPersonalia::NaBijwerken() {
  const TPersonaliaWeergave w = PersonaliaNaBijwerken(HuidigePagina, aangifte_);
  // A changed land code redisplays every bound value, not only the changed cell.
  if (w.LandcodeGewijzigd) Bindingen().ToonAlleWaarden();
  switch (HuidigePagina) {
    case pgOntvanger: {
      lbFoutSofi3->setVisible(w.FoutSofi3);
      lbFoutSofi4->setVisible(w.FoutSofi4);
      lbLeeftijd3->SetCaption(w.Leeftijd3);
      lbLeeftijd3->setVisible(w.Leeftijd3Zichtbaar);
      lbLeeftijd4->SetCaption(w.Leeftijd4);
      lbLeeftijd4->setVisible(w.Leeftijd4Zichtbaar);
      // This enables or disables the headers and explanation; the input controls themselves are
      // left as they are.
      ZetControlsEnabled(w.RelatieLabelsActief,
                         {LabelVan("kgVerwantVerk"), lbVerwantUitleg, LabelVan("kgNaamVerkEcht"),
                          LabelVan("kgSofiVerkEcht"), LabelVan("kgGebDatVerkEcht"), LabelVan("kgVerwantVerkEcht")});
      ZetControlsVisible(w.PartnerTariefZichtbaar,
                         {LabelVan("ergRegExP"), lbPartnerTarief2, lbPartnerTarief3, Radio("ergRegExP")});
      break;
    }
    case pgSchenker:
      lbFoutSofi1->setVisible(w.FoutSofi1);
      lbFoutSofi2->setVisible(w.FoutSofi2);
      ZetControlsEnabled(w.PartnerSchenkerActief, {LabelVan("kgSofiEcht"), LabelVan("kgGebDatEcht")});
      break;
    case pgAkte:
      ZetControlsEnabled(w.AkteLabelsActief,
                         {LabelVan("kgDatumAkte"), LabelVan("kgCDRnummer"), LabelVan("kgNotarisnr"),
                          LabelVan("kgNotVoorletters"), LabelVan("kgNotStraat"), LabelVan("kgNotPostcode")});
      break;
    case pgContactpersoon:
      ZetControlsEnabled(w.ContactLabelsActief,
                         {LabelVan("kgCorrVoorletters"), LabelVan("kgCorrAchternaam"),
                          LabelVan("kgCorrNaamInstelling"), LabelVan("kgCorrStraat"), LabelVan("kgCorrPostcode"),
                          LabelVan("kgCorrLandcode"), LabelVan("kgCorrId")});
      break;
    default:
      break;
  }
}

void TfPersonalia::BepaalNaslagOnderwerp() {
  // Outside the page range, only the base topic is used.
  if (HuidigePagina < 0 || HuidigePagina >= AantalPersonaliaPaginas) return TVynSubForm::BepaalNaslagOnderwerp();
  const char* sleutel = PersonaliaNaslagSleutels[static_cast<std::size_t>(HuidigePagina)];
  // A page with a key takes it over the base topic. A page with an empty key gets back the topic
  // saved in Koppelen.
  if (*sleutel) {
    TVynSubForm::BepaalNaslagOnderwerp();
    InvoerStaat().NaslagOnderwerp = sleutel;
  } else {
    // APV and the deed keep the topic shown before; the cycle emptied it on its way in.
    InvoerStaat().NaslagOnderwerp = naslag_;
  }
  // Kept as the topic to restore in the next cycle.
  naslag_ = InvoerStaat().NaslagOnderwerp;
}

void TfPersonalia::BouwSubToc() {
  TPaginaNavigatie* nav = HoofdForm();
  if (!nav) return;
  // Every screen instance shares the same static list.
  TocLijst = PersonaliaTocRecords();
  SubFormIndex = -1;
  for (std::size_t i = 0; i < nav->SubForms.size(); ++i) {
    // The last matching entry wins; the index stays -1 when none matches.
    if (nav->SubForms[i].first == WeergaveNaam()) SubFormIndex = static_cast<int>(i);
  }
  const int regIndex = GeefSubFormIndex(nav, FormNaam);
  for (const auto& rec : TocLijst) nav->VoegTocRecToe(rec, regIndex);
}

// Only the APV page can be held: a failing RSIN shows its label and keeps the user on the page.
bool TfPersonalia::MagPaginaVerlaten() {
  if (HuidigePagina != pgAPV) return true;
  const bool fout = ApvRsinFout(aangifte_);
  lblAPV_RSIN_OK->setVisible(fout);
  return !fout;
}

void TfPersonalia::NaPaginaBijwerken() {
  if (venster_) venster_->WerkKnoppenBij();
}

// A non-empty remark from the read is shown as a warning; the data read so far stay.
void TfPersonalia::LeesData(const std::string& bestand, TBekendeVersie& versie) {
  // A file cut short is read as far as it goes; the user is told its data may be missing.
  if (const std::string opmerking = LeesPersonalia(bestand, aangifte_, &versie); !opmerking.empty())
    ToonMelding(opmerking, TMsgDlgType::mtWarning, mbOK);
}

TUitkomst TfPersonalia::SchrijfData(const std::string& bestand, const platform::TPlek& plek, TBekendeVersie& versie) {
  // The write's result and the new version go straight back to the caller.
  return SchrijfPersonalia(aangifte_, bestand, plek, &versie);
}

}  // namespace vyn
