#include "tools/paint/colours.h"

#include <QGuiApplication>
#include <algorithm>
#include <cmath>

namespace vyn {
namespace {

struct Rol {
  QPalette::ColorGroup groep;
  QPalette::ColorRole rol;
};

// The palette role that stands in for each system colour index.
bool rolVan(int index, Rol& r) {
  using P = QPalette;
  switch (index) {
    case 0: r = {P::Active, P::Button}; return true;              // scroll bar
    case 1: r = {P::Active, P::Dark}; return true;                // desktop
    case 2: r = {P::Active, P::Highlight}; return true;           // active caption
    case 3: r = {P::Inactive, P::Mid}; return true;               // inactive caption
    case 4: r = {P::Active, P::Window}; return true;              // menu
    case 5: r = {P::Active, P::Base}; return true;                // window
    case 6: r = {P::Active, P::WindowText}; return true;          // window frame
    case 7: r = {P::Active, P::WindowText}; return true;          // menu text
    case 8: r = {P::Active, P::Text}; return true;                // window text
    case 9: r = {P::Active, P::HighlightedText}; return true;     // caption text
    case 10: r = {P::Active, P::Window}; return true;             // active border
    case 11: r = {P::Inactive, P::Window}; return true;           // inactive border
    case 12: r = {P::Active, P::Dark}; return true;               // application workspace
    case 13: r = {P::Active, P::Highlight}; return true;          // highlight
    case 14: r = {P::Active, P::HighlightedText}; return true;    // highlight text
    case 15: r = {P::Active, P::Button}; return true;             // button face
    case 16: r = {P::Active, P::Dark}; return true;               // button shadow
    case 17: r = {P::Disabled, P::Text}; return true;             // grey text
    case 18: r = {P::Active, P::ButtonText}; return true;         // button text
    case 19: r = {P::Inactive, P::WindowText}; return true;       // inactive caption text
    case 20: r = {P::Active, P::Light}; return true;              // button highlight
    case 21: r = {P::Active, P::Shadow}; return true;             // 3-D dark shadow
    case 22: r = {P::Active, P::Midlight}; return true;           // 3-D light
    case 23: r = {P::Active, P::ToolTipText}; return true;        // info text
    case 24: r = {P::Active, P::ToolTipBase}; return true;        // info background
    case 26: r = {P::Active, P::Link}; return true;               // hot light
    case 27: r = {P::Active, P::Highlight}; return true;          // gradient active caption
    case 28: r = {P::Inactive, P::Mid}; return true;              // gradient inactive caption
    case 29: r = {P::Active, P::Highlight}; return true;          // menu highlight
    case 30: r = {P::Active, P::Window}; return true;             // menu bar
    default: return false;
  }
}

int klem(int v) { return std::clamp(v, 0, 255); }

}  // namespace

TColor ColorToRGB(TColor kleur, const QPalette& palet) {
  if (kleur >= 0) return kleur;
  Rol r;
  // An index the system does not know reads as black, as the system gives it.
  if (!rolVan(kleur & 0xFF, r)) return clBlack;
  return QColorNaarKleur(palet.color(r.groep, r.rol));
}

TColor ColorToRGB(TColor kleur) {
  if (kleur >= 0) return kleur;
  return ColorToRGB(kleur, QGuiApplication::palette());
}

QColor KleurNaarQColor(TColor kleur, const QPalette& palet) {
  const TColor k = ColorToRGB(kleur, palet);
  return QColor(k & 0xFF, (k >> 8) & 0xFF, (k >> 16) & 0xFF);
}

QColor KleurNaarQColor(TColor kleur) {
  const TColor k = ColorToRGB(kleur);
  return QColor(k & 0xFF, (k >> 8) & 0xFF, (k >> 16) & 0xFF);
}

TColor QColorNaarKleur(const QColor& kleur) {
  const QColor c = kleur.toRgb();
  return RGB(c.red(), c.green(), c.blue());
}

void KleurComponenten(TColor kleur, int& c1, int& c2, int& c3) {
  const TColor k = ColorToRGB(kleur);
  c1 = (k >> 16) & 0xFF;
  c2 = (k >> 8) & 0xFF;
  c3 = k & 0xFF;
}

bool IsDonkereKleur(TColor kleur) {
  int b, g, r;
  KleurComponenten(kleur, b, g, r);
  return b <= 128 && g <= 128 && r <= 128;
}

bool IsLichteKleur(TColor kleur) {
  int b, g, r;
  KleurComponenten(kleur, b, g, r);
  return b > 128 && g > 128 && r > 128;
}

TColor VerschuifKleur(TColor kleur, int delta) {
  int b, g, r;
  KleurComponenten(kleur, b, g, r);
  // Clamp in 64 bits: a huge delta must not overflow.
  auto schuif = [delta](int c) { return static_cast<int>(std::clamp<long long>(static_cast<long long>(c) + delta, 0, 255)); };
  return RGB(schuif(r), schuif(g), schuif(b));
}

TColor MengKleuren(TColor a, TColor b) {
  int b1, g1, r1, b2, g2, r2;
  KleurComponenten(a, b1, g1, r1);
  KleurComponenten(b, b2, g2, r2);
  return RGB(klem((r1 + r2) / 2), klem((g1 + g2) / 2), klem((b1 + b2) / 2));
}

namespace {

double Luminantie(TColor kleur) {
  const TColor k = ColorToRGB(kleur);
  const auto lineair = [](int c) {
    const double v = c / 255.0;
    return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
  };
  return 0.2126 * lineair(k & 0xFF) + 0.7152 * lineair((k >> 8) & 0xFF) + 0.0722 * lineair((k >> 16) & 0xFF);
}

}  // namespace

double ContrastVerhouding(TColor a, TColor b) {
  const double la = Luminantie(a), lb = Luminantie(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TColor LeesbareKleur(TColor tekst, TColor achtergrond) {
  if (ContrastVerhouding(tekst, achtergrond) >= 4.5) return tekst;
  return ContrastVerhouding(clBlack, achtergrond) >= ContrastVerhouding(clWhite, achtergrond) ? clBlack : clWhite;
}

TColor LeesbareTint(TColor tekst, TColor achtergrond) {
  if (ContrastVerhouding(tekst, achtergrond) >= 4.5) return tekst;
  const TColor doel = LeesbareKleur(tekst, achtergrond);
  int b, g, r, db, dg, dr;
  KleurComponenten(ColorToRGB(tekst), b, g, r);
  KleurComponenten(doel, db, dg, dr);
  // Step towards black or white; the first shade that reads well is kept.
  for (int stap = 1; stap < 16; ++stap) {
    const auto meng = [stap](int van, int naar) { return van + (naar - van) * stap / 16; };
    const TColor tint = RGB(meng(r, dr), meng(g, dg), meng(b, db));
    if (ContrastVerhouding(tint, achtergrond) >= 4.5) return tint;
  }
  return doel;
}

TColor GrijzeTekstKleur(TColor tekst, TColor achtergrond) {
  // Greyed text that comes as close to the text as this is read as the text itself.
  constexpr double AfstandTotTekst = 1.5;
  const TColor t = ColorToRGB(tekst);
  const TColor half = MengKleuren(t, ColorToRGB(achtergrond));
  int b, g, r, tb, tg, tr;
  KleurComponenten(half, b, g, r);
  KleurComponenten(t, tb, tg, tr);
  // From halfway back towards the text: the first shade that reads well.
  for (int stap = 0; stap < 16; ++stap) {
    const auto meng = [stap](int van, int naar) { return van + (naar - van) * stap / 16; };
    const TColor tint = RGB(meng(r, tr), meng(g, tg), meng(b, tb));
    if (ContrastVerhouding(tint, t) < AfstandTotTekst) break;
    if (ContrastVerhouding(tint, achtergrond) >= 4.5) return tint;
  }
  return ContrastVerhouding(t, clBlack) > ContrastVerhouding(t, clWhite) ? clBlack : clWhite;
}

}  // namespace vyn
