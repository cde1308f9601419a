/*
 * Builds the four calculator dialogs in code and ties their cells to each dialog's own record. The
 * Toon... functions hand a dialog type to ToonRekenhulp, which shows it modally through the
 * opener's framework dialog or, failing that, makes, shows and destroys it locally. Each
 * constructor lays out its rows with TRooster, Cel and Uitkomst, and ends with MaakKnopPaneel.
 * Koppelen binds cells and result labels to the fields of Gegevens, and VoorBijwerken runs the
 * matching sum from calculator_rules.h on that record. The capitalisation dialog works on the
 * caller's record by reference, while the other three reset their own record in initialiseer.
 */
#include "app/screens/calculators.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QHideEvent>
#include <QShowEvent>
#include <QVBoxLayout>
#include <functional>

#include "app/return/tax_parameters.h"
#include "app/return/valuation.h"
#include "platform/codepage.h"
#include "tools/binding/binding_list.h"
#include "tools/controls/buttons.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/panel.h"
#include "tools/controls/theming.h"
#include "tools/controls/toolkit_services.h"
#include "tools/forms/main_form.h"

namespace vyn {

using namespace vyn::literals;
using enum TvalType;

namespace {

// Options for one cell, set by chaining, e.g. TKolomOpties().Lengte(5).Decs(3).Minimum("0"). A
// zero length or decs, an empty string or a single row leaves the grid's own setting.
struct TKolomOpties {
  int lengte = 0;
  std::string tekens;
  int decs = 0;
  std::string minimum;
  std::string maximum;
  int rijen = 1;
  TKolomOpties& Lengte(int n) { lengte = n; return *this; }
  TKolomOpties& Tekens(std::string t) { tekens = std::move(t); return *this; }
  TKolomOpties& Decs(int n) { decs = n; return *this; }
  TKolomOpties& Minimum(std::string t) { minimum = std::move(t); return *this; }
  TKolomOpties& Maximum(std::string t) { maximum = std::move(t); return *this; }
  TKolomOpties& Rijen(int n) { rijen = n; return *this; }
};

// Makes a one-column grid named `naam` with validation `soort`, and passes to column 0 only the
// options changed from their defaults. A multi-row cell gets its row count as both arguments of
// ZetRijen. Loaded is called only after every column setting is in place.
TKolomGrid* Cel(QWidget* ouder, const char* naam, TvalType soort, const TKolomOpties& o = {}) {
  auto* g = new TKolomGrid(ouder);
  g->setObjectName(naam);
  TColObject& k = g->Kolom(0);
  k.SetValidatie(soort);
  if (o.lengte > 0) k.SetMaxKars(static_cast<std::int16_t>(o.lengte));
  if (o.decs > 0) k.SetDecs(static_cast<std::uint8_t>(o.decs));
  if (!o.tekens.empty()) k.SetSpecStr(o.tekens);
  if (!o.minimum.empty()) k.SetMinValueStr(o.minimum);
  if (!o.maximum.empty()) k.SetMaxValueStr(o.maximum);
  if (o.rijen > 1) g->ZetRijen(o.rijen, o.rijen);
  g->Loaded();
  return g;
}

// The height of one row of a sized grid, so that names stand beside its rows.
int RijHoogte(TKolomGrid* grid) { return std::max(1, grid->height() / std::max(1, grid->RowCount())); }

// The height the layout needs, at least the designed size.
void PasGrootteAan(QWidget* w, int breedte, int hoogte) {
  // A zero designed size leaves that side wholly to the layout: PasGrootteAan(this, 400, 0) with a
  // hint of 350×220 gives 400×220, and one of 450×220 gives 450×220.
  const QSize nodig = w->sizeHint();
  w->resize(std::max(breedte, nodig.width()), std::max(hoogte, nodig.height()));
}

// Results are right-aligned at a fixed 94 pixels, so the figures of one dialog line up under each
// other. Decimals are set only when above 0, as for the 3 of clJaarhuurTovWoz.
TCalcLabel* Uitkomst(QWidget* ouder, const char* naam, TvalType soort = valInt, int decimalen = 0) {
  auto* l = new TCalcLabel(ouder);
  l->setObjectName(naam);
  l->SetHetType(soort);
  if (decimalen > 0) l->SetDecimalen(decimalen);
  l->SetAutoSize(false);
  l->SetAlignment(TAlignment::taRightJustify);
  l->setFixedWidth(94);
  return l;
}

// The object name is set only when one is given.
TNewLabel* Tekst(QWidget* ouder, const std::string& tekst, const char* naam = nullptr) {
  auto* l = new TNewLabel(tekst, ouder);
  if (naam) l->setObjectName(naam);
  return l;
}

// Rows of label, control and what stands behind it.
class TRooster {
 public:
  // Column 3 takes all the spare width, so columns 0 to 2 keep their natural widths. The grid is
  // added to `laag` at once, so rows added later show in the dialog in the order of the calls.
  explicit TRooster(QVBoxLayout* laag) : rooster_(new QGridLayout) {
    rooster_->setHorizontalSpacing(10);
    rooster_->setVerticalSpacing(6);
    rooster_->setColumnStretch(3, 1);
    laag->addLayout(rooster_);
  }
  // Every call takes exactly one row, even when all three widgets are null, so the row index
  // always moves on.
  void Regel(QWidget* label, QWidget* control, QWidget* achter = nullptr) {
    if (label) rooster_->addWidget(label, rij_, 0, Qt::AlignLeft | Qt::AlignVCenter);
    if (control) rooster_->addWidget(control, rij_, 1, Qt::AlignLeft | Qt::AlignVCenter);
    if (achter) rooster_->addWidget(achter, rij_, 2, Qt::AlignLeft | Qt::AlignVCenter);
    ++rij_;
  }
  // Spans from `kolom` to the last of the four columns: kolom 0 spans 4 columns, kolom 1 spans 3.
  void Over(QLayout* inhoud, int kolom = 0) {
    rooster_->addLayout(inhoud, rij_, kolom, 1, 4 - kolom);
    ++rij_;
  }
  // An empty row of at least `hoogte` pixels, used as spacing between groups.
  void Ruimte(int hoogte) {
    rooster_->setRowMinimumHeight(rij_, hoogte);
    ++rij_;
  }
  QGridLayout* Rooster() { return rooster_; }
  // Rij and Volgende let a caller place widgets on the current row itself, as the two-row cells
  // do, and then move on.
  int Rij() const { return rij_; }
  void Volgende() { ++rij_; }

