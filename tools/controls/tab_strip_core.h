#pragma once
// The page tab strip without a widget: the caption list, the tab layout, the
// index rules (OnChange may refuse, a tab missing from TabActive beeps), the
// first shown tab and the small arrow control that shifts it. TNbTabset
// (tab_strip.h) paints it and feeds it the mouse.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "tools/paint/colours.h"

namespace vyn {

// Shared by every strip of the process; 7, 8, 8 after a rescale on a small screen.
inline int TabEdgeWidth = 9;
inline int TabTextLead = 10;
inline int TabTextTrail = 10;
// A strip was rescaled: on a screen of class 0 the small values hold from now on.
void PasTabMatenAanNaSchalen();

class TNbTabsetBasis;

// The captions, one tab each; every change reaches the strip.
class TNbTabList {
 public:
  explicit TNbTabList(TNbTabsetBasis* strip) : strip_(strip) {}
  int Count() const { return static_cast<int>(regels_.size()); }
  const std::string& operator[](int i) const { return regels_.at(static_cast<std::size_t>(i)); }
  int IndexOf(const std::string& s) const;  // letter case ignored, -1 when absent
  const std::vector<std::string>& Regels() const { return regels_; }

  int Add(const std::string& s);
  void Insert(int index, const std::string& s);
  void Delete(int index);
  void Put(int index, const std::string& s);
  void Clear();
  void AddStrings(const std::vector<std::string>& lijst);
  // Copies the lines in without the rules (the strip's Tabs setter).
  void Assign(const std::vector<std::string>& lijst) { regels_ = lijst; }

 private:
  TNbTabsetBasis* strip_;
  std::vector<std::string> regels_;
};

// The arrow control: left arrow 0..11, right arrow 12..23 across, 13 high.
class TtsScrollerBasis {
 public:
  virtual ~TtsScrollerBasis() = default;
  int Min() const { return min_; }
  int Max() const { return max_; }
  int Position() const { return position_; }
  void SetMin(int v);
  void SetMax(int v);
  void SetPosition(int v);
  int Change = 1;
  bool Pressed = false;
  bool Down = false;
  int Current = 0;  // 0 left arrow, 1 right arrow
  std::function<void()> OnClick;

  // The picture name of each arrow now: "SBTSLEFT", "SBTSLEFTDN", "SBTSLEFTDIS", …
  std::string PlaatjeLinks() const;
  std::string PlaatjeRechts() const;

  void MuisNeer(int x, int y);
  void MuisBeweeg(int x, int y);
  void MuisOp();

 protected:
  virtual void Herteken() {}

 private:
  int min_ = 0, max_ = 0, position_ = 0;
};

class TNbTabsetBasis {
 public:
  TNbTabsetBasis();
  virtual ~TNbTabsetBasis() = default;
  TNbTabsetBasis(const TNbTabsetBasis&) = delete;
  TNbTabsetBasis& operator=(const TNbTabsetBasis&) = delete;

  int StartMargin = 5;
  int EndMargin = 5;
  std::vector<std::string> TabActive;
  TNbTabList& Tabs() { return tabs_; }
  const TNbTabList& Tabs() const { return tabs_; }
  int FirstTab = 0;
  int ShownTabs = 0;
  TColor SelectedColor = clBtnFace;
  TColor SelectedTextcolor = clBlack;
  TColor UnselectedColor = clWindow;
  TColor BackgroundColor = clBtnFace;
  bool AutoScroll = true;
  bool ClickedByUser = false;
  std::vector<std::pair<int, int>> TabSlots;  // start x, width
  int StripHeight = 20;
  bool RefitPending = false;
  std::function<void(int newTab, bool& allowChange)> OnChange;
  std::function<void()> OnClick;

  int TabIndex() const { return tabIndex_; }
  // Throws EVynFouten "Tab index out of bounds" for a value below -1 or past the last tab.
  void SetTabIndex(int index);
  void SetTabs(const std::vector<std::string>& lijst);
  void SetTabActive(const std::vector<std::string>& lijst);
  void SetAutoScroll(bool aan);
  void SetFirstTab(int index);

  bool MayChangeTab(int newTab);
  int LayoutTabs(int startX, int stopX, int eerste);
  void KeepSelectedInView();
  int TabsRightLimit() const;
  // A tab's width: its caption and the space before and after it.
  int TabBreedte(int i) const;
  // Both count a tab with its caption spaces, as the layout does: counted without
  // them a tab that was to be brought into view could stay outside it.
  int FirstIndexEndingAt(int rechtsX, int linksX, int laatste) const;
  int CountFittingTabs(int linksX, int rechtsX, int eerste) const;
  bool IsActief(const std::string& caption) const;

  // Steps 1–4 of painting: the layout, the arrow control's place and range.
  void BerekenIndeling();
  // The strip was resized.
  void NaResize();
  // A left press; true when a tab was hit.
  bool MuisNeer(int x, int y);
  // An accelerator character: true when a caption has it after its "&".
  bool DialoogToets(char c);

  // What the arrow control shows (placed by BerekenIndeling).
  TtsScrollerBasis& Scroller() { return *scroller_; }
  bool ScrollerZichtbaar = false;
  int ScrollerLinks = 0;
  static constexpr int ScrollerBreedte = 23;

  // Width of the strip, caption widths, repaint: the widget overrides these.
  virtual int Width() const { return breedte_; }
  void ZetBreedte(int b) { breedte_ = b; }
  virtual int TekstBreedte(const std::string& s) const { return 7 * static_cast<int>(s.size()); }
  virtual bool HeeftVenster() const { return true; }
  virtual void Herteken() {}

 protected:
  // The widget's own arrow control takes the place of the built-in one.
  void ZetScroller(TtsScrollerBasis* s);

 private:
  friend class TNbTabList;
  void NaInsert(int index);
  void NaDelete(int index, int onthouden);
  void NaClear();

  TNbTabList tabs_;
  int tabIndex_ = -1;
  int breedte_ = 250;
  TtsScrollerBasis eigenScroller_;
  TtsScrollerBasis* scroller_ = &eigenScroller_;
};

}  // namespace vyn
