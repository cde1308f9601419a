/*
 * Holds the widget-free logic of the tab strip. The caption list reports each change back to its
 * strip, and the strip keeps the selected index, the first shown tab and the tab slots. The arrow
 * control keeps a clamped position whose changes move the first shown tab. SetTabIndex passes each
 * new index through MayChangeTab, where OnChange may refuse a user click and a caption missing
 * from TabActive is refused with a beep. BerekenIndeling recomputes the layout before painting or
 * hit testing, NaResize marks it for one more fit of the selection, and the edge width and caption
 * spaces are globals shared by the process.
 */
#include "tools/controls/tab_strip_core.h"

#include "platform/codepage.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/toolkit_services.h"
#include "tools/core/errors.h"

namespace vyn {

void PasTabMatenAanNaSchalen() {
  // Only a screen of class 0 gets the smaller sizes; these globals are shared by every strip and
  // are not restored.
  if (SchermKlasse != 0) return;
  TabEdgeWidth = 7;
  TabTextLead = 8;
  TabTextTrail = 8;
}

namespace {

// The accelerator of a caption: the character after a single "&", upper-cased; 0 when none.
char Sneltoets(const std::string& s) {
  // A "&&" pair is skipped as a literal ampersand, and a final "&" has no next character: "Da&ta"
  // gives 'T', "A&&B" gives 0.
  for (std::size_t i = 0; i + 1 < s.size(); ++i) {
    if (s[i] != '&') continue;
    if (s[i + 1] == '&') {
      ++i;
      continue;
    }
    return cp::hoofdletter(s[i + 1]);
  }
  return 0;
}

}  // namespace

// ---- the caption list ----

int TNbTabList::IndexOf(const std::string& s) const {
  const std::string g = cp::hoofdletters(s);
  for (std::size_t i = 0; i < regels_.size(); ++i)
    if (cp::hoofdletters(regels_[i]) == g) return static_cast<int>(i);
  return -1;
}

int TNbTabList::Add(const std::string& s) {
  regels_.push_back(s);
  // Appending does not move the selection, so a redraw is all the strip needs.
  strip_->Herteken();
  return Count() - 1;
}

void TNbTabList::Insert(int index, const std::string& s) {
  // An index equal to Count is allowed and appends.
  if (index < 0 || index > Count()) throw EVynFouten("List index out of bounds (" + std::to_string(index) + ")");
  regels_.insert(regels_.begin() + index, s);
  // NaInsert shifts the selection when the new caption lands at or before it, so the same caption
  // stays selected: with 2 selected, an insert at 1 gives 3.
  strip_->NaInsert(index);
}

void TNbTabList::Delete(int index) {
  if (index < 0 || index >= Count()) throw EVynFouten("List index out of bounds (" + std::to_string(index) + ")");
  // The selection is read before the erase and handed to NaDelete.
  const int onthouden = strip_->tabIndex_;
  regels_.erase(regels_.begin() + index);
  strip_->NaDelete(index, onthouden);
}

void TNbTabList::Put(int index, const std::string& s) {
  if (index < 0 || index >= Count()) throw EVynFouten("List index out of bounds (" + std::to_string(index) + ")");
  regels_[static_cast<std::size_t>(index)] = s;
  strip_->Herteken();
}

void TNbTabList::Clear() {
  regels_.clear();
  strip_->NaClear();
}

void TNbTabList::AddStrings(const std::vector<std::string>& lijst) {
  regels_.insert(regels_.end(), lijst.begin(), lijst.end());
  strip_->Herteken();
}

// ---- the arrow control ----

void TtsScrollerBasis::SetMin(int v) {
  // Min stays strictly below Max: a Min not below the current Max is ignored, and so is a Max not
  // above Min.
  if (v < max_) min_ = v;
}

void TtsScrollerBasis::SetMax(int v) {
  if (v > min_) max_ = v;
}

void TtsScrollerBasis::SetPosition(int v) {
  // An unchanged value returns before clamping, redrawing or OnClick; any other value is clamped
  // to Min..Max.
  if (v == position_) return;
  if (v < min_) v = min_;
  if (v > max_) v = max_;
  position_ = v;
  Herteken();
  if (OnClick) OnClick();
}

std::string TtsScrollerBasis::PlaatjeLinks() const {
  // At Min the left arrow shows disabled, and at Max the right one; otherwise an arrow shows
  // pressed only while Down holds over it.
  if (position_ <= min_) return "SBTSLEFTDIS";
  return (Down && Current == 0) ? "SBTSLEFTDN" : "SBTSLEFT";
}

std::string TtsScrollerBasis::PlaatjeRechts() const {
  if (position_ >= max_) return "SBTSRIGHTDIS";
  return (Down && Current == 1) ? "SBTSRIGHTDN" : "SBTSRIGHT";
}

void TtsScrollerBasis::MuisNeer(int x, int) {
  // x 12 and up is the right arrow; a press on an arrow that cannot move, such as the left one at
  // Min, is ignored and leaves Pressed false.
  Current = x >= 12 ? 1 : 0;
  const bool kan = Current == 0 ? position_ > min_ : position_ < max_;
  if (!kan) return;
  Pressed = true;
  Down = true;
  Herteken();
}

void TtsScrollerBasis::MuisBeweeg(int x, int y) {
  if (!Pressed) return;
  // Down follows whether the pointer is still over the pressed arrow, and a redraw happens only
  // when that changes.
  const bool binnen = (Current == 0 ? (x >= 0 && x <= 11) : (x >= 12 && x <= 23)) && y >= 0 && y <= 12;
  if (binnen == Down) return;
  Down = binnen;
  Herteken();
}

void TtsScrollerBasis::MuisOp() {
  Pressed = false;
  // A release away from the arrow makes no step.
  if (!Down) return;
  Down = false;
  // Moves one step of Change toward the pressed arrow; SetPosition clamps it and calls OnClick,
  // which moves FirstTab.
  SetPosition(Position() + (Current == 1 ? Change : -Change));
  Herteken();
}

// ---- the strip ----

TNbTabsetBasis::TNbTabsetBasis() : tabs_(this) {
  // The built-in arrow control moves FirstTab; ZetScroller binds a widget's own control the same
  // way.
  eigenScroller_.OnClick = [this] { SetFirstTab(scroller_->Position()); };
}

void TNbTabsetBasis::ZetScroller(TtsScrollerBasis* s) {
  scroller_ = s;
  s->OnClick = [this] { SetFirstTab(scroller_->Position()); };
}

bool TNbTabsetBasis::IsActief(const std::string& caption) const {
  const std::string g = cp::hoofdletters(caption);
  for (const std::string& a : TabActive)
    if (cp::hoofdletters(a) == g) return true;
  return false;
}

bool TNbTabsetBasis::MayChangeTab(int newTab) {
  bool toestaan = true;
  // OnChange is asked only for user clicks and may clear toestaan.
  if (ClickedByUser && OnChange) OnChange(newTab, toestaan);
  // Even when OnChange allows it, an inactive caption is refused with a beep; -1 (no tab) skips
  // this check.
  if (newTab >= 0 && !IsActief(tabs_[newTab])) {
    toestaan = false;
    Piep();
  }
  return toestaan;
}

void TNbTabsetBasis::SetTabIndex(int index) {
  if (index == tabIndex_) return;
  if (index < -1 || index >= tabs_.Count()) throw EVynFouten("Tab index out of bounds");
  if (!MayChangeTab(index)) {
    // The click flag is cleared on refusal too, so a later programmatic change is not taken for a
    // click.
    ClickedByUser = false;
    return;
  }
  tabIndex_ = index;
  KeepSelectedInView();
  const bool klik = ClickedByUser;
  // Cleared before OnClick, so a SetTabIndex from inside the handler does not count as a user
  // click.
  ClickedByUser = false;
  if (klik && OnClick) OnClick();
  Herteken();
}

void TNbTabsetBasis::SetTabs(const std::vector<std::string>& lijst) {
  tabs_.Assign(lijst);
  // Reset to -1 so SetTabIndex(0) is not skipped as unchanged; if the first caption is inactive it
  // is refused and the index stays -1.
  tabIndex_ = -1;
  if (tabs_.Count() > 0)
    SetTabIndex(0);
  else
    Herteken();
}

void TNbTabsetBasis::SetTabActive(const std::vector<std::string>& lijst) {
  TabActive = lijst;
  Herteken();
}

void TNbTabsetBasis::SetAutoScroll(bool aan) {
  AutoScroll = aan;
  // The arrow control stays hidden until the next layout decides again.
  ScrollerZichtbaar = false;
  Herteken();
}

void TNbTabsetBasis::SetFirstTab(int index) {
  // Out-of-range values, including any value on an empty list, are ignored.
  if (index < 0 || index >= tabs_.Count()) return;
  FirstTab = index;
  Herteken();
}

void TNbTabsetBasis::NaInsert(int index) {
  if (tabIndex_ >= index) ++tabIndex_;
  Herteken();
}

void TNbTabsetBasis::NaDelete(int index, int onthouden) {
  tabIndex_ = onthouden;
  // A tab removed before the selected one: the same caption stays selected.
  if (index < onthouden) --tabIndex_;
  // Deleting the selected caption keeps its index, so the next caption becomes selected, or the
  // new last one when it was last; an emptied list gives -1.
  if (tabIndex_ >= tabs_.Count()) tabIndex_ = tabs_.Count() - 1;
  if (FirstTab >= tabs_.Count()) FirstTab = tabs_.Count() > 0 ? tabs_.Count() - 1 : 0;
  Herteken();
  // Only the deletion of the selected caption reports a click.
  if (index == onthouden && OnClick) OnClick();
}

void TNbTabsetBasis::NaClear() {
  tabIndex_ = -1;
  FirstTab = 0;
  Herteken();
}

int TNbTabsetBasis::LayoutTabs(int startX, int stopX, int eerste) {
  TabSlots.clear();
  int x = startX;
  // With width 250 and margins of 5, the first slot starts at 14; a caption 40 wide gives w 60 and
  // puts the next slot at 14+60+9=83. A tab whose end plus gap passes stopX ends the layout.
  for (int i = eerste; x < stopX && i < tabs_.Count(); ++i) {
    const int w = TabBreedte(i);
    const int volgende = x + w + TabEdgeWidth;
    if (volgende > stopX) break;
    TabSlots.emplace_back(x, w);
    x = volgende;
  }
  return static_cast<int>(TabSlots.size());
}

int TNbTabsetBasis::TabBreedte(int i) const { return TekstBreedte(tabs_[i]) + TabTextLead + TabTextTrail; }

int TNbTabsetBasis::TabsRightLimit() const {
  int r = Width() - EndMargin;
  // Room for the arrow control plus 4 is kept only while more than one tab is hidden.
  if (AutoScroll && ShownTabs < tabs_.Count() - 1) r -= ScrollerBreedte + 4;
  return r;
}

int TNbTabsetBasis::FirstIndexEndingAt(int rechtsX, int linksX, int laatste) const {
  // Without a window the current first tab is kept.
  if (!HeeftVenster()) return FirstTab;
  int x = rechtsX;
  // Walks back from laatste. With each tab 69 wide including its gap, rechtsX 245, linksX 14 and
  // laatste 5, x goes 176, 107, 38, -31, so 3 is returned and tabs 3 to 5 fit.
  for (int i = laatste; i >= 0; --i) {
    x -= TabBreedte(i) + TabEdgeWidth;
    if (x < linksX) return i + 1;
  }
  return 0;
}

int TNbTabsetBasis::CountFittingTabs(int linksX, int rechtsX, int eerste) const {
  int x = linksX, n = 0;
  for (int i = eerste; i < tabs_.Count(); ++i) {
    x += TabBreedte(i) + TabEdgeWidth;
    if (x > rechtsX) break;
    ++n;
  }
  return n;
}

void TNbTabsetBasis::KeepSelectedInView() {
  if (tabs_.Count() == 0) return;
  // Uses ShownTabs from the last layout: a selection past the shown tabs is brought to the right
  // end, and one before FirstTab becomes the first.
  const int laatsteGetoond = FirstTab + ShownTabs - 1;
  if (tabIndex_ > laatsteGetoond)
    FirstTab = FirstIndexEndingAt(TabsRightLimit(), StartMargin + TabEdgeWidth, tabIndex_);
  else if (tabIndex_ >= 0 && tabIndex_ < FirstTab)
    FirstTab = tabIndex_;
}

void TNbTabsetBasis::BerekenIndeling() {
  // The arrow control is kept 2 pixels from the right end.
  ScrollerLinks = Width() - ScrollerBreedte - 2;
  const int start = StartMargin + TabEdgeWidth;
  int stop = Width() - EndMargin;
  ShownTabs = LayoutTabs(start, stop, FirstTab);
  // When tabs overflow, the layout is redone with a smaller stop, and the arrow range becomes 0 to
  // the number of tabs left out, positioned at FirstTab.
  if (AutoScroll && ShownTabs < tabs_.Count()) {
    stop -= ScrollerBreedte - 4;
    ShownTabs = LayoutTabs(start, stop, FirstTab);
    ScrollerZichtbaar = true;
    scroller_->SetMin(0);
    scroller_->SetMax(tabs_.Count() - ShownTabs);
    scroller_->SetPosition(FirstTab);
  } else if (ShownTabs == tabs_.Count()) {
    ScrollerZichtbaar = false;
  }
  // Set by NaResize: after the layout at the new width, the selection is brought into view and the
  // tabs are laid out once more.
  if (RefitPending) {
    KeepSelectedInView();
    ShownTabs = LayoutTabs(start, stop, FirstTab);
    RefitPending = false;
  }
}

void TNbTabsetBasis::NaResize() {
  const int n = tabs_.Count();
  if (n > 1) {
    // Counted from tab 0 at full width, with no room kept for the arrows.
    const int passend = CountFittingTabs(StartMargin + TabEdgeWidth, Width() - EndMargin, 0);
    // When more tabs fit than are shown, or all fit, FirstTab moves back so the strip fills to its
    // end: 6 tabs with 4 fitting give FirstTab 2, and all 6 fitting give 0.
    if (tabIndex_ == n || passend > ShownTabs || passend == n) SetFirstTab(n - passend);
    RefitPending = true;
  }
  Herteken();
}

bool TNbTabsetBasis::MuisNeer(int x, int y) {
  // Nothing below the strip's bottom line is hit.
  if (y > StripHeight) return false;
  // The edges slant, so the slack beside a slot is narrower in the upper half: with TabEdgeWidth 9
  // it is 3 above and 4 below, so slot (14, 60) takes x 11 to 77 near the top.
  const int marge = y < StripHeight / 2 ? TabEdgeWidth / 3 : TabEdgeWidth / 2;
  for (std::size_t i = 0; i < TabSlots.size(); ++i) {
    const auto [s, w] = TabSlots[i];
    if (s - marge <= x && x <= s + w + marge) {
      ClickedByUser = true;
      SetTabIndex(FirstTab + static_cast<int>(i));
      // A click on the selected tab starts no change: the flag must not outlive it.
      ClickedByUser = false;
      return true;
    }
  }
  return false;
}

bool TNbTabsetBasis::DialoogToets(char c) {
  const char g = cp::hoofdletter(c);
  for (int i = 0; i < tabs_.Count(); ++i) {
    if (Sneltoets(tabs_[i]) != g) continue;
    // The first caption with that accelerator wins, and the selected tab's own key counts as
    // handled with no change; ClickedByUser is not set, so OnChange and OnClick are not called.
    if (i != tabIndex_) SetTabIndex(i);
    return true;
  }
  return false;
}

}  // namespace vyn
