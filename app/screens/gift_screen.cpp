/*
 * Builds the gift screen as a notebook of pages, each made once in the constructor by a Bouwer
 * that lays out caption rows beside their controls. While a page is built, the Bouwer does not
 * bind anything. It stores closures per page: field bindings go into velden_ and computed labels
 * into rekenLabels_. Koppelen later runs only the current page's closures against the binding
 * list. After each update cycle, ToonWeergave pushes the flags and texts of Weergave onto controls
 * found by object name. LijnKolommenUit then realigns captions and amount widths to the fonts that
 * theming gave the grids. Benoem names every control that is looked up later, and Control and
 * Benoemd find it again by that name.
 */
#include "app/screens/gift_screen.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QFontMetrics>
#include <algorithm>
#include <cassert>
#include <QVBoxLayout>

#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "app/return/valuation.h"
#include "tools/binding/binding_list.h"
#include "tools/controls/buttons.h"
#include "tools/controls/kolom_grid.h"
#include "tools/controls/labels.h"
#include "tools/controls/radio_group.h"
#include "tools/controls/tab_strip.h"
#include "tools/controls/total_line.h"
#include "tools/text/strings.h"

namespace vyn {

using enum TvalType;

namespace {

// Minimum width in pixels of the caption column. It is also the limit above which LijnKolommenUit
// wraps a caption: a caption measured at 400 pixels is fixed to 330 and wraps.
constexpr int LabelBreedte = 330;
// A row's caption in the first column: one wider than the column goes on two lines.
constexpr const char* kRegelBijschrift = "vynRegelBijschrift";

// The width of a label's text on one line (a line break in the text counts).
int TekstBreedte(const QLabel& l) {
  // A large rectangle with no wrap flag measures the text as written, so the result is the width
  // of its widest line. For "a\nlonger line" the result is the width of "longer line".
  return l.fontMetrics().boundingRect(QRect(0, 0, 10000, 1000), 0, l.text()).width();
}

}  // namespace

// Builds one page: rows of a label (or a column of row captions) beside its controls.
struct TfSchenking::Bouwer {
  // The form whose per-page vectors (velden_, rekenLabels_, bedragen_, bedragKolom_) this builder
  // fills, each indexed by pagina.
  TfSchenking& sf;
  // The return whose blocks the page's fields are bound to.
  TAangifte& a;
  int pagina;
  QWidget* page;
  // The page's outer column: the grid of rows on top, then a stretch that takes the remaining
  // height.
  QVBoxLayout* kolom;
  // Two columns: captions in 0, controls in 1.
  QGridLayout* rooster;
  // The next free row of rooster. Regel, Rijen and Los each use one row and advance it by one.
  int rij = 0;

  // Adds a notebook page titled from SchenkingPaginas()[p] and appends it to paginas_ in build
  // order.
  Bouwer(TfSchenking& s, int p) : sf(s), a(s.aangifte_), pagina(p) {
    page = s.nb_->VoegPaginaToe(SchenkingPaginas()[p].Naam);
    s.paginas_.push_back(page);
    kolom = new QVBoxLayout(page);
    // A narrow right margin: the widest pages fill the page area.
    kolom->setContentsMargins(8, 6, 4, 6);
    rooster = new QGridLayout;
    rooster->setHorizontalSpacing(8);
    rooster->setVerticalSpacing(3);
    // Keeps the caption column at least LabelBreedte wide, so short captions still line their
    // controls up at one x position.
    rooster->setColumnMinimumWidth(0, LabelBreedte);
    // The labels keep their width; what is left goes to the right of the controls.
    rooster->setColumnStretch(1, 1);
    kolom->addLayout(rooster);
    // Without this stretch, the rows would spread out over the whole page height.
    kolom->addStretch(1);
  }

  // The fields of the screen's return that the page binds.
  TInt32Ref BedragVan(int offset) { return a.AangifteBedragen.Bedrag(offset); }
  // The ref objects these return are captured by value in the binding closures. They turn into
  // binding variables only when Koppelen runs the closures.
  TInt32Ref Bo(int offset) { return a.BedrijfsopvolgingData.Bedrag(offset); }
  TInt32Ref Bw(int offset) { return a.BedrijfsopvolgingWerk.Bedrag(offset); }
  TShortStringRef Tk(int k) { return a.AangifteTeksten.Tekst(k); }
  TShortStringRef An(int k) { return a.AangifteAntwoorden.Antwoord(k); }
  TShortStringRef Vg(Groepen::TRegel r) { return a.VermogensGroepen.Regel(r.Groep, r.Regel); }

  // Only a label given a name can be reached later by ZetTekst, ZetZichtbaar or ZetActief.
  TNewLabel* Label(const std::string& tekst, const std::string& naam = {}) {
    auto* l = new TNewLabel(tekst, page);
    if (!naam.empty()) sf.Benoem(l, naam);
    return l;
  }
  // A label styled as a link: blue, with a hand cursor. A click runs GaNaarPagina(pad) inside
  // VangAf. That call goes to the main window when there is one, and otherwise to the table of
  // contents.
  TNewLabel* Link(const std::string& tekst, const std::string& pad) {
    TNewLabel* l = Label(tekst);
    l->HotTrack = true;
    l->SetFontKleur(clBlue);
    l->setCursor(Qt::PointingHandCursor);
    // Captures the form rather than the builder, because the Bouwer is a local of a Bouw function
    // and is gone by the time the label is clicked. pad is captured by value for the same reason.
    TfSchenking* s = &sf;
    l->OnClick = [s, pad] { VangAf([&] { s->GaNaarPagina(pad); }); };
    return l;
  }
  // Gives every column the same validation. lengte 0 leaves the character limit unset, decs 0
  // leaves the decimals unset, and an empty alleen sets no allowed-character string.
  TKolomGrid* Grid(const std::string& naam, TvalType soort, int lengte = 0, const std::string& alleen = {},
                   bool alleenLezen = false, int rijen = 1, int kolommen = 1, int decs = 0) {
    auto* g = new TKolomGrid(page);
    sf.Benoem(g, naam);
    g->SetKolomCount(kolommen);
    for (int k = 0; k < kolommen; ++k) {
      TColObject& c = g->Kolom(k);
      c.SetValidatie(soort);
      if (lengte > 0) c.SetMaxKars(static_cast<std::int16_t>(lengte));
      if (decs > 0) c.SetDecs(static_cast<std::uint8_t>(decs));
      if (!alleen.empty()) c.SetSpecStr(alleen);
      c.SetReadonly(alleenLezen);
      // Computed rows show their zeros: an empty read-only cell looks like a gap.
      c.SetDisplayNul(alleenLezen);
    }
    g->ZetRijen(rijen, rijen);
    g->Loaded();
    // The page's first plain amount cell sets the width of its column of amounts.
    const bool bedrag = (soort == valInt || soort == valPosInt) && lengte == 0 && kolommen == 1;
    if (bedrag && !sf.bedragKolom_[pagina]) sf.bedragKolom_[pagina] = g;
    return g;
  }
  // A computed value label. Integer labels are right-aligned, 94 wide, and go into bedragen_, so
  // LijnKolommenUit can later widen them to the amount column. Other types are left-aligned and
  // 200 wide, and callers may narrow them.
  TCalcLabel* Waarde(const std::string& naam, TvalType soort = valInt) {
    auto* l = new TCalcLabel(page);
    sf.Benoem(l, naam);
    l->SetHetType(soort);
    l->SetAutoSize(false);
    l->SetAlignment(soort == valInt ? TAlignment::taRightJustify : TAlignment::taLeftJustify);
    l->setFixedWidth(soort == valInt ? 94 : 200);
    if (soort == valInt) sf.bedragen_[pagina].push_back(l);
    return l;
  }
  // Horizontal by default; BouwOZ switches one question to vertical after creating it.
  TVynRadioGroup* Radio(const std::string& naam, const std::vector<std::string>& items) {
    auto* r = new TVynRadioGroup(page);
    sf.Benoem(r, naam);
    r->SetItems(items);
    r->SetArrangement(TArrangement::baHorizontal);
    return r;
  }
  // A row: the label in the first column, the controls beside each other.
  void Regel(QWidget* links, std::initializer_list<QWidget*> rechts) {
    if (links) links->setProperty(kRegelBijschrift, true);
    if (links) rooster->addWidget(links, rij, 0, Qt::AlignLeft | Qt::AlignVCenter);
    auto* h = new QHBoxLayout;
    h->setSpacing(4);
    for (QWidget* w : rechts) h->addWidget(w, 0, Qt::AlignVCenter);
    h->addStretch(1);
    rooster->addLayout(h, rij, 1);
    ++rij;
  }
  // A multi-row grid with one caption per row.
  void Rijen(const std::vector<QWidget*>& bijschriften, TKolomGrid* g, std::initializer_list<QWidget*> rechts = {}) {
    auto* v = new QVBoxLayout;
    v->setSpacing(0);
    v->setContentsMargins(0, 1, 0, 0);
    auto* naast = new QHBoxLayout;
    naast->setSpacing(6);
    // For example, a row height of 18 and a grid line of 1 give strips 19 pixels high.
    // LijnKolommenUit recomputes this once theming has changed the grid's font.
    const int hoogte = g->DefaultRowHeight() + g->GridLineWidth();
    for (QWidget* b : bijschriften) {
      auto* regel = new QWidget(page);
      auto* h = new QHBoxLayout(regel);
      h->setContentsMargins(0, 0, 0, 0);
      h->setSpacing(4);
      if (b) {
        // Moves the caption into its strip so the strip's layout places it.
        b->setParent(regel);
        h->addWidget(b);
      }
      h->addStretch(1);
      regel->setFixedHeight(hoogte);
      // Records grid, strip and side layout for LijnKolommenUit. The last field marks the first
      // caption, the only one whose wrapping pushes the grid down.
      sf.bijschriften_.push_back({g, regel, naast, b == bijschriften.front()});
      v->addWidget(regel);
    }
    v->addStretch(1);
    rooster->addLayout(v, rij, 0);
    // Top-aligned, so the grid's first row starts level with the first strip. A top margin on
    // naast later shifts it down when that caption wraps.
    naast->addWidget(g, 0, Qt::AlignTop);
    for (QWidget* w : rechts) naast->addWidget(w, 0, Qt::AlignTop);
    naast->addStretch(1);
    rooster->addLayout(naast, rij, 1);
    ++rij;
  }
  // A widget on a row of its own. The default span covers both columns; (1, 1) places it under the
  // controls only.
  void Los(QWidget* w, int kolomNr = 0, int span = 2) {
    rooster->addWidget(w, rij++, kolomNr, 1, span, Qt::AlignLeft);
  }

