#pragma once
// Colours in the Windows form $00BBGGRR, as colour schemes and settings store
// them. A negative value is a system colour: $FF000000 or an index, resolved
// through the application palette. Convert to QColor only at the edge.
#include <QColor>
#include <QPalette>
#include <cstdint>

namespace vyn {

using TColor = std::int32_t;

constexpr TColor RGB(int rood, int groen, int blauw) {
  return static_cast<TColor>((static_cast<std::uint32_t>(blauw & 0xFF) << 16) |
                             (static_cast<std::uint32_t>(groen & 0xFF) << 8) | static_cast<std::uint32_t>(rood & 0xFF));
}

inline constexpr TColor clBlack = 0x000000;
inline constexpr TColor clMaroon = 0x000080;
inline constexpr TColor clGreen = 0x008000;
inline constexpr TColor clOlive = 0x008080;
inline constexpr TColor clNavy = 0x800000;
inline constexpr TColor clPurple = 0x800080;
inline constexpr TColor clTeal = 0x808000;
inline constexpr TColor clGray = 0x808080;
inline constexpr TColor clSilver = 0xC0C0C0;
inline constexpr TColor clRed = 0x0000FF;
inline constexpr TColor clLime = 0x00FF00;
inline constexpr TColor clYellow = 0x00FFFF;
inline constexpr TColor clBlue = 0xFF0000;
inline constexpr TColor clFuchsia = 0xFF00FF;
inline constexpr TColor clAqua = 0xFFFF00;
inline constexpr TColor clWhite = 0xFFFFFF;
inline constexpr TColor clMoneyGreen = 0xC0DCC0;
inline constexpr TColor clSkyBlue = 0xF0CAA6;
inline constexpr TColor clCream = 0xF0FBFF;
inline constexpr TColor clMedGray = 0xA4A0A0;
inline constexpr TColor clNone = 0x1FFFFFFF;
inline constexpr TColor clDefault = 0x20000000;

// System colours: the marker in the top byte and the system index below.
inline constexpr TColor clSystemColor = static_cast<TColor>(0xFF000000u);
constexpr TColor SysteemKleur(int index) { return static_cast<TColor>(0xFF000000u | static_cast<std::uint32_t>(index)); }
inline constexpr TColor clScrollBar = SysteemKleur(0);
inline constexpr TColor clBackground = SysteemKleur(1);
inline constexpr TColor clActiveCaption = SysteemKleur(2);
inline constexpr TColor clInactiveCaption = SysteemKleur(3);
inline constexpr TColor clMenu = SysteemKleur(4);
inline constexpr TColor clWindow = SysteemKleur(5);
inline constexpr TColor clWindowFrame = SysteemKleur(6);
inline constexpr TColor clMenuText = SysteemKleur(7);
inline constexpr TColor clWindowText = SysteemKleur(8);
inline constexpr TColor clCaptionText = SysteemKleur(9);
inline constexpr TColor clActiveBorder = SysteemKleur(10);
inline constexpr TColor clInactiveBorder = SysteemKleur(11);
inline constexpr TColor clAppWorkSpace = SysteemKleur(12);
inline constexpr TColor clHighlight = SysteemKleur(13);
inline constexpr TColor clHighlightText = SysteemKleur(14);
inline constexpr TColor clBtnFace = SysteemKleur(15);
inline constexpr TColor clBtnShadow = SysteemKleur(16);
inline constexpr TColor clGrayText = SysteemKleur(17);
inline constexpr TColor clBtnText = SysteemKleur(18);
inline constexpr TColor clInactiveCaptionText = SysteemKleur(19);
inline constexpr TColor clBtnHighlight = SysteemKleur(20);
inline constexpr TColor cl3DDkShadow = SysteemKleur(21);
inline constexpr TColor cl3DLight = SysteemKleur(22);
inline constexpr TColor clInfoText = SysteemKleur(23);
inline constexpr TColor clInfoBk = SysteemKleur(24);
inline constexpr TColor clHotLight = SysteemKleur(26);
inline constexpr TColor clGradientActiveCaption = SysteemKleur(27);
inline constexpr TColor clGradientInactiveCaption = SysteemKleur(28);
inline constexpr TColor clMenuHighlight = SysteemKleur(29);
inline constexpr TColor clMenuBar = SysteemKleur(30);

// A system colour resolved to its current value in the palette (the
// application's palette when none is given); other colours unchanged.
TColor ColorToRGB(TColor kleur);
TColor ColorToRGB(TColor kleur, const QPalette& palet);

// The one conversion at the edge, both ways.
QColor KleurNaarQColor(TColor kleur);
QColor KleurNaarQColor(TColor kleur, const QPalette& palet);
TColor QColorNaarKleur(const QColor& kleur);

// c1 blue (bits 16-23), c2 green (8-15), c3 red (0-7), after resolving.
void KleurComponenten(TColor kleur, int& c1, int& c2, int& c3);
// No component above 128.
bool IsDonkereKleur(TColor kleur);
// All components above 128. A colour can be neither.
bool IsLichteKleur(TColor kleur);
// Each component plus delta, clamped to 0..255.
TColor VerschuifKleur(TColor kleur, int delta);
// Each component the whole-number average of the two.
TColor MengKleuren(TColor a, TColor b);
// How far apart two colours are for the eye: the ratio of their relative
// luminances (each plus 0.05), from 1 (the same) to 21 (black and white).
double ContrastVerhouding(TColor a, TColor b);
// The text colour itself when it can be read on the background (ratio 4.5 or
// more), else black or white, whichever stands out more.
TColor LeesbareKleur(TColor tekst, TColor achtergrond);
// A colour that says something (a warning's red, a heading's blue) made readable
// on the background by darkening or lightening it, so that it keeps its hue;
// black or white only where no shade of it reaches 4.5:1.
TColor LeesbareTint(TColor tekst, TColor achtergrond);
// Greyed (disabled) text: set back from the text colour towards the
// background, but no further than it still reads there (4.5:1) and still
// differs plainly from the text. Where every shade on the text's side is
// either unreadable or too like the text, the extreme on the other side of
// the background: black or white, whichever the text is not.
TColor GrijzeTekstKleur(TColor tekst, TColor achtergrond);

}  // namespace vyn
