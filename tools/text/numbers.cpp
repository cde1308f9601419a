/*
 * Converts between numbers and Dutch number texts and rounds values to whole numbers. Integer
 * parsing goes through leesGeheel, which works for any integer width and tests for overflow.
 * Decimal parsing goes through TekstNaarExt, which checks the comma form and hands a point form to
 * std::from_chars. Formatting goes through vasteNotatie, which rounds on the decimal digits of an
 * 18-digit scientific text, and through metPunten, which inserts thousands points. The currency
 * routines chain both paths: TekstNaarExt, a multiplication, then ExtNaarTekstMetScheiding.
 */
#include "tools/text/numbers.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>

#include "tools/core/errors.h"
#include "tools/core/report_slot.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

constexpr Extended MaxInteger = 2147483647.0L;

bool isCijfer(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void geenGeheelGetal(Extended x) {
  throw EIntOverflow("Het getal " + ExtNaarTekstMetScheiding(2, DecimaleKomma, x) +
                     " valt buiten het bereik van een geheel getal");
}

// Reads an optional sign and decimal digits from the start of s, as the
// platform's integer reader does. Returns 0 when all of s was a number,
// else the 1-based position of the first character that does not belong to it.
template <typename T>
int leesGeheel(std::string_view s, T& waarde) {
  std::size_t i = 0;
  bool negatief = false;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    negatief = s[i] == '-';
    ++i;
  }
  // An empty text or a lone sign fails at the position after it: "" gives 1 and "-" gives 2.
  if (i >= s.size()) return static_cast<int>(i) + 1;
  // Accumulate on the negative side: its range is one larger.
  T r = 0;
  for (; i < s.size(); ++i) {
    if (!isCijfer(s[i])) return static_cast<int>(i) + 1;
    T d = static_cast<T>(s[i] - '0');
    // The test is r*10-d >= min, rearranged so it cannot overflow. In 32 bits "-2147483648" is
    // accepted, and "-2147483649" fails at its last digit, position 11.
    if (r < (std::numeric_limits<T>::min() + d) / 10) return static_cast<int>(i) + 1;
    r = static_cast<T>(r * 10 - d);
  }
  if (!negatief) {
    // The minimum has no positive counterpart, so "2147483648" in 32 bits fails at the position of
    // its last digit, 10.
    if (r == std::numeric_limits<T>::min()) return static_cast<int>(s.size());
    r = -r;
  }
  waarde = r;
  return 0;
}

