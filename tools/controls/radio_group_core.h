#pragma once
// The radio group's behaviour without widgets: items and their one-letter
// codes, the selection rules, which buttons may be chosen, the bound value and
// the layout of the buttons. The widget mirrors the button states it keeps.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tools/binding/bound_variable.h"
#include "tools/binding/data_control.h"
#include "tools/core/value_kind.h"
#include "tools/text/numbers.h"
#include "tools/text/value_record.h"

namespace vyn {

enum class TArrangement : std::uint8_t { baHorizontal, baVertical, baTwoCols, baThreeCols };

// Presets of the items; the four older names act as the sg names.
enum class TSoortGroep : std::uint8_t {
  sgJaNee = 0, sgNeeJa = 1, sgManVrouw = 2, sgGeen = 3, geen = 4, JaNee = 5, NeeJa = 6, ManVrouw = 7,
};

// A group holds at most this many buttons.
inline constexpr Integer MaxRadioKnoppen = 16;
inline constexpr const char* FoutieveArrangementTekst = "Foutieve TheArrangement in ArrangeButtons";

// Text sizes in the group's font, from the screen (or a fixed one in tests).
class ITekstMeter {
 public:
  virtual ~ITekstMeter() = default;
  virtual int TekstBreedte(std::string_view tekst) const = 0;
  virtual int TekstHoogte(std::string_view tekst) const = 0;
  // The font's line height (the old horizontal layout).
  virtual int RegelHoogte() const = 0;
  // Room for a button's circle beside its text: 12 on the platform the layout
  // was made for; more where the screen's radio buttons need it.
  virtual int KnopRuimte() const { return 12; }
};

struct TKnopRechthoek {
  int x = 0, y = 0, w = 0, h = 0;
  bool operator==(const TKnopRechthoek&) const = default;
};

struct TKnop {
  std::string Caption;
  bool Enabled = true;
  bool Checked = false;
};

struct TIndeling {
  std::vector<TKnopRechthoek> Knoppen;
  std::optional<std::pair<int, int>> GroepMaat;  // width, height when resized
};

class TRadioGroepKern {
 public:
  // `control` is the group as the binding list knows it (for the read-back).
  explicit TRadioGroepKern(const IDataControl* control) : control_(control) {}

  // --- Items, codes and buttons ---
  const std::vector<std::string>& Items() const { return items_; }
  // Takes the lines and rebuilds the buttons; the selected code stays selected
  // when it still exists. A 17th item, an empty caption or one ending in "&"
  // raise std::out_of_range.
  void SetItems(std::vector<std::string> items);
  const std::vector<TKnop>& Knoppen() const { return knoppen_; }
  char Code(Integer i) const { return codes_[static_cast<std::size_t>(i)]; }
  // Lower-cases A-Z and searches the codes from the last button down; -1 when none.
  Integer IndexVanCode(char code) const;

  TSoortGroep Soortgroep() const { return soortGroep_; }
  // A preset replaces the items; returns true when the group should take width 120.
  bool SetSoortgroep(TSoortGroep soort);

  const std::string& EnabledChars() const { return enabledChars_; }
  // Dropped while the group is disabled.
  void SetEnabledChars(std::string_view tekens);
  const std::string& ReturnedChars() const { return returnedChars_; }
  void SetReturnedChars(std::string_view tekens) { returnedChars_ = std::string(tekens.substr(0, 255)); }

  // --- Selection ---
  Integer ItemIndex() const { return itemIndex_; }
  void SetItemIndex(Integer index);
  void ZetItemIndexStil(Integer index);
  // Empty without selection; the returned character or the button's code.
  std::string SelectedCh() const;
  void SetSelectedCh(std::string_view tekst);
  bool MustBeSelected() const { return mustBeSelected_; }
  void SetMustBeSelected(bool aan) { mustBeSelected_ = aan; }
  // The group itself is a tab stop only while nothing is selected.
  bool TabStop() const { return tabStop_; }
  void SetTabStop(bool aan) { tabStop_ = aan; }

