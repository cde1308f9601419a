#pragma once
// The XBRL instance writer: the fact tree that fact writers fill, contexts and
// units, the attributes of each fact, the cleaning of text values, the holders
// that write facts and the builder that frames the document. It knows no report:
// a report supplies its element tables (a TTaxData subclass), its holder and its
// header writers (a TXBuilderCust subclass).
//
// The document is a list of text lines in plain ASCII; every text value passes
// SchoonTekst, so the declared UTF-8 reads it unchanged.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "tools/xbrl/taxonomy.h"

namespace vyn::xbrl {

class TTaxData;
class TXBuilderCust;
class TXBRL_Custom;

// The authority's host in the identifier schemes (no protocol in front).
inline constexpr const char* SchemeHost = "www.belastingdienst.nl";

// Markers in return data for a question left open.
inline constexpr int64_t OnbeantwoordGetal = 2147483644;
inline constexpr const char* OnbeantwoordDatum = "1700-01-01";
inline constexpr const char* OnbeantwoordBoolean = "{E9BD7FE1-FEC7-4897-85DC-D48BD86CB807}";
inline constexpr const char* OnbeantwoordTekst = "{552FF267-C5EF-429D-BB9F-C1583B7EB793}";

// One message of a build: severity 0 error, 1 warning.
struct TXMelding {
  std::string Tekst;
  int Ernst = 0;
};
using TMeldingLijst = std::vector<TXMelding>;

// --- Parameters of one report ---

class TXParams {
 public:
  explicit TXParams(uint8_t aangifteSoort) : AangifteSoort(aangifteSoort) {}

  // Fiscal number and party of a cube letter.
  std::string GiveFinum(char cube) const;
  uint8_t GiveParty(char cube) const;

  uint8_t AangifteSoort;
  std::string Finum1;
  std::string Finum2;
  std::string ExtraValuta;  // empty: no third unit
  std::string HuidigBegin, HuidigEind;  // yyyy-mm-dd
  std::string VorigBegin, VorigEind;
  std::string DitJaar, VolgJaar;
  uint8_t SorteerWijze = 0;
  uint8_t MeldLeeg = 0;  // set: empty values are reported as errors
  uint16_t Generatie = 1;
};

// --- Contexts ---

class TXContext {
 public:
  // name + company serial (two digits at least, only above 0) + suffix.
  std::string GetNameStr() const;
  // Equal content: the same context may be written in this one's place.
  bool SameAs(const TXContext& ander) const;
  // The context's lines joined by CR LF; empty when nothing uses it.
  std::string WriteXML(bool zonderScenario, bool memberVorm) const;
  // Follows the merged-into chain to the context that is written.
  TXContext* Eindpunt();
  char Cube() const;
  int32_t CompanySerial() const;

  std::string Naam;
  std::string Suffix;
  TTaxData* TaxData = nullptr;
  uint8_t IsGJ = 0;
  uint8_t Instant = 0;
  uint8_t Begin = 0;
  TXContext* SameAsContext = nullptr;  // merged into this one
  std::string Identifier;
  std::string StartDatum, EindDatum;
  uint8_t Party = 1;  // 1 Declarant .. 5 SubsidiaryCompany
  uint8_t Geschreven = 0;
  int32_t UseCount = 0;
  uint8_t HoudPeriode = 0;
  uint8_t Residence = 0;  // 0 none, 1 Netherlands, 2 Abroad
  uint8_t EarningsSetup = 0;  // 0 none, 1 National, 2 World
  uint8_t Taxpayer = 0;  // 0 none, 1 Domestic, 2 Foreign
};

// Named contexts (name -> owned context).
class TContextList {
 public:
  explicit TContextList(TTaxData* taxData = nullptr) : TaxData(taxData) {}
  TXContext* AddContext(const std::string& naam);
  TXContext* Find(std::string_view naam) const;  // by name, case-sensitive ("W" and "w" differ)
  TXContext* FindId(std::string_view id) const;  // by written id
  int Count() const { return static_cast<int>(items_.size()); }
  TXContext* Item(int i) const { return items_[static_cast<size_t>(i)].second.get(); }
  const std::string& Naam(int i) const { return items_[static_cast<size_t>(i)].first; }
  void Clear() { items_.clear(); }

  TTaxData* TaxData;

 private:
  std::vector<std::pair<std::string, std::unique_ptr<TXContext>>> items_;
};
using TIcpContextList = TContextList;

class TXUnit {
 public:
  std::string Id;
  std::string Measure;
  uint8_t Soorten = 0;
  int32_t UseCount = 0;
};

// --- The fact tree ---

class TXTree {
 public:
  TXTree(TTaxData* taxData, TXTree* parent) : Parent(parent), TaxData(taxData) {}
  TXTree(const TXTree&) = delete;
  TXTree& operator=(const TXTree&) = delete;