// The fixed-notation text of x: 18 significant digits, then rounded half away
// from zero at the given decimals. Beyond 18 digits before the point the text
// is scientific.
std::string vasteNotatie(Extended x, int decimalen, char scheiding) {
  if (std::isnan(x)) return "NAN";
  if (std::isinf(x)) return x > 0 ? "INF" : "-INF";
  if (decimalen < 0) decimalen = 0;
  if (decimalen > 18) decimalen = 18;

  char buf[64];
  // %.17Le gives one digit before the point and 17 after it, the 18 significant digits that the
  // rounding below works on.
  std::snprintf(buf, sizeof buf, "%.17Le", x);
  bool negatief = false;
  std::string cijfers;
  int exponent = 0;
  const char* p = buf;
  if (*p == '-') {
    negatief = true;
    ++p;
  }
  // The point between the digits depends on the C locale; skip whatever it is.
  for (; *p && *p != 'e' && *p != 'E'; ++p)
    if (isCijfer(*p)) cijfers += *p;
  if (*p) exponent = std::atoi(p + 1);
  if (x == 0) exponent = 0;

  int voorPunt = exponent + 1;  // digits before the decimal point
  if (voorPunt > 18) {
    while (cijfers.size() > 1 && cijfers.back() == '0') cijfers.pop_back();
    std::string r = negatief ? "-" : "";
    r += cijfers[0];
    if (cijfers.size() > 1) r += scheiding + cijfers.substr(1);
    char e[16];
    std::snprintf(e, sizeof e, "E+%02d", exponent);
    return r + e;
  }

  // A leading zero takes the carry of a rounding up.
  std::string d = "0" + cijfers;
  // punt indexes d just past the integer digits, counting the leading zero. For 1234.5 the digits
  // are 12345..., the exponent is 3 and punt is 5.
  int punt = voorPunt + 1;
  int houd = punt + decimalen;
  // When the kept digits end before d starts, the value becomes zero.
  if (houd <= 0) {
    d = "0";
  } else if (houd < static_cast<int>(d.size())) {
    // Rounding looks at the first dropped digit of the text. 1234.5 with no decimals keeps
    // "01234", sees '5' and gives "01235". A carry can reach the leading zero: 99.5 gives "100".
    bool omhoog = d[houd] >= '5';
    d.resize(houd);
    for (int i = houd - 1; omhoog && i >= 0; --i) {
      if (d[i] == '9') {
        d[i] = '0';
      } else {
        ++d[i];
        omhoog = false;
      }
    }
  }
  // Positions outside d read as '0', which supplies the zeros of small values. For 0.0078125 with
  // two decimals, punt is -1, d rounds to "1", and the fraction reads "01".
  auto cijferOp = [&](int i) { return i >= 0 && i < static_cast<int>(d.size()) ? d[i] : '0'; };
  std::string geheel;
  for (int i = 0; i < punt; ++i) geheel += cijferOp(i);
  std::size_t eerste = geheel.find_first_not_of('0');
  geheel = eerste == std::string::npos ? "0" : geheel.substr(eerste);
  std::string fractie;
  for (int i = punt; i < punt + decimalen; ++i) fractie += cijferOp(i);

  // A result of all zeros loses its minus sign: -0.25 with no decimals gives "0", not "-0".
  bool nul = geheel == "0" && fractie.find_first_not_of('0') == std::string::npos;
  std::string r = negatief && !nul ? "-" : "";
  r += geheel;
  if (decimalen > 0) r += scheiding + fractie;
  return r;
}

std::string metPunten(Int64 waarde, Integer breedte, bool drieGroepen) {
  std::string s = std::to_string(waarde);
  const Integer lengte = static_cast<Integer>(s.size());
  if (lengte >= breedte) return s;
  const bool negatief = s[0] == '-';
  Integer n = lengte;
  // The minus counts in the length but is never followed by a point: -123 stays "-123" and -1234
  // becomes "-1.234".
  if (n > 3 && !(n == 4 && negatief)) s.insert(static_cast<std::size_t>(n - 3), 1, DuizendPunt);
  n = static_cast<Integer>(s.size());
  // Example with width 12: 1234567 becomes "1234.567", then "1.234.567", and is then padded on the
  // left.
  if (n < breedte && n > 7 && !(n == 8 && negatief)) s.insert(static_cast<std::size_t>(n - 7), 1, DuizendPunt);
  // n stays the length before the second point, so the third one lands before
  // the last three groups and both points share the same width test: the text
  // may then be one wider than asked.
  if (drieGroepen && n < breedte && n > 10 && !(n == 11 && negatief))
    s.insert(static_cast<std::size_t>(n - 10), 1, DuizendPunt);
  return RechtsUitlijnen(s, breedte);
}

std::string converteer(std::string_view bedrag, Integer decimalen, Extended factor) {
  if (bedrag.empty()) return {};
  try {
    // TekstNaarExt raises EConvertError for anything that is not a Dutch number text. The error
    // becomes a debug message and the text comes back as it was.
    return ExtNaarTekstMetScheiding(decimalen, DecimaleKomma, TekstNaarExt(bedrag) * factor);
  } catch (const EConvertError&) {
    DebugMelding("Fout in Valutacoversie: " + std::string(bedrag));
    return std::string(bedrag);
  }
}

}  // namespace

Integer RondAf(Extended x) {
  if (std::isnan(x) || std::fabs(x) > MaxInteger) geenGeheelGetal(x);
  Extended t = std::trunc(x);
  Extended f = x - t;
  // Example: -2.5 has t = -2 and f = -0.5, which is not below -0.5, so the result is -2; -2.6
  // gives -3.
  if (x >= 0) return static_cast<Integer>(f >= 0.5L ? t + 1 : t);
  return static_cast<Integer>(f >= -0.5L ? t : t - 1);
}