 private:
  QGridLayout* rooster_;
  int rij_ = 0;
};

// The main window of the dialog `w` and its scheme letter.
QWidget* HoofdVensterWidget(const QWidget* w) {
  // A dialog side's main window comes first; otherwise the main form found for `w`, cast to a
  // widget, or null.
  if (TVynDialoogHoofd* h = DialoogHoofdVan(w)) return h->HoofdVenster();
  return dynamic_cast<QWidget*>(HoofdFormVan(w));
}

// The main form's letter is asked first, then the dialog side's; ' ' when neither is found.
char HoofdKleurLetter(const QWidget* w) {
  if (TVynHoofdForm* hoofd = HoofdFormVan(w)) return hoofd->KleurLetter;
  if (TVynDialoogHoofd* h = DialoogHoofdVan(w)) return h->KleurLetter();
  return ' ';
}

// Shows the calculator D, made with D(eigenaar, argumenten...).
template <class D, class... A>
int ToonRekenhulp(QWidget* opener, A... argumenten) {
  // Tracks the dialog made through the framework call.
  QPointer<D> dialoog;
  // The lambda captures the arguments by value. For capitalisation the argument is a
  // std::reference_wrapper, so the dialog still binds its reference to the caller's record.
  const auto maak = [argumenten...](QWidget* eigenaar) -> TVynDlgForm* { return new D(eigenaar, argumenten...); };
  // Three routes, tried in order: the opener is a framework dialog, the opener has a dialog side,
  // or neither, which is handled locally below.
  if (auto* d = qobject_cast<TVynDlgForm*>(opener))
    return d->DoeModaleDialoogMetParameter(dlgdetail::Variabele(dialoog), maak, nullptr);
  if (TVynDialoogHoofd* h = DialoogHoofdVan(opener))
    return h->DoeModaleDialoogMetParameter(dlgdetail::Variabele(dialoog), maak, nullptr);
  // No dialog side of a main form yet: made, shown and destroyed here.
  auto* d = new D(opener, argumenten...);
  // The guard destroys and deletes the dialog when the function leaves, also when Create or
  // ToonModaal throws.
  struct Opruimen {
    D* d;
    ~Opruimen() {
      d->Destroy();
      delete d;
    }
  } opruimen{d};
  // Marks the dialog as correctly started, modal and opened from `opener`, all before Create and
  // the modal show.
  d->CorrectGestart = true;
  d->Modaal = true;
  d->Opener = opener;
  d->Create();
  return ToonModaal(*d);
}

}  // namespace

// std::ref makes ToonRekenhulp pass the record itself, so what is entered stays in it after the
// dialog closes.
int ToonKapitalisatieRekenhulp(QWidget* opener, TKapitalisatieGegevens& gegevens) {
  return ToonRekenhulp<TfKapitaliseren>(opener, std::ref(gegevens));
}
// The year is copied into the dialog, which keeps it as BewaardJaar.
int ToonVerhuurdeWoningRekenhulp(QWidget* opener, std::int32_t jaar) {
  return ToonRekenhulp<TfWaardeVerhuurdeWoning>(opener, jaar);
}
int ToonLatentieRekenhulp(QWidget* opener) { return ToonRekenhulp<TfLatentieBerekening>(opener); }
int ToonOverdrachtsbelastingRekenhulp(QWidget* opener) { return ToonRekenhulp<TfOverdrachtsbelasting>(opener); }

// --- Shared ---

TRekenhulpDlg::TRekenhulpDlg(QWidget* eigenaar) : TVynDlgForm(eigenaar) {}

// The stretch pushes the panel to the bottom of the dialog, so this must be called after the last
// row. The second stretch puts "Terug" at the right.
void TRekenhulpDlg::MaakKnopPaneel(QVBoxLayout* laag) {
  laag->addStretch(1);
  pnlKnop = new TPanel(this);
  pnlKnop->setObjectName("pnlKnop");
  // The designed colour, which showEvent replaces when the scheme letter has colours of its own.
  pnlKnop->SetColor(RGB(112, 128, 112));
  auto* knoppen = new QHBoxLayout(pnlKnop);
  knoppen->setContentsMargins(6, 4, 6, 4);
  spbTerug = new TVynSpeedButton(pnlKnop);
  spbTerug->setObjectName("spbTerug");
  spbTerug->setText("Terug");
  spbTerug->setToolTip("Deze dialoog sluiten");
  spbTerug->setToolButtonStyle(Qt::ToolButtonTextOnly);
  spbTerug->setMinimumWidth(80);
  // A speed button takes no focus; Esc closes the dialog from any cell.
  spbTerug->setFocusPolicy(Qt::NoFocus);
  knoppen->addStretch(1);
  knoppen->addWidget(spbTerug);
  laag->addWidget(pnlKnop);
  // The click runs inside VangAf, like every handler of this file.
  connect(spbTerug, &QToolButton::clicked, this, [this] { VangAf([&] { spbTerugClick(); }); });
}

void TRekenhulpDlg::spbTerugClick() { close(); }

// The owner is the main window: its letter. The owner is a framework dialog whose parent is the
// main window: its letter too. Deeper nesting, or no main window or no owner: ' '.
char TRekenhulpDlg::SchemaLetter() const {
  QWidget* hoofd = HoofdVensterWidget(this);
  QWidget* eigenaar = parentWidget();
  if (!hoofd || !eigenaar) return ' ';
  if (eigenaar == hoofd) return HoofdKleurLetter(this);
  if (qobject_cast<TVynDlgForm*>(eigenaar) && eigenaar->parentWidget() == hoofd) return HoofdKleurLetter(this);
  return ' ';
}

// Only shows made by the application act here, not spontaneous ones from the window system. The
// order is: VerwerkWijziging, then result fonts, then colours.
void TRekenhulpDlg::showEvent(QShowEvent* e) {
  TVynDlgForm::showEvent(e);
  if (e->spontaneous()) return;
  VangAf([&] {
    VerwerkWijziging();
    // Only the labels the constructor listed in ResultaatLabels get 9 pt; any other label keeps
    // its size.
    for (QLabel* l : ResultaatLabels) {
      QFont f = l->font();
      f.setPointSize(9);
      l->setFont(f);
    }
    TRekenhulpKleuren kleuren{};
    // A letter without colours of its own leaves the designed colours and OuderKleur untouched.
    if (RekenhulpKleuren(SchemaLetter(), kleuren)) {
      // A colour of its own: the main window's background no longer comes through.
      OuderKleur = false;
      QPalette p = palette();
      // The palette sets the colour, and autoFillBackground makes the form paint it; without it
      // the new window colour would not be drawn.
      p.setColor(QPalette::Window, KleurNaarQColor(kleuren.Form));
      setPalette(p);
      setAutoFillBackground(true);
      pnlKnop->SetColor(kleuren.Paneel);
    }
    // "Terug" stands on the panel: readable on its colour.
    ZetSchemaTekstKleur(spbTerug);
  });
}

// BijSluiten runs only for hides made by the application. The base version does nothing.
void TRekenhulpDlg::hideEvent(QHideEvent* e) {
  TVynDlgForm::hideEvent(e);
  if (e->spontaneous()) return;
  VangAf([&] { BijSluiten(); });
}

// --- Capitalisation ---

TfKapitaliseren::TfKapitaliseren(QWidget* eigenaar, TKapitalisatieGegevens& gegevens)
    : TRekenhulpDlg(eigenaar), Gegevens(gegevens) {
  setWindowTitle("Kapitalisatie (UBSW 1956, artt. 5-10)");
  setObjectName("fKapitaliseren");
  // Rows appear in the order of the Regel calls below. MaakKnopPaneel comes after the last row
  // because it appends the stretch and the panel.
  auto* laag = new QVBoxLayout(this);
  TRooster r(laag);
  kgVruchtgebruikJN = Cel(this, "kgVruchtgebruikJN", valJN);
  r.Regel(Tekst(this, "Vruchtgebruikberekening?  (j/n)"), kgVruchtgebruikJN);
  // kgWaardeUitk and kgWaardeVerm are both bound to Bedrag. ToonVelden shows only one of them,
  // chosen by Vruchtgebruik.
  kgWaardeUitk = Cel(this, "kgWaardeUitk", valPosInt);
  lWaardeUitk = Tekst(this, "Waarde van de uitkering per jaar", "lWaardeUitk");
  r.Regel(lWaardeUitk, kgWaardeUitk);
  kgWaardeVerm = Cel(this, "kgWaardeVerm", valPosInt);
  lWaardeVerm = Tekst(this, "Waarde vermogen belast met vruchtgebruik", "lWaardeVerm");
  r.Regel(lWaardeVerm, kgWaardeVerm);
  clWaardeVr = Uitkomst(this, "clWaardeVr");
  lWaardeVr = Tekst(this, "Waarde vruchtgebruik per jaar (6%)", "lWaardeVr");
  r.Regel(lWaardeVr, clWaardeVr);
  r.Ruimte(4);
  // One character, limited to 1, 2 or 3; LeeftijdLabel uses this code to choose the age label.
  kgAfhankelijk = Cel(this, "kgAfhankelijk", val1KarStr, TKolomOpties().Lengte(1).Tekens("123"));
  r.Regel(Tekst(this, "Afhankelijk van het leven van:  (leeg = niet afhankelijk)"), kgAfhankelijk);
  {
    // The legend is indented 16 pixels and spans all four columns through Over.
    auto* legenda = new QGridLayout;
    legenda->setContentsMargins(16, 0, 0, 0);
    legenda->setHorizontalSpacing(6);
    legenda->setVerticalSpacing(0);
    const char* regels[][2] = {{"1 =", "1 persoon"},
                               {"2 =", "Langstlevende van meer personen"},
                               {"3 =", "Vervalt bij overlijden van eerste"}};
    for (int i = 0; i < 3; ++i) {
      legenda->addWidget(Tekst(this, regels[i][0]), i, 0);
      legenda->addWidget(Tekst(this, regels[i][1]), i, 1);
    }
    legenda->setColumnStretch(2, 1);
    r.Over(legenda);
  }
  r.Ruimte(4);
  {
    // One grid of two rows holds both dates. Its names stand in a separate column, each fixed to
    // one row's height so it lines up beside its row. RijHoogte divides the grid height by its
    // rows, at least 1: a 40-pixel grid of 2 rows gives 20 per name.
    kgDatums = Cel(this, "kgDatums", valDatumEE, TKolomOpties().Rijen(2));
    auto* namen = new QVBoxLayout;
    namen->setSpacing(0);
    const int hoogte = RijHoogte(kgDatums);
    for (const char* t : {"Datum berekening", "Geboortedatum LL"}) {
      TNewLabel* l = Tekst(this, t);
      l->setFixedHeight(hoogte);
      namen->addWidget(l);
    }
    r.Rooster()->addLayout(namen, r.Rij(), 0, Qt::AlignLeft | Qt::AlignVCenter);
    r.Rooster()->addWidget(kgDatums, r.Rij(), 1, Qt::AlignLeft | Qt::AlignVCenter);
    VynButton1 = new TVynButton("Overnemen uit aangifte", this);
    VynButton1->setObjectName("VynButton1");
    // The button shares the dates' row and spans columns 2 and 3.
    r.Rooster()->addWidget(VynButton1, r.Rij(), 2, 1, 2, Qt::AlignLeft | Qt::AlignVCenter);
    r.Volgende();
    connect(VynButton1, &QPushButton::clicked, this, [this] { VangAf([&] { VynButton1Click(); }); });
  }
  // At most two characters, so ages 0 to 99.
  kgLeeftijd = Cel(this, "kgLeeftijd", valPosInt, TKolomOpties().Lengte(2));
  Leeftijd = Tekst(this, "Leeftijd", "Leeftijd");
  r.Regel(Leeftijd, kgLeeftijd);
  // Up to 5 characters with 3 decimals and at least 0.
  kgVervaltNa = Cel(this, "kgVervaltNa", valExt, TKolomOpties().Lengte(5).Decs(3).Minimum("0"));
  r.Regel(Tekst(this, "Vervalt na:  (leeg = vervalt niet)"), kgVervaltNa, Tekst(this, "jaar"));
  r.Ruimte(6);
  clKap = Uitkomst(this, "clKap");
  lKapitalisatie = Tekst(this, "Kapitalisatie", "lKapitalisatie");
  r.Regel(lKapitalisatie, clKap);
  clWaardeVrucht = Uitkomst(this, "clWaardeVrucht");
  lWaardeVrucht = Tekst(this, "Waarde vruchtgebruik : ", "lWaardeVrucht");
  r.Regel(lWaardeVrucht, clWaardeVrucht);
  clWaardeBloot = Uitkomst(this, "clWaardeBloot");
  lWaardeBloot = Tekst(this, "Waarde bloot eigendom : ", "lWaardeBloot");
  r.Regel(lWaardeBloot, clWaardeBloot);
  clFactor = Uitkomst(this, "clFactor");
  lFactor = Tekst(this, "Factor = ", "lFactor");
  r.Regel(lFactor, clFactor);
  MaakKnopPaneel(laag);
  // Result labels that showEvent sets to 9 pt.
  ResultaatLabels = {clWaardeVr, clKap, clWaardeVrucht, clFactor};
  PasGrootteAan(this, 453, 369);
  // Run at construction so the visible rows match the record before the first show, since the
  // record may hold values from an earlier use.
  ToonVelden();
}

// The record's values are kept and the rows are shown for them, but the dates start empty on each
// use.
void TfKapitaliseren::initialiseer(void* aStructure) {
  TRekenhulpDlg::initialiseer(aStructure);
  ToonVelden();
  Datums = {};
}

void TfKapitaliseren::Koppelen() {
  TRekenhulpDlg::Koppelen();
  TKapitalisatieGegevens& k = Gegevens;
  KoppelCelTekst(Bindingen(), 0, 0, *kgVruchtgebruikJN, TTekstVar(k.Vruchtgebruik, 1));
  KoppelCelInteger(Bindingen(), 0, 0, *kgWaardeUitk, TIntegerVar(k.Bedrag));
  KoppelCelInteger(Bindingen(), 0, 0, *kgWaardeVerm, TIntegerVar(k.Bedrag));
  KoppelCalcLabelInteger(Bindingen(), *clWaardeVr, TIntegerVar(k.Jaarbedrag));
  KoppelCelTekst(Bindingen(), 0, 0, *kgAfhankelijk, TTekstVar(k.Afhankelijk, 1));
  // Rows 0 and 1 of kgDatums go to the two dates, 8 characters each.
  KoppelCelTekst(Bindingen(), 0, 0, *kgDatums, TTekstVar(Datums.DatumBerekening, 8));
  KoppelCelTekst(Bindingen(), 0, 1, *kgDatums, TTekstVar(Datums.Geboortedatum, 8));
  KoppelCelInteger(Bindingen(), 0, 0, *kgLeeftijd, TIntegerVar(k.Leeftijd));
  KoppelCelExtended(Bindingen(), 0, 0, *kgVervaltNa, TExtendedVar(k.Duur));
  KoppelCalcLabelInteger(Bindingen(), *clKap, TIntegerVar(k.Waarde));
  // clKap and clWaardeVrucht both show Waarde, and only one of them is visible at a time.
  KoppelCalcLabelInteger(Bindingen(), *clWaardeVrucht, TIntegerVar(k.Waarde));
  KoppelCalcLabelInteger(Bindingen(), *clWaardeBloot, TIntegerVar(k.WaardeBlooteigendom));
  KoppelCalcLabelInteger(Bindingen(), *clFactor, TIntegerVar(k.Factor));
}

// Only when the age came from the dates are all bound values shown again, so the age cell shows
// the computed age.
void TfKapitaliseren::VoorBijwerken() {
  TRekenhulpDlg::VoorBijwerken();
  if (RekenKapitalisatie(Gegevens, Datums)) Bindingen().ToonAlleWaarden();
}

// Visibility is worked out again after each update, because Vruchtgebruik, Factor or Afhankelijk
// may have changed. The factor caption is set straight from the integer, e.g. 12 gives "12".
void TfKapitaliseren::NaBijwerken() {
  TRekenhulpDlg::NaBijwerken();
  ToonVelden();
  clFactor->SetCaption(std::to_string(Gegevens.Factor));
}

void TfKapitaliseren::ToonVelden() {
  const TKapitalisatieGegevens& k = Gegevens;
  // A value other than "j" or "n", such as empty, hides both groups of rows.
  const bool vrucht = k.Vruchtgebruik == "j";
  const bool uitkering = k.Vruchtgebruik == "n";
  // Only the rows that apply are shown; the others keep their place, so
  // nothing moves under the cursor while the user types, and Enter passes
  // them by.
  const auto toon = [](QWidget* w, bool zichtbaar) {
    QSizePolicy beleid = w->sizePolicy();
    beleid.setRetainSizeWhenHidden(true);
    w->setSizePolicy(beleid);
    w->setVisible(zichtbaar);
  };
  for (QWidget* w : std::initializer_list<QWidget*>{lWaardeVerm, kgWaardeVerm, lWaardeVr, clWaardeVr, lWaardeVrucht,
                                                   clWaardeVrucht, lWaardeBloot, clWaardeBloot})
    toon(w, vrucht);
  for (QWidget* w : std::initializer_list<QWidget*>{lWaardeUitk, kgWaardeUitk, lKapitalisatie, clKap}) toon(w, uitkering);
  // The factor rows show only while Factor is not 0.
  for (QWidget* w : std::initializer_list<QWidget*>{lFactor, clFactor}) toon(w, k.Factor != 0);
  // The current caption is passed in, so any code other than a life-dependency one keeps the label
  // as it is.
  Leeftijd->SetCaption(LeeftijdLabel(k.Afhankelijk, Leeftijd->Caption()));
}

// --- Rented dwelling ---

TfWaardeVerhuurdeWoning::TfWaardeVerhuurdeWoning(QWidget* eigenaar, std::int32_t jaar)
    : TRekenhulpDlg(eigenaar), BewaardJaar(jaar) {
  setWindowTitle("Waardebepaling (deel) woning met huurbescherming");
  setObjectName("fWaardeVerhuurdeWoning");
  auto* laag = new QVBoxLayout(this);
  TRooster r(laag);
  // The cell accepts only the years 2010 through 2021.
  kgJaar = Cel(this, "kgJaar", valJaarInt, TKolomOpties().Minimum("2010").Maximum("2021"));
  r.Regel(Tekst(this, "Jaar"), kgJaar);
  kgWOZwaarde = Cel(this, "kgWOZwaarde", valPosInt);
  r.Regel(Tekst(this, "WOZ-waarde"), kgWOZwaarde);
  kgErfpachtpj = Cel(this, "kgErfpachtpj", valPosInt);
  r.Regel(Tekst(this, "Erfpacht per jaar"), kgErfpachtpj);
  kgVervreemdingsbeding = Cel(this, "kgVervreemdingsbeding", valJN);
  r.Regel(Tekst(this, "Geldt vervreemdingsbeding (n/j)?"), kgVervreemdingsbeding);
  clWOZnaErfpachtCorr = Uitkomst(this, "clWOZnaErfpachtCorr");
  r.Regel(Tekst(this, "WOZ-waarde na correctie erfpacht"), clWOZnaErfpachtCorr);
  r.Ruimte(6);
  // Up to 6 characters with 3 decimals, at most 100.
  kgPercentageVerhuurd = Cel(this, "kgPercentageVerhuurd", valPosExt, TKolomOpties().Lengte(6).Decs(3).Maximum("100"));
  r.Regel(Tekst(this, "Percentage verhuurd"), kgPercentageVerhuurd);
  kgHuurprijsMaand = Cel(this, "kgHuurprijsMaand", valPosInt);
  r.Regel(Tekst(this, "Huurprijs (per maand)"), kgHuurprijsMaand);
  // The only result with decimals: an extended value shown with 3 decimals.
  clJaarhuurTovWoz = Uitkomst(this, "clJaarhuurTovWoz", valExt, 3);
  r.Regel(Tekst(this, "Jaarlijkse huur tov WOZ"), clJaarhuurTovWoz, Tekst(this, "%"));
  clLeegwaardeRatio = Uitkomst(this, "clLeegwaardeRatio");
  r.Regel(Tekst(this, "Leegwaarderatio"), clLeegwaardeRatio, Tekst(this, "%"));
  r.Ruimte(6);
  clWaardeVr = Uitkomst(this, "clWaardeVr");
  r.Regel(Tekst(this, "Waarde verhuurd deel woning"), clWaardeVr);
  clWaardeWoning100prc = Uitkomst(this, "clWaardeWoning100prc");
  r.Regel(Tekst(this, "Waarde complete woning"), clWaardeWoning100prc);
  MaakKnopPaneel(laag);
  ResultaatLabels = {clWOZnaErfpachtCorr, clJaarhuurTovWoz, clLeegwaardeRatio, clWaardeVr, clWaardeWoning100prc};
  // The start year is set here and again in each initialiseer.
  Gegevens.Jaar = BewaardJaar;
  PasGrootteAan(this, 400, 0);
}

TfWaardeVerhuurdeWoning::~TfWaardeVerhuurdeWoning() = default;

// Each use starts from an empty record with the start year and a ratio of 85. getypt_ is cleared,
// so nothing is computed until a value is typed.
void TfWaardeVerhuurdeWoning::initialiseer(void* aStructure) {
  TRekenhulpDlg::initialiseer(aStructure);
  Gegevens = {};
  Gegevens.Jaar = BewaardJaar;
  Gegevens.LeegwaardeRatio = 85;
  getypt_ = false;
}

// The flag is set before the base call, so it is already in place for whatever the base does with
// the change.
void TfWaardeVerhuurdeWoning::WaardeGewijzigd(const TKoppelWijziging& wijziging) {
  getypt_ = true;
  TRekenhulpDlg::WaardeGewijzigd(wijziging);
}

void TfWaardeVerhuurdeWoning::Koppelen() {
  TRekenhulpDlg::Koppelen();
  TVerhuurdeWoningRekenhulp& w = Gegevens;
  KoppelCelInteger(Bindingen(), 0, 0, *kgJaar, TIntegerVar(w.Jaar));
  KoppelCelInteger(Bindingen(), 0, 0, *kgWOZwaarde, TIntegerVar(w.WOZwaarde));
  KoppelCelInteger(Bindingen(), 0, 0, *kgErfpachtpj, TIntegerVar(w.ErfpachtPerJaar));
  KoppelCelTekst(Bindingen(), 0, 0, *kgVervreemdingsbeding, TTekstVar(w.Vervreemdingsbeding, 1));
  KoppelCalcLabelInteger(Bindingen(), *clWOZnaErfpachtCorr, TIntegerVar(w.WOZnaErfpachtCorr));
  KoppelCelExtended(Bindingen(), 0, 0, *kgPercentageVerhuurd, TExtendedVar(w.PercentageVerhuurd));
  KoppelCelInteger(Bindingen(), 0, 0, *kgHuurprijsMaand, TIntegerVar(w.HuurprijsMaand));
  KoppelCalcLabelExtended(Bindingen(), *clJaarhuurTovWoz, TExtendedVar(w.JaarhuurTovWoz));
  KoppelCalcLabelInteger(Bindingen(), *clLeegwaardeRatio, TIntegerVar(w.LeegwaardeRatio));
  KoppelCalcLabelInteger(Bindingen(), *clWaardeVr, TIntegerVar(w.WaardeVerhuurd));
  KoppelCalcLabelInteger(Bindingen(), *clWaardeWoning100prc, TIntegerVar(w.WaardeWoning100prc));
}

void TfWaardeVerhuurdeWoning::VoorBijwerken() {
  TRekenhulpDlg::VoorBijwerken();
  // Nothing typed yet: the ratio shows its 85 of the start, which the sums
  // over empty fields would make 0.
  if (getypt_) RekenVerhuurdeWoning(Gegevens);
}

// --- Latent tax ---

TfLatentieBerekening::TfLatentieBerekening(QWidget* eigenaar) : TRekenhulpDlg(eigenaar) {
  setWindowTitle("Latentieberekening");
  setObjectName("fLatentieBerekening");
  auto* laag = new QVBoxLayout(this);
  TRooster r(laag);
  kgVerkrijging = Cel(this, "kgVerkrijging", valPosInt);
  r.Regel(Tekst(this, "Verkrijging"), kgVerkrijging);
  kgWaaroverLatentie = Cel(this, "kgWaaroverLatentie", valPosInt);
  r.Regel(Tekst(this, "Deel verkrijging waarover latentie"), kgWaaroverLatentie);
  // From 6,25 to 30 with 2 decimals, written with a decimal comma.
  kgPercentageLatentie =
      Cel(this, "kgPercentageLatentie", valPosExt, TKolomOpties().Lengte(5).Decs(2).Minimum("6,25").Maximum("30"));
  r.Regel(Tekst(this, "Percentage latentie"), kgPercentageLatentie);
  kgPersoonlijkeVrijstelling = Cel(this, "kgPersoonlijkeVrijstelling", valPosInt);
  r.Regel(Tekst(this, "(Persoonlijke) vrijstelling *"), kgPersoonlijkeVrijstelling);
  r.Ruimte(6);
  clResultaat = Uitkomst(this, "clResultaat");
  r.Regel(Tekst(this, "Berekende latentie"), clResultaat);
  r.Ruimte(6);
  // The footnote lines go below the grid and above the button panel.
  laag->addWidget(Tekst(this, "* Ivm Uitspraak Hof Amsterdam 23-01-2002"));
  laag->addWidget(Tekst(this, "(alleen latentie waarover IB is verschuldigd)"));
  MaakKnopPaneel(laag);
  ResultaatLabels = {clResultaat};
  PasGrootteAan(this, 380, 0);
}

// Each use starts from an empty record.
void TfLatentieBerekening::initialiseer(void* aStructure) {
  TRekenhulpDlg::initialiseer(aStructure);
  Gegevens = {};
}

void TfLatentieBerekening::Koppelen() {
  TRekenhulpDlg::Koppelen();
  TLatentieRekenhulp& l = Gegevens;
  KoppelCelInteger(Bindingen(), 0, 0, *kgVerkrijging, TIntegerVar(l.Verkrijging));
  KoppelCelInteger(Bindingen(), 0, 0, *kgWaaroverLatentie, TIntegerVar(l.WaaroverLatentie));
  KoppelCelExtended(Bindingen(), 0, 0, *kgPercentageLatentie, TExtendedVar(l.Percentage));
  KoppelCelInteger(Bindingen(), 0, 0, *kgPersoonlijkeVrijstelling, TIntegerVar(l.Vrijstelling));
  KoppelCalcLabelInteger(Bindingen(), *clResultaat, TIntegerVar(l.Resultaat));
}

// Unlike the let dwelling, there is no typed flag here: every cycle computes.
void TfLatentieBerekening::VoorBijwerken() {
  TRekenhulpDlg::VoorBijwerken();
  RekenLatentie(Gegevens);
}

// --- Transfer tax ---

TfOverdrachtsbelasting::TfOverdrachtsbelasting(QWidget* eigenaar) : TRekenhulpDlg(eigenaar) {
  setWindowTitle("Overdrachtsbelasting");
  setObjectName("fOverdrachtsbelasting");
  auto* laag = new QVBoxLayout(this);
  TRooster r(laag);
  // The cells keep the latent-tax names but hold the value, percentage and exemption of the
  // transfer tax, as Koppelen binds them.
  kgWaaroverLatentie = Cel(this, "kgWaaroverLatentie", valPosInt);
  r.Regel(Tekst(this, "Waarde onroerende zaken"), kgWaaroverLatentie);
  // Up to 5 characters with 2 decimals, at most 8.
  kgPercentageLatentie = Cel(this, "kgPercentageLatentie", valPosExt, TKolomOpties().Lengte(5).Decs(2).Maximum("8"));
  r.Regel(Tekst(this, "Percentage overdrachtsbelasting"), kgPercentageLatentie);
  kgPersoonlijkeVrijstelling = Cel(this, "kgPersoonlijkeVrijstelling", valPosInt);
  r.Regel(Tekst(this, "Vrijstelling overdrachtsbelasting *"), kgPersoonlijkeVrijstelling);
  clResultaat = Uitkomst(this, "clResultaat");
  r.Regel(Tekst(this, "Berekende overdrachtsbelasting"), clResultaat);
  r.Ruimte(8);
  {
    // Row 0 holds the total acquisition or gift and row 1 the gift exemption, as Koppelen binds
    // them. The names are sized to the rows as in the dates block.
    kgVerkrijging = Cel(this, "kgVerkrijging", valPosInt, TKolomOpties().Rijen(2));
    auto* namen = new QVBoxLayout;
    namen->setSpacing(0);
    const int hoogte = RijHoogte(kgVerkrijging);
    for (const char* t : {"Totale verkrijging/schenking", "Schenkingsvrijstelling"}) {
      TNewLabel* l = Tekst(this, t);
      l->setFixedHeight(hoogte);
      namen->addWidget(l);
    }
    r.Rooster()->addLayout(namen, r.Rij(), 0, Qt::AlignLeft | Qt::AlignVCenter);
    r.Rooster()->addWidget(kgVerkrijging, r.Rij(), 1, Qt::AlignLeft | Qt::AlignVCenter);
    r.Volgende();
  }
  clOVBVerrekenbaar = Uitkomst(this, "clOVBVerrekenbaar");
  r.Regel(Tekst(this, "Verrekenbare overdrachtsbelasting"), clOVBVerrekenbaar);
  r.Ruimte(6);
  laag->addWidget(Tekst(this, "* Vanaf 1 april 2021 voor starters eerste € 400.000 vrijgesteld"_w));
  MaakKnopPaneel(laag);
  ResultaatLabels = {clResultaat, clOVBVerrekenbaar};
  PasGrootteAan(this, 400, 0);
}

// Each use starts from an empty record.
void TfOverdrachtsbelasting::initialiseer(void* aStructure) {
  TRekenhulpDlg::initialiseer(aStructure);
  Gegevens = {};
}

void TfOverdrachtsbelasting::Koppelen() {
  TRekenhulpDlg::Koppelen();
  TOverdrachtsbelastingRekenhulp& o = Gegevens;
  KoppelCelInteger(Bindingen(), 0, 0, *kgWaaroverLatentie, TIntegerVar(o.WaardeOnroerend));
  KoppelCelExtended(Bindingen(), 0, 0, *kgPercentageLatentie, TExtendedVar(o.Percentage));
  KoppelCelInteger(Bindingen(), 0, 0, *kgPersoonlijkeVrijstelling, TIntegerVar(o.Vrijstelling));
  KoppelCalcLabelInteger(Bindingen(), *clResultaat, TIntegerVar(o.Resultaat));
  KoppelCelInteger(Bindingen(), 0, 0, *kgVerkrijging, TIntegerVar(o.TotaleVerkrijging));
  // Row 1 of the same grid holds the gift exemption.
  KoppelCelInteger(Bindingen(), 0, 1, *kgVerkrijging, TIntegerVar(o.Schenkingsvrijstelling));
  KoppelCalcLabelInteger(Bindingen(), *clOVBVerrekenbaar, TIntegerVar(o.Verrekenbaar));
}

// Computes on every cycle, with no typed flag.
void TfOverdrachtsbelasting::VoorBijwerken() {
  TRekenhulpDlg::VoorBijwerken();
  RekenOverdrachtsbelasting(Gegevens);
}

}  // namespace vyn
