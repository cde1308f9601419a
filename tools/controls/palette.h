#pragma once
// The colours controls draw with. The fixed ones are constants; a colour
// scheme's colours belong to a main window, and a control takes those of the
// window it stands in, so that each window keeps its own scheme.
// $BBGGRR values.
#include "tools/paint/colours.h"

class QWidget;

namespace vyn {

// Background of input fields; the check list's highlight follows it.
inline constexpr TColor KleurVeld = clWhite;
// The colour of the toolkit's shaded areas (TVynVlak) and of the controls on them.
inline constexpr TColor KleurVlak = 0xE0E0E0;

// A scheme's colours; until a scheme is chosen, the start values.
struct TKleurPalet {
  TColor Achtergrond = 0xF6F6F6;  // background of the main form, pages and card boxes
  TColor Selectie = 0xC0C0C0;     // selected tab, pressed button, selected tree item
  TColor Balk = 0x808080;         // bars: panels of the main form, tab-set and tree background
  TColor Knop = 0xFFFFFF;         // buttons, unselected tabs, tree item background
  TColor Tekst = clBlack;         // text of all controls and labels
  TColor Grijs = 0x808080;        // greyed text
  TColor Kop = clNavy;            // heading labels
  TColor Link = clBlue;           // hyperlink labels
  TColor Attentie = clMaroon;     // attention labels
  TColor MuisOver = clBlue;       // mouse-over colour of labels, buttons, lists and tree items
  bool operator==(const TKleurPalet&) const = default;
};

// A window that holds a palette (the main window) for what stands in it and
// for the dialogs it owns.
class IKleurPaletHouder {
 public:
  virtual ~IKleurPaletHouder() = default;
  virtual const TKleurPalet& KleurPalet() const = 0;
};

// The palette of the window the widget stands in, or of the window owning
// that one; the start values when none holds one (a widget on its own).
const TKleurPalet& PaletVan(const QWidget* w);

}  // namespace vyn