Integer KapAf(Extended x) {
  if (std::isnan(x) || std::fabs(x) > MaxInteger) geenGeheelGetal(x);
  // 7.99 still gives 7, and -2.999999995 gives -3.
  return static_cast<Integer>(std::trunc(x >= 0 ? x + GelijkMarge : x - GelijkMarge));
}

bool BinnenMarge(Extended marge, Extended a, Extended b) { return std::fabs(b - a) <= marge; }
bool IsGelijk(Extended a, Extended b) { return BinnenMarge(GelijkMarge, a, b); }

std::string IntNaarTekst(Integer waarde) { return std::to_string(waarde); }

std::string IntMetVoorloopNullen(Integer waarde, Integer breedte) {
  return VulLinksMetNullen(IntNaarTekst(waarde), breedte);
}

bool TekstNaarIntOk(std::string_view tekst, Integer& waarde) {
  // Positions refer to the trimmed text, so "  12x" reports 3.
  std::string t = Trim(tekst);
  Integer v = 0;
  int fout = leesGeheel(t, v);
  waarde = fout == 0 ? v : fout;
  return fout == 0;
}

Integer TekstNaarInt(std::string_view tekst) {
  // Leading spaces are skipped, as the platform's reader does; trailing ones are not.
  std::size_t i = tekst.find_first_not_of(' ');
  if (i == std::string_view::npos) return 0;
  Integer v = 0;
  // Any failure, overflow included, gives 0, the same result as the text "0".
  return leesGeheel(tekst.substr(i), v) == 0 ? v : 0;
}

Int64 TekstNaarInt64(std::string_view tekst) {
  std::string t = Trim(tekst);
  std::string cijfers;
  for (char c : t) {
    // "-1.234,56" gives -1 and "12a3" gives 123.
    if (c == ',' || c == '.') break;
    if (isCijfer(c)) cijfers += c;
  }
  if (cijfers.empty()) return 0;
  // The sign is read only from the first character, so "x-5" gives 5.
  if (!t.empty() && t[0] == '-') cijfers.insert(0, 1, '-');
  Int64 v = 0;
  if (leesGeheel(cijfers, v) != 0) throw EConvertError("'" + cijfers + "' is geen geldig geheel getal");
  return v;
}

Extended TekstNaarExt(std::string_view tekst) {
  const std::string t = Trim(tekst);
  auto fout = [&]() { return EConvertError("'" + t + "' is geen geldig getal"); };
  // Check the Dutch form, then hand a C-form copy to the locale-free reader.
  std::string c;
  std::size_t i = 0;
  // c is the checked text in C form: "-1,5e3" becomes "-1.5e3", and the result is -1500.
  if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
  std::size_t cijfers = 0;
  for (; i < t.size() && isCijfer(t[i]); ++i, ++cijfers) c += t[i];
  if (i < t.size() && t[i] == DecimaleKomma) {
    c += '.';
    for (++i; i < t.size() && isCijfer(t[i]); ++i, ++cijfers) c += t[i];
  }
  // A digit is needed before or after the comma, so ",5" passes and "," alone fails.
  if (cijfers == 0) throw fout();
  if (i < t.size() && (t[i] == 'E' || t[i] == 'e')) {
    c += 'e';
    ++i;
    if (i < t.size() && (t[i] == '+' || t[i] == '-')) c += t[i++];
    std::size_t exp = 0;
    for (; i < t.size() && isCijfer(t[i]); ++i, ++exp) c += t[i];
    if (exp == 0) throw fout();
  }
  // Any character left over fails, thousands points included, so "1.234" raises.
  if (i != t.size()) throw fout();
  // from_chars takes no '+'.
  std::string_view cv = c;
  bool negatief = false;
  if (!cv.empty() && (cv[0] == '+' || cv[0] == '-')) {
    negatief = cv[0] == '-';
    cv.remove_prefix(1);
  }
  Extended v = 0;
  auto [ptr, ec] = std::from_chars(cv.data(), cv.data() + cv.size(), v);
  if (ec != std::errc() || ptr != cv.data() + cv.size()) throw fout();
  return negatief ? -v : v;
}