  // Bindings of this page, in tab order.
  void Cel(TKolomGrid* g, int k, int r, TInt32Ref v) {
    sf.velden_[pagina].push_back([g, k, r, v](TVarList& lijst) { KoppelCelInteger(lijst, k, r, *g, TIntegerVar(v)); });
  }
  void Cel(TKolomGrid* g, int k, int r, TShortStringRef v) {
    sf.velden_[pagina].push_back([g, k, r, v](TVarList& lijst) { KoppelCelTekst(lijst, k, r, *g, TTekstVar(v)); });
  }
  void Cel(TKolomGrid* g, int k, int r, TExtendedRef v) {
    sf.velden_[pagina].push_back([g, k, r, v](TVarList& lijst) { KoppelCelExtended(lijst, k, r, *g, TExtendedVar(v)); });
  }
  // Binds a radio group's choice to a text field of the return.
  void Kar(TVynRadioGroup* groep, TShortStringRef v) {
    sf.velden_[pagina].push_back([groep, v](TVarList& lijst) { KoppelRadioGroepKar(lijst, *groep, TTekstVar(v)); });
  }
  // Computed labels go into rekenLabels_. Koppelen binds them before the fields of the same page.
  void Reken(TCalcLabel* l, TInt32Ref v) {
    sf.rekenLabels_[pagina].push_back([l, v](TVarList& lijst) { KoppelCalcLabelInteger(lijst, *l, TIntegerVar(v)); });
  }
  // For a plain integer outside the return's blocks, such as the Scherm fields on the
  // periodic-payments page. It is captured by reference, so the integer must stay alive as long as
  // the form.
  void Reken(TCalcLabel* l, std::int32_t& v) {
    sf.rekenLabels_[pagina].push_back([l, &v](TVarList& lijst) { KoppelCalcLabelInteger(lijst, *l, TIntegerVar(v)); });
  }
  void Reken(TCalcLabel* l, TShortStringRef v) {
    sf.rekenLabels_[pagina].push_back([l, v](TVarList& lijst) { KoppelCalcLabelTekst(lijst, *l, TTekstVar(v)); });
  }

