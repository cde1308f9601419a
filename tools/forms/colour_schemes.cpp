/*
 * Turns a scheme letter and a many-colours flag into a row of ten palette colours, taken from one
 * of two tables or, for the letter 'S', built from the system colours. ZetPaletKleuren copies such
 * a row into the global palette colours, and HuidigePaletKleuren reads them back in the same field
 * order, so one row can be saved and applied again.
 */
#include "tools/forms/colour_schemes.h"

#include "tools/controls/palette.h"

namespace vyn {

namespace {

// One table entry: the scheme letter and its ten colours in the field order of TKleurRij.
struct TSchemaRegel {
  char letter;
  TKleurRij rij;
};

// Achtergrond, Selectie, Balk, Knop, Tekst, Grijs, Kop, Link, Attentie, MuisOver.
const TSchemaRegel kVeelKleuren[] = {
    {'A', {0xFFFF00, 0xFFFF00, 0x808000, 0xFFFFFF, 0x000000, 0x808080, 0x000080, 0x800000, 0x0000FF, 0x0000FF}},
    {'B', {0x800000, 0x800000, 0x808080, 0x808000, 0xFFFFFF, 0x808080, 0xFFFF00, 0x00FFFF, 0x00FF00, 0x0000FF}},
    {'C', {0xF0FBFF, 0xE0F0F0, 0x708070, 0xC0C0C0, 0x000000, 0x808080, 0x650000, 0x800000, 0x000080, 0xFF0000}},
    {'E', {0xAAE0FF, 0xAAE0FF, 0x996633, 0x0099FF, 0x000000, 0x66CCFF, 0xFFFFFF, 0xFF0000, 0x0000FF, 0x0000FF}},
    {'G', {0xB0B0B0, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x500000, 0x800000, 0x000080, 0xFF0000}},
    {'N', {0xF6F6F6, 0xF6F6F6, 0x500000, 0xC0C0C0, 0x000000, 0x808080, 0x650000, 0xCD0000, 0x3C14DC, 0xFF0000}},
    // The background is the selection made lighter by 40 per component.
    {'R', {0, 0xC0DCC0, 0x800000, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x0000FF, 0x0000FF}},
    {'T', {0x808000, 0x808000, 0xC0C0C0, 0xFFFFFF, 0x000020, 0x000060, 0x00FF00, 0x800000, 0x00FFFF, 0xFF0000}},
    {'W', {0xFFFFFF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x333333, 0xA4A0A0, 0x701919, 0xC44710, 0x4763FF, 0xFF0000}},
    {'Z', {0x505050, 0x000000, 0x808080, 0x800000, 0xF6F6F6, 0xA0A0A0, 0x0099FF, 0x00FFFF, 0x00FF00, 0x00FF00}},
};

// The set used when few colours are available; it has no entries for A, B, C, E or T, so those
// letters fail in that mode.
const TSchemaRegel kWeinigKleuren[] = {
    {'G', {0xC0C0C0, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x000080, 0x0000FF}},
    {'N', {0xFFFFFF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x0000FF, 0x0000FF}},
    {'W', {0xFFFFFF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x0000FF, 0x0000FF}},
    {'R', {0xFF08FF, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x000000, 0x808080, 0x800000, 0xFF0000, 0x000080, 0xFF0000}},
    {'Z', {0x000000, 0x000000, 0x808080, 0x800000, 0xFFFFFF, 0x808080, 0xC0C0C0, 0x00FFFF, 0x00FF00, 0x0000FF}},
};

// Kop uses the same system colour as Tekst, Attentie is fixed, and the mouse-over colour comes
// from the caller.
TKleurRij SysteemRij(TColor muisOver) {
  return {ColorToRGB(clWindow),     ColorToRGB(clBtnFace),  ColorToRGB(clBackground), ColorToRGB(clBtnShadow),
          ColorToRGB(clWindowText), ColorToRGB(clGrayText), ColorToRGB(clWindowText), ColorToRGB(clActiveCaption),
          0x0000FF,                 muisOver};
}

}  // namespace

bool KleurSchema(char letter, bool veel, TKleurRij& rij) {
  // 'S' is checked before the tables, so it works in both modes. Only the mouse-over colour
  // depends on the mode.
  if (letter == 'S') {
    rij = SysteemRij(veel ? ColorToRGB(clHotLight) : 0xFF0000);
    return true;
  }
  const auto zoek = [&](const auto& tabel) {
    for (const TSchemaRegel& r : tabel)
      if (r.letter == letter) {
        rij = r.rij;
        return true;
      }
    return false;
  };
  // The first entry with the letter wins. An unknown letter returns false and leaves rij
  // unchanged.
  if (!(veel ? zoek(kVeelKleuren) : zoek(kWeinigKleuren))) return false;
  // In the many-colours set the background stored for 'R' is always replaced by one computed from
  // its selection colour.
  if (veel && letter == 'R') rij.Achtergrond = VerschuifKleur(rij.Selectie, 40);
  return true;
}

void ZetPaletKleuren(const TKleurRij& r) {
  KleurAchtergrond = r.Achtergrond;
  KleurSelectie = r.Selectie;
  KleurBalk = r.Balk;
  KleurKnop = r.Knop;
  KleurTekst = r.Tekst;
  KleurGrijs = r.Grijs;
  KleurKop = r.Kop;
  KleurLink = r.Link;
  KleurAttentie = r.Attentie;
  KleurMouseOver = r.MuisOver;
}

TKleurRij HuidigePaletKleuren() {
  return {KleurAchtergrond, KleurSelectie, KleurBalk, KleurKnop,     KleurTekst,
          KleurGrijs,       KleurKop,      KleurLink, KleurAttentie, KleurMouseOver};
}

}  // namespace vyn