Extended PuntTekstNaarExt(std::string_view tekst) {
  std::size_t punt = tekst.find('.');
  std::string rest = HoudCijfers(tekst);
  if (rest.empty()) return 0;
  // The point goes back at its old position, counted in the text before the
  // other characters were deleted.
  std::string geheel = rest, fractie;
  // Example: "12.50" has its point at 2 and the digits "1250", which split into "12" and "50" and
  // give 12.5.
  if (punt != std::string_view::npos && punt < rest.size()) {
    geheel = rest.substr(0, punt);
    fractie = rest.substr(punt);
  }
  std::string c = (geheel.empty() ? "0" : geheel) + (fractie.empty() ? "" : "." + fractie);
  Extended v = 0;
  std::from_chars(c.data(), c.data() + c.size(), v);
  return v;
}

std::string ExtNaarTekstMetScheiding(Integer decimalen, char scheiding, Extended x) {
  return vasteNotatie(x, decimalen, scheiding);
}

std::string ExtNaarKorteTekst(std::uint8_t breedte, std::uint8_t decimalen, Extended x) {
  std::string s = RechtsUitlijnen(vasteNotatie(x, decimalen, '.'), breedte);
  // The cut keeps the left end, and the point is replaced only after it, so a point beyond
  // character 15 is gone.
  if (s.size() > 15) s.resize(15);
  std::size_t p = s.find('.');
  if (p != std::string::npos) s[p] = DecimaleKomma;
  return s;
}

std::string IntMetPunten(Integer waarde, Integer breedte) { return metPunten(waarde, breedte, false); }
std::string Int64MetPunten(Integer breedte, Int64 waarde) { return metPunten(waarde, breedte, true); }

std::string Int64MetPrefix(std::string_view prefix, Int64 waarde) {
  std::string getal = Trim(Int64MetPunten(14, waarde));
  if (prefix.empty()) return getal;
  return std::string(prefix) + " " + getal;
}

std::string ZetScheidingstekens(std::string_view tekst) {
  // Texts of three characters or fewer come back unchanged, even with a point.
  if (tekst.size() <= 3) return std::string(tekst);
  std::string geheel, resultaat;
  std::size_t punt = tekst.find('.');
  if (punt == std::string_view::npos) {
    geheel = tekst;
  } else {
    geheel = tekst.substr(0, punt);
    resultaat = DecimaleKomma + std::string(tekst.substr(punt + 1));
  }
  while (!geheel.empty()) {
    std::size_t n = geheel.size();
    // A point goes in only while four digits end the integer part, so a sign is never followed by
    // a point: "-1234" gives "-1.234" and "-123" stays.
    bool vierCijfers = n >= 4 && isCijfer(geheel[n - 1]) && isCijfer(geheel[n - 2]) && isCijfer(geheel[n - 3]) &&
                       isCijfer(geheel[n - 4]);
    if (!vierCijfers) {
      resultaat = geheel + resultaat;
      break;
    }
    resultaat = DuizendPunt + geheel.substr(n - 3) + resultaat;
    geheel.resize(n - 3);
  }
  return resultaat;
}

Integer Grootste(Integer a, Integer b) { return a > b ? a : b; }
Integer Kleinste(Integer a, Integer b) { return a < b ? a : b; }
Integer NietNegatief(Integer a) { return Grootste(0, a); }
Extended GrootsteExt(Extended a, Extended b) { return a >= b ? a : b; }
Extended KleinsteExt(Extended a, Extended b) { return a < b ? a : b; }

std::string EuroNaarGulden(std::string_view bedrag, Integer decimalen) {
  return converteer(bedrag, decimalen, 2.20371L);
}

std::string GuldenNaarEuro(std::string_view bedrag, Integer decimalen) {
  return converteer(bedrag, decimalen, 0.45378021609013890212L);
}

}  // namespace vyn