  // A new child for the element (its context picked now); it is the last child.
  TXTree* AddNode(uint16_t elementId, std::string waarde, uint8_t vorigJaar);
  void Clear() { kinderen_.clear(); }
  int Count() const { return static_cast<int>(kinderen_.size()); }
  TXTree* Child(int i) const { return kinderen_[static_cast<size_t>(i)].node.get(); }
  const std::string& Key(int i) const { return kinderen_[static_cast<size_t>(i)].key; }

  // No value and only empty children.
  bool IsLeeg() const;
  // Removes empty children, depth first.
  void Prune();
  // Sort keys of all children, depth first (mode 0, 1 or 2).
  void PrepareKey(int mode);
  // Sorts children by key, depth first; the root's children only when mode is not 0.
  void SortTree(int mode);
  // The node as fact lines at the depth.
  void WriteXML(std::vector<std::string>& regels, int diepte) const;

  TXTree* Parent;
  TTaxData* TaxData;
  uint16_t ElementId = 0;
  std::string Value;
  int32_t SeqNr = 0;
  uint8_t VorigJaar = 0;
  TXContext* Context = nullptr;
  std::string Kladje;

 private:
  struct Kind {
    std::string key;
    std::unique_ptr<TXTree> node;
  };
  std::vector<Kind> kinderen_;
};

// Pairs of spaces in front until the key has 8 characters.
std::string PadKey(std::string key);
// n pairs of spaces in front of the text.
std::string Indent(std::string_view tekst, int n);
// A text value as the message may hold it (see instance.cpp).
std::string SchoonTekst(std::string_view tekst);
// "ddmmyyyy" -> "yyyy-mm-dd"; empty and "1700-01-01" unchanged.
std::string MakeXBRLDate(std::string_view tekst);

// --- Taxonomy data of one holder ---

class TTaxData {
 public:
  // Creates the fact tree and the 22 standard contexts.
  TTaxData();
  virtual ~TTaxData();
  TTaxData(const TTaxData&) = delete;
  TTaxData& operator=(const TTaxData&) = delete;

  // The element interface a taxonomy answers.
  virtual uint16_t ElementId(uint16_t id) const = 0;
  virtual std::string ElementName(uint16_t id) const = 0;
  virtual std::string ElementLabel(uint16_t id) const = 0;
  virtual uint8_t DataKind(uint16_t id) const = 0;
  virtual uint16_t ItemTypeIndex(uint16_t id) const = 0;
  virtual TDataTypeRec ItemType(uint16_t index) const = 0;
  virtual bool IsInstant(uint16_t id) const = 0;
  virtual bool IsMandatory(uint16_t id) const = 0;
  virtual uint16_t ParentId(uint16_t id) const = 0;
  virtual std::string VersionText(uint16_t id) const = 0;
  virtual uint16_t MaxOccurs(uint16_t id) const = 0;
  virtual uint16_t SortOrder(uint16_t id) const = 0;

  void Link(TXBRL_Custom* holder, char cube);
  TXBuilderCust* Builder() const;

  void PrepareContexts(const TXParams& params);
  TXContext* ContextFor(uint16_t id, bool vorigJaar);
  void WriteFacts(std::vector<std::string>& regels) const;
  std::string MakeAttribute(const TXTree& node) const;

  // Checks a value by the element's item type; false (with an error) when the
  // element cannot carry a value.
  bool Verify(uint16_t id, const std::string& waarde);
  void AddMessage(int ernst, const std::string& tekst);
  void AddOnbeantwoord(uint16_t id);

  bool Push(uint16_t id, const std::string& waarde);
  bool Pull(uint16_t id);
  bool AddValue(uint16_t id, std::string waarde, uint8_t vorigJaar, bool verplicht);
  bool WriteDate(const std::string& waarde, bool schrijf, uint16_t id);
  bool WriteInt(bool schrijf, uint16_t id, uint8_t vorigJaar, bool forceer, int64_t waarde);
  bool WriteJN(const std::string& jn, bool schrijf, uint16_t id, bool forceer);
  bool WriteDecimal(int decimalen, bool schrijf, long double waarde, uint16_t id, bool forceer);
  bool WriteString(const std::string& tekst, bool schrijf, uint16_t id, bool forceer);

  TXTree Root;
  std::vector<std::string>* Onbeantwoord = nullptr;  // the builder's list
  TMeldingLijst* Meldingen = nullptr;  // the builder's list
  TXTree* ActiveTreeNode = nullptr;
  std::string ExplicitId;
  int32_t CompanySerial = -1;
  TXBRL_Custom* Holder = nullptr;
  char Cube = ' ';
  std::string Prefix;
  TContextList Contexts;

