#pragma once
// The decisions of the typed grid's context menu, without widgets: its items
// and keys, which items an opened menu shows and enables, and what the
// currency and date items write into a cell; beside them the block text and
// the size of the multi-cell dialog.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "tools/core/value_kind.h"
#include "tools/grid/grid_core.h"

namespace vyn {

// Index = position in the menu.
enum TPopupItem : int {
  piOngedaanMaken = 0,
  piKopieer,
  piPlak,
  piKnip,
  piScheiding1,
  piInvoegenRegel,
  piLeegmakenRegel,
  piScheiding2,  // a separator that still carries Ctrl+G (euro to guilders)
  piEuroNaarGulden,
  piGuldenNaarEuro,
  piRekenmachine,
  piDatumVandaag,
  piLandcode,
  piIBAN,
  piKalender,
  piScheiding3,
  piMeerdereCellen,
  piDoorkopieren,
};
inline constexpr int PopupAantal = 18;

struct TPopupItemDef {
  const char* Caption;  // "-" for a separator
  std::uint16_t Toets;  // key-down code, 0 without a key
  TShiftState Shift;
  TPopupItem Actie;  // the item whose action the key runs
};
extern const std::array<TPopupItemDef, PopupAantal> PopupItems;

// The item whose action a key runs, or -1.
int PopupItemVoorToets(std::uint16_t toets, TShiftState shift);

// What the open handler looks at.
struct TPopupSituatie {
  bool KolomAlleenLezen = false;  // the current column is Readonly
  bool Bewerkbaar = false;        // the cell may be changed (CanEditModify)
  TvalType Soort = TvalType::valInt;
  Integer MaxKars = 0;
  bool UndoMogelijk = false;      // an entry whose grid is usable
  bool EditorSelectie = false;    // the in-place editor has selected text
  bool KlembordTekst = false;
  Integer KolomCount = 1;
  Integer RijCount = 1;   // rows without the fixed ones
  Integer RowCount = 1;   // all rows
  Integer FixedCols = 0;
  Integer FixedRows = 0;
  Integer Row = 0;        // the current full row
};

struct TPopupStand {
  std::array<bool, PopupAantal> Zichtbaar{};
  // Only the items the handler decides; the others keep what they had.
  std::array<std::optional<bool>, PopupAantal> Enabled{};
};

TPopupStand BepaalPopupStand(const TPopupSituatie& s);

// Decimals of a euro/guilder conversion for a column kind; none: the kind is not converted.
std::optional<Integer> EuroGuldenDecimalen(TvalType soort, std::uint8_t decs);

// The cell text of "today" for the kind (vandaag ddmmyyyy, vandaagKort ddmmyy); none: nothing changes.
std::optional<std::string> VandaagVoorSoort(TvalType soort, const std::string& vandaag, const std::string& vandaagKort);

// The cell text of a date chosen in the calendar (ddmmyyyy) for the kind; none: nothing changes.
std::optional<std::string> KalenderVoorSoort(TvalType soort, const std::string& datum);

// Cells of the rectangle as a block text: Tab between the cells of a row,
// CR LF after every row. teksten[rij][kolom].
std::string SelectieAlsBlokTekst(const std::vector<std::vector<std::string>>& teksten, const TGridRect& selectie);

// The multi-cell dialog's client size for a copy of the grid of that size.
struct TKopieDlgMaat {
  Integer ClientBreedte = 0;
  Integer ClientHoogte = 0;
};
inline constexpr Integer KopieDlgMinBreedte = 460;
inline constexpr Integer KopieDlgPaneelHoogte = 41;
inline constexpr Integer KopieDlgRand = 6;  // where the copy of the grid stands
TKopieDlgMaat BerekenKopieDlgMaat(Integer gridBreedte, Integer gridHoogte);

}  // namespace vyn
