// The taxonomy data of a holder: its contexts, its fact tree and the write
// operations through which a fact writer fills the tree.
#include <charconv>
#include <cmath>

#include "tools/text/strings.h"
#include "tools/xbrl/instance.h"
#include "tools/xbrl/verifier.h"

namespace vyn::xbrl {

namespace {

// One row of the standard context table: the name the context is stored under, its written suffix,
// and the instant, begin, residence, earnings and taxpayer codes that the constructor copies into
// the new context.
struct StandaardContext {
  const char* naam;
  const char* suffix;
  bool vorig;
  uint8_t instant, begin, residence, earnings, taxpayer;
};

// The standard contexts of every tax data, in this order.
constexpr StandaardContext StandaardContexten[] = {
    {"GJ", "", false, 0, 0, 0, 0, 0},
    {"DJ", "DJ", false, 0, 0, 0, 0, 0},
    {"DJI", "DJI", false, 1, 0, 0, 0, 0},
    {"VJ", "VJ", true, 0, 1, 0, 0, 0},
    {"VJI", "VJI", true, 1, 1, 0, 0, 0},
    {"M", "", false, 0, 0, 0, 0, 0},
    {"1", "NL", false, 0, 0, 0, 1, 0},
    {"2", "World", false, 0, 0, 0, 2, 0},
    {"3", "NL", false, 0, 0, 0, 1, 0},
    {"4", "World", false, 0, 0, 0, 2, 0},
    {"X", "National", false, 0, 0, 1, 0, 0},
    {"Y", "Abroad", false, 0, 0, 2, 0, 0},
    {"W", "Domestic", false, 0, 0, 0, 0, 1},
    {"w", "Foreigner", false, 0, 0, 0, 0, 2},
    {"V", "DomesticNL", false, 0, 0, 1, 0, 1},
    {"v", "ForeignNL", false, 0, 0, 1, 0, 2},
    {"U", "DomesticNL", false, 0, 0, 1, 0, 1},
    {"u", "ForeignNL", false, 0, 0, 1, 0, 2},
    {"T", "Domestic", false, 0, 0, 0, 0, 1},
    {"t", "Foreign", false, 0, 0, 0, 0, 2},
    {"R", "DomesticAbroad", false, 0, 0, 2, 0, 1},
    {"r", "DomesticAbroad", false, 0, 0, 2, 0, 1},
};

}  // namespace

// Adds one context per table row, in table order, so Contexts.Item(i) follows the table. The list
// key stays the table name even where suffixes repeat (V and U both "DomesticNL"), because
// PrepareContexts later overwrites each context's Naam field with Prefix.
TTaxData::TTaxData() : Root(this, nullptr), Contexts(this) {
  for (const auto& s : StandaardContexten) {
    TXContext* c = Contexts.AddContext(s.naam);
    c->Suffix = s.suffix;
    c->Instant = s.instant;
    c->Begin = s.begin;
    c->Residence = s.residence;
    c->EarningsSetup = s.earnings;
    c->Taxpayer = s.taxpayer;
  }
}

TTaxData::~TTaxData() = default;

// Called from TXBRL_Custom::Create once DefineTaxData has made this object; until then Holder is
// null, so Builder() is null and MeldLeeg reports nothing.
void TTaxData::Link(TXBRL_Custom* holder, char cube) {
  Holder = holder;
  Cube = cube;
}

TXBuilderCust* TTaxData::Builder() const { return Holder ? Holder->Builder : nullptr; }

// Empty values are reported only when a builder, its params and the MeldLeeg flag are all present.
bool TTaxData::meldLeeg() const {
  const TXBuilderCust* b = Builder();
  return b && b->Params && b->Params->MeldLeeg;
}

// With an ExplicitId only the five year contexts get it as identifier and the others keep what
// they had; without one, every context gets the cube's fiscal number. A context with HoudPeriode
// set keeps its dates; otherwise VJ and VJI take the previous year's period and all others the
// current one.
void TTaxData::PrepareContexts(const TXParams& p) {
  for (int i = 0; i < Contexts.Count(); ++i) {
    TXContext* c = Contexts.Item(i);
    const std::string& naam = Contexts.Naam(i);
    const bool jaarContext = naam == "GJ" || naam == "DJ" || naam == "DJI" || naam == "VJ" || naam == "VJI";
    if (!ExplicitId.empty()) {
      if (jaarContext) c->Identifier = ExplicitId;
    } else {
      c->Identifier = p.GiveFinum(Cube);
    }
    c->Naam = Prefix;
    c->Party = p.GiveParty(Cube);
    if (naam == "GJ") c->IsGJ = 1;
    if (!c->HoudPeriode) {
      const bool vorig = naam == "VJ" || naam == "VJI";
      c->StartDatum = vorig ? p.VorigBegin : p.HuidigBegin;
      c->EindDatum = vorig ? p.VorigEind : p.HuidigEind;
    }
  }
}

// Cubes in "acegikmo" put every fact in GJ, whatever the element or year. Otherwise prior-year
// facts go to VJI or VJ, then a context named by the cube letter itself is tried (case-sensitive,
// 'W' and 'w' differ), then DJI or DJ. Example: cube 'Z', a non-instant current-year element,
// finds no "Z" context and gets "DJ".
TXContext* TTaxData::ContextFor(uint16_t id, bool vorigJaar) {
  const std::string_view gj = "acegikmo";
  if (gj.find(Cube) != std::string_view::npos) return Contexts.Find("GJ");
  const bool instant = IsInstant(id);
  if (vorigJaar) return Contexts.Find(instant ? "VJI" : "VJ");
  if (TXContext* c = Contexts.Find(std::string(1, Cube))) return c;
  return Contexts.Find(instant ? "DJI" : "DJ");
}

// The root only groups; each top-level child is written at depth 0.
void TTaxData::WriteFacts(std::vector<std::string>& regels) const {
  for (int i = 0; i < Root.Count(); ++i) Root.Child(i)->WriteXML(regels, 0);
}

// Elements without an item type get no attributes. A parent node that carries a value names, by
// written id, the context of its children, looked up in the builder's own contexts. Eindpunt makes
// a merged context refer to the one that is written. Example of a result: contextRef="..."
// unitRef="EUR" decimals="INF".
std::string TTaxData::MakeAttribute(const TXTree& node) const {
  if (ItemTypeIndex(node.ElementId) == 0) return {};
  TXContext* context = node.Context;
  if (node.Parent && !node.Parent->Value.empty()) {
    const TXBuilderCust* b = Builder();
    context = b ? b->EigenContexts.FindId(node.Parent->Value) : nullptr;
    // A fact must name a context the document defines.
    if (!context) throw EVynFouten("TTaxData.MakeAttribute: Onbekende context " + node.Parent->Value);
  }
  if (!context) throw EVynFouten("TTaxData.MakeAttribute: Geen context voor " + ElementName(node.ElementId));
  std::string uit = " contextRef=\"" + context->Eindpunt()->GetNameStr() + "\"";
  std::string unitId;
  switch (DataKind(node.ElementId)) {
    case dkTekst:
    case dkBoolean:
    case dkDatum:
      return uit;
    // An amount uses the extra currency only when one is set and the builder marks this element as
    // an extra currency element; otherwise it uses EUR.
    case dkBedrag: {
      const TXBuilderCust* b = Builder();
      unitId = b && b->Params && !b->Params->ExtraValuta.empty() && b->IsExtraCurrencyElement(node.ElementId)
                   ? b->Params->ExtraValuta
                   : "EUR";
      break;
    }
    case dkGeheel:
    case dkPercentage:
    case dkDecimaal:
      unitId = "pure";
      break;
    default:
      throw EVynFouten("TTaxData.MakeAttribute: Onbekend DataKind");
  }
  const TXBuilderCust* b = Builder();
  TXUnit* unit = b ? b->FindUnit(unitId) : nullptr;
  if (!unit) throw EVynFouten("TTaxData.MakeAttribute: Onbekende unit " + unitId);
  // Each numeric fact whose attributes are built adds one to its unit's count, so building a
  // node's attributes twice counts it twice.
  ++unit->UseCount;
  return uit + " unitRef=\"" + unitId + "\" decimals=\"INF\"";
}

bool TTaxData::Verify(uint16_t id, const std::string& waarde) {
  const uint16_t index = ItemTypeIndex(id);
  // Index 0 means the element has no item type, so any value, even an empty one, is an error.
  if (index == 0) {
    AddMessage(0, ElementLabel(id) + ": element " + ElementName(id) + " heeft geen itemtype en kan geen waarde [" +
                      waarde + "] krijgen.");
    return false;
  }
  TVerifier v(*this, ItemType(index));
  return v.Validate(waarde, ElementLabel(id));
}

// A message is skipped when the same text is already listed with the same or higher severity (0 is
// the highest). An error after an identical warning is still added, but a warning after an
// identical error is not.
void TTaxData::AddMessage(int ernst, const std::string& tekst) {
  if (!Meldingen) return;
  for (const auto& m : *Meldingen)
    if (m.Tekst == tekst && m.Ernst <= ernst) return;
  Meldingen->push_back({tekst, ernst});
}

void TTaxData::AddOnbeantwoord(uint16_t id) {
  if (Onbeantwoord) Onbeantwoord->push_back(ElementName(id));
}

// With AllTopLevel (the default), id 0 makes no node. Otherwise the new node becomes the active
// one, so the values that follow nest under it until the matching Pull.
bool TTaxData::Push(uint16_t id, const std::string& waarde) {
  if (id == 0 && Holder && Holder->AllTopLevel) return true;
  if (!ActiveTreeNode) ActiveTreeNode = &Root;
  ActiveTreeNode = ActiveTreeNode->AddNode(id, waarde, 0);
  return true;
}

// Pulls must mirror Pushes in reverse order. On a mismatch a warning is added and the active node
// stays where it is.
bool TTaxData::Pull(uint16_t id) {
  if (id == 0 && Holder && Holder->AllTopLevel) return true;
  if (!ActiveTreeNode || ActiveTreeNode == &Root) {
    AddMessage(1, "Pull met lege ActiveTreeNode.");
    return false;
  }
  if (ActiveTreeNode->ElementId == id) {
    ActiveTreeNode = ActiveTreeNode->Parent;
    return true;
  }
  AddMessage(1, "Pull van Name=" + ElementName(ActiveTreeNode->ElementId) + " door Name=" + ElementName(id));
  return false;
}

// Trimming happens before verification. SimpleSample skips Verify. The value node does not become
// active, and its context's UseCount tells the context writer that the context is in use.
bool TTaxData::AddValue(uint16_t id, std::string waarde, uint8_t vorigJaar, bool) {
  waarde = Trim(waarde);
  if (!ActiveTreeNode) ActiveTreeNode = &Root;
  const bool eenvoudig = Holder && Holder->SimpleSample;
  if (!eenvoudig && !Verify(id, waarde)) return false;
  TXTree* node = ActiveTreeNode->AddNode(id, std::move(waarde), vorigJaar);
  if (node->Context) ++node->Context->UseCount;
  return true;
}

// Expects yyyy-mm-dd, which the holder has already converted. The open-question marker is listed
// as unanswered and then treated as empty. An empty value is written only for a mandatory element,
// where Verify judges it.
bool TTaxData::WriteDate(const std::string& waarde, bool schrijf, uint16_t id) {
  if (!schrijf) return true;
  std::string w = waarde;
  if (w == OnbeantwoordDatum) {
    AddOnbeantwoord(id);
    w.clear();
  }
  if (meldLeeg() && Trim(w).empty()) AddMessage(0, ElementLabel(id) + "is niet ingevuld.");
  const bool verplicht = IsMandatory(id);
  if (!verplicht && Trim(w).empty()) return true;
  return AddValue(id, w, 0, verplicht);
}

// A zero is written only when the element is mandatory or forceer is set. Example: 0, not
// mandatory, not forced, returns true and adds nothing. vorigJaar lets ContextFor pick VJ or VJI.
bool TTaxData::WriteInt(bool schrijf, uint16_t id, uint8_t vorigJaar, bool forceer, int64_t waarde) {
  if (!schrijf) return true;
  if (waarde == OnbeantwoordGetal) {
    AddOnbeantwoord(id);
    waarde = 0;
  }
  if (meldLeeg() && waarde == 0) AddMessage(0, ElementLabel(id) + "is niet ingevuld.");
  const bool verplicht = IsMandatory(id);
  if (verplicht || waarde != 0 || forceer) return AddValue(id, std::to_string(waarde), vorigJaar, verplicht);
  return true;
}

// Only lowercase "j" and "n" are accepted. An empty value becomes "false" for mandatory or forced
// elements and is skipped otherwise; anything else, such as "J", gives a warning and false.
bool TTaxData::WriteJN(const std::string& jn, bool schrijf, uint16_t id, bool forceer) {
  if (!schrijf) return true;
  std::string w = jn;
  if (w == OnbeantwoordBoolean) {
    AddOnbeantwoord(id);
    w.clear();
  }
  const bool verplicht = IsMandatory(id);
  if (w == "j") {
    w = "true";
  } else if (w == "n") {
    w = "false";
  } else if (w.empty()) {
    if (verplicht || forceer) w = "false";
  } else {
    AddMessage(1, "TXbrlBase.WriteJN met waarde = [" + jn + "]");
    return false;
  }
  if (w.empty()) return true;
  return AddValue(id, w, 0, verplicht);
}

// to_chars rounds to six decimals; trailing zeros and a bare point are stripped, then the fraction
// is cut or zero-padded to decimalen. Examples: 3.14159 with 2 gives "3.14"; 2.5 with 3 gives
// "2.500"; 7 with 2 gives "7.00"; 0.1234567 becomes "0.123457" before the cut.
std::string DecimaalTekst(long double waarde, int decimalen) {
  const bool negatief = waarde < 0;
  const double a = static_cast<double>(std::fabs(waarde));
  // At most six decimals, "." as separator: to_chars ignores the locale.
  char buf[64];
  const auto r = std::to_chars(buf, buf + sizeof buf, a, std::chars_format::fixed, 6);
  std::string t(buf, r.ptr);
  while (!t.empty() && t.back() == '0') t.pop_back();
  if (!t.empty() && t.back() == '.') t.pop_back();
  if (t.empty()) t = "0";
  std::string uit;
  const auto punt = t.find('.');
  if (punt != std::string::npos) {
    std::string heel = t.substr(0, punt);
    if (heel.empty()) heel = "0";
    std::string fractie = t.substr(punt + 1, static_cast<size_t>(std::max(decimalen, 0)));
    fractie.append(static_cast<size_t>(std::max(decimalen, 0)) - fractie.size(), '0');
    uit = heel + "." + fractie;
  } else {
    uit = t + "." + std::string(static_cast<size_t>(std::max(decimalen, 0)), '0');
  }
  return negatief ? "-" + uit : uit;
}

// Same write rules as WriteInt, but always in the current-year context.
bool TTaxData::WriteDecimal(int decimalen, bool schrijf, long double waarde, uint16_t id, bool forceer) {
  if (!schrijf) return true;
  if (waarde == static_cast<long double>(OnbeantwoordGetal)) {
    AddOnbeantwoord(id);
    waarde = 0;
  }
  if (meldLeeg() && waarde == 0) AddMessage(0, ElementLabel(id) + "is niet ingevuld.");
  const bool verplicht = IsMandatory(id);
  if (verplicht || waarde != 0 || forceer) return AddValue(id, DecimaalTekst(waarde, decimalen), 0, verplicht);
  return true;
}

// The emptiness report looks at the raw text, while the write decision looks at the cleaned text,
// which SchoonTekst may have emptied.
bool TTaxData::WriteString(const std::string& tekst, bool schrijf, uint16_t id, bool) {
  if (!schrijf) return true;
  std::string w = tekst;
  if (w == OnbeantwoordTekst) {
    AddOnbeantwoord(id);
    w.clear();
  }
  if (meldLeeg() && Trim(w).empty()) AddMessage(0, ElementLabel(id) + "is niet ingevuld.");
  w = SchoonTekst(w);
  const bool verplicht = IsMandatory(id);
  if (!verplicht && w.empty()) return true;
  return AddValue(id, w, 0, verplicht);
}

// --- Holders ---

THolder::~THolder() = default;

// Must run after the constructor, because DefineTaxData dispatches to the subclass only then; Maak
// does this. A subclass that leaves taxData_ absent makes construction throw, naming the cube
// letter.
void TXBRL_Custom::Create() {
  taxoRoot_ = std::make_unique<TTaxoNode>();
  DefineTaxData();
  if (!taxData_)
    throw EVynFouten(std::string("TXBRL_Custom.Create: Zie DefineTaxData. Cube is onbekend =[") + cube_ + "].");
  taxData_->Link(this, cube_);
}

void TXBRL_Custom::OnFailure(uint16_t) {}

// Passes the result through unchanged, first calling OnFailure with the element when it is false.
bool TXBRL_Custom::gevolg(bool ok, uint16_t id) {
  if (!ok) OnFailure(id);
  return ok;
}

bool TXBRL_Custom::Push(uint16_t id, const std::string& waarde) { return gevolg(taxData_->Push(id, waarde), id); }

bool TXBRL_Custom::Pull(uint16_t id) { return gevolg(taxData_->Pull(id), id); }

// Returning early here skips the date conversion when nothing is to be written.
bool TXBRL_Custom::WriteDate(const std::string& ddmmyyyy, bool schrijf, uint16_t id) {
  if (!schrijf) return true;
  return gevolg(taxData_->WriteDate(MakeXBRLDate(ddmmyyyy), schrijf, id), id);
}

bool TXBRL_Custom::WriteAmount(bool schrijf, uint16_t id, long double waarde, bool forceer) {
  if (!schrijf) return true;
  // Halves to even, whatever rounding mode the process runs in.
  const long double afgerond = waarde - std::floor(waarde) == 0.5L
                                   ? (std::fmod(std::floor(waarde), 2.0L) == 0 ? std::floor(waarde) : std::ceil(waarde))
                                   : std::round(waarde);
  return gevolg(taxData_->WriteInt(schrijf, id, 0, forceer, static_cast<int64_t>(afgerond)), id);
}

bool TXBRL_Custom::WriteJN(const std::string& jn, bool schrijf, uint16_t id, bool forceer) {
  return gevolg(taxData_->WriteJN(jn, schrijf, id, forceer), id);
}

bool TXBRL_Custom::WriteDecimal(int decimalen, bool schrijf, long double waarde, uint16_t id, bool forceer) {
  return gevolg(taxData_->WriteDecimal(decimalen, schrijf, waarde, id, forceer), id);
}

bool TXBRL_Custom::WriteString(const std::string& tekst, bool schrijf, uint16_t id, bool forceer) {
  return gevolg(taxData_->WriteString(tekst, schrijf, id, forceer), id);
}

}  // namespace vyn::xbrl