 private:
  bool meldLeeg() const;
  int32_t volgendNummer();
  int32_t eigenTeller_ = 0;
};

// Decimal text with n decimals (cut, not rounded) and "." whatever the locale.
std::string DecimaalTekst(long double waarde, int decimalen);

// --- Holders ---

class THolder {
 public:
  virtual ~THolder();
  // Writes all facts of the report.
  virtual bool WriteData() = 0;

  TTaxData* TaxData() const { return taxData_.get(); }

  TXBuilderCust* Builder = nullptr;
  uint8_t SimpleSample = 0;
  uint8_t AllTopLevel = 1;

 protected:
  std::unique_ptr<TTaxData> taxData_;
};

// A node of the holder's own (unused) taxonomy tree.
class TTaxoNode {
 public:
  int Niveau = 0;
  std::string Naam = "Root";
  std::string Tekst;
  int Nummer = 0;
  std::vector<std::unique_ptr<TTaxoNode>> Kinderen;
};

class TXBRL_Custom : public THolder {
 public:
  // Holders are made in two steps, because DefineTaxData is virtual: construct,
  // then Create. Maak does both.
  template <class T, class... A>
  static std::unique_ptr<T> Maak(A&&... args) {
    auto h = std::unique_ptr<T>(new T(std::forward<A>(args)...));
    static_cast<TXBRL_Custom*>(h.get())->Create();
    return h;
  }

  bool Push(uint16_t id, const std::string& waarde = {});
  bool Pull(uint16_t id);
  bool WriteDate(const std::string& ddmmyyyy, bool schrijf, uint16_t id);
  bool WriteAmount(bool schrijf, uint16_t id, long double waarde, bool forceer);
  bool WriteJN(const std::string& jn, bool schrijf, uint16_t id, bool forceer);
  bool WriteDecimal(int decimalen, bool schrijf, long double waarde, uint16_t id, bool forceer);
  bool WriteString(const std::string& tekst, bool schrijf, uint16_t id, bool forceer);
  // Called with the element of a write that failed.
  virtual void OnFailure(uint16_t id);

  char Cube() const { return cube_; }
  const TTaxoNode& TaxoRoot() const { return *taxoRoot_; }

 protected:
  explicit TXBRL_Custom(char cube) : cube_(cube) {}
  // Second step of construction: makes the tax data for the cube letter.
  virtual void Create();
  // Makes the tax data of the cube letter, or leaves it absent.
  virtual void DefineTaxData() = 0;
  bool gevolg(bool ok, uint16_t id);

  char cube_;
  std::unique_ptr<TTaxoNode> taxoRoot_;
};

// --- The builder ---

class TXBuilderCust {
 public:
  TXBuilderCust();
  virtual ~TXBuilderCust();
  TXBuilderCust(const TXBuilderCust&) = delete;
  TXBuilderCust& operator=(const TXBuilderCust&) = delete;

  bool Start(std::vector<std::string>& uitvoer, TXParams& params);
  bool AddHolder(std::unique_ptr<THolder> holder, const std::string& explicitId, int32_t companySerial);
  bool Bouw();

  TXUnit* AddUnit(const std::string& id, const std::string& measure, uint8_t soorten);
  TXUnit* FindUnit(std::string_view id) const;
  void AddLine(std::string_view tekst);
  void ClearHolders();
  void PrepareContexts();
  bool WriteContexts(bool zonderScenario);
  bool WriteContextsGen1();
  bool WriteContextsPlain();
  void WriteUnits();
  bool WriteHolders();
  bool WriteXML();

  // Header writers of the report kinds.
  virtual bool WriteHeaderReturn() = 0;
  virtual bool WriteHeaderGen1() = 0;
  virtual bool WriteHeaderVpbChange() = 0;
  virtual bool WriteHeaderKvK() = 0;
  virtual bool WriteHeaderSba() = 0;
  virtual bool WriteHeaderDeferment() = 0;
  virtual bool WriteHeaderIndications() = 0;
  virtual bool WriteHeaderTsl() = 0;
  virtual bool WriteHeaderUzgb() = 0;
  virtual bool WriteHeaderGift() = 0;
  virtual bool WriteHeaderInheritance() = 0;
  virtual bool IsExtraCurrencyElement(uint16_t id) const;
  virtual bool RegisterHolder(THolder& holder);

  std::vector<std::unique_ptr<TXUnit>> Units;
  std::vector<std::unique_ptr<THolder>> Holders;
  std::vector<std::string> Onbeantwoord;
  TMeldingLijst Meldingen;
  std::vector<std::string>* Uitvoer = nullptr;
  TIcpContextList EigenContexts;
  std::vector<TXContext*> AlleContexts;
  bool Bezig = false;
  std::string EntryPoint;
  TXParams* Params = nullptr;
  int32_t NodeCounter = 0;

 private:
  bool schrijfContextsEenvoudig(bool metScenario);
};

}  // namespace vyn::xbrl
