#pragma once
// The sizing arithmetic of the typed grid: column widths from a sample text of
// each column's kind, the header texts, and the grid's own width and height.
// Texts are measured through an injected measurer, so widths are tested
// without fonts.
#include <string>
#include <vector>

#include "tools/grid/columns.h"
#include "tools/grid/grid_core.h"

namespace vyn {

class IGridTekstMeter {
 public:
  virtual ~IGridTekstMeter() = default;
  // Width in pixels of a Windows-1252 text in the grid's Font (FixedFont when vast).
  virtual Integer Breedte(const std::string& tekst, bool vast) = 0;
};

// The header of a column as the fixed row shows it.
std::string KopRegelTekst(const TColObject& kolom);
// The sample whose width is the column's text width. Raises EVynFouten
// "Onbekende validatie in SetSizeGridGoed" for an unknown kind.
std::string MaatVoorbeeld(const TColObject& kolom);

struct TGridMaat {
  std::vector<Integer> KolomBreedtes;
  // Left edge (from the grid's left) and width of every column shown.
  std::vector<std::pair<Integer, Integer>> Getoond;
  Integer Breedte = 0;
  Integer Hoogte = 0;
};

// The widths and the grid's size. `extra(kolom)` adds KolomExtraPixels where it answers true;
// the scroll-bar extents count as ZetScrollBars decides.
TGridMaat BerekenGridMaat(const TColData& kolommen, const TGridKern& grid, IGridTekstMeter& meter, Integer textMarge,
                          const std::vector<bool>& extra, Integer extraPixels, Integer scrollBreedte,
                          Integer scrollHoogte);

}  // namespace vyn
