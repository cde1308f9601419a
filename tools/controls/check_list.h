#pragma once
// The list of check messages: rows with an icon, a word-wrapped text that may
// be a link, and an optional "Meer info in de help ..." link. The checks
// dialog fills it and prints it as text (AlsTekst).
#include <QLabel>
#include <QScrollArea>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/controls/labels.h"
#include "tools/controls/tree_view_core.h"  // TVynImageList
#include "tools/paint/colours.h"
#include "tools/controls/theming.h"

namespace vyn {

class TPanel;

// What a form offers the help link: its help keyword and its help (the base form implements it).
class IVynHelpForm {
 public:
  virtual ~IVynHelpForm() = default;
  virtual void SetHelpOnderwerp(const std::string& onderwerp) = 0;
  virtual void ToonHelp() = 0;
};

// The icon hint of a row: ImageHints[kind] when present and not empty, else the built-in one of kinds 1–10.
std::string CheckIconHint(std::uint16_t kind, const std::vector<std::string>& imageHints);
// The marker of a row in AlsTekst: 2 "i", 6 "c", 7 "?", 8 "!", 9 "X", 10 "-", else a blank.
char CheckMarker(std::uint16_t kind);
// The colour of a highlighted row on a field colour.
TColor CheckHighlightKleur(TColor veldKleur);

// A row label: a link row reports its clicks and takes HighlightedFontColor under the mouse.
class TCheckLabel : public TNewLabel {
  Q_OBJECT
 public:
  explicit TCheckLabel(QWidget* parent) : TNewLabel(parent) {}
  std::function<void(TCheckLabel*)> OnKlik;
};

struct TCheckItem {
  TPanel* Panel = nullptr;
  TCheckLabel* TextLabel = nullptr;
  TCheckLabel* HelpLabel = nullptr;
  QLabel* Image = nullptr;
  int LinkIndex = -1;
  std::string Hyperlink;
  std::uint16_t Kind = 0;
  std::string Text;
  std::string HelpKey;
  std::string HelpCaption;
};

class TVynCheckList : public QScrollArea, public IVynOpmaak {
  Q_OBJECT
 public:
  explicit TVynCheckList(QWidget* parent = nullptr);
  // The theming walk: palette colours and the font.
  void PasOpmaakToe(const TOpmaak& opmaak) override;
  ~TVynCheckList() override;

  static constexpr int MaxRijen = 256;

  TColor Color = clWindow;
  bool BorderSingle = true;  // BorderStyle single; false: no bevels on the rows
  TColor HighlightedFontColor = 0xFF0000;
  std::vector<std::string> ImageHints;
  const TVynImageList* Images = nullptr;
  int VerticalSpacing = 18;
  std::function<void(int index, const std::string& hyperlink)> OnHyperLinkCall;
  // The field colour of the palette (white until the labels' palette is wired in).
  static TColor (*VeldKleur)();

  void SetImageHints(const std::vector<std::string>& hints) { ImageHints = hints; }
  // nullptr when the list is full.
  TCheckItem* VoegToe(const std::string& tekst, const std::string& hyperlink, const std::string& helpKey,
                      bool highlight, std::uint16_t kind);
  TCheckItem* InsertItem(const std::string& tekst, int linkIndex, const std::string& helpKey, bool highlight,
                         std::uint16_t kind, const std::string& hyperlink);
  bool AlsTekst(std::vector<std::string>& lijst) const;

  int Aantal() const { return static_cast<int>(items_.size()); }
  TCheckItem& Item(int i) { return *items_.at(static_cast<std::size_t>(i)); }
  int TotaleHoogte() const { return totaal_; }

  // Wraps the text to the list's width; gives the height and puts the wrapped lines in tekst.
  void WrapItemText(std::string& tekst, int& hoogte);
  void ItemLinkClick(QObject* sender);
  void ShowHelpKey(const std::string& key);

 protected:
  // The display lines of one paragraph at a width (QTextLayout), and the height of "M".
  virtual std::vector<std::string> WrapAlinea(const std::string& alinea, int breedte) const;
  virtual int RegelHoogte() const;
  void resizeEvent(QResizeEvent* e) override;

 private:
  TCheckLabel* MaakRijLabel(QWidget* ouder, bool link);
  void LegRijenUit();
  void Herschik();

  QWidget* inhoud_;
  int laatsteBreedte_ = -1;
  // The icon width the texts are wrapped beside: the image list's width once
  // a row was added with one.
  int beeldBreedte_ = 32;
  std::vector<std::unique_ptr<TCheckItem>> items_;
  int totaal_ = 0;
};

}  // namespace vyn
