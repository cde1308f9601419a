/*
 * Models an XBRL tax instance and writes it: parameters that map a cube letter to a fiscal number
 * and a party, contexts with their dimensions, a tree of facts per holder, units, and the builder
 * that drives it all. Start must run first; it stores the output vector and the parameters, checks
 * the years and empties holders, contexts and units. Bouw then runs PrepareContexts, which gathers
 * every context and links duplicates through SameAsContext. WriteHolders follows, letting each
 * holder fill its tree and pruning empty nodes. WriteXML comes last and writes the declaration,
 * the header, the contexts in use, the units in use, the sorted facts and the closing tag into the
 * output vector.
 */
#include "tools/xbrl/instance.h"

#include <algorithm>
#include <cctype>

#include "tools/text/strings.h"

namespace vyn::xbrl {

namespace {

const char* const CRLF = "\r\n";

std::string Quote(std::string_view s) { return "\"" + std::string(s) + "\""; }

// Lines are separated by CR LF with none after the last, and an empty vector gives an empty text.
std::string join(const std::vector<std::string>& regels) {
  std::string uit;
  for (size_t i = 0; i < regels.size(); ++i) {
    if (i) uit += CRLF;
    uit += regels[i];
  }
  return uit;
}

// ASCII without regard to case; the user's locale must not decide the order of a message.
int vergelijkKey(const std::string& a, const std::string& b) {
  const size_t n = std::min(a.size(), b.size());
  for (size_t i = 0; i < n; ++i) {
    const int x = std::tolower(static_cast<unsigned char>(a[i]));
    const int y = std::tolower(static_cast<unsigned char>(b[i]));
    // Lowercase letters are compared: "Abc" against "abd" differs first at 'c' < 'd' and gives -1.
    if (x != y) return x < y ? -1 : 1;
  }
  // A key that is a prefix of the other sorts first: "ab" comes before "abc".
  return a.size() == b.size() ? 0 : (a.size() < b.size() ? -1 : 1);
}

// The party codes 1 to 5 that GiveParty returns, named as in the PartyDimension; any other code
// throws.
std::string PartyStr(uint8_t party) {
  switch (party) {
    case 1: return "Declarant";
    case 2: return "Partner";
    case 3: return "Company";
    case 4: return "HoldingCompany";
    case 5: return "SubsidiaryCompany";
  }
  throw EVynFouten("TXContext.GetPartyStr: onbekend party");
}

}  // namespace

// --- Parameters ---

namespace {
bool inLetters(char c, std::string_view letters) { return letters.find(c) != std::string_view::npos; }
// EersteFinum is exactly the union of the letters GiveParty maps to 1, to "EFe" and to "IJi", so
// each cube with the first fiscal number has party 1, 3 or 4.
constexpr std::string_view EersteFinum = "ABMNOPQSamXY12WwUuR56GHgEFeIJi";
constexpr std::string_view TweedeFinum = "CDc34rTtVv";
constexpr std::string_view Dochters = "KLk";
}  // namespace

// The subsidiary letters belong to neither number set and throw a message of their own; unknown
// letters throw with the letter in the message.
std::string TXParams::GiveFinum(char cube) const {
  if (inLetters(cube, EersteFinum)) return Finum1;
  if (inLetters(cube, TweedeFinum)) return Finum2;
  if (inLetters(cube, Dochters)) throw EVynFouten("TXParams.GiveFinum: Niet voor Dochters");
  throw EVynFouten(std::string("TXParams.GiveFinum: Soort onbekend = ") + cube);
}

// The first-number letters split into declarant (1), company (3) and holding (4); the
// second-number letters give 2 and the subsidiary letters give 5.
uint8_t TXParams::GiveParty(char cube) const {
  if (inLetters(cube, "ABMNOPQSamXY12WwUuR56GHg")) return 1;
  if (inLetters(cube, TweedeFinum)) return 2;
  if (inLetters(cube, "EFe")) return 3;
  if (inLetters(cube, "IJi")) return 4;
  if (inLetters(cube, Dochters)) return 5;
  throw EVynFouten(std::string("TXParams.GiveParty: Soort onbekend = ") + cube);
}

// --- Contexts ---

char TXContext::Cube() const { return TaxData ? TaxData->Cube : ' '; }
// Without tax data the serial is -1, which GetNameStr treats like 0 and leaves out.
int32_t TXContext::CompanySerial() const { return TaxData ? TaxData->CompanySerial : -1; }

// The id is Naam, then the serial padded to two digits when it is above 0, then Suffix. With Naam
// "C" and Suffix "_b", serial 3 gives "C03_b" and serial 12 gives "C12_b". An empty Naam throws.
std::string TXContext::GetNameStr() const {
  if (Naam.empty()) throw EVynFouten("TXContext.GetNameStr");
  std::string id = Naam;
  const int32_t serial = CompanySerial();
  if (serial > 0) {
    std::string s = std::to_string(serial);
    if (s.size() == 1) s = "0" + s;
    id += s;
  }
  return id + Suffix;
}

// Compares what WriteXML puts into the element apart from the id, so two contexts that compare
// equal can share one written context.
bool TXContext::SameAs(const TXContext& b) const {
  return Instant == b.Instant && Identifier == b.Identifier && StartDatum == b.StartDatum &&
         EindDatum == b.EindDatum && Party == b.Party && Begin == b.Begin &&
         CompanySerial() == b.CompanySerial() && Residence == b.Residence && EarningsSetup == b.EarningsSetup &&
         Taxpayer == b.Taxpayer;
}

// Follows SameAsContext to a context that links nowhere. PrepareContexts only links a context to
// one earlier in AlleContexts, so the chain ends.
TXContext* TXContext::Eindpunt() {
  TXContext* c = this;
  while (c->SameAsContext) c = c->SameAsContext;
  return c;
}

std::string TXContext::WriteXML(bool zonderScenario, bool memberVorm) const {
  // An unused context gives an empty text, which AddLine then drops.
  if (UseCount == 0) return {};
  std::vector<std::string> r;
  const char cube = Cube();
  r.push_back(Indent("<xbrli:context id=" + Quote(GetNameStr()) + ">", 0));
  r.push_back(Indent("<xbrli:entity>", 1));
  // Cubes O, P and S are identified by the VAT-number scheme; every other cube uses identificatie.
  const std::string scheme = std::string(SchemeHost) + (inLetters(cube, "OPS") ? "/omzetbelastingnummer" : "/identificatie");
  r.push_back(Indent("<xbrli:identifier scheme=" + Quote(scheme) + ">" + Identifier + "</xbrli:identifier>", 2));
  r.push_back(Indent("</xbrli:entity>", 1));
  r.push_back(Indent("<xbrli:period>", 1));
  // An instant takes the start date when Begin is set and the end date otherwise; a duration
  // writes both dates.
  if (Instant) {
    r.push_back(Indent("<xbrli:instant>" + (Begin ? StartDatum : EindDatum) + "</xbrli:instant>", 2));
  } else {
    r.push_back(Indent("<xbrli:startDate>" + StartDatum + "</xbrli:startDate>", 2));
    r.push_back(Indent("<xbrli:endDate>" + EindDatum + "</xbrli:endDate>", 2));
  }
  r.push_back(Indent("</xbrli:period>", 1));
  if (!zonderScenario) {
    // memberVorm (generation 3 in WriteContexts) writes the explicit member values with the member
    // prefix instead of the domain prefix; the time dimension below always uses the domain prefix.
    const std::string lid = memberVorm ? "bd-dim-mem:" : "bd-dim-dom:";
    auto member = [&](const char* dimensie, const std::string& waarde) {
      r.push_back(Indent(std::string("<xbrldi:explicitMember dimension=\"bd-dim-dim:") + dimensie + "\">" + waarde +
                             "</xbrldi:explicitMember>",
                         2));
    };
    r.push_back(Indent("<xbrli:scenario>", 1));
    member("PartyDimension", lid + PartyStr(Party));
    // For each of these three settings, 0 leaves the dimension out, 1 and 2 pick the member, and a
    // higher value throws. The lines gathered in r so far are then dropped.
    if (Residence > 2) throw EVynFouten("TXContext.WriteXML onbekend Residence");
    if (Residence) member("ResidenceDimension", lid + (Residence == 1 ? "Netherlands" : "Abroad"));
    if (EarningsSetup > 2) throw EVynFouten("TXContext.WriteXML onbekend WorldInkomen");
    if (EarningsSetup) member("EarningsSetupDimension", lid + (EarningsSetup == 1 ? "National" : "World"));
    if (Taxpayer > 2) throw EVynFouten("TXContext.WriteXML onbekend TaxpayerDimension");
    if (Taxpayer) member("TaxpayerDimension", lid + (Taxpayer == 1 ? "Domestic" : "Foreign"));
    if (Instant) member("TimeDimension", Begin ? "bd-dim-dom:Begin" : "bd-dim-dom:End");
    // Only company cubes E and F carry the typed serial-number member.
    if (cube == 'E' || cube == 'F') {
      // Both tags of the typed member carry the same prefix, so the element is well formed.
      r.push_back(Indent("<xbrldi:typedMember dimension=\"bd-dim-dim:CompanySerialNumberDimension\">", 2));
      r.push_back(Indent("<" + lid + "CompanySerialNumberDomain>" + std::to_string(CompanySerial()) + "</" + lid +
                             "CompanySerialNumberDomain>",
                         3));
      r.push_back(Indent("</xbrldi:typedMember>", 2));
    }
    r.push_back(Indent("</xbrli:scenario>", 1));
  }
  r.push_back(Indent("</xbrli:context>", 0));
  return join(r);
}

// Names are unique in a list; a new context shares the list's TaxData. The list owns the context,
// and the returned pointer stays valid while the context stays in the list.
TXContext* TContextList::AddContext(const std::string& naam) {
  if (Find(naam))
    throw EVynFouten("TContextList.AddContext: De naam " + naam + " is al gebruikt voor andere soort context");
  auto c = std::make_unique<TXContext>();
  c->TaxData = TaxData;
  items_.emplace_back(naam, std::move(c));
  return items_.back().second.get();
}

TXContext* TContextList::Find(std::string_view naam) const {
  for (const auto& [n, c] : items_)
    if (n == naam) return c.get();
  return nullptr;
}

// Looks contexts up by their written id. Contexts with an empty Naam are skipped, because
// GetNameStr would throw on them.
TXContext* TContextList::FindId(std::string_view id) const {
  for (const auto& [n, c] : items_)
    if (!c->Naam.empty() && c->GetNameStr() == id) return c.get();
  return nullptr;
}

// --- Tree ---

TXTree* TXTree::AddNode(uint16_t elementId, std::string waarde, uint8_t vorigJaar) {
  // The new node points back to this node as its parent and shares its tax data.
  auto node = std::make_unique<TXTree>(TaxData, this);
  node->ElementId = elementId;
  node->Value = std::move(waarde);
  node->VorigJaar = vorigJaar;
  if (TaxData) {
    TXBuilderCust* b = TaxData->Builder();
    // SeqNr counts nodes across all trees of one builder, in the order they are created, and sort
    // modes 0 and 2 use it. The context is chosen for the element, separately for the previous
    // year.
    node->SeqNr = b ? b->NodeCounter++ : 0;
    node->Context = TaxData->ContextFor(elementId, vorigJaar != 0);
  }
  // The sort key stays empty until PrepareKey fills it.
  kinderen_.push_back({std::string(), std::move(node)});
  return kinderen_.back().node.get();
}

// A node is empty when it has no value and every child is empty, so a leaf with an empty value is
// empty.
bool TXTree::IsLeeg() const {
  if (!Value.empty()) return false;
  return std::all_of(kinderen_.begin(), kinderen_.end(), [](const Kind& k) { return k.node->IsLeeg(); });
}

void TXTree::Prune() {
  // Walking backwards lets erase remove a child without shifting the children not yet visited. A
  // tuple whose leaves all lack a value disappears as a whole.
  for (size_t i = kinderen_.size(); i-- > 0;) {
    if (kinderen_[i].node->IsLeeg())
      kinderen_.erase(kinderen_.begin() + static_cast<std::ptrdiff_t>(i));
    else
      kinderen_[i].node->Prune();
  }
}

// The key grows two spaces at a time until it reaches 8 characters or more: "12" becomes six
// spaces and "12", and "123" ends at nine characters.
std::string PadKey(std::string key) {
  while (key.size() < 8) key = "  " + key;
  return key;
}

// In mode 0 the root's children are keyed by SeqNr and deeper nodes by local element name; mode 1
// always uses the name and mode 2 always uses SeqNr. Kladje keeps the unpadded key.
void TXTree::PrepareKey(int mode) {
  for (auto& k : kinderen_) {
    TXTree& n = *k.node;
    std::string key;
    auto lokaal = [&] {
      const std::string naam = TaxData->ElementName(n.ElementId);
      const auto p = naam.find(':');
      // The local name is the part after the first ':', or the whole name when it has no prefix.
      return p == std::string::npos ? naam : naam.substr(p + 1);
    };
    switch (mode) {
      case 0: key = Parent == nullptr ? std::to_string(n.SeqNr) : lokaal(); break;
      case 1: key = lokaal(); break;
      case 2: key = std::to_string(n.SeqNr); break;
      default: throw EVynFouten("TXTree.PrepareKey: Onbekend situatie.");
    }
    n.Kladje = key;
    k.key = PadKey(key);
    n.PrepareKey(mode);
  }
}

void TXTree::SortTree(int mode) {
  for (auto& k : kinderen_) k.node->SortTree(mode);
  // In mode 0 the root's children are not sorted, so they keep the order in which they were added.
  if (Parent == nullptr && mode == 0) return;
  // Stable: two tuples of one element keep the order in which they were written.
  std::stable_sort(kinderen_.begin(), kinderen_.end(),
                   [](const Kind& a, const Kind& b) { return vergelijkKey(a.key, b.key) < 0; });
}

namespace {

// Texts are cleaned when they are written; other values (a date is not checked to
// be digits) come straight from the return. Markup, control characters and bytes
// that are no ASCII never reach the document, which says it is UTF-8.
std::string XmlVeilig(const std::string& waarde) {
  std::string uit;
  uit.reserve(waarde.size());
  for (const char c : waarde) {
    const auto b = static_cast<unsigned char>(c);
    // Keeps printable ASCII except the three markup characters: "a<b é" becomes "ab ".
    if (b >= 32 && b <= 126 && c != '<' && c != '>' && c != '&') uit += c;
  }
  return uit;
}

}  // namespace

// A leaf writes one line with its attributes and cleaned value; a node with children writes only
// its tags around the children, one level deeper, and its own Value is not written.
void TXTree::WriteXML(std::vector<std::string>& regels, int diepte) const {
  const std::string naam = TaxData->ElementName(ElementId);
  if (kinderen_.empty()) {
    regels.push_back(
        Indent("<" + naam + TaxData->MakeAttribute(*this) + ">" + XmlVeilig(Value) + "</" + naam + ">", diepte));
    return;
  }
  regels.push_back(Indent("<" + naam + ">", diepte));
  for (const auto& k : kinderen_) k.node->WriteXML(regels, diepte + 1);
  regels.push_back(Indent("</" + naam + ">", diepte));
}

std::string Indent(std::string_view tekst, int n) {
  // Two spaces per level; a negative level gives no indentation.
  return std::string(static_cast<size_t>(std::max(n, 0)) * 2, ' ') + std::string(tekst);
}

// Trims the text, collapses runs of spaces, turns CR into '|' and drops every other control
// character, so CR LF becomes one '|'. A few byte ranges above 126 become a single ASCII letter
// each, and every other such byte is dropped. For example, "a   b\r\nc" becomes "a b|c".
std::string SchoonTekst(std::string_view tekst) {
  const std::string t = Trim(tekst);
  std::string uit;
  uit.reserve(t.size());
  char vorige = '\0';
  for (const char c : t) {
    const auto b = static_cast<unsigned char>(c);
    // vorige tracks the raw input, so three spaces in a row leave one.
    const bool dubbeleSpatie = c == ' ' && vorige == ' ';
    vorige = c;
    if (dubbeleSpatie) continue;
    if (c == '\r') {
      uit += '|';
    } else if (c == '<' || c == '>' || c == '&' || b < 32) {
      continue;
    } else if (b == 128) {
      uit += 'E';
    } else if (b == 163) {
      uit += 'P';
    } else if (b >= 224 && b <= 230) {
      uit += 'a';
    } else if (b >= 232 && b <= 235) {
      uit += 'e';
    } else if (b >= 242 && b <= 246) {
      uit += 'o';
    } else if (b >= 249 && b <= 252) {
      uit += 'u';
    } else if (b > 126) {
      continue;
    } else {
      uit += c;
    }
  }
  return uit;
}

std::string MakeXBRLDate(std::string_view tekst) {
  const std::string t = Trim(tekst);
  if (t.empty() || t == OnbeantwoordDatum) return t;
  if (t.size() != 8) throw EVynFouten("MakeXBRLDate: Fout VynDatum format niet ddmmyyyy maar " + t);
  // ddmmyyyy becomes yyyy-mm-dd: "31122021" gives "2021-12-31". Empty and unanswered dates pass
  // unchanged, and any other length throws.
  return t.substr(4, 4) + "-" + t.substr(2, 2) + "-" + t.substr(0, 2);
}

// --- Builder ---

TXBuilderCust::TXBuilderCust() = default;
TXBuilderCust::~TXBuilderCust() = default;

bool TXBuilderCust::Start(std::vector<std::string>& uitvoer, TXParams& params) {
  // Only pointers are kept, so the output vector and the parameters must outlive the build.
  Uitvoer = &uitvoer;
  Params = &params;
  Bezig = true;
  const std::string dit = Trim(params.DitJaar), volg = Trim(params.VolgJaar);
  // Both years must be exactly four characters after trimming, or Start throws.
  if (dit.size() != 4) throw EVynFouten("TXBuilderCust.Start: Foutieve DitJaar " + params.DitJaar);
  if (volg.size() != 4) throw EVynFouten("TXBuilderCust.Start: Foutieve VolgJaar " + params.VolgJaar);
  // The entry point name takes this year or the next one depending on the kind. Kinds 3, 12 and
  // unknown kinds throw.
  switch (params.AangifteSoort) {
    case 1: EntryPoint = "bd-rpt-vpb-aangifte-" + dit + ".xsd"; break;
    case 2: EntryPoint = "bd-rpt-ihz-aangifte-" + dit + ".xsd"; break;
    case 3: throw EVynFouten("TXBuilderCust.Start. Report Loon is nog niet gedefinieerd");
    case 4: EntryPoint = "bd-rpt-ob-aangifte-" + volg + ".xsd"; break;
    case 5: EntryPoint = "bd-rpt-ob-suppletie-" + volg + ".xsd"; break;
    case 6: EntryPoint = "bd-rpt-icp-opgaaf-" + volg + ".xsd"; break;
    case 7: EntryPoint = "bd-rpt-ihz-verzoekwijzigingva-" + volg + ".xsd"; break;
    case 8: EntryPoint = "bd-rpt-vpb-verzoekwijzigingva-" + volg + ".xsd"; break;
    case 9: EntryPoint = "rpt-bd-ih-sba-" + dit + ".xsd"; break;
    case 10: EntryPoint = "rpt-bd-vpb-sba-" + dit + ".xsd"; break;
    case 11: EntryPoint = "rpt-bd-zvw-sba-" + dit + ".xsd"; break;
    case 13: EntryPoint = "rpt-kvk-fiscaal-publicatiestukken-" + dit + ".xsd"; break;
    case 14: EntryPoint = "rpt-kvk-kleine-rechtspersoon-publicatiestukken-" + dit + ".xsd"; break;
    case 15: EntryPoint = "rpt-bd-ihz-vpb-uitstel-" + dit + ".xsd"; break;
    case 16: EntryPoint = "rpt-bd-ihz-vpb-aanwijsposten-" + dit + ".xsd"; break;
    case 17: EntryPoint = "bd-rpt-tsl-" + dit + ".xsd"; break;
    case 18: EntryPoint = "bd-rpt-uzgb.xsd"; break;
    case 19: EntryPoint = "bd-rpt-ihz-via-" + dit + ".xsd"; break;
    case 20: EntryPoint = "bd-rpt-schenk-aangifte-" + dit + ".xsd"; break;
    case 21: EntryPoint = "bd-rpt-erf-aangifte-" + dit + ".xsd"; break;
    default: throw EVynFouten("TXBuilderCust.Start: Aangiftesoort onbekend");
  }
  // This also drops holders added before Start, so AddHolder calls must come after it.
  ClearHolders();
  // Every report offers EUR and pure, and the extra currency when one is set. WriteUnits later
  // writes only the units that are used.
  AddUnit("EUR", "iso4217:EUR", 0);
  AddUnit("pure", "xbrli:pure", 0);
  if (!params.ExtraValuta.empty()) AddUnit(params.ExtraValuta, "iso4217:" + params.ExtraValuta, 0);
  return true;
}

void TXBuilderCust::ClearHolders() {
  AlleContexts.clear();
  Holders.clear();
  Units.clear();
  EigenContexts.Clear();
}

bool TXBuilderCust::AddHolder(std::unique_ptr<THolder> holder, const std::string& explicitId,
                              int32_t companySerial) {
  // The builder takes the holder; its tax data gets the explicit id and the company serial before
  // it is registered.
  holder->Builder = this;
  Holders.push_back(std::move(holder));
  THolder& h = *Holders.back();
  if (h.TaxData()) {
    h.TaxData()->ExplicitId = explicitId;
    h.TaxData()->CompanySerial = companySerial;
  }
  return RegisterHolder(h);
}

bool TXBuilderCust::RegisterHolder(THolder& holder) {
  TTaxData* td = holder.TaxData();
  if (!td) return true;
  // All holders report their messages and unanswered items into the builder's shared lists.
  td->Meldingen = &Meldingen;
  td->Onbeantwoord = &Onbeantwoord;
  // These contexts are only provisional; PrepareContexts builds AlleContexts again.
  for (int i = 0; i < td->Contexts.Count(); ++i) AlleContexts.push_back(td->Contexts.Item(i));
  return true;
}

bool TXBuilderCust::IsExtraCurrencyElement(uint16_t) const { return false; }

// Duplicate ids are not checked, and FindUnit returns the first unit added with an id.
TXUnit* TXBuilderCust::AddUnit(const std::string& id, const std::string& measure, uint8_t soorten) {
  auto u = std::make_unique<TXUnit>();
  u->Id = id;
  u->Measure = measure;
  u->Soorten = soorten;
  Units.push_back(std::move(u));
  return Units.back().get();
}

TXUnit* TXBuilderCust::FindUnit(std::string_view id) const {
  for (const auto& u : Units)
    if (u->Id == id) return u.get();
  return nullptr;
}

void TXBuilderCust::AddLine(std::string_view tekst) {
  // Only the ends are trimmed, so a single line loses the indentation that Indent gave it, while a
  // multi-line context block keeps its inner indentation. Empty texts add nothing, and nothing is
  // added before Start sets the output.
  std::string t = Trim(tekst);
  if (!t.empty() && Uitvoer) Uitvoer->push_back(std::move(t));
}

// Gathers the contexts of each holder after preparing them with the parameters, then the builder's
// own contexts. Each pair is then compared. Because a later equal context overwrites the link,
// each duplicate ends up pointing to the nearest equal context before it, and its chain ends at
// the first context of its group.
void TXBuilderCust::PrepareContexts() {
  AlleContexts.clear();
  for (const auto& h : Holders) {
    TTaxData* td = h->TaxData();
    if (!td) continue;
    if (Params) td->PrepareContexts(*Params);
    for (int i = 0; i < td->Contexts.Count(); ++i) AlleContexts.push_back(td->Contexts.Item(i));
  }
  for (int i = 0; i < EigenContexts.Count(); ++i) AlleContexts.push_back(EigenContexts.Item(i));
  for (size_t i = 0; i < AlleContexts.size(); ++i)
    for (size_t j = i + 1; j < AlleContexts.size(); ++j)
      if (AlleContexts[i]->SameAs(*AlleContexts[j])) AlleContexts[j]->SameAsContext = AlleContexts[i];
}

namespace {
// The context written for c, with the uses of the contexts merged into it.
TXContext* teSchrijven(TXContext* c) {
  int32_t som = 0;
  while (c->SameAsContext) {
    som += c->UseCount;
    c = c->SameAsContext;
  }
  if (som > 0 && c->UseCount == 0) c->UseCount = som;
  return c;
}
}  // namespace

bool TXBuilderCust::WriteContexts(bool zonderScenario) {
  // Only generation 3 writes member-prefixed dimension values.
  const bool memberVorm = Params && Params->Generatie == 3;
  for (TXContext* c : AlleContexts) {
    TXContext* eind = teSchrijven(c);
    // Geschreven makes sure a context shared by several duplicates is written once.
    if (!eind->Geschreven && eind->UseCount != 0) {
      eind->Geschreven = 1;
      AddLine(eind->WriteXML(zonderScenario, memberVorm));
    }
  }
  return true;
}

// The fixed layout of generation 1 and kind 8: lines are added one by one, cubes O and P get the
// VAT-number scheme, and the scenario holds only the party and, for E and F, the typed serial.
bool TXBuilderCust::schrijfContextsEenvoudig(bool metScenario) {
  for (TXContext* c : AlleContexts) {
    TXContext* e = teSchrijven(c);
    if (e->Geschreven || e->UseCount <= 0) continue;
    e->Geschreven = 1;
    const char cube = e->Cube();
    AddLine("<xbrli:context id=" + Quote(e->GetNameStr()) + ">");
    AddLine(Indent("<xbrli:entity>", 1));
    const std::string scheme =
        std::string(SchemeHost) + (inLetters(cube, "OP") ? "/omzetbelastingnummer" : "/identificatie");
    AddLine(Indent("<xbrli:identifier scheme=" + Quote(scheme) + ">" + e->Identifier + "</xbrli:identifier>", 2));
    AddLine(Indent("</xbrli:entity>", 1));
    AddLine(Indent("<xbrli:period>", 1));
    if (e->Instant) {
      AddLine(Indent("<xbrli:instant>" + (e->Begin ? e->StartDatum : e->EindDatum) + "</xbrli:instant>", 2));
    } else {
      AddLine(Indent("<xbrli:startDate>" + e->StartDatum + "</xbrli:startDate>", 2));
      AddLine(Indent("<xbrli:endDate>" + e->EindDatum + "</xbrli:endDate>", 2));
    }
    AddLine(Indent("</xbrli:period>", 1));
    if (metScenario) {
      AddLine(Indent("<xbrli:scenario>", 1));
      AddLine(Indent("<xbrldi:explicitMember dimension=\"bd-dim-dim:PartyDimension\">bd-dim-dom:" +
                         PartyStr(e->Party) + "</xbrldi:explicitMember>",
                     2));
      if (cube == 'E' || cube == 'F') {
        AddLine(Indent("<xbrldi:typedMember dimension=\"bd-dim-dim:CompanySerialNumberDimension\">", 2));
        AddLine(Indent("<bd-dim-dim:CompanySerialNumberDomain>" + std::to_string(e->CompanySerial()) +
                           "</bd-dim-dim:CompanySerialNumberDomain>",
                       3));
        AddLine(Indent("</xbrldi:typedMember>", 2));
      }
      AddLine(Indent("</xbrli:scenario>", 1));
    }
    AddLine("</xbrli:context>");
  }
  return true;
}

// Generation 1 keeps the party scenario; the plain form for kind 8 writes no scenario.
bool TXBuilderCust::WriteContextsGen1() { return schrijfContextsEenvoudig(true); }
bool TXBuilderCust::WriteContextsPlain() { return schrijfContextsEenvoudig(false); }

void TXBuilderCust::WriteUnits() {
  for (const auto& u : Units) {
    // Units that no fact uses are left out.
    if (u->UseCount == 0) continue;
    AddLine("<xbrli:unit id=" + Quote(u->Id) + ">");
    AddLine(Indent("<xbrli:measure>" + u->Measure + "</xbrli:measure>", 1));
    AddLine("</xbrli:unit>");
  }
}

bool TXBuilderCust::WriteHolders() {
  for (const auto& h : Holders) {
    // The first holder that fails stops the build, and later holders are not written.
    if (!h->WriteData()) return false;
    // Pruning right after writing keeps empty tuples out of the facts.
    if (h->TaxData()) h->TaxData()->Root.Prune();
  }
  return true;
}

bool TXBuilderCust::WriteXML() {
  const uint8_t soort = Params ? Params->AangifteSoort : 0;
  const uint16_t generatie = Params ? Params->Generatie : 1;
  // The declaration says UTF-8; values reach the facts through XmlVeilig, which keeps only ASCII.
  AddLine("<?xml version=\"1.0\" encoding=\"utf-8\"?>");

  bool ok = true;
  switch (soort) {
    case 1: case 2: case 4: case 5: case 6: ok = WriteHeaderReturn(); break;
    case 7:
      if (generatie == 1) ok = WriteHeaderGen1();
      else if (generatie == 2 || generatie == 3) ok = WriteHeaderReturn();
      else throw EVynFouten("TXBuilderCust.WriteXML. Onbekend Generatie header");
      break;
    case 8: ok = WriteHeaderVpbChange(); break;
    case 9: case 10: case 11: ok = WriteHeaderSba(); break;
    case 13: case 14: ok = WriteHeaderKvK(); break;
    case 15: ok = WriteHeaderDeferment(); break;
    case 16: ok = WriteHeaderIndications(); break;
    case 17: ok = WriteHeaderTsl(); break;
    case 18: ok = WriteHeaderUzgb(); break;
    case 20: ok = WriteHeaderGift(); break;
    case 21: ok = WriteHeaderInheritance(); break;
    default: throw EVynFouten("TXBuilderCust.WriteXML. Onbekend fAangifteSoort");
  }
  // A header that returns false, as the indications header does, ends the write before any
  // context.
  if (!ok) return false;

  switch (soort) {
    case 1: case 2: case 9: case 10: case 11: case 13: case 14: ok = WriteContexts(false); break;
    // These kinds write their contexts without a scenario, since the argument is zonderScenario.
    case 4: case 5: case 6: case 15: case 16: case 17: case 18: case 20: case 21: ok = WriteContexts(true); break;
    case 7:
      if (generatie == 1) ok = WriteContextsGen1();
      else if (generatie == 2 || generatie == 3) ok = WriteContexts(false);
      else throw EVynFouten("TXBuilderCust.WriteXML. Onbekend Generatie context");
      break;
    case 8: ok = WriteContextsPlain(); break;
    default: throw EVynFouten("TXBuilderCust.WriteXML. Onbekend fAangiftesoort");
  }
  if (!ok) return false;

  // The sort mode comes from SorteerWijze, or 0 without parameters.
  const int mode = Params ? Params->SorteerWijze : 0;
  std::vector<std::string> feiten;
  for (const auto& h : Holders) {
    TTaxData* td = h->TaxData();
    if (!td) continue;
    td->Root.PrepareKey(mode);
    td->Root.SortTree(mode);
    // A holder with AllTopLevel writes its facts itself; otherwise only the first child of its
    // root is written as the fact tree.
    if (h->AllTopLevel) {
      td->WriteFacts(feiten);
    } else if (td->Root.Count() > 0) {
      td->Root.Child(0)->WriteXML(feiten, 0);
    }
  }
  // The units are written before the collected facts are added, so they come ahead of the facts in
  // the output.
  WriteUnits();
  std::string blok;
  // The facts go in as one entry, each line ending in CR LF. The entry bypasses AddLine, so the
  // tree's indentation is kept.
  for (const auto& f : feiten) blok += f + CRLF;
  if (Uitvoer) Uitvoer->push_back(blok);
  AddLine("</xbrli:xbrl>");
  return true;
}

// Contexts must be linked before the holders write, and the holders must fill their trees before
// WriteXML sorts and writes them. Bezig is cleared only when every step succeeds.
bool TXBuilderCust::Bouw() {
  PrepareContexts();
  if (!WriteHolders()) return false;
  if (!WriteXML()) return false;
  Bezig = false;
  return true;
}

}  // namespace vyn::xbrl