  // Shorthands: a labelled single cell bound to one field.
  TKolomGrid* IntCel(const std::string& tekst, const std::string& naam, TInt32Ref v, TvalType soort = valInt,
                     int lengte = 0, bool alleenLezen = false) {
    TKolomGrid* g = Grid(naam, soort, lengte, {}, alleenLezen);
    Cel(g, 0, 0, v);
    Regel(Label(tekst), {g});
    return g;
  }
  TKolomGrid* TekstCel(const std::string& tekst, const std::string& naam, TShortStringRef v, TvalType soort,
                       int lengte, const std::string& alleen = {}) {
    TKolomGrid* g = Grid(naam, soort, lengte, alleen);
    Cel(g, 0, 0, v);
    Regel(Label(tekst), {g});
    return g;
  }
  // The optional out parameter hands back the caption so the caller can name it. BouwOverzicht
  // does this so ToonWeergave can hide the caption together with its value.
  TCalcLabel* Bedrag(const std::string& tekst, const std::string& naam, TInt32Ref v, TNewLabel** label = nullptr) {
    TCalcLabel* c = Waarde(naam);
    Reken(c, v);
    TNewLabel* l = Label(tekst);
    if (label) *label = l;
    Regel(l, {c});
    return c;
  }
  // The caption comes back as a QWidget so BouwOZ can gather the question captions it enables and
  // disables as one set.
  TVynRadioGroup* Vraag(const std::string& tekst, const std::string& naam, const std::vector<std::string>& items,
                        TShortStringRef v, QWidget** label = nullptr) {
    TVynRadioGroup* r = Radio(naam, items);
    Kar(r, v);
    TNewLabel* l = Label(tekst);
    if (label) *label = l;
    Regel(l, {r});
    return r;
  }
};

// Builds all pages at once, in this fixed order, so each page's bindings and control names exist
// before the first update cycle. Without a main window (tests), the base form gets no window.
TfSchenking::TfSchenking(TAangifte& aangifte, QWidget* parent, IProgrammaVenster* venster)
    : TVynSubFormVenster("Schenking", parent, venster ? venster->Venster() : nullptr), aangifte_(aangifte), venster_(venster) {
  setObjectName(QStringLiteral("Schenking"));
  auto* laag = new QVBoxLayout(this);
  laag->setContentsMargins(0, 0, 0, 0);
  nb_ = new TVynNb(this);
  laag->addWidget(nb_);
  BouwOverzicht();
  BouwOV();
  BouwOV2();
  BouwOV3();
  BouwOZ();
  BouwNSW();
  BouwEffecten();
  BouwPU();
  BouwAnders();
  BouwVrij();
  BouwBelasting();
}

TfSchenking::~TfSchenking() = default;

// The object name is the only key by which Control, Benoemd and the Zet methods find the widget
// again.
void TfSchenking::Benoem(QWidget* w, const std::string& naam) { w->setObjectName(QString::fromStdString(naam)); }

// findChild searches all descendants, across every page. A name must therefore be unique on the
// whole screen, or it is unspecified which control is returned. A missing name returns null.
QWidget* TfSchenking::Control(const std::string& naam) const {
  return findChild<QWidget*>(QString::fromStdString(naam));
}

// With NDEBUG the assert is gone and a null result passes through. Each Zet method checks for null
// before using it.
QWidget* TfSchenking::Benoemd(const std::string& naam) const {
  QWidget* w = Control(naam);
  // A misspelt name would leave its label unchanged without a sign.
  assert(w && "geen control met deze naam op het schenkingsscherm");
  return w;
}

void TfSchenking::ZetZichtbaar(const std::string& naam, bool aan) {
  // setVisible on a control of a page that is not showing takes effect when that page is shown.
  if (QWidget* w = Benoemd(naam)) w->setVisible(aan);
}

void TfSchenking::ZetActief(const std::string& naam, bool aan) {
  if (QWidget* w = Benoemd(naam)) w->setEnabled(aan);
}

void TfSchenking::ZetTekst(const std::string& naam, const std::string& tekst) {
  // dynamic_cast gives null for a named control that is not a TVynCustomLabel, so with NDEBUG such
  // a call changes nothing.
  auto* l = dynamic_cast<TVynCustomLabel*>(Benoemd(naam));
  assert(l && "de control met deze naam is geen label");
  if (l) l->SetCaption(tekst);
}

void TfSchenking::BouwOverzicht() {
  Bouwer b(*this, spOverzicht);
  b.TekstCel("Datum schenking", "kgDatumSch", b.Tk(Teksten::DatumSchenking), valDatumEE, 0);
  b.IntCel("Geld", "kgSchenkingGeld", b.BedragVan(Bedragen::Geld), valPosInt);
  // Read-only, with four rows showing the totals of other pages: real estate, NSW estate,
  // securities, and other plus periodic. Each caption is a link to the page that edits that total.
  TKolomGrid* schenkingen = b.Grid("kgSchenkingen", valInt, 0, {}, true, 4);
  b.Cel(schenkingen, 0, 0, b.a.VermogensGroepen.Waarde(Groepen::Onroerend));
  b.Cel(schenkingen, 0, 1, b.BedragVan(Bedragen::NswWaardeSchenking));
  b.Cel(schenkingen, 0, 2, b.BedragVan(Bedragen::EffectenEnAandelen));
  b.Cel(schenkingen, 0, 3, b.BedragVan(Bedragen::OverigeDelen));
  // The fourth caption holds two links side by side in one strip.
  auto* overig = new QWidget(b.page);
  auto* oh = new QHBoxLayout(overig);
  oh->setContentsMargins(0, 0, 0, 0);
  oh->setSpacing(4);
  oh->addWidget(b.Link("Overige zaken", "Schenking\\Andere"));
  oh->addWidget(b.Link("/ Periodieken", "Schenking\\Periodieke"));
  b.Rijen({b.Link("Onroerende zaken", "Schenking\\Onroer"), b.Link("NSW landgoed", "Schenking\\Natuurschoonwet"),
           b.Link("Effecten", "Schenking\\Effecten"), overig},
          schenkingen);
  TCalcLabel* ov = b.Waarde("clOV");
  b.Reken(ov, b.Bo(BorData::OndernemingsvermogenInSchenking));
  b.Regel(b.Link("Ondernemingsvermogen", "Schenking\\Ondernemingsvermogen"), {ov});
  // Narrowed from Waarde's 200 so the date fits beside the amount on one row.
  TCalcLabel* schenkNa = b.Waarde("clSchenkNa", valDatumEE);
  schenkNa->setFixedWidth(80);
  b.Reken(schenkNa, b.Tk(Teksten::BeginBelastingjaar));
  TCalcLabel* schNa = b.Waarde("clSchNa");
  b.Reken(schNa, b.BedragVan(Bedragen::EerderDitJaar));
  b.Regel(b.Label("Schenkingen na"), {schNa, schenkNa});
  auto* lijn = new TVynLijn(b.page);
  Benoem(lijn, "lnTotaal");
  // A provisional width. The line is in bedragen_, so LijnKolommenUit gives it the amount column's
  // width when this page is current.
  lijn->setFixedSize(schenkingen->width(), lijn->Hoogte() + 2);
  bedragen_[spOverzicht].push_back(lijn);
  // No caption, so the line sits in the controls column under the amounts it totals.
  b.Regel(nullptr, {lijn});
  b.Bedrag("Totaal", "clTotaal", b.BedragVan(Bedragen::Totaal));

  // Bound to the same answer as kgCategorie2 on the exemption page, with the same allowed
  // characters. A code typed on either page changes both.
  TKolomGrid* cat = b.Grid("kgTariefCat", val1KarStr, 1, "AaBbCcEeFfHhIiJjKkLlMmNnOoPpQqRr");
  b.Cel(cat, 0, 0, b.An(Antwoorden::Vrijstellingscode));
  // The blank named label beside the code gets its text from Weergave.OvzOmsTgVrij in
  // ToonWeergave.
  b.Regel(b.Link("Vrijstelling / tariefgroep (a..r)", "Schenking\\Vrijstel"), {cat, b.Label(" ", "lblOvzOmsTgVrij")});
  TKolomGrid* vrij = b.Grid("kgVrijstelling", valInt, 0, {}, false, 2);
  b.Cel(vrij, 0, 0, b.BedragVan(Bedragen::VrijstellingGrens1));
  b.Cel(vrij, 0, 1, b.BedragVan(Bedragen::VrijstellingGrens2));
  // These captions are placeholders: ToonWeergave replaces both with texts from Weergave.
  b.Rijen({b.Label("Reeds besteed aan ", "NewLabel122"), b.Label("Nog te besteden aan ", "NewLabel15")}, vrij);
  b.Vraag("Tbv woning of studie?", "RgWoningStudie", {"&W", "&S", "&Nvt"}, b.An(Antwoorden::WoningStudie));
  // Two empty labels under the controls, filled by ToonWeergave with the one-off exemption texts.
  b.Los(b.Label("", "lblEenmaligOK"), 1, 1);
  b.Los(b.Label("", "lblEenmaligWoningStudie"), 1, 1);
  TNewLabel* l = nullptr;
  // Named after creation through the out parameter. ToonWeergave hides or shows this caption
  // together with ClLatenteBelastingschuld.
  b.Bedrag("Latente belastingschuld", "ClLatenteBelastingschuld", b.Bw(BorWerk::LatenteBelastingschuld), &l);
  Benoem(l, "NlLatenteBelastingSchuld");
  b.Bedrag("Vrijstelling BOR", "ClVrijstellingBOR", b.Bo(BorData::VrijstellingBOR), &l);
  Benoem(l, "NlVrijstellingBOR");
  b.Bedrag("Vrijstelling", "clOvzVrijstelling", b.BedragVan(Bedragen::Vrijstelling));
  b.Bedrag("Belastbaar bedrag", "clOvzBelBedrag", b.BedragVan(Bedragen::BelastbaarBedrag));
  b.Bedrag("Belasting", "clOvzBelasting", b.BedragVan(Bedragen::Belasting));
  b.Bedrag("Verrekening", "clOvzVerrek", b.BedragVan(Bedragen::Verrekening));
  b.Bedrag("Na verrekening", "clOvzNaVerrek", b.BedragVan(Bedragen::NaVerrekening));
  b.Bedrag("Belast deel onroerende zaken", "clOvzBelOnrZaken", b.BedragVan(Bedragen::BelastbaarOnroerend));
  TNewLabel* nog = b.Label("Moet nog aangifte van worden gedaan !", "lblNogaangifteteDoen");
  // Warnings keep their own colour: the scheme's walk must not turn them black.
  nog->SetLabelOpmaak(TLabelOpmaak::loCustom);
  nog->SetFontKleur(clRed);
  b.Los(nog);
}

void TfSchenking::BouwOV() {
  Bouwer b(*this, spOV);
  // An etiket draws its lines itself, so the layout learns no size from it. The block below sets
  // that size by hand.
  auto* vraag = new TVynEtiket(b.page);
  Benoem(vraag, "etiOndernemingsVerm");
  vraag->SetLines({"Bestaat de schenking (mede) uit", "ondernemingsvermogen?"});
  // The lines are drawn by the label itself: the layout learns their size here.
  {
    const QFontMetrics fm(vraag->font());
    int breedte = 0;
    for (const auto& regel : vraag->Lines()) {
      breedte = std::max(breedte, fm.horizontalAdvance(QString::fromStdString(regel)));
    }
    // Room for the larger sub-heading style as well.
    vraag->setMinimumSize(breedte * 6 / 5 + 4, 2 * (fm.height() * 6 / 5 + vraag->Tussenruimte()) + 2);
  }
  // Bound with Kar directly because the caption is the etiket, which Vraag cannot make.
  TVynRadioGroup* ov = b.Radio("RgSchOndVermogen_JN", {"&Nee", "&Ja"});
  b.Kar(ov, b.An(Antwoorden::OndernemingsVermogen));
  b.Regel(vraag, {ov});
  b.Vraag("Bestaat de schenking (mede) uit aandelen aanmerkelijk belang?", "RgSchAandelenAB_JN", {"&Nee", "&Ja"},
          b.An(Antwoorden::AanmerkelijkBelang));
  b.TekstCel("Naam onderneming", "kgOndNaam", b.Tk(Teksten::OndNaam), valTekst, 40);
  TKolomGrid* bsn = b.Grid("kgOndBSNRSIN", valTekst, 9);
  b.Cel(bsn, 0, 0, b.Tk(Teksten::OndBsnRsin));
  // Hidden or shown by ToonWeergave through Weergave.BsnRsinFout, and kept red by loCustom.
  TNewLabel* fout = b.Label("BSN / RSIN niet juist", "lblOV_BSNRSIN_OK");
  fout->SetLabelOpmaak(TLabelOpmaak::loCustom);
  fout->SetFontKleur(clRed);
  b.Regel(b.Label("BSN / RSIN onderneming"), {bsn, fout});
  // Up to 9 characters, each one of the characters in the allowed string.
  b.TekstCel("Rechtsvorm onderneming", "kgOndRechtsvorm", b.Tk(Teksten::OndRechtsvorm), valTekst, 9,
             "abcefghimnoprstvz");
  TKolomGrid* deel = b.Grid("kgVerkregenDeelOnderneming", valInt, 0, {}, false, 2);
  b.Cel(deel, 0, 0, b.Bo(BorData::WaardeVerkregenDeel));
  b.Cel(deel, 0, 1, b.Bo(BorData::KoopsomVerkregenDeel));
  b.Rijen({b.Label("Waarde overgedragen deel onderneming (incl. beleg.vermogen, excl. panden)"),
           b.Label("Betaalde koopsom overgedragen deel")},
          deel);
  b.Bedrag("Waarde schenking deel onderneming", "clOVSchenkingDeelOnderneming", b.Bo(BorData::SchenkingDeel));
  b.Vraag("Heeft de schenker de doorschuifregeling in IB toegepast?", "ErgDoorschuivenIB", {"&Nee", "&Ja"},
          b.An(Antwoorden::DoorschuivenIb));
  TKolomGrid* lat = b.Grid("kgLatentieVerkregenDeel", valInt);
  b.Cel(lat, 0, 0, b.Bo(BorData::LatentieVerkregenDeel));
  b.Regel(b.Label("Belastinglatentie overgedragen deel", "NlTekstLatentie"), {lat});
  b.Vraag("Heeft de schenker het ondernemingsvermogen al vijf jaar in bezit?", "eRgBezitseis", {"&Nee", "&Ja"},
          b.An(Antwoorden::Bezitseis));
  b.Vraag("Heeft de schenker vooroverleg met fiscus gehad over deze schenking?", "ERgVooroverleg", {"&Nee", "&Ja"},
          b.An(Antwoorden::Vooroverleg));
  b.Los(b.Label("Zie volgend scherm voor toepassing BOR", "NlToepassingInfo"));
  // The link goes under the controls in column 1, not under the captions.
  b.Los(b.Link("Naar (2 van 3) >", "Schenking\\Ondernemingsvermogen - 2"), 1, 1);
}

void TfSchenking::BouwOV2() {
  Bouwer b(*this, spOV2);
  TVynRadioGroup* kw = b.Radio("RgKwijtSchelding", {"&Nee", "&Ja"});
  b.Kar(kw, b.An(Antwoorden::Kwijtschelding));
  // The two questions are wider than the label column: two lines each.
  b.Regel(b.Label("Wordt een beroep gedaan op de\nvrijstellings-/kwijtscheldingsregeling?"), {kw});
  // A continuation line with no caption. ToonWeergave shows and hides the notice and its arrow
  // separately.
  b.Regel(nullptr, {b.Label("Keuze vereist voldoen aan bezitseis (PgUp)  ", "NlAttentieBORMAG"),
                    b.Label("<<<<<<<", "NlAlarmBorMag")});
  // Made red after creation because Label sets no colour. loCustom keeps the colour when the
  // scheme restyles the labels.
  Control<TNewLabel>("NlAlarmBorMag")->SetLabelOpmaak(TLabelOpmaak::loCustom);
  Control<TNewLabel>("NlAlarmBorMag")->SetFontKleur(clRed);
  b.Vraag("Wordt een beroep gedaan op de regeling\nvoor uitstel van betaling?", "rgUitstelBetaling", {"&Nee", "&Ja"},
          b.An(Antwoorden::UitstelBetaling));
  TKolomGrid* hele = b.Grid("KgHeleOnderneming", valInt, 0, {}, false, 2);
  b.Cel(hele, 0, 0, b.Bo(BorData::HeleGoingConcern));
  b.Cel(hele, 0, 1, b.Bo(BorData::HeleLiquidatiewaarde));
  b.Rijen({b.Label("Goingconcernwaarde"), b.Label("Liquidatiewaarde  (indien hoger)")}, hele);
  // One read-only row with two columns: the whole company in column 0 and the transferred part in
  // column 1.
  TKolomGrid* geheel = b.Grid("KgGeheelOvergedragen", valInt, 0, {}, true, 1, 2);
  b.Cel(geheel, 0, 0, b.Bo(BorData::HeleOnderneming));
  b.Cel(geheel, 1, 0, b.Bo(BorData::WaardeVerkregenDeel));
  b.Regel(b.Label("Liquidatiewaarde  (indien hoger)"), {geheel});
  // Column 0 is the investment assets from the stored data, column 1 the transferred share of them
  // from the working block.
  TKolomGrid* waarde = b.Grid("kgWaardeOnderneming", valInt, 0, {}, false, 1, 2);
  b.Cel(waarde, 0, 0, b.Bo(BorData::Beleggingsvermogen));
  b.Cel(waarde, 1, 0, b.Bw(BorWerk::BeleggingsvermogenDeel));
  b.Regel(b.Label("Hierin begrepen beleggingsvermogen"), {waarde});
  TKolomGrid* w2 = b.Grid("kgWaardeOnderneming2", valInt, 0, {}, true, 5, 2);
  // A table indexed [row][column]. For example, w2Velden[2][1] is TbsWaardeDeel, bound to column 1
  // of row 2.
  const TInt32Ref w2Velden[5][2] = {
      {b.Bw(BorWerk::OndernemingZonderBeleggingen), b.Bw(BorWerk::OndernemingDeelZonderBeleggingen)},
      {b.Bo(BorData::BeleggingenBOR), b.Bw(BorWerk::BeleggingenBORDeel)},
      {b.Bo(BorData::TbsWaarde), b.Bo(BorData::TbsWaardeDeel)},
      {b.Bo(BorData::WaardeOnderneming), b.Bo(BorData::WaardeOvergedragenDeel)},
      {b.Bo(BorData::VrijstellingGeheel), b.Bo(BorData::VoorwaardelijkeVrijstelling)}};
  // Binds row by row, left cell then right, so tabbing through the grid follows the same order.
  for (int r = 0; r < 5; ++r) {
    for (int k = 0; k < 2; ++k) b.Cel(w2, k, r, w2Velden[r][k]);
  }
  b.Rijen({b.Label("Ondernemingsvermogen excl. beleggingsvermogen"),
           b.Label("Beleggingsvermogen kwalificerend voor BOR"),
           b.Link("Liquidatiewaarde ter beschikking gestelde panden", "Schenking\\Ondernemingsvermogen - 3"),
           b.Label("Totaal objectieve onderneming"), b.Label("Vrijstelling BOR")},
          w2);
  TKolomGrid* in = b.Grid("KgInschenking", valInt, 0, {}, true, 2);
  b.Cel(in, 0, 0, b.Bw(BorWerk::Inschenking));
  b.Cel(in, 0, 1, b.Bo(BorData::VrijstellingBOR));
  TKolomGrid* teller = b.Grid("kgDeelObjOndernemingTeller", valPosInt, 5, {}, true);
  b.Cel(teller, 0, 0, b.Bo(BorData::DeelTeller));
  TKolomGrid* noemer = b.Grid("kgDeelObjOndernemingNoemer", valPosInt, 5, {}, true);
  b.Cel(noemer, 0, 0, b.Bo(BorData::DeelNoemer));
  // A caption that holds cells of its own: label, numerator, slash, denominator. LijnKolommenUit
  // gives its strip the height of its layout rather than one grid row.
  auto* breuk = new QWidget(b.page);
  auto* bh = new QHBoxLayout(breuk);
  bh->setContentsMargins(0, 1, 0, 0);  // room for the cells' frame line above them
  bh->setSpacing(4);
  bh->addWidget(b.Label("Voorwaardelijke vrijstelling BOR"));
  bh->addWidget(teller);
  bh->addWidget(b.Label("/"));
  bh->addWidget(noemer);
  b.Rijen({b.Label("Totaal objectieve onderneming"), breuk}, in);
  TCalcLabel* over = b.Waarde("clRentedragendUitstelOver");
  b.Reken(over, b.Bo(BorData::RentedragendUitstelOver));
  TCalcLabel* cons = b.Waarde("ClConsInSchenking");
  b.Reken(cons, b.Bo(BorData::ConsInSchenking));
  b.Regel(b.Label("Rentedragend uitstel (conserverende aanslag) over"), {over, cons});
  TKolomGrid* prijs = b.Grid("kgVerkrijgingsprijsOV", valInt);
  b.Cel(prijs, 0, 0, b.Bo(BorData::Verkrijgingsprijs));
  b.Regel(b.Label("Verkrijgingsprijs overgedr.ond.verm.", "NlVerkrijgingsprijsOV"), {prijs});
  TKolomGrid* lat = b.Grid("KgLatentie", valInt, 0, {}, true, 5);
  b.Cel(lat, 0, 0, b.Bo(BorData::WaardeVerkregenDeel));
  b.Cel(lat, 0, 1, b.Bw(BorWerk::VrijstellingDeel));
  b.Cel(lat, 0, 2, b.Bo(BorData::KoopsomVerkregenDeel));
  b.Cel(lat, 0, 3, b.Bw(BorWerk::BelastDeel));
  b.Cel(lat, 0, 4, b.Bw(BorWerk::LatentieEvenredig));
  b.Rijen({b.Label("Overgedragen (excl. TBS)"), b.Label("Vrijstelling daarover"), b.Label("Koopsom"),
           b.Label("Belast (excl. TBS)"), b.Label("Evenredig deel latentie")},
          lat);
  TCalcLabel* clLat = b.Waarde("clLatentie");
  b.Reken(clLat, b.Bw(BorWerk::Latentie));
  b.Regel(b.Label("Berekende latentie overgedr.verm.", "NlLatentie"), {clLat});
  TKolomGrid* lat2 = b.Grid("KgLatentie2", valInt, 0, {}, false, 2);
  b.Cel(lat2, 0, 0, b.Bo(BorData::LatentieVerkregenDeel));
  b.Cel(lat2, 0, 1, b.Bo(BorData::LatentieOverrule));
  b.Rijen({b.Label("Belastinglatentie overgedragen deel"),
           b.Label("Evenredig deel latentie (overrule) ", "NlLatentiEvenredig")},
          lat2);
  // This button gives Toelichting a true argument, so the print dialog also opens the calculation
  // aids. The button on the tax page passes false.
  auto* knop = new TVynButton(QStringLiteral("Toelichting"), b.page);
  Benoem(knop, "SpecBtn1");
  QObject::connect(knop, &QPushButton::clicked, this, [this] { VangAf([&] { Toelichting(true); }); });
  auto* nav = new QWidget(b.page);
  auto* nh = new QHBoxLayout(nav);
  nh->setContentsMargins(0, 0, 0, 0);
  nh->setSpacing(16);
  nh->addWidget(b.Link("< Naar (1 van 3)", "Schenking\\Ondernemingsvermogen"));
  nh->addWidget(b.Link("Naar (3 van 3) >", "Schenking\\Ondernemingsvermogen - 3"));
  // The button takes the caption cell and the two navigation links sit beside it.
  b.Regel(knop, {nav});
}

void TfSchenking::BouwOV3() {
  Bouwer b(*this, spOV3);
  // The caption already carries a line break, so it stays two lines even when it fits the column.
  b.IntCel("Liquidatiewaarde TBS-pand(en) als onderdeel van de\nObjectieve onderneming", "kgTBSLiqWaarde",
           b.Bo(BorData::TbsWaarde));
  TKolomGrid* teller = b.Grid("kgTBSteller", valPosInt, 4);
  b.Cel(teller, 0, 0, b.Bo(BorData::TbsTeller));
  TKolomGrid* noemer = b.Grid("kgTBSnoemer", valPosInt, 4);
  b.Cel(noemer, 0, 0, b.Bo(BorData::TbsNoemer));
  b.Regel(b.Label("Deel TBS-panden dat is overgedragen"), {teller, b.Label("/"), noemer});
  b.Bedrag("Liquidatiewaarde overgedragen deel in TBS-panden", "clLiqWaardeDeelTBS", b.Bo(BorData::TbsWaardeDeel));
  b.IntCel("Koopsom overgedragen deel in TBS-panden", "kgVerkregenDeelTBS", b.Bo(BorData::TbsKoopsomDeel));
  b.Bedrag("Waarde schenking deel in TBS-panden", "clOVSchenkingDeelTBS2", b.Bo(BorData::TbsSchenkingDeel));
  b.TekstCel("Datum overdracht TBS-pand", "kgTBSDatumOverdracht", b.Tk(Teksten::TbsDatumOverdracht), valDatumEE, 0);
  TKolomGrid* straat = b.Grid("kgTBSstraat", valTekst, 24);
  b.Cel(straat, 0, 0, b.Tk(Teksten::TbsStraat));
  // At most 5 characters, digits only.
  TKolomGrid* nr = b.Grid("kgTBShuisnummer", valTekst, 5, "0123456789");
  b.Cel(nr, 0, 0, b.Tk(Teksten::TbsHuisnr));
  TKolomGrid* toev = b.Grid("kgTBShuisnrtoev", valTekst, 4);
  b.Cel(toev, 0, 0, b.Tk(Teksten::TbsToevoeging));
  b.Regel(b.Label("Straat / huisnr / toev."), {straat, nr, toev});
  TKolomGrid* pc = b.Grid("kgTBSpostcode", valTekst, 20);
  b.Cel(pc, 0, 0, b.Tk(Teksten::TbsPostcode));
  TKolomGrid* plaats = b.Grid("kgTBSplaats", valTekst, 40);
  b.Cel(plaats, 0, 0, b.Tk(Teksten::TbsPlaats));
  // Side by side they are wider than a page: the place goes on the line below.
  b.Regel(b.Label("Post- Zipcode / plaats"), {pc});
  b.Regel(nullptr, {plaats});
  // At most 3 characters, capital letters only.
  TKolomGrid* lc = b.Grid("kgTBSlandcode", valTekst, 3, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  b.Cel(lc, 0, 0, b.Tk(Teksten::TbsLandcode));
  TKolomGrid* land = b.Grid("kgTBSland", valTekst, 24);
  b.Cel(land, 0, 0, b.Tk(Teksten::TbsLand));
  b.Regel(b.Label("Land (code en voluit)"), {lc, land});
  b.TekstCel("Kadastraal", "kgTBSkadastraal", b.Tk(Teksten::TbsKadastraal), valTekst, 40);
  b.Los(b.Link("< Naar (2 van 3)", "Schenking\\Ondernemingsvermogen - 2"), 1, 1);
}

void TfSchenking::BouwOZ() {
  Bouwer b(*this, spOZ);
  TKolomGrid* straat = b.Grid("kgOZ_Straat", valTekst, 24);
  b.Cel(straat, 0, 0, b.Vg(Groepen::OnrStraat));
  TKolomGrid* nr = b.Grid("kgOZ_Huisnr", valTekst, 5, "0123456789");
  b.Cel(nr, 0, 0, b.Vg(Groepen::OnrHuisnr));
  TKolomGrid* toev = b.Grid("kgOZ_Toevoeging", valTekst, 4);
  b.Cel(toev, 0, 0, b.Vg(Groepen::OnrToevoeging));
  b.Regel(b.Label("Straat / huisnr / toev."), {straat, nr, toev});
  TKolomGrid* pc = b.Grid("kgOZ_Postcode", valTekst, 20);
  b.Cel(pc, 0, 0, b.Vg(Groepen::OnrPostcode));
  TKolomGrid* plaats = b.Grid("kgOZ_Plaats", valTekst, 40);
  b.Cel(plaats, 0, 0, b.Vg(Groepen::OnrPlaats));
  // Side by side they are wider than a page: the place goes on the line below.
  b.Regel(b.Label("Post- Zipcode / plaats"), {pc});
  b.Regel(nullptr, {plaats});
  TKolomGrid* lc = b.Grid("kgOZ_Landcode", valTekst, 3, "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
  b.Cel(lc, 0, 0, b.Vg(Groepen::OnrLandcode));
  // Unlike the land field on the third business page, this one uses valTekstMetAcc.
  TKolomGrid* land = b.Grid("kgOZ_Land", valTekstMetAcc, 24);
  b.Cel(land, 0, 0, b.Vg(Groepen::OnrLand));
  b.Regel(b.Label("Land (code en voluit)"), {lc, land});
  b.TekstCel("Kadastraal", "kgOZ_Kadaster", b.Vg(Groepen::OnrKadastraal), valTekst, 40);
  // Vraag returns the group, so the caller can still change its arrangement; its three items then
  // stand one under the other.
  b.Vraag("Schenking betreft", "ergOnrZType_wlo", {"&Woning", "&Landgoed NSW", "&Overige onroerende zaak"},
          b.An(Antwoorden::OnrZaakSoort))
      ->SetArrangement(TArrangement::baVertical);
  b.IntCel("Waarde WOZ van de gehele onroerende zaak", "kgWaardeOnrzWOZ", b.BedragVan(Bedragen::OnroerendWoz), valPosInt);
  b.IntCel("Waarde economisch verkeer (marktwaarde)", "kgWaardeOnrZWEV", b.BedragVan(Bedragen::OnroerendWev));
  TKolomGrid* teller = b.Grid("kgOnrZ_EigendomTeller", valPosInt, 4);
  b.Cel(teller, 0, 0, b.BedragVan(Bedragen::OnrZaakEigendomTeller));
  TKolomGrid* noemer = b.Grid("kgOnrZ_EigendomNoemer", valPosInt, 4);
  b.Cel(noemer, 0, 0, b.BedragVan(Bedragen::OnrZaakEigendomNoemer));
  // Read-only, three decimals, bound to the factor for the share of ownership, so it shows the
  // share worked out from the fraction beside it.
  TKolomGrid* perc = b.Grid("kgOnrZPercEigendom", valPercExt, 3, {}, true, 1, 1, 3);
  b.Cel(perc, 0, 0, b.a.AangifteFactoren.Factor(Factoren::OnrZPercEigendom));
  b.Regel(b.Label("Deel in eigendom overgedragen"), {teller, b.Label("/"), noemer, b.Label("/"), perc});
  b.IntCel("Betaalde koopsom", "kgOZ_Koopsom", b.BedragVan(Bedragen::OnrZaakKoopsom), valPosInt);
  b.IntCel("waarvan kwijtgescholden", "kgOZ_KoopsomKwijt", b.BedragVan(Bedragen::OnrZaakKoopsomKwijt), valPosInt);
  // Reused as the out parameter for each question below. Each caption it receives is added to
  // woningVragen_, which ToonWeergave enables and disables as a set. Only captions are collected,
  // not the radio groups or cells.
  QWidget* l = nullptr;
  b.Vraag("Kan de woning afzonderlijk verkocht worden?", "ergAfzonderlijkTeVerkopen", {"&Ja", "&Nee"},
          b.An(Antwoorden::AfzonderlijkTeVerkopen), &l);
  woningVragen_.push_back(l);
  b.Vraag("Werd woning verhuurd of verpacht op moment schenking?", "ergOnrZVerhuurdVerpacht_jn", {"&Nee", "&Ja"},
          b.An(Antwoorden::OnrZaakVerhuurd), &l);
  woningVragen_.push_back(l);
  TKolomGrid* m2 = b.Grid("kgOZ_M2Verhuurddeel", valPosInt, 4);
  b.Cel(m2, 0, 0, b.BedragVan(Bedragen::OnrZaakM2Verhuurd));
  TKolomGrid* m2t = b.Grid("kgOZ_M2Totaal", valPosInt, 4);
  b.Cel(m2t, 0, 0, b.BedragVan(Bedragen::OnrZaakM2Totaal));
  TNewLabel* lm2 = b.Label("Oppervlakte verhuurd/verpacht deel");
  TNewLabel* lm2t = b.Label("oppervlakte onr. zaak");
  b.Regel(lm2, {m2, lm2t, m2t});
  TKolomGrid* huur = b.Grid("kgOZ_Jaarhuur", valInt);
  b.Cel(huur, 0, 0, b.BedragVan(Bedragen::OnrZaakJaarhuur));
  TNewLabel* lhuur = b.Label("jaarhuur/-pacht");
  b.Regel(lhuur, {huur});
  woningVragen_.insert(woningVragen_.end(), {lm2, lm2t, lhuur});
  b.Vraag("Is ontvanger schenking huurder/pachter van de woning?", "ergOnrZ_OntvangerIsHuurder", {"&Nee", "&Ja"},
          b.An(Antwoorden::OntvangerIsHuurder), &l);
  woningVragen_.push_back(l);
  b.Vraag("Moet er erfpacht  worden betaald?", "ergOnrZErfpacht_jn", {"&Nee", "&Ja"}, b.An(Antwoorden::OnrZaakErfpacht),
          &l);
  woningVragen_.push_back(l);
  TKolomGrid* erf = b.Grid("kgOZ_Jaarerfpacht", valInt);
  b.Cel(erf, 0, 0, b.BedragVan(Bedragen::OnrZaakJaarerfpacht));
  TKolomGrid* eind = b.Grid("kgOZ_ErfpachtEinddatum", valDatumEE);
  b.Cel(eind, 0, 0, b.Tk(Teksten::OnrZaakErfpachtEinde));
  TNewLabel* ljaar = b.Label("Jaarbedrag");
  TNewLabel* leind = b.Label("Einddatum");
  b.Regel(ljaar, {erf, leind, eind});
  woningVragen_.push_back(ljaar);
  woningVragen_.push_back(leind);
  b.Vraag("Rust er vruchtgebruik op de onroerende zaak?", "ergOnrZVruchtgebruik_jn", {"&Nee", "&Ja"},
          b.An(Antwoorden::OnrZaakVruchtgebruik));
  TKolomGrid* vg = b.Grid("kgOZ_vruchtgebruik", valInt);
  b.Cel(vg, 0, 0, b.BedragVan(Bedragen::OnrZaakVruchtgebruik));
  TCalcLabel* bloot = b.Waarde("clBlooteigendom");
  b.Reken(bloot, b.BedragVan(Bedragen::BlooteEigendom));
  b.Regel(b.Label("vruchtgebruik", "NlVruchtgebruik"), {vg, b.Label("waarde bloot eigendom", "NlBlooteigendom"), bloot});
  // The same field as row 0 of kgSchenkingen on the overview page, which shows it read-only. This
  // cell is where it is edited.
  b.IntCel("Waarde schenking", "kgWaardeOnroer", b.a.VermogensGroepen.Waarde(Groepen::Onroerend), valPosInt);
  b.Los(b.Link("Voor overdrachtsbelasting (zie tab Belasting, vraag 5b)", "Schenking\\Belasting"), 1, 1);
}

// The estate's address is not entered here. It is shown through computed labels bound to the same
// Vg fields the real-estate page edits.
void TfSchenking::BouwNSW() {
  Bouwer b(*this, spNSW);
  // Every caption made through this helper goes into nswLabels_, which ToonWeergave enables or
  // disables as one set.
  auto label = [&](const std::string& tekst) {
    TNewLabel* l = b.Label(tekst);
    nswLabels_.push_back(l);
    return l;
  };
  // A labelled cell bound to one field.
  auto cel = [&](const std::string& tekst, const std::string& n, TvalType soort, auto v, int lengte = 0) {
    TKolomGrid* g = b.Grid(n, soort, lengte);
    b.Cel(g, 0, 0, v);
    b.Regel(label(tekst), {g});
  };
  cel("Naam landgoed", "kgNSW_Naamlandgoed", valTekst, b.Tk(Teksten::NswLandgoed), 40);
  // Text labels whose widths are fixed per field, replacing the 200 that Waarde gave them.
  auto tekstLabel = [&](const std::string& n, TShortStringRef v, int breedte) {
    TCalcLabel* c = b.Waarde(n, valTekst);
    c->setFixedWidth(breedte);
    b.Reken(c, v);
    return c;
  };
  b.Regel(label("Straat / huisnr / toev."),
          {tekstLabel("clNSWstraat", b.Vg(Groepen::OnrStraat), 180), tekstLabel("clNSWHuisNr", b.Vg(Groepen::OnrHuisnr), 50),
           tekstLabel("clNSWHuisnrToev", b.Vg(Groepen::OnrToevoeging), 40)});
  b.Regel(label("Post- zipcode"), {tekstLabel("clNSWPostZipcode", b.Vg(Groepen::OnrPostcode), 120)});
  b.Regel(label("Plaats"), {tekstLabel("clNSWPlaats", b.Vg(Groepen::OnrPlaats), 240)});
  b.Regel(label("Land (code en voluit)"),
          {tekstLabel("clNSWlandcode", b.Vg(Groepen::OnrLandcode), 40), tekstLabel("clNSWland", b.Vg(Groepen::OnrLand), 180)});
  b.Regel(label("Kadastrale aanduiding"), {tekstLabel("clNSWkadastraal", b.Vg(Groepen::OnrKadastraal), 240)});
  cel("Waarde schenking", "kgNSW_WaardeSchenking", valPosInt, b.BedragVan(Bedragen::NswWaardeSchenking));
  cel("Marktwaarde opstallen", "kgNSW_WEVopstallen", valPosInt, b.BedragVan(Bedragen::NswWevOpstallen));
  cel("Marktwaarde landerijen", "kgNSW_WEVlanderijen", valPosInt, b.BedragVan(Bedragen::NswWevLanderijen));
  cel("Bestemmingswaarde opstallen", "kgNSW_BWOpstallen", valPosInt, b.BedragVan(Bedragen::NswBwOpstallen));
  cel("Bestemmingswaarde landerijen", "kgNSW_BWlanderijen", valPosInt, b.BedragVan(Bedragen::NswBwLanderijen));
  // valJN cells take the yes/no answers of the return.
  cel("Beroep art. 7 NSW (j/n)?", "kgNSW_Art7", valJN, b.An(Antwoorden::NswArtikel7));
  cel("Opengesteld voor publiek (j/n)?", "kgNSW_Opengesteld", valJN, b.An(Antwoorden::NswOpengesteld));
  cel("NSW-beschikkingsnummer", "kgNSW_Beschikking", valTekst, b.Tk(Teksten::NswBeschikking), 40);
  cel("Datum aanvraag rangschikking", "kgNSW_DatumAanvraagbeschikking", valDatumEE, b.Tk(Teksten::NswDatumAanvraag));
}

void TfSchenking::BouwEffecten() {
  Bouwer b(*this, spEffecten);
  // Builds one asset group: description lines, value cell and type code. Called once for
  // securities and once for shares, with their own control names.
  auto groep = [&](int g, const char* omschrijving, const char* waardeNaam, const char* waardeTekst,
                   const char* soortNaam) {
    TKolomGrid* regels = b.Grid(omschrijving, valTekst, 59, {}, false, Groepen::OmschrijvingRegels);
    // The group's description lines are numbered from 1, hence r + 1.
    for (int r = 0; r < Groepen::OmschrijvingRegels; ++r) b.Cel(regels, 0, r, b.Vg(Groepen::Omschrijving(g, r + 1)));
    b.Los(regels);
    TKolomGrid* w = b.Grid(waardeNaam, valInt);
    b.Cel(w, 0, 0, b.a.VermogensGroepen.Waarde(g));
    b.Regel(b.Label(waardeTekst), {w});
    // At most 3 characters, each taken from the allowed-character string.
    TKolomGrid* s = b.Grid(soortNaam, valTekst, 3, "obl abg anb ovg");
    b.Cel(s, 0, 0, b.Vg(Groepen::SoortCode(g)));
    b.Regel(b.Label("Typering van de effecten (soort) *"), {s});
  };
  groep(Groepen::Effecten, "kgEffecten", "kgWaardeEff", "Waarde effecten", "kgEffSoort");
  groep(Groepen::Aandelen, "kgIncAandelen", "kgWaardeIncAandelen", "Waarde (incourante) aandelen", "kgAandelenSoort");
}

void TfSchenking::BouwPU() {
  Bouwer b(*this, spPU);
  b.IntCel("Jaarbedrag periodieke uitkeringen", "kgPerUitkbedrag", b.BedragVan(Bedragen::PeriodiekPerJaar), valPosInt);
  b.TekstCel("Datum ontstaan aanspraak op uitkering", "kgPerUitkBegindatum", b.Tk(Teksten::PeriodiekBegin), valDatumEE,
             0);
  b.TekstCel("Datum laatste uitkering (einde aanspraak?)", "kgPerUitkEinddatum", b.Tk(Teksten::PeriodiekEinde),
             valDatumEE, 0);
  b.IntCel("Bedrag schenking", "kgPerUitkSchenking", b.BedragVan(Bedragen::PeriodiekWaarde), valPosInt);
  // Two persons. The field index assumes BSN and birth date alternate with a step of 2: person 0
  // uses PeriodiekBsn1 and PeriodiekGebDat1, person 1 uses those indexes plus 2. The control names
  // end in 1 and 2.
  for (int p = 0; p < 2; ++p) {
    const std::string n = std::to_string(p + 1);
    TKolomGrid* bsn = b.Grid("kgPerUitk_BSN" + n, valTekst, 9, "0123456789");
    b.Cel(bsn, 0, 0, b.Tk(Teksten::PeriodiekBsn1 + 2 * p));
    TKolomGrid* geb = b.Grid("kgPerUitk_Gebdatum" + n, valDatumEE);
    b.Cel(geb, 0, 0, b.Tk(Teksten::PeriodiekGebDat1 + 2 * p));
    b.Regel(b.Label("BSN"), {bsn, b.Label("Geboortedatum"), geb});
  }
  // A yes/no cell with its caption. When afhankelijk is true, both caption and cell go into
  // langstKortst_, which ToonWeergave enables together.
  auto jn = [&](const std::string& tekst, const std::string& n, TShortStringRef v, bool afhankelijk) {
    TKolomGrid* g = b.Grid(n, valJN);
    b.Cel(g, 0, 0, v);
    TNewLabel* l = b.Label(tekst);
    b.Regel(l, {g});
    if (afhankelijk) {
      langstKortst_.push_back(l);
      langstKortst_.push_back(g);
    }
  };
  jn("Uitkering afhankelijk van langstlevende (j/n)?", "kgPerUitk_AfhLL", b.An(Antwoorden::PeriodiekLangstLevende),
     true);
  jn("Uitkering afhankelijk van kortstlevende (j/n)?", "kgPerUitk_AfhKL", b.An(Antwoorden::PeriodiekKortstLevende),
     true);
  jn("Betaalt ontvanger IB over de uitkeringen (j/n)?", "kgPerUitk_IBoverPU", b.An(Antwoorden::IbOverPeriodiek), false);
  TCalcLabel* ontv = b.Waarde("clAfhLevenOntv");
  // These bind plain integers of the return's Scherm block through the reference overload of
  // Reken.
  b.Reken(ontv, aangifte_.Scherm.KapLevenOntvanger);
  // This caption is named because ToonWeergave replaces its text with Weergave.AfhLevenOntvTekst.
  b.Regel(b.Label("Afhankelijk van leven ontvanger:", "NewLabel71"), {ontv});
  TCalcLabel* sch = b.Waarde("clAfhLevenSch");
  b.Reken(sch, aangifte_.Scherm.KapLevenSchenker);
  b.Regel(b.Label("Afhankelijk van leven schenker:", "NewLabel118"), {sch});
  TCalcLabel* onafh = b.Waarde("clOnafhLevenOntv");
  b.Reken(onafh, aangifte_.Scherm.KapOnafhankelijk);
  b.Regel(b.Label("Onafhankelijk van iemands leven"), {onafh});
}

void TfSchenking::BouwAnders() {
  Bouwer b(*this, spAnders);
  TKolomGrid* kwijt = b.Grid("kgKwijtPapier", valInt, 0, {}, false, 2);
  b.Cel(kwijt, 0, 0, b.BedragVan(Bedragen::KwijtscheldingSchuld));
  b.Cel(kwijt, 0, 1, b.BedragVan(Bedragen::SchenkingOpPapier));
  b.Rijen({b.Label("Waarde kwijtschelding van een schuld (3g)"), b.Label("Waarde schenking op papier (3j)")}, kwijt);
  // A percentage factor with 4 decimals, beside a one-letter code limited to e or s in either
  // case.
  TKolomGrid* prc = b.Grid("kgSOPrenteprc", valPercExt, 4, {}, false, 1, 1, 4);
  b.Cel(prc, 0, 0, b.a.AangifteFactoren.Factor(Factoren::SOPrenteprc));
  TKolomGrid* es = b.Grid("kgSOPrenteES", val1KarStr, 1, "ESes");
  b.Cel(es, 0, 0, b.An(Antwoorden::SopRente));
  b.Regel(b.Label("Rente:  percentage  en enkelvoudig/samengesteld (e/s)"), {prc, es});
  TKolomGrid* akte = b.Grid("kgSOPDatumakte", valDatumEE);
  b.Cel(akte, 0, 0, b.Tk(Teksten::SopDatumAkte));
  TKolomGrid* opeis = b.Grid("kgSOPDatumopeisbaarheid", valDatumEE);
  b.Cel(opeis, 0, 0, b.Tk(Teksten::SopDatumOpeisbaar));
  b.Regel(b.Label("Datum akte  en  datum opeisbaarheid"), {akte, opeis});
  TKolomGrid* vg = b.Grid("kgVruchtgebruik", valInt, 0, {}, false, 2);
  b.Cel(vg, 0, 0, b.BedragVan(Bedragen::Vruchtgebruik1));
  b.Cel(vg, 0, 1, b.BedragVan(Bedragen::Vruchtgebruik2));
  TKolomGrid* stam = b.Grid("kgStamkapitaalOms", valTekst, 24);
  b.Cel(stam, 0, 0, b.Tk(Teksten::StamkapitaalOms));
  // The description cell sits to the right of the two-row grid, level with its top.
  b.Rijen({b.Label("Waarde vruchtgebruik (bijv. van een woning) (3k)"), b.Label("Stamkapitaal: waarde en omschrijving")},
          vg, {stam});
  b.IntCel("Waarde roerende zaak (3m)", "kgRZwaarde", b.BedragVan(Bedragen::RoerendeZaak));
  b.TekstCel("Soort roerende zaak", "kgSoortOnrZaak", b.Vg(Groepen::ZaakSoort), valTekst, 30);
  TKolomGrid* regels = b.Grid("kgOvZaken", valTekst, 59, {}, false, Groepen::OmschrijvingRegels);
  for (int r = 0; r < Groepen::OmschrijvingRegels; ++r)
    b.Cel(regels, 0, r, b.Vg(Groepen::Omschrijving(Groepen::AndereZaken, r + 1)));
  b.Los(regels);
  b.IntCel("Waarde", "kgWaardeOvZ", b.a.VermogensGroepen.Waarde(Groepen::AndereZaken));
}

void TfSchenking::BouwVrij() {
  Bouwer b(*this, spVrij);
  TKolomGrid* verwant = b.Grid("kgVerwantVerk", valTekst, 15);
  b.Cel(verwant, 0, 0, b.Tk(Teksten::Verwantschap));
  // NlSamenwonend is shown or hidden by ToonWeergave through Weergave.Samenwonend.
  b.Regel(b.Label("Relatie ontvanger met schenker"), {verwant, b.Label("Let op: samenwonend", "NlSamenwonend")});
  TKolomGrid* cat = b.Grid("kgCategorie2", val1KarStr, 1, "AaBbCcEeFfHhIiJjKkLlMmNnOoPpQqRr");
  b.Cel(cat, 0, 0, b.An(Antwoorden::Vrijstellingscode));
  b.Regel(b.Label("4ab  Categorie (a..r)"), {cat, b.Label(" ", "lblTariefgroepVrijstelling")});
  auto* lijst = new QWidget(b.page);
  auto* lg = new QGridLayout(lijst);
  lg->setContentsMargins(0, 0, 0, 0);
  lg->setHorizontalSpacing(12);
  lg->setVerticalSpacing(1);
  // One clickable label per category. Label 0 is named LBCat0; the others get LBCat followed by
  // their code in capitals.
  for (int i = 0; i < AantalCategorieLabels; ++i) {
    auto* l = new TNewLabel(CategorieTekst(i), lijst);
    Benoem(l, i == 0 ? "LBCat0" : "LBCat" + NaarHoofdletters(CategorieCode(i)));
    l->setCursor(Qt::PointingHandCursor);
    // A click writes the category's code into the return and marks it changed. It then tries to
    // focus kgTariefCat, which lives on the overview page and so stays unfocused while this page
    // is showing.
    l->OnClick = [this, i] { VangAf([&] { KiesCategorie(i); }); };
    categorie_.push_back(l);
    // Label 0 moves to the last position and every other label moves one place forward; nine rows
    // fill a column before the next one starts. For example, label 1 goes to (0, 0) and label 10
    // to (0, 1).
    const int plaats = i == 0 ? AantalCategorieLabels - 1 : i - 1;
    lg->addWidget(l, plaats % 9, plaats / 9);
  }
  b.Los(lijst, 0, 2);
  TKolomGrid* ander = b.Grid("kgWaardeAndereVrijstelling", valPosInt);
  b.Cel(ander, 0, 0, b.BedragVan(Bedragen::AndereVrijstelling));
  TNewLabel* lw = b.Label("Waarde vrijstelling bij gebruik van andere vrijstelling");
  TNewLabel* digitaal = b.Label("(alleen in digitale aangifte) ");
  b.Regel(lw, {ander, digitaal});
  TKolomGrid* toel = b.Grid("kgAnderVrijToelichting", valTekst, 65, {}, false, 3);
  for (int r = 0; r < 3; ++r) b.Cel(toel, 0, r, b.a.AangifteRegels.Regel(r + 1));
  TNewLabel* lt = b.Label("Toelichting bij gebruik van andere vrijstelling");
  b.Los(lt);
  b.Los(toel);
  // Only the captions are collected; ToonWeergave enables them through AndereVrijstellingEnabled.
  andereVrijstelling_ = {lw, lt, digitaal};
}

void TfSchenking::BouwBelasting() {
  Bouwer b(*this, spBelasting);
  // Numerator and denominator of the share taxed abroad, each at most 6 characters.
  TKolomGrid* elders = b.Grid("kgEldersBelast", valPosInt, 6, {}, false, 2);
  b.Cel(elders, 0, 0, b.BedragVan(Bedragen::BuitenlandBelasteWaarde));
  b.Cel(elders, 0, 1, b.BedragVan(Bedragen::BuitenlandTotaleWaarde));
  b.Rijen({b.Label("Teller elders belast"), b.Label("Noemer elders belast")}, elders);
  b.IntCel("Elders geheven", "kgEldersGeheven", b.BedragVan(Bedragen::BuitenlandGeheven));
  b.TekstCel("Landcode", "kgEldersLandcode", b.Tk(Teksten::EldersLandcode), valTekst, 3);
  b.Bedrag("Aftrek elders belast", "clAftrek", b.BedragVan(Bedragen::BuitenlandAftrek));
  TKolomGrid* ovb = b.Grid("kgOverdrachtsbelasting", valPosInt, 0, {}, false, 2);
  b.Cel(ovb, 0, 0, b.BedragVan(Bedragen::OvbBetaald));
  b.Cel(ovb, 0, 1, b.BedragVan(Bedragen::OvbGrondslagGrens));
  b.Rijen({b.Label("Betaald"), b.Label("Over")}, ovb);
  b.Bedrag("Te verrekenen", "clOVB_TeVerrekenen", b.BedragVan(Bedragen::OvbTeVerrekenen));
  b.Vraag("Ontvanger / Schenker  (O / S)", "RgWiensRek", {"&O", "&S"}, b.An(Antwoorden::VoorRekeningVan));
  TKolomGrid* bijz = b.Grid("kgBijzondereSituatie", valJN, 0, {}, false, 4);
  // The four special-situation answers are assumed to have consecutive indexes starting at
  // BijzondereSituatie1.
  for (int r = 0; r < 4; ++r) b.Cel(bijz, 0, r, b.An(Antwoorden::BijzondereSituatie1 + r));
  b.Rijen({b.Label("Bovenmatige erfrechtelijke rente bij leven uitbetaald"),
           b.Label("Verblijvingsbeding in maatschapscontract"),
           b.Label("Vruchtgebruik renteloze lening (aan een mens)"), b.Label("Andere bijzondere situatie")},
          bijz);
  b.Bedrag("Vrijstelling", "clVrijstelling", b.BedragVan(Bedragen::Vrijstelling));
  b.Bedrag("Belastbaar bedrag", "clBelBedrag", b.BedragVan(Bedragen::BelastbaarBedrag));
  b.Bedrag("Belasting", "clBelasting", b.BedragVan(Bedragen::Belasting));
  b.Bedrag("Verrekening + AEB", "clVerrekAEB", b.BedragVan(Bedragen::VerrekeningTotaal));
  b.Bedrag("Na verrekening + AEB", "clNaVerrek", b.BedragVan(Bedragen::NaAlleVerrekeningen));
  b.Bedrag("Belast deel onroerende zaken", "clBelOnrZaken", b.BedragVan(Bedragen::BelastbaarOnroerend));
  auto* knop = new TVynButton(QStringLiteral("Toelichting"), b.page);
  Benoem(knop, "SpecBtn2");
  // false: the print dialog opens for the calculation without the calculation aids.
  QObject::connect(knop, &QPushButton::clicked, this, [this] { VangAf([&] { Toelichting(false); }); });
  b.Los(knop);
}

void TfSchenking::KoppelRekenLabels() {
  // With no valid current page, for example -1, nothing is bound. Otherwise only the current
  // page's labels are bound, and the other pages stay unbound until they become current.
  if (HuidigePagina < 0 || HuidigePagina >= AantalSchenkingPaginas) return;
  for (const auto& koppel : rekenLabels_[HuidigePagina]) koppel(Bindingen());
}

void TfSchenking::KoppelVelden() {
  if (HuidigePagina < 0 || HuidigePagina >= AantalSchenkingPaginas) return;
  // Koppelen runs this after KoppelRekenLabels, so the fields come after the computed labels in
  // the binding list.
  for (const auto& koppel : velden_[HuidigePagina]) koppel(Bindingen());
}

// Updates only the current page's controls. After the switch, the business-asset and BOR controls
// from the overview and second business pages are set on every page.
void TfSchenking::ToonWeergave() {
  const TSchenkingWeergave& w = Weergave;
  switch (HuidigePagina) {
    case spOverzicht:
      ZetTekst("NewLabel122", w.ReedsBesteedTekst);
      ZetTekst("NewLabel15", w.NogTeBestedenTekst);
      ZetTekst("lblOvzOmsTgVrij", w.OvzOmsTgVrij);
      ZetZichtbaar("lblNogaangifteteDoen", w.NogAangifteTeDoen);
      ZetTekst("lblEenmaligOK", w.EenmaligOK);
      ZetTekst("lblEenmaligWoningStudie", w.EenmaligWoningStudie);
      break;
    case spOV:
    case spOV2:
    case spOV3: {
      ZetZichtbaar("lblOV_BSNRSIN_OK", w.BsnRsinFout);
      // The etiket switches between sub-heading and normal style, then is set back to black,
      // because a style change would otherwise leave the colour of the previous style.
      if (auto* e = Control<TVynCustomLabel>("etiOndernemingsVerm")) {
        e->SetLabelOpmaak(w.OndVermSubKop ? TLabelOpmaak::loSubKop : TLabelOpmaak::loNormaal);
        e->SetFontKleur(clBlack);
      }
      ZetActief("NlTekstLatentie", w.TekstLatentieEnabled);
      ZetZichtbaar("NlToepassingInfo", w.ToepassingInfo);
      ZetZichtbaar("NlAttentieBORMAG", w.AttentieBorMag);
      ZetZichtbaar("NlAlarmBorMag", w.AlarmBorMag);
      ZetActief("NlLatentiEvenredig", w.LatentieEvenredigEnabled);
      break;
    }
    case spOZ:
      // Enables or disables the question captions collected in BouwOZ; the controls beside them
      // are not touched.
      for (QWidget* l : woningVragen_) l->setEnabled(w.WoningVragenEnabled);
      ZetActief("NlVruchtgebruik", w.VruchtgebruikEnabled);
      ZetActief("NlBlooteigendom", w.VruchtgebruikEnabled);
      break;
    case spNSW:
      for (QWidget* l : nswLabels_) l->setEnabled(w.NswEnabled);
      break;
    case spPU:
      ZetTekst("NewLabel71", w.AfhLevenOntvTekst);
      ZetTekst("NewLabel118", w.AfhLevenSchTekst);
      for (QWidget* c : langstKortst_) c->setEnabled(w.LangstKortstEnabled);
      break;
    case spVrij:
      ZetZichtbaar("NlSamenwonend", w.Samenwonend);
      // The current category is made opaque with the highlight colour and the others transparent.
      // A HuidigeCategorie outside the label range, such as -1, leaves all of them transparent.
      for (int i = 0; i < AantalCategorieLabels; ++i) {
        TNewLabel* l = categorie_[static_cast<std::size_t>(i)];
        const bool huidig = i == w.HuidigeCategorie;
        l->SetTransparent(!huidig);
        if (huidig) l->SetColor(static_cast<TColor>(KleurHuidigeCategorie));
      }
      ZetTekst("lblTariefgroepVrijstelling", w.TariefgroepVrijstelling);
      for (QWidget* l : andereVrijstelling_) l->setEnabled(w.AndereVrijstellingEnabled);
      break;
    default:
      break;
  }
  // These controls live on the overview and second business pages but are set on every pass, so
  // they are already right when their page is shown.
  ZetZichtbaar("NlVrijstellingBOR", w.VrijstellingBor);
  ZetZichtbaar("ClVrijstellingBOR", w.VrijstellingBor);
  ZetZichtbaar("NlLatenteBelastingSchuld", w.LatenteBelastingSchuld);
  ZetZichtbaar("ClLatenteBelastingschuld", w.LatenteBelastingSchuld);
  ZetActief("NlVerkrijgingsprijsOV", w.VerkrijgingsprijsEnabled);
  ZetZichtbaar("NlLatentie", w.VerkrijgingsprijsEnabled);
  ZetZichtbaar("clLatentie", w.VerkrijgingsprijsEnabled);
}

void TfSchenking::LijnKolommenUit() {
  // A grid's size follows the font the theming gave it: each row caption keeps the
  // height of its row, and the amounts beside and below the page's amount cells,
  // with the total line, keep their right edges in one column with them.
  for (const TRijBijschrift& b : bijschriften_) {
    // A caption holding cells of its own (a fraction) needs their height.
    const int hoogte = std::max(b.Grid->DefaultRowHeight() + b.Grid->GridLineWidth(),
                                b.Regel->layout() ? b.Regel->layout()->minimumSize().height() : 0);
    // A first caption wider than the label column goes on more lines, the last
    // one beside its row: the grid moves down by the lines above it.
    int erboven = 0;
    // Only a first caption with a QLabel directly in its strip is measured. A composite caption,
    // such as the fraction on the second business page, is skipped.
    if (auto* l = b.Eerste ? b.Regel->findChild<QLabel*>(QString(), Qt::FindDirectChildrenOnly) : nullptr) {
      const bool lang = TekstBreedte(*l) > LabelBreedte;
      if (lang != l->wordWrap()) l->setWordWrap(lang);
      if (lang) {
        l->setFixedWidth(LabelBreedte);
        // The extra height of the wrapped lines above the last one. For example, a two-line wrap
        // with a line height of 16 gives 32 - 16 = 16, so the grid moves down 16 pixels and its
        // first row sits beside the caption's last line.
        erboven = l->heightForWidth(LabelBreedte) - l->fontMetrics().height();
      } else {
        // A caption that fits again loses the fixed width it got when it was too long.
        l->setMinimumWidth(0);
        l->setMaximumWidth(QWIDGETSIZE_MAX);
      }
      // Set only when the margin differs, so a repeat call after each update cycle leaves the
      // layout as it is.
      if (b.Naast->contentsMargins().top() != erboven) b.Naast->setContentsMargins(0, erboven, 0, 0);
    }
    if (b.Regel->height() != hoogte + erboven) b.Regel->setFixedHeight(hoogte + erboven);
  }
  // Covers the row captions of every page, not only the current one. A caption is wrapped and
  // given the height it needs at LabelBreedte, or gets its minimum height back to 0 when it fits
  // on one line.
  for (QLabel* l : findChildren<QLabel*>()) {
    if (!l->property(kRegelBijschrift).toBool()) continue;
    const bool lang = TekstBreedte(*l) > LabelBreedte;
    if (lang != l->wordWrap()) l->setWordWrap(lang);
    const int hoogte = lang ? l->heightForWidth(LabelBreedte) : 0;
    if (l->minimumHeight() != hoogte) l->setMinimumHeight(hoogte);
  }
  // The caption work above is done for every page; the amount widths below apply only to a valid
  // current page.
  if (HuidigePagina < 0 || HuidigePagina >= AantalSchenkingPaginas) return;
  TKolomGrid* kolom = bedragKolom_[static_cast<std::size_t>(HuidigePagina)];
  // A page with no plain amount cell keeps its amount labels at the widths they were built with.
  if (!kolom) return;
  for (QWidget* w : bedragen_[static_cast<std::size_t>(HuidigePagina)]) {
    // Each computed amount and the total line take the exact width of the amount column, so their
    // right edges line up with it.
    if (w->width() != kolom->width()) w->setFixedWidth(kolom->width());
  }
}

void TfSchenking::FocusOpTariefCat() {
  auto* cel = Control<TKolomGrid>("kgTariefCat");
  // Focuses the cell only when the overview page is showing and the cell is enabled.
  if (cel && cel->isVisible() && cel->isEnabled()) cel->SetFocus();
}

void TfSchenking::ToonPaginaDirect(int pagina) {
  // The page changes only when VerlaatPagOk allows leaving the current one; otherwise the screen
  // stays where it is.
  if (VerlaatPagOk(this)) ToonPagina(*this, pagina);
}

}  // namespace vyn
