/*
 * Computes pixel widths for typed columns and the grid's own width and height. MaatVoorbeeld picks
 * a sample text for each column kind, and BerekenGridMaat measures that sample and the header
 * through the injected IGridTekstMeter. It then adds the line width and text margin on both sides
 * and any extra pixels, and records the left edge of every shown column. The height comes from the
 * shown rows, and a scroll-bar extent is added when fewer columns or rows are shown than exist.
 * KopRegelTekst gives the header text, right-aligned for the numeric kinds.
 */
#include "tools/grid/grid_sizing.h"

#include <algorithm>

#include "tools/text/strings.h"

namespace vyn {

namespace {
using enum TvalType;
}

std::string KopRegelTekst(const TColObject& kolom) {
  std::string kop = SpatiesWeg(kolom.KopRegel());
  const int s = static_cast<int>(kolom.Validatie());
  // The test uses the enum's ordinals, so every kind declared from valPosInt through valInt64 is
  // right-aligned to TekenKars() + 1 characters.
  if (s >= static_cast<int>(valPosInt) && s <= static_cast<int>(valInt64)) kop = RechtsUitlijnen(kop, kolom.TekenKars() + 1);
  return kop;
}

std::string MaatVoorbeeld(const TColObject& kolom) {
  // A negative character count becomes 0, so the string constructors below never get a negative
  // size.
  const Integer n = std::max<Integer>(0, kolom.TekenKars());
  switch (kolom.Validatie()) {
    case val1KarStr:
      return "W";
    case valJN:
      return "Nee";
    case valTekst:
    case valTekstMetAcc:
      return std::string(static_cast<std::size_t>(n), 'x');
    case valPeriode:
      return "00/00-00/00";
    case valDatum:
      return "00-00-00";
    case valDatumEE:
      return "00/00/0000";
    case valJaarStr:
      return "-0000";
    case valJaarInt:
      return "-9999";
    default:
      // Listed kinds return above; other kinds below ordinal 20 get a minus sign and n nines, so n
      // = 3 gives "-999".
      if (static_cast<int>(kolom.Validatie()) >= 20) throw EVynFouten("Onbekende validatie in SetSizeGridGoed");
      return "-" + std::string(static_cast<std::size_t>(n), '9');
  }
}

TGridMaat BerekenGridMaat(const TColData& kolommen, const TGridKern& grid, IGridTekstMeter& meter, Integer textMarge,
                          const std::vector<bool>& extra, Integer extraPixels, Integer scrollBreedte,
                          Integer scrollHoogte) {
  TGridMaat maat;
  const Integer lw = grid.GridLineWidth();
  // When any column is shown, the first column starts after the left grid line.
  Integer x = grid.KolomCountShow() > 0 ? lw : 0;
  for (Integer k = 0; k < kolommen.Count(); ++k) {
    const TColObject& kolom = kolommen[k];
    Integer w = meter.Breedte(MaatVoorbeeld(kolom), false);
    // Text columns often hold numbers (BSN, postcode); in a proportional font digits are wider
    // than the sample's 'x', so the column is wide enough for either.
    if (kolom.Validatie() == valTekst || kolom.Validatie() == valTekstMetAcc)
      w = std::max(w, meter.Breedte(std::string(static_cast<std::size_t>(std::max<Integer>(0, kolom.TekenKars())), '0'), false));
    if (!kolom.KopRegel().empty()) w = std::max(w, meter.Breedte(kolom.KopRegel(), true));
    // With a sample 50 pixels wide, lw 1 and textMarge 2: 50 + 2 * (1 + 2) = 56.
    w += 2 * (lw + textMarge);
    if (static_cast<std::size_t>(k) < extra.size() && extra[static_cast<std::size_t>(k)]) w += extraPixels;
    maat.KolomBreedtes.push_back(w);
    if (k < grid.KolomCountShow()) {
      maat.Getoond.emplace_back(x, w);
      // Each next column starts after this width and one line, so with lw 1 the first column is at
      // 1 and 56 wide, and the second is at 58.
      x += w + lw;
    }
  }
  const Integer getoond = grid.RijCountShow() + grid.FixedRows();
  // There is one line per shown row plus a closing line, and 1 pixel more. For example, 3 shown
  // rows with lw 1 give 5 before the row heights.
  Integer hoogte = lw * (getoond + 1) + 1;
  for (Integer r = 0; r < getoond && r < grid.RowCount(); ++r) hoogte += grid.RowHeights(r);
  const bool kolomBalk = grid.KolomCountShow() < grid.KolomCount();
  const bool rijBalk = grid.RijCountShow() < grid.RijCount();
  // Hidden rows need a vertical bar, which widens the grid; hidden columns need a horizontal bar,
  // which raises it.
  if (rijBalk) x += scrollBreedte;
  if (kolomBalk) hoogte += scrollHoogte;
  maat.Breedte = x;
  maat.Hoogte = hoogte;
  return maat;
}

}  // namespace vyn
