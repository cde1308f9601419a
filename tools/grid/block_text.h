#pragma once
// Block texts of the typed grid's clipboard: rows ended by CR LF (the last may
// lack it), the cells of a row separated by Tab, nothing quoted. Cutting and
// measuring live here so the paste and its undo entry agree on the block.
#include <string>
#include <string_view>
#include <vector>

#include "tools/text/numbers.h"

namespace vyn {

// Keeps Tab, CR, LF and every printable Windows-1252 character; line ends
// (CR LF, a lone LF, a lone CR) become CR LF.
std::string BereidBlokVoor(std::string_view tekst);

// Neither a Tab nor a CR: the text is one value for the editor.
bool IsEnkeleWaarde(std::string_view tekst);

// The pieces of a prepared block text, row by row. A missing Tab or CR lies
// beyond the end of the text: the rest is the last piece.
std::vector<std::vector<std::string>> SnijBlok(std::string_view tekst);

struct TBlokMaat {
  Integer Rijen = 0;
  Integer Kolommen = 0;  // the widest row
  bool operator==(const TBlokMaat&) const = default;
};
// The block as SnijBlok cuts the prepared text.
TBlokMaat MeetBlok(std::string_view tekst);

// One row of a block text: the cells separated by Tab, then CR LF.
std::string BlokRij(const std::vector<std::string>& cellen);
// An empty row of kolommen cells.
std::string LegeBlokRij(Integer kolommen);

}  // namespace vyn
