/*
 * Converts one value between the forms it takes per kind (TvalType): raw input, checked field
 * text, stored text, the typed TWaardeRec and display text. Typed input is filtered by
 * MaakInvoerTekst, judged by ControleerVeldTekst, read into a record by StringToType and written
 * back by MaakTypeToStr. Stored text becomes display text through MaakWeergaveTekst and
 * MaakGetalWeergave, and TekenCelTekst draws it with the number and currency sign placed apart.
 * Two tables indexed by the kind's order (allowed characters, default lengths) are built once and
 * shared. The four real kinds rejected by IsOndersteund produce empty text everywhere.
 */
#include "tools/core/report_slot.h"
#include "tools/text/value_texts.h"

#include <array>
#include <charconv>
#include <cmath>
#include <limits>

#include "platform/codepage.h"
#include "tools/text/dates.h"
#include "tools/core/errors.h"
#include "tools/text/strings.h"

namespace vyn {

using enum TvalType;

namespace {

// Size of the per-kind tables; a kind whose order is at or beyond it gets the empty character set
// and a default length of 0.
constexpr std::size_t AantalSoorten = 20;

std::size_t ord(TvalType s) { return static_cast<std::size_t>(s); }

// Keeps the characters of the set, in order.
std::string houd(std::string_view tekst, std::string_view set) {
  std::string r;
  for (char c : tekst)
    if (set.find(c) != std::string_view::npos) r += c;
  return r;
}

bool isDatumSoort(TvalType s) { return s == valDatum || s == valDatumEE; }

// The first n characters; n of 0 or less gives empty, and n beyond the length gives the whole
// text, since substr clamps.
std::string tekstDeel(std::string_view tekst, Integer n) {
  if (n <= 0) return {};
  return std::string(tekst.substr(0, static_cast<std::size_t>(n)));
}

// A decimal text of "-" and digits as an integer of the type; false when it is
// none or does not fit.
template <typename T>
bool leesGeheel(const std::string& t, T& waarde) {
  T v{};
  // from_chars takes a leading '-' but not '+', and fails with result_out_of_range when the value
  // does not fit; an empty text fails too.
  auto [p, ec] = std::from_chars(t.data(), t.data() + t.size(), v);
  // The whole text must be read, so "12-3" stops at '-' and is rejected rather than read as 12.
  if (ec != std::errc() || p != t.data() + t.size()) return false;
  waarde = v;
  return true;
}

TUitkomst Conversiefout(const std::string& tekst) { return TUitkomst::Fout("Conversiefout in StringToType: " + tekst); }

}  // namespace

// --- Groups of kinds ---

bool IsOndersteund(TvalType s) { return !(s == valPercReal_ || s == valPosReal_ || s == valReal_ || s == valPerc_); }

bool IsGeheelGetalSoort(TvalType s) {
  return s == valJaarInt || s == valPosInt || s == valInt || s == valPosInt64 || s == valInt64;
}

bool IsDecimaalSoort(TvalType s) { return s == valPercExt || s == valPosExt || s == valExt; }

bool IsGetalSoort(TvalType s) { return IsGeheelGetalSoort(s) || IsDecimaalSoort(s); }

bool IsSoortMetMinteken(TvalType s) { return s == valInt || s == valPercExt || s == valExt || s == valInt64; }

const std::string& ToegestaneTekens(TvalType soort) {
  // Built on first use only; each entry is a plain string of allowed characters, searched with
  // find.
  static const std::array<std::string, AantalSoorten> tabel = [] {
    const std::string cijfers = "0123456789";
    std::string tekst = cijfers;
    for (char c = 'a'; c <= 'z'; ++c) tekst += c;
    for (char c = 'A'; c <= 'Z'; ++c) tekst += c;
    tekst += " @-_+()*&!?,.\"':;<>/=%#$\\~";
    std::string metAccenten = tekst;
    for (int b : {0x8A, 0x8E, 0x9A, 0x8C, 0x9C, 0x9E, 0x9F, 0xA1}) metAccenten += static_cast<char>(b);
    for (int b = 0xC0; b <= 0xFF; ++b)
      if (b != 0xD7 && b != 0xF7) metAccenten += static_cast<char>(b);
    const std::string datum = cijfers + "\\ /-";
    const std::string geenWaarde = " ";

    std::array<std::string, AantalSoorten> t;
    t[ord(val1KarStr)] = "";
    t[ord(valJN)] = "JjNn ";
    t[ord(valTekst)] = tekst;
    t[ord(valPeriode)] = datum;
    t[ord(valDatum)] = datum;
    t[ord(valDatumEE)] = datum;
    t[ord(valJaarStr)] = cijfers;
    t[ord(valJaarInt)] = cijfers;
    t[ord(valPosInt)] = cijfers;
    t[ord(valInt)] = "-" + cijfers;
    // The unsupported kinds allow only a space, so their input can hold no value.
    t[ord(valPercReal_)] = geenWaarde;
    t[ord(valPosReal_)] = geenWaarde;
    t[ord(valReal_)] = geenWaarde;
    t[ord(valPercExt)] = "-" + cijfers + ".,";
    t[ord(valPerc_)] = geenWaarde;
    t[ord(valPosExt)] = cijfers + ".,";
    t[ord(valExt)] = "-" + cijfers + ".,";
    t[ord(valPosInt64)] = cijfers;
    t[ord(valInt64)] = "-" + cijfers;
    t[ord(valTekstMetAcc)] = metAccenten;
    return t;
  }();
  static const std::string geen;
  return ord(soort) < AantalSoorten ? tabel[ord(soort)] : geen;
}

// --- Length and display ---

Integer StandaardVeldLengte(Integer lengte, TvalType soort) {
  // Default lengths in kind order, matching the table of allowed characters.
  static constexpr std::array<Integer, AantalSoorten> standaard = {1, 1, 40, 9, 6, 8, 4, 4, 9, 9,
                                                                   9, 9, 9,  6, 9, 11, 11, 10, 10, 40};
  const Integer eigen = ord(soort) < AantalSoorten ? standaard[ord(soort)] : 0;
  // Fixed-format kinds ignore the requested length; for the others a length of 0 selects the
  // default.
  switch (soort) {
    case val1KarStr:
    case valJN:
    case valPeriode:
    case valDatumEE:
    case valJaarStr:
    case valJaarInt:
      return eigen;
    default:
      return lengte != 0 ? lengte : eigen;
  }
}

Integer BerekenWeergaveLengte(TvalType soort, bool metTeken, std::string_view teken, Integer decimalen,
                              Integer lengte) {
  // s is room for the sign, g for thousands points, d for the comma plus decimals. For valExt,
  // lengte 7, two decimals and a 2-character sign: g = 6 / 3 = 2, d = 3, giving 7 + 2 + 2 + 3 =
  // 14.
  const Integer s = metTeken ? static_cast<Integer>(teken.size()) : 0;
  const Integer g = (lengte - 1) / 3;
  const Integer d = decimalen > 0 ? decimalen + 1 : 0;
  switch (soort) {
    case valJN:
      return lengte + 1;
    case valPosInt:
    case valInt:
    case valPosInt64:
    case valInt64:
      return lengte + s + g;
    case valPercExt:
      // One more place for the '%' that MaakGetalWeergave appends to this kind.
      return lengte + s + g + d + 1;
    case valPosExt:
    case valExt:
      return lengte + s + g + d;
    case valPercReal_:
    case valPosReal_:
    case valReal_:
    case valPerc_:
      return 10;
    default:
      return lengte;
  }
}

std::string MaakWeergaveTekst(std::string_view opslag, bool toonNul, Integer decimalen, std::string_view teken,
                              bool metTeken, Integer breedte, TvalType soort) {
  switch (soort) {
    case val1KarStr:
      if (opslag.empty()) return {};
      // Only a to z are raised; other first characters are shown unchanged.
      return std::string(1, (opslag[0] >= 'a' && opslag[0] <= 'z') ? static_cast<char>(opslag[0] - 'a' + 'A')
                                                                    : opslag[0]);
    case valJN:
      if (opslag.empty()) return {};
      if (opslag[0] == 'n' || opslag[0] == 'N') return "Nee";
      if (opslag[0] == 'j' || opslag[0] == 'J') return "Ja";
      // Not a stored answer: show what is there rather than hide it.
      return std::string(opslag);
    case valTekst:
      return VerwijderAccenten(tekstDeel(opslag, breedte));
    case valTekstMetAcc:
      return tekstDeel(opslag, breedte);
    case valPeriode:
      return PeriodeWeergave(opslag);
    case valDatum:
    case valDatumEE:
      return DatumWeergave(opslag, soort == valDatumEE, soort);
    default:
      if (!IsOndersteund(soort)) return {};
      // An empty stored number shows as nothing unless toonNul asks for zero.
      if (opslag.empty() && !toonNul) return {};
      return MaakGetalWeergave(opslag, decimalen, soort, teken, metTeken, breedte);
  }
}

std::string MaakGetalWeergave(std::string_view opslag, Integer decimalen, TvalType soort, std::string_view teken,
                              bool metTeken, Integer breedte) {
  if (!IsOndersteund(soort)) return {};
  // An empty text is drawn as 0.
  std::string t = opslag.empty() ? std::string("0") : std::string(opslag);
  if (IsGeheelGetalSoort(soort) && decimalen > 0) decimalen = 0;

  // p: the 1-based position before which the next thousands point goes.
  long p;
  if (decimalen <= 0) {
    std::size_t komma = t.find(DecimaleKomma);
    if (komma != std::string::npos) t.resize(komma);
    // For "1234567": size 7 gives p = 5, a point goes before the 5th character ("1234.567"), then
    // p = 2 gives "1.234.567"; p = -1 stops.
    p = static_cast<long>(t.size()) - 2;
  } else {
    std::size_t komma = t.find(DecimaleKomma);
    if (komma == std::string::npos) {
      t += DecimaleKomma;
      komma = t.size() - 1;
    }
    const std::size_t lengte = komma + 1 + static_cast<std::size_t>(decimalen);
    // Missing decimals are padded with zeros; extra fraction digits are kept as they are, not cut
    // or rounded.
    if (t.size() < lengte) t.append(lengte - t.size(), '0');
    // For "1234,5" with two decimals: "1234,50", comma at index 4, p = 2, giving "1.234,50".
    p = static_cast<long>(komma + 1) - 3;
  }

  if (soort != valJaarStr && soort != valJaarInt) {
    // f keeps a point from going right after a minus: "-1234" gets only "-1.234".
    const long f = (!t.empty() && t[0] == '-') ? 2 : 1;
    // Points are left out from the left when the field is too narrow for them.
    while (f < p && static_cast<long>(t.size()) < breedte) {
      t.insert(static_cast<std::size_t>(p - 1), 1, DuizendPunt);
      p -= 3;
    }
  }
  if (soort == valPercExt) t += '%';

  if (metTeken && soort != valJaarStr && soort != valJaarInt && soort != valPercExt) {
    // With breedte 9 and a 2-character sign, ruimte is 8: "1.234,50" fits, so the result is the
    // sign plus the number placed in 8, ten characters in all.
    const Integer ruimte = breedte + 1 - static_cast<Integer>(teken.size());
    // A number too wide to share the field with the sign is shown without it.
    if (ruimte < static_cast<Integer>(t.size())) return RechtsUitlijnen(t, breedte + 1);
    return std::string(teken) + RechtsUitlijnen(t, ruimte);
  }
  return RechtsUitlijnen(t, breedte + 1);
}

std::string PeriodeWeergave(std::string_view opslag) {
  if (opslag.empty()) return LeegMaskerPeriode;
  std::string t(opslag);
  std::uint8_t fout = 0;
  // PeriodeWinOk works on the copy; when it accepts, whatever it leaves there is shown, otherwise
  // the stored text as is.
  return PeriodeWinOk(t, fout) ? t : std::string(opslag);
}

std::string DatumWeergave(std::string_view opslag, bool langMasker, TvalType soort) {
  if (opslag.empty()) return langMasker ? LeegMaskerDatumEE : LeegMaskerDatum;
  std::string t(opslag);
  // Same rule as for periods: shown in the form DatumWinOk leaves when it accepts, else raw.
  if (isDatumSoort(soort) && DatumWinOk(t, soort)) return t;
  return std::string(opslag);
}

void TekenCelTekst(const std::string& tekst, const TCelRect& rect, ICelCanvas& canvas, std::string_view teken,
                   TValutaDisp tekenSoort, TvalType soort, int dy, int dx) {
  // Depends on the enum order: every kind from valJaarInt to valInt64 counts as a number here.
  const bool getal = ord(soort) >= ord(valJaarInt) && ord(soort) <= ord(valInt64);
  if (!getal || tekst.empty()) {
    canvas.TekstInRect(rect, rect.Left + dx, rect.Top + dy, tekst);
    return;
  }
  std::string valuta;
  // Other display modes draw no sign.
  if (tekenSoort == TValutaDisp::vdNormaal) valuta = ValutaTeken;
  else if (tekenSoort == TValutaDisp::vdSpeciaal) valuta = teken;

  std::string getalTekst = tekst;
  // The sign is taken off the front so the number can be right-aligned on its own and the sign
  // drawn at the left edge.
  if (!valuta.empty() && getalTekst.starts_with(valuta)) getalTekst.erase(0, valuta.size());
  getalTekst = Trim(getalTekst);

  // Right edge minus the inset dx, so the number ends dx pixels from the cell border.
  const int x = rect.Right - canvas.TekstBreedte(getalTekst) - dx;
  canvas.TekstInRect(rect, x, rect.Top + dy, getalTekst);

  if (valuta.empty()) return;
  const int eind = rect.Left + dx + canvas.TekstBreedte(valuta);
  if (eind > x) return;  // a sign that would run into the number is left out
  TCelRect tekenRect = rect;
  tekenRect.Right = eind;
  canvas.TekstInRect(tekenRect, rect.Left + dx, rect.Top + dy, valuta);
}

// --- Typed text ---

Integer LaatsteOngeldigTeken(std::string_view tekst, std::string_view toegestaan, TvalType soort) {
  const std::string_view set = toegestaan.empty() ? std::string_view(ToegestaneTekens(soort)) : toegestaan;
  // Scans from the end, returning the 1-based place of the last disallowed character: "12a3"
  // against digits gives 3; 0 when all are allowed.
  for (std::size_t i = tekst.size(); i > 0; --i)
    if (set.find(tekst[i - 1]) == std::string_view::npos) return static_cast<Integer>(i);
  return 0;
}

std::string MaakInvoerTekst(std::string_view tekst, std::string_view toegestaan, TvalType soort, Integer decimalen,
                            Integer maxLengte) {
  if (tekst.empty()) return {};
  std::string t(tekst);

  const bool geheel32 = soort == valJaarInt || soort == valPosInt || soort == valInt;
  if (geheel32 || IsDecimaalSoort(soort)) {
    // Thousands points and other characters go; a leading E, which TekstNaarExt could not read as
    // a number, is dropped.
    t = houd(t, "-0123456789Ee,");
    if (!t.empty() && (t[0] == 'E' || t[0] == 'e')) t.erase(0, 1);
    try {
      const Extended x = TekstNaarExt(t);
      // Decimal kinds come back formatted to the field's decimals.
      if (IsDecimaalSoort(soort)) return ExtNaarTekstMetScheiding(decimalen, DecimaleKomma, x);
      // Halves go to the even neighbour here, unlike RondAf.
      const Extended heel = std::nearbyint(x);
      // The bound keeps the cast to long long in range; larger or non-finite values fall through
      // to the character filter.
      if (std::isfinite(heel) && std::fabs(heel) < 9.2e18L) return std::to_string(static_cast<long long>(heel));
    } catch (const EConvertError&) {
      // Not a number: the character filter below decides what remains.
    }
  }

  if (soort == valTekst) t = VerwijderAccenten(t);
  const std::string_view set = toegestaan.empty() ? std::string_view(ToegestaneTekens(soort)) : toegestaan;
  // Room for the comma and decimals, the minus and the two date separators on top of the field
  // length: valExt with length 9 and two decimals allows 13.
  if (IsDecimaalSoort(soort) && decimalen > 0) maxLengte += decimalen + 1;
  if (IsSoortMetMinteken(soort)) maxLengte += 1;
  if (soort == valPeriode || soort == valDatum || soort == valDatumEE) maxLengte += 2;

  // Trimmed first, then filtered, then cut, so leading spaces do not use up the length.
  return tekstDeel(houd(Trim(t), set), maxLengte);
}

std::uint8_t ControleerVeldTekst(std::string_view tekst, TvalType soort) {
  const std::string t = Trim(tekst);
  // Empty text and the bare period and date masks count as unfilled, which is accepted.
  if (t.empty() || t == "/  -  /" || t == "/  /") return vcGoed;

  switch (soort) {
    case valDatum:
    case valDatumEE: {
      std::string d = t;
      if (DatumWinOk(d, soort)) return vcGoed;
      return soort == valDatum ? vcDatum : vcDatumEE;
    }
    case valPeriode: {
      std::string p = t;
      std::uint8_t fout = 0;
      if (PeriodeWinOk(p, fout)) return vcGoed;
      // fout 1 from PeriodeWinOk reports the order error; any other failure is a general period
      // error.
      return fout == 1 ? vcVolgorde : vcPeriode;
    }
    default:
      break;
  }
  // Text kinds are not checked here.
  if (!IsGetalSoort(soort)) return vcGoed;

  Extended x;
  try {
    x = TekstNaarExt(t);
  } catch (const EConvertError&) {
    return vcGeenGetal;
  }
  // Later checks overrule earlier ones: range, then sign, then the comma.
  std::uint8_t code = vcGoed;
  if ((soort == valJaarInt || soort == valPosInt || soort == valInt) && (x > 2147483647.0L || x < -2147483647.0L))
    code = vcBereik;
  if ((soort == valPosInt || soort == valPosExt || soort == valPosInt64) && x < 0) code = vcNegatief;
  // "-3,5" for valPosInt is first vcNegatief, then vcGeenGetal because integers take no comma.
  if (IsGeheelGetalSoort(soort) && t.find(DecimaleKomma) != std::string::npos) code = vcGeenGetal;
  return code;
}

TUitkomst StringToType(std::string_view tekst, TvalType soort, Integer decimalen, TWaardeRec& rec) {
  // Reset first, so an empty or failed input leaves only zeros and the kind.
  rec.Wis();
  rec.Soort = soort;
  switch (soort) {
    case val1KarStr:
    case valJN: {
      const std::string t = Trim(tekst);
      // Only the first character is stored, in lower case.
      rec.ZetTekst(t.empty() ? std::string() : NaarKleineLetters(t.substr(0, 1)));
      return {};
    }
    case valTekst:
    case valTekstMetAcc:
      rec.ZetTekst(Trim(tekst));
      return {};
    case valPeriode:
      rec.ZetTekst(PeriodeNaarOpslag(tekst));
      return {};
    case valDatum:
    case valDatumEE:
    case valJaarStr:
      rec.ZetTekst(DatumNaarOpslag(tekst, soort));
      return {};
    case valJaarInt:
    case valPosInt:
    case valInt: {
      // Everything but minus and digits is dropped, so "1.234" reads as 1234.
      std::string t = houd(tekst, "-0123456789");
      if (t.empty() || t == "-") return {};
      // The same century as the date fields give a two-digit year.
      if (soort == valJaarInt && t.size() == 2) t = EeuwVanJaar(t[0]) + t;
      if (!leesGeheel(t, rec.IntWaarde)) return Conversiefout(t);
      return {};
    }
    case valPercExt:
    case valPosExt:
    case valExt: {
      const std::string t = houd(tekst, "-,0123456789");
      if (t.empty() || t == "-") return {};
      try {
        // Written with the field's decimals and read back, so the value is rounded as it is shown.
        rec.ExtWaarde = TekstNaarExt(ExtNaarTekstMetScheiding(decimalen, DecimaleKomma, TekstNaarExt(t)));
      } catch (const EConvertError&) {
        // Conversion failure leaves zero in the record and reports the text that failed.
        rec.ExtWaarde = 0;
        return Conversiefout(t);
      }
      return {};
    }
    case valPosInt64:
    case valInt64: {
      const std::string t = houd(tekst, "-0123456789");
      if (t.empty() || t == "-") return {};
      if (!leesGeheel(t, rec.Int64Waarde)) return Conversiefout(t);
      return {};
    }
    default:
      return {};  // the unsupported kinds hold no value
  }
}

// Zero values give empty text, the reverse of StringToType reading empty input as zero.
std::string MaakTypeToStr(const TWaardeRec& rec, Integer decimalen) {
  try {
    switch (rec.Soort) {
      case val1KarStr:
      case valJN:
      case valTekst:
      case valPeriode:
      case valDatum:
      case valDatumEE:
      case valJaarStr:
      case valTekstMetAcc:
        return Trim(rec.Tekst);
      case valJaarInt:
      case valPosInt:
      case valInt:
        return rec.IntWaarde == 0 ? std::string() : IntNaarTekst(rec.IntWaarde);
      case valPercExt:
      case valPosExt:
      case valExt:
        if (!std::isfinite(rec.ExtWaarde) || IsGelijk(rec.ExtWaarde, 0)) return {};
        return ExtNaarTekstMetScheiding(decimalen, DecimaleKomma, rec.ExtWaarde);
      case valPosInt64:
      case valInt64:
        return rec.Int64Waarde == 0 ? std::string() : std::to_string(rec.Int64Waarde);
      default:
        DebugMelding("MaakTypeToStr: Type real niet meer ondersteund");
        return {};
    }
  } catch (const std::exception&) {
    return {};
  }
}

std::string PeriodeNaarOpslag(std::string_view tekst) {
  // What the check accepted is what is stored: words beyond the period do not
  // slip into it.
  std::string geldig(tekst);
  std::uint8_t fout = 0;
  // Takes the characters at 0-1, 3-4, 6-7 and 9-10 of the accepted text, joined as four digits,
  // '-', four digits.
  if (PeriodeWinOk(geldig, fout)) return geldig.substr(0, 2) + geldig.substr(3, 2) + "-" + geldig.substr(6, 2) +
                                        geldig.substr(9, 2);

  // A text that is no period keeps the word-by-word reading.
  static const TekenSet scheiding = MaakTekenSet(" -/\\");
  std::string r;
  // A one-character word gets a leading 0; a three-character word is split after two characters
  // when it starts below '4' ("124" gives "1204"), else gets a leading 0 ("524" gives "0524").
  for (Integer n = 1;; ++n) {
    const std::string woord = GeefWoord(n, tekst, scheiding);
    if (woord.empty()) break;
    if (woord.size() > 4) {
      // A word longer than four characters makes the result all digits of the whole text, ending
      // the reading.
      r = HoudCijfers(tekst);
      break;
    }
    switch (woord.size()) {
      case 1:
        r += "0" + woord;
        break;
      case 3:
        r += woord[0] < '4' ? woord.substr(0, 2) + "0" + woord.substr(2) : "0" + woord;
        break;
      default:
        r += woord;
        break;
    }
  }
  // "1/24 3/24" reads as "01", "24", "03", "24" = "01240324", stored as "0124-0324".
  if (r.size() == 8) return r.substr(0, 4) + "-" + r.substr(4);
  return r;
}

std::string DatumNaarOpslag(std::string_view tekst, TvalType soort) {
  std::string t(tekst);
  // A date the check rejects is stored empty.
  if (isDatumSoort(soort) && !DatumWinOk(t, soort)) t.clear();
  t = HoudCijfers(t);
  // A six-digit text gets its century before the year digits: "010224" becomes "0102", then
  // EeuwVanJaar('2'), then "24".
  if (soort == valDatumEE && t.size() == 6) t.insert(4, EeuwVanJaar(t[4]));
  if (soort == valJaarStr && t.size() == 2) t = EeuwVanJaar(t[0]) + t;
  return t;
}

}  // namespace vyn
