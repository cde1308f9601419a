/*
 * Implements the combo box's rules on plain item lists. TComboEigenschappen's setters keep the
 * properties consistent with the kind: yes/no and index kinds force read-only, valPosInt forces a
 * selection, and only text kinds may be case-sensitive. ComboSetWaarde maps a pushed value to an
 * index and text, and ComboGetWaarde maps an index and text back to a value of the box's kind.
 * IsGelijkeTekst does the matching for the first. BewaarGeschiedenis and the type-ahead pair
 * TZoekBuffer and ZoekItem also take items as plain strings.
 */
#include "tools/controls/combo_core.h"

#include <algorithm>

#include "platform/codepage.h"

namespace vyn {

namespace {

// Strips bytes at or below space from both ends, control characters included. The unsigned cast
// keeps bytes of 0x80 and above.
std::string_view Trim(std::string_view s) {
  while (!s.empty() && static_cast<unsigned char>(s.front()) <= ' ') s.remove_prefix(1);
  while (!s.empty() && static_cast<unsigned char>(s.back()) <= ' ') s.remove_suffix(1);
  return s;
}

bool IsEenLetter(TvalType soort) { return soort == TvalType::val1KarStr || soort == TvalType::valJN; }
bool IsTekst(TvalType soort) { return soort == TvalType::valTekst || soort == TvalType::valTekstMetAcc; }
bool IsIndex(TvalType soort) { return soort == TvalType::valPosInt || soort == TvalType::valInt; }

// The kind in which the binding list pushes a variable of the box's kind.
TvalType GeduwdeSoort(TvalType soort) {
  if (soort == TvalType::valPosInt) return TvalType::valInt;
  if (soort == TvalType::valTekstMetAcc) return TvalType::valTekst;
  return soort;
}

}  // namespace

bool IsComboSoort(TvalType soort) { return IsEenLetter(soort) || IsTekst(soort) || IsIndex(soort); }

void TComboEigenschappen::SetHetType(TvalType soort) {
  if (!IsComboSoort(soort)) return;
  // These steps only switch flags on; a later change to a text kind does not clear them.
  if (soort == TvalType::valJN || IsIndex(soort)) AlleenLezen = true;
  if (soort == TvalType::valPosInt) MustBeSelected = true;
  if (!IsTekst(soort)) CaseSensitive = false;
  HetType = soort;
}

void TComboEigenschappen::SetAlleenLezen(bool aan) {
  AlleenLezen = aan || HetType == TvalType::valJN || IsIndex(HetType);
}

void TComboEigenschappen::SetMustBeSelected(bool aan) { MustBeSelected = aan || HetType == TvalType::valPosInt; }

void TComboEigenschappen::SetCaseSensitive(bool aan) { CaseSensitive = aan && IsTekst(HetType); }

bool IsGelijkeTekst(const TComboEigenschappen& e, std::string_view a, std::string_view b) {
  if (IsEenLetter(e.HetType)) {
    a = a.substr(0, 1);
    b = b.substr(0, 1);
  }
  if (e.CaseSensitive) return a == b;
  return cp::kleineLetters(a) == cp::kleineLetters(b);
}

TComboKeuze ComboSetWaarde(const TComboEigenschappen& e, const std::vector<std::string>& items,
                           const TWaardeRec& waarde, std::string_view naam) {
  // A one-letter box takes any combo kind. Other boxes take their own kind or the kind pushed for
  // it; for example, a valPosInt box takes valPosInt and valInt.
  const bool soortPast = IsComboSoort(waarde.Soort) &&
                         (IsEenLetter(e.HetType) || waarde.Soort == e.HetType || waarde.Soort == GeduwdeSoort(e.HetType));
  if (!soortPast) throw EvalError("Verkeerd validatietype in SetWaarde bij " + std::string(naam));

  TComboKeuze keuze;
  const Integer aantal = static_cast<Integer>(items.size());
  if (IsIndex(e.HetType)) {
    // An out-of-range index selects nothing. With 3 items, a value of 3 gives -1, and -1 stays -1.
    keuze.Index = (waarde.IntWaarde >= -1 && waarde.IntWaarde < aantal) ? waarde.IntWaarde : -1;
  } else {
    // The search runs backwards, so the last match wins. With items "a" and "A" and no
    // case-sensitivity, "a" gives index 1.
    for (Integer i = aantal - 1; i >= 0; --i) {
      if (IsGelijkeTekst(e, items[static_cast<std::size_t>(i)], waarde.Tekst)) {
        keuze.Index = i;
        break;
      }
    }
  }
  // With no match, a MustBeSelected box falls back to the first item, unless there are no items.
  if (e.MustBeSelected && keuze.Index == -1 && aantal > 0) keuze.Index = 0;
  // An editable text box keeps the pushed text even when no item matches.
  if (!e.AlleenLezen && IsTekst(e.HetType)) {
    keuze.Tekst = waarde.Tekst;
  } else if (keuze.Index >= 0) {
    keuze.Tekst = items[static_cast<std::size_t>(keuze.Index)];
  }
  return keuze;
}

void ComboGetWaarde(const TComboEigenschappen& e, const std::vector<std::string>& items, Integer itemIndex,
                    std::string_view tekst, TWaardeRec& waarde) {
  waarde.Wis();
  waarde.Soort = e.HetType;
  const bool gekozen = itemIndex >= 0 && itemIndex < static_cast<Integer>(items.size());
  // A read-only box reads from the chosen item. With nothing chosen, text kinds give an empty text
  // and index kinds give -1. One-letter kinds give the first character in lower case.
  if (e.AlleenLezen) {
    const std::string item = gekozen ? items[static_cast<std::size_t>(itemIndex)] : std::string();
    if (IsEenLetter(e.HetType)) {
      waarde.ZetTekst(cp::kleineLetters(std::string_view(item).substr(0, 1)));
    } else if (IsTekst(e.HetType)) {
      waarde.ZetTekst(item);
    } else {
      waarde.IntWaarde = gekozen ? itemIndex : -1;
    }
    return;
  }
  // Only these kinds can be editable, because the setters force yes/no and index kinds to
  // read-only.
  if (e.HetType == TvalType::val1KarStr) {
    waarde.ZetTekst(cp::kleineLetters(Trim(tekst).substr(0, 1)));
  } else if (IsTekst(e.HetType)) {
    waarde.ZetTekst(Trim(tekst));
  }
}

bool BewaarGeschiedenis(std::vector<std::string>& items, std::string_view tekst) {
  // Items are compared trimmed, but the text is inserted as typed.
  const std::string_view kern = Trim(tekst);
  for (const auto& item : items) {
    if (Trim(item) == kern) return false;
  }
  items.insert(items.begin(), std::string(tekst));
  return true;
}

bool TZoekBuffer::BinnenTijd(double seconden) {
  const TDateTime nu = Nu();
  // The time difference is scaled by 86400 into seconds; for example, keys 2 seconds apart count
  // as within 3.
  const bool binnen = ZoekBuffer.empty() || (nu - ZoekTijd) * 86400.0 < seconden;
  ZoekTijd = nu;
  return binnen;
}

void TZoekBuffer::ZoekToets(char teken) {
  // A full buffer of 10 or a slow key starts a new search with this key. When the buffer is full,
  // BinnenTijd is skipped and the time is not updated.
  if (ZoekBuffer.size() < MaxZoekBuffer && BinnenTijd(3)) {
    ZoekBuffer.push_back(teken);
  } else {
    ZoekBuffer.assign(1, teken);
  }
}

TZoekUitkomst ZoekItem(const std::vector<std::string>& items, std::string_view tekst) {
  TZoekUitkomst uit;
  if (tekst.empty() || tekst.front() == '\x1B' || items.empty()) return uit;
  const std::string gezocht = cp::hoofdletters(tekst);
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Prefixes are compared in capitals, so case does not matter.
    if (cp::hoofdletters(items[i]).starts_with(gezocht)) {
      uit.Index = static_cast<Integer>(i);
      return uit;
    }
  }
  uit.Piep = true;
  for (std::size_t i = 0; i < items.size(); ++i) {
    // Otherwise the first non-empty item that sorts at or after the text is taken. For example,
    // with "APPEL" and "PEER", typing "K" gives index 1 with a beep.
    if (!items[i].empty() && cp::hoofdletters(items[i]) >= gezocht) {
      uit.Index = static_cast<Integer>(i);
      return uit;
    }
  }
  uit.Index = static_cast<Integer>(items.size()) - 1;
  return uit;
}

}  // namespace vyn
