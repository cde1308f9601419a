#pragma once
// The validated combo box's rules without widgets: the kind and its property
// rules, matching items, the value in and out, the history of typed texts and
// the type-ahead search of a read-only box.
#include <string>
#include <string_view>
#include <vector>

#include "tools/core/clock.h"
#include "tools/core/errors.h"
#include "tools/core/value_kind.h"
#include "tools/text/numbers.h"
#include "tools/text/value_record.h"

namespace vyn {

// A value of a kind that a control does not take.
class EvalError : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

struct TComboEigenschappen {
  TvalType HetType = TvalType::valTekst;
  bool AlleenLezen = true;
  bool MustBeSelected = false;
  bool CaseSensitive = false;

  // Only val1KarStr, valJN, valTekst, valPosInt, valInt and valTekstMetAcc;
  // another kind keeps the old one. Index and yes/no kinds make the box read-only.
  void SetHetType(TvalType soort);
  // False is refused for valJN, valPosInt and valInt.
  void SetAlleenLezen(bool aan);
  // False is refused for valPosInt.
  void SetMustBeSelected(bool aan);
  // True only for the text kinds.
  void SetCaseSensitive(bool aan);
};

bool IsComboSoort(TvalType soort);
// Items of a one-letter kind match on their first character; otherwise the
// whole text, case-insensitive unless CaseSensitive.
bool IsGelijkeTekst(const TComboEigenschappen& e, std::string_view a, std::string_view b);

struct TComboKeuze {
  Integer Index = -1;
  std::string Tekst;
};
// The index and text a pushed value selects. Raises EvalError ("Verkeerd
// validatietype in SetWaarde bij " + name) for a kind the box does not take.
TComboKeuze ComboSetWaarde(const TComboEigenschappen& e, const std::vector<std::string>& items,
                           const TWaardeRec& waarde, std::string_view naam);
// The value read back, in the box's kind.
void ComboGetWaarde(const TComboEigenschappen& e, const std::vector<std::string>& items, Integer itemIndex,
                    std::string_view tekst, TWaardeRec& waarde);
// Inserts the typed text as the first item unless an item equals it apart
// from blanks at either end; true when inserted.
bool BewaarGeschiedenis(std::vector<std::string>& items, std::string_view tekst);

// --- Type-ahead, one per box ---
inline constexpr std::size_t MaxZoekBuffer = 10;
struct TZoekBuffer {
  std::string ZoekBuffer;
  TDateTime ZoekTijd = 0;
  // True when the buffer is empty or the previous key came less than
  // `seconden` ago; always takes the current time as the previous key's.
  bool BinnenTijd(double seconden);
  // A typed character: appended while quick and the buffer not full, else a new search.
  void ZoekToets(char teken);
};

struct TZoekUitkomst {
  Integer Index = -1;  // -1: nothing to choose
  bool Piep = false;
};
// The first item beginning with the text (capitals), else the first non-empty
// item not smaller than it, else the last; the last two beep.
TZoekUitkomst ZoekItem(const std::vector<std::string>& items, std::string_view tekst);

}  // namespace vyn