  // --- Binding ---
  Integer ItemNr() const { return itemNr_; }
  void SetItemNr(Integer nummer) { itemNr_ = nummer; }
  Integer ZerobasedOffset() const { return zerobasedOffset_; }
  void SetZerobasedOffset(Integer offset) { zerobasedOffset_ = offset; }
  void KoppelTekst(TTekstVar tekst);
  void OntkoppelTekst() { gekoppeld_.reset(); }
  void SetWaarde(const TWaardeRec& waarde);
  void GetWaarde(TWaardeRec& waarde) const;
  TvalType LaatsteSoort() const { return laatsteSoort_; }
  // After every change of selection (not while silent).
  void WaardeGewijzigd();

  std::function<void()> OnDataModify;
  std::function<void()> OnClick;

  // --- Enabled and read-only ---
  bool GroepEnabled() const { return groepEnabled_; }
  void SetGroepEnabled(bool aan);
  bool AlleenLezenActief() const { return alleenLezen_; }
  void ZetAlleenLezen(bool aan);
  bool NegeerAlleenLezen() const { return negeerAlleenLezen_; }
  void SetNegeerAlleenLezen(bool aan);
  // Buttons whose code is not in EnabledChars (or all, read-only or disabled) are disabled.
  void ZetKnoppenActief();
  // Every button enabled (SetWaarde's first step).
  void AlleKnoppenAan();

  // --- Layout ---
  TArrangement Arrangement() const { return arrangement_; }
  void SetArrangement(TArrangement a) { arrangement_ = a; }
  Integer GapHorz() const { return gapHorz_; }
  void SetGapHorz(Integer gap) { gapHorz_ = gap < 0 ? 0 : gap; }
  Integer GapVert() const { return gapVert_; }
  void SetGapVert(Integer gap) { gapVert_ = gap < 0 ? 0 : gap; }
  bool OldHorzSizingMethod() const { return oldHorzSizingMethod_; }
  void SetOldHorzSizingMethod(bool aan) { oldHorzSizingMethod_ = aan; }
  bool WithShiftKey() const { return withShiftKey_; }
  void SetWithShiftKey(bool aan) { withShiftKey_ = aan; }
  bool ItemTabbed() const { return itemTabbed_; }
  void SetItemTabbed(bool aan) { itemTabbed_ = aan; }
  const std::vector<std::string>& ItemTabs() const { return itemTabs_; }
  void SetItemTabs(std::vector<std::string> tabs) { itemTabs_ = std::move(tabs); }
  // The arrangement in effect for the number of buttons.
  TArrangement EffectieveArrangement() const;
  Integer TabPositie(Integer i, Integer x) const;
  // Places the buttons; with `resize` also the group's new size. Nothing
  // (no buttons) gives an empty layout.
  TIndeling ArrangeButtons(const ITekstMeter& meter, int groepBreedte, int groepHoogte, bool resize) const;
  TIndeling ArrangeButtonsOud(const ITekstMeter& meter, int groepBreedte, int groepHoogte) const;

  // --- Keys: the buttons the arrows lead to ---
  // Left and Right without a selection: the last (first) enabled button, stopping at the first (last).
  Integer LaatsteKeuze() const;
  Integer EersteKeuze() const;
  // The previous (next) enabled button, wrapping; -1 when there is none.
  Integer VolgendeKnop(Integer van, bool vooruit) const;

 private:
  void VernieuwKnoppen();
  void ItemsGewijzigd();
  void ZetItemIndex(Integer index);

  const IDataControl* control_;
  std::vector<std::string> items_;
  std::vector<TKnop> knoppen_;
  std::string codes_ = std::string(MaxRadioKnoppen, '\0');
  std::string enabledChars_;
  std::string returnedChars_;
  TSoortGroep soortGroep_ = TSoortGroep::sgGeen;
  Integer itemIndex_ = -1;
  bool mustBeSelected_ = false;
  bool tabStop_ = true;
  bool stil_ = false;
  bool verversen_ = false;
  Integer itemNr_ = 0;
  Integer zerobasedOffset_ = 0;
  std::optional<TTekstVar> gekoppeld_;
  TvalType laatsteSoort_ = TvalType::val1KarStr;
  bool groepEnabled_ = true;
  bool alleenLezen_ = false;
  bool negeerAlleenLezen_ = false;
  TArrangement arrangement_ = TArrangement::baHorizontal;
  Integer gapHorz_ = 1;
  Integer gapVert_ = 1;
  bool oldHorzSizingMethod_ = false;
  bool withShiftKey_ = false;
  bool itemTabbed_ = false;
  std::vector<std::string> itemTabs_;
};

}  // namespace vyn
