#pragma once
// The theming walk: the palette's colours and the chosen font applied to the
// controls of a form. The program's controls take their share through
// IVynOpmaak, each in its own source with the helpers below, so that the walk
// knows none of them; Qt's own widgets are treated by class.
#include <functional>
#include <string>

#include "tools/controls/palette.h"
#include "tools/paint/colours.h"

class QWidget;

namespace vyn {

struct TOpmaak {
  // The font size, already fitted to the font (GeefFontGrootte).
  int Grootte = 9;
  std::string FontNaam = "Arial";
  // The colour scheme's letter: grids turn black on the dark schemes.
  char KleurLetter = ' ';
  // What a hyperlink label does on a click (the main form's table of contents).
  std::function<void(const std::string&)> HyperlinkActie;
  // The colours of the window the walk themes.
  TKleurPalet Palet;
};

class IVynOpmaak {
 public:
  virtual ~IVynOpmaak() = default;
  virtual void PasOpmaakToe(const TOpmaak& opmaak) = 0;
  // A control that paints its own background gives its colour here, so that
  // text on or in it can be made readable (KleurAchter).
  virtual bool EigenAchterKleur(TColor& /*kleur*/) const { return false; }
};

// Every direct child of the parent, in child order; containers (pages,
// notebooks, panels, forms, group boxes) are walked into.
void PasOpmaakToeOpKinderen(QWidget* ouder, const TOpmaak& opmaak);

// A control placed on a shaded area takes the area's colour as its own
// background; taken off, it follows its parent again.
void ZetOpVynVlak(QWidget* w, bool aan);

// The colour painted behind a control's text: its own background when it
// paints one, else that of the nearest parent that does.
TColor KleurAchter(const QWidget* w);
// The text colour of the control's window's scheme, as the walk gives it: wherever the
// scheme's colour cannot be read on what lies behind (white on a white field,
// near-black on teal), black or white instead.
void ZetSchemaTekstKleur(QWidget* w);
// What the scheme does not govern (the menu bar, buttons drawn by the
// desktop) keeps the desktop's own colours, whatever its parent shows.
void ZetBureaubladPalet(QWidget* w);

// The font's family (when not empty) and point size (when above 0).
void ZetFont(QWidget* w, const std::string& naam, int grootte);
void ZetFontGrootte(QWidget* w, int grootte);
// Each text role in a colour readable on what it is drawn on.
void ZetTekstKleur(QWidget* w, TColor kleur);
// One text role of a palette: the colour for an enabled control, and for a
// disabled one a colour set back towards the ground that still reads on it,
// so that it shows greyed, and readable, in every scheme.
void ZetTekstRol(QPalette& p, QPalette::ColorRole rol, TColor kleur, TColor ondergrond);
// The background of an entry field.
void ZetVeldKleur(QWidget* w, TColor kleur);
// Own colour: the shaded area's when the control stands on one, else its parent's.
void ZetVlakOfOuderKleur(QWidget* w, bool opVlak);

// Grid cells are black on the dark schemes.
inline bool DonkerSchema(char letter) { return letter == 'B' || letter == 'Z'; }

}  // namespace vyn
