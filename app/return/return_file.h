#pragma once
// The return file: a raw image of the return's data blocks.
//
// This year's file is <name>.D21I; last year's <name>.S20S has the same layout
// but a larger business block and is turned into a return of this year on
// reading. There is no header and no version: the extension marks the year.
//
// Layout, little-endian, no gaps:
//   texts 1..150, lines 1..20, answers 1..40     text items
//   groups 1..7: lines 1..10 as text items, then the 32-bit value
//   amounts (600), business data (505; 8010 in last year's file), factors (500)
//   earlier-gift records of 254 bytes, each placed by its slot byte (offset 165)
// A text item is one length byte L; when L > 0 the slot's own length byte (L
// again) and the L characters follow.
#include <cstddef>
#include <string>
#include <string_view>

#include "tools/core/outcome.h"

namespace vyn {

inline constexpr const char* ExtensieDitJaar = "D21I";
inline constexpr const char* ExtensieVorigJaar = "S20S";

class TAangifte;
class TBekendeVersie;
namespace platform {
struct TPlek;
}

// Reads <drive:>naam.D21I (ditJaar) or <drive:>naam.S20S into the return; last
// year's file is converted after reading. The caller clears the return first.
// When the file cannot be read or is not a sound return file the reason names
// the file and what is wrong; the return is then left as it was. Read, the
// value is a remark for the user: empty for a whole file, else that the file
// ends before its end record (cut short: what it holds is read, the rest of
// the return stays as it was). With versie, the bytes read are remembered
// there (forgotten when the file could not be read).
TUitkomstMet<std::string> LeesAangifte(TAangifte& aangifte, const std::string& naam, const std::string& drive,
                                       bool ditJaar, TBekendeVersie* versie = nullptr);

// Writes the return to <drive:>naam.D21I, replacing an existing file only once
// the new one is complete on disk. On failure an existing file is left intact.
// With versie, a save remembers there what it wrote. The file is reached once
// (a link another account could have put at its name or on the way is
// refused, with the reason).
TUitkomst SchrijfAangifte(const TAangifte& aangifte, const std::string& naam, const std::string& drive,
                          TBekendeVersie* versie = nullptr);
// The same into the return's file reached before (platform::TGedeeldeMap::Bereik),
// through its folder and name, never by its path again; naam (without
// extension) names it in the reason of a failure.
TUitkomst SchrijfAangifte(const TAangifte& aangifte, const platform::TPlek& plek, const std::string& naam,
                          TBekendeVersie* versie = nullptr);

// A return file is far smaller; anything larger is refused unread.
inline constexpr std::size_t MaxAangifteGrootte = std::size_t{1} << 20;

// 0 when <drive:>bestand can be opened for reading, otherwise the I/O error number.
int BestandToegankelijk(const std::string& drive, const std::string& bestand);

// "ddmmyy" becomes "ddmm19yy"; any other text is returned unchanged.
std::string DatumNaarEeuw(std::string_view datum);

// Turns the blocks just read from last year's file into this year's return.
// Reads its OvernemenVorigeSchenking: carry last year's gift into the history.
// Last year's gift moves into history record 1; the records before the first
// free one move down by one. With no record free, record 20 is lost.
void ConverteerVorigJaar(TAangifte& aangifte);
// The history record that ConverteerVorigJaar would lose (20 when the history
// is full and last year's gift moves in), else 0: asked before converting.
int VervallendeEerdereSchenking(const TAangifte& aangifte);

}  // namespace vyn
