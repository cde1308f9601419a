/*
 * Checks, converts and formats dates that are held as texts of digits. The file-local helpers read
 * fixed 1-based parts of a text (deel, cijferDeel) or the runs of digits in typed input
 * (cijferWoorden). DatumOk is the shared check: DagNummer, DatumWinOk and PeriodeWinOk all pass
 * their parts through it first, and the Win routines rewrite the caller's text only after it
 * accepts. DatumTijdTekst and TekstNaarDatumTijd convert between texts and TDateTime through
 * DecodeDateTime, EncodeDate and EncodeTime. Vandaag, VandaagKort and TijdNu read the clock
 * through DatumTijdTekst.
 */
#include "tools/text/dates.h"

#include <cmath>
#include <stdexcept>
#include <vector>

#include "tools/core/errors.h"
#include "tools/text/numbers.h"

namespace vyn {

// Index 0 is empty, so a month number indexes the table directly (3 gives "maart"). MaandNaam
// relies on all 14 entries for its 0..13 range.
const char* const Maandnamen[14] = {"",        "januari",  "februari", "maart",     "april",   "mei",      "juni",
                                    "juli",    "augustus", "september", "oktober",  "november", "december", "januari"};

namespace {

bool isCijfer(char c) { return c >= '0' && c <= '9'; }

// Up to n characters from the 1-based position p; nothing past the end.
std::string deel(const std::string& s, std::size_t p, std::size_t n) {
  // Positions count from 1, and substr cuts n short at the end: deel("0503", 3, 4) is "03".
  if (p < 1 || p > s.size()) return {};
  return s.substr(p - 1, n);
}

std::string kap(std::string s, std::size_t n) {
  if (s.size() > n) s.resize(n);
  return s;
}

// Exactly the digits of a part: no sign, no blanks.
bool cijferDeel(const std::string& s, std::size_t p, std::size_t n, int& waarde) {
  waarde = 0;
  // A part that reaches past the end fails: p 5 and n 4 need eight characters. Callers pass p from
  // 1.
  if (p + n - 1 > s.size()) return false;
  for (std::size_t k = p - 1; k < p - 1 + n; ++k) {
    if (!isCijfer(s[k])) return false;
    waarde = waarde * 10 + (s[k] - '0');
  }
  return true;
}

std::vector<std::string> cijferWoorden(const std::string& s) {
  // Splits typed input into its runs of digits and drops every other character: "5-3-'21" gives
  // "5", "3" and "21".
  std::vector<std::string> woorden;
  std::string w;
  for (char c : s) {
    if (isCijfer(c)) {
      w += c;
    } else if (!w.empty()) {
      woorden.push_back(w);
      w.clear();
    }
  }
  if (!w.empty()) woorden.push_back(w);
  return woorden;
}

// A missing word is empty; the callers' length checks reject it, or JaarVierCijfers turns it into
// "0000".
std::string woord(const std::vector<std::string>& w, std::size_t i) { return i < w.size() ? w[i] : std::string(); }

std::string alleenCijfers(const std::string& s) {
  std::string r;
  for (char c : s)
    if (isCijfer(c)) r += c;
  return r;
}

std::string getal(int waarde, int minCijfers) {
  std::string s = std::to_string(waarde);
  // Pads with leading zeros but never cuts: getal(7, 2) is "07", and getal(123, 2) stays "123".
  if (static_cast<int>(s.size()) < minCijfers) s.insert(0, static_cast<std::size_t>(minCijfers) - s.size(), '0');
  return s;
}

// Only ASCII letters are raised to capitals; every other byte passes unchanged.
char hoofd(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }

}  // namespace

// 1900 is not a leap year; 2000 is.
bool IsSchrikkeljaar(std::int32_t jaar) { return jaar % 4 == 0 && (jaar % 100 != 0 || jaar % 400 == 0); }

bool DatumOk(const std::string& tekst) {
  // eeuw starts at 20, so a six-digit text is tested as a year 20yy.
  int dag = 0, maand = 0, eeuw = 20, jaar = 0;
  if (tekst.size() == 6) {
    if (!cijferDeel(tekst, 1, 2, dag) || !cijferDeel(tekst, 3, 2, maand) || !cijferDeel(tekst, 5, 2, jaar))
      return false;
  } else if (tekst.size() == 8) {
    if (!cijferDeel(tekst, 1, 2, dag) || !cijferDeel(tekst, 3, 2, maand) || !cijferDeel(tekst, 5, 2, eeuw) ||
        !cijferDeel(tekst, 7, 2, jaar))
      return false;
  } else {
    return false;
  }
  // eeuw 0 rejects an eight-digit year 00xx. February's limit comes from the leap year
  // eeuw*100+jaar.
  if (dag == 0 || maand == 0 || eeuw == 0 || dag > 31 || maand > 12) return false;
  if (maand == 2) return dag <= (IsSchrikkeljaar(eeuw * 100 + jaar) ? 29 : 28);
  if (maand == 4 || maand == 6 || maand == 9 || maand == 11) return dag <= 30;
  return true;
}

std::int32_t DagNummer(const std::string& tekst) {
  if ((tekst.size() != 6 && tekst.size() != 8) || !DatumOk(tekst)) return 0;
  int d = 0, m = 0, y = 0;
  cijferDeel(tekst, 1, 2, d);
  cijferDeel(tekst, 3, 2, m);
  if (tekst.size() == 8) {
    cijferDeel(tekst, 5, 4, y);
  } else {
    cijferDeel(tekst, 5, 2, y);
    y += y >= 20 ? 1900 : 2000;
  }
  // January and February 1600 come before the first March-based year. 1 January gives 0, and 1
  // February gives 31.
  if (y == 1600 && m < 3) return m == 1 ? d - 1 : d + 30;
  // Counting years from March puts the leap day last, so the month term needs no leap test. m then
  // runs from 0 (March) to 11 (February).
  if (m < 3) {
    m += 9;
    y -= 1;
  } else {
    m -= 3;
  }
  y -= 1600;
  // Four centuries hold 146097 days, four years hold 1461, and (153*m+2)/5 counts the days before
  // month m from March; +59 adds January and February 1600. Trace for 1 March 1600: y 0 and m 0
  // give 0 + 0 + 0 + 1 + 59 = 60, the day after 31 + 29 days.
  return (y / 100) * 146097 / 4 + (y % 100) * 1461 / 4 + (153 * m + 2) / 5 + d + 59;
}

// Characters 3-4 are read whatever the length, so ddmm, ddmmyy and ddmmyyyy all work.
std::int32_t MaandNummer(const std::string& tekst) { return TekstNaarInt(deel(tekst, 3, 2)); }

std::string MaandNaam(const std::string& tekst) {
  const std::int32_t n = MaandNummer(tekst);
  if (n < 0 || n > 13) throw std::out_of_range("Range check error");
  return Maandnamen[n];
}

std::string DatumVoluit(const std::string& tekst) {
  // A leading zero of the day is dropped: "05" becomes "5".
  const std::string dag = deel(tekst, 1, 1) == "0" ? deel(tekst, 2, 1) : deel(tekst, 1, 2);
  std::string jaar;
  if (tekst.size() == 6) {
    const std::string yy = deel(tekst, 5, 2);
    // For two digits, comparing the texts gives the same order as comparing the numbers.
    jaar = (yy < "80" ? " 20" : " 19") + yy;
  } else {
    jaar = " " + deel(tekst, 5, 4);
  }
  return kap(dag + " " + MaandNaam(tekst) + jaar, 25);
}

std::string DatumSleutel(const std::string& tekst) {
  const std::string s = kap(tekst, 8);
  switch (s.size()) {
    case 4: return deel(s, 3, 2) + deel(s, 1, 2);
    case 6: return deel(s, 5, 2) + deel(s, 3, 2) + deel(s, 1, 2);
    // "01032021" becomes "20210301", so plain string order is date order.
    case 8: return deel(s, 5, 4) + deel(s, 3, 2) + deel(s, 1, 2);
    default: return s;
  }
}

bool DatumEerder(const std::string& a, const std::string& b) { return DatumSleutel(a) < DatumSleutel(b); }

std::string DatumMetScheiding(const std::string& tekst, char scheiding) {
  if (tekst.empty()) return {};
  const std::string jaar = tekst.size() == 6 ? deel(tekst, 5, 2) : deel(tekst, 5, 4);
  return deel(tekst, 1, 2) + scheiding + deel(tekst, 3, 2) + scheiding + jaar;
}

long double PeriodeInJaren(const std::string& van, const std::string& tot, const std::string& modus) {
  const std::string a = kap(van, 8), b = kap(tot, 8);
  const std::int32_t vanJaar = TekstNaarInt(deel(a, 5, 4)), totJaar = TekstNaarInt(deel(b, 5, 4));
  // Mode "j" counts calendar years with both ends included: from year y to year y+2 gives 3.
  if (kap(modus, 1) == "j") return static_cast<long double>(totJaar) + 1 - vanJaar;
  const std::int32_t vanMaand = TekstNaarInt(deel(a, 3, 2)), totMaand = TekstNaarInt(deel(b, 3, 2));
  // Months are counted inclusively too: from March to February of the next year gives 1 + (2 + 1 -
  // 3) / 12 = 1.
  return static_cast<long double>(totJaar - vanJaar) + static_cast<long double>(totMaand + 1 - vanMaand) / 12;
}

std::string Vandaag() { return kap(DatumTijdTekst("ddmmyyyy", Nu()), 15); }
std::string VandaagKort() { return kap(DatumTijdTekst("ddmmyy", Nu()), 15); }
std::string TijdNu() { return kap(DatumTijdTekst("hhnn", Nu()), 15); }

std::string DatumTijdTekst(const std::string& formaat, TDateTime waarde) {
  // The negated test also turns away NaN, which fails every comparison.
  if (!(waarde >= 0.1)) return {};
  int j, m, d, h, n, s, ms;
  DecodeDateTime(waarde, j, m, d, h, n, s, ms);
  std::string r;
  char laatste = 0;  // the last letter code, for "m" after an hour
  std::size_t i = 0;
  while (i < formaat.size()) {
    const char start = formaat[i];
    char code = hoofd(start);
    ++i;
    // A quote opens a literal that runs up to the same quote character; an unclosed quote runs to
    // the end.
    if (code == '"' || code == '\'') {
      while (i < formaat.size() && formaat[i] != start) r += formaat[i++];
      if (i < formaat.size()) ++i;
      continue;
    }
    if (code >= 'A' && code <= 'Z') {
      // Only the last letter counts. In "hh:mm" the colon is no letter, so "mm" still follows H
      // and gives minutes; in "hh dd mm" the D comes between, so "mm" gives the month.
      if (code == 'M' && laatste == 'H') code = 'N';
      laatste = code;
    }
    std::size_t aantal = 1;
    // Further copies of the same letter count in either case, so "Dd" counts as dd.
    auto telHerhaling = [&] {
      while (i < formaat.size() && hoofd(formaat[i]) == hoofd(start)) {
        ++aantal;
        ++i;
      }
    };
    switch (code) {
      case 'Y':
        telHerhaling();
        // One or two Y give the last two digits of the year, and three or more give all four, so
        // "yyy" acts like "yyyy".
        r += aantal <= 2 ? getal(j % 100, 2) : getal(j, 4);
        break;
      case 'M':
        telHerhaling();
        r += getal(m, aantal >= 2 ? 2 : 1);
        break;
      case 'D':
        telHerhaling();
        r += getal(d, aantal >= 2 ? 2 : 1);
        break;
      case 'H':
        telHerhaling();
        r += getal(h, aantal >= 2 ? 2 : 1);
        break;
      case 'N':
        telHerhaling();
        r += getal(n, aantal >= 2 ? 2 : 1);
        break;
      case 'S':
        telHerhaling();
        r += getal(s, aantal >= 2 ? 2 : 1);
        break;
      case 'Z':
        telHerhaling();
        // z pads to as many digits as it repeats, up to 3.
        r += getal(ms, aantal >= 3 ? 3 : static_cast<int>(aantal));
        break;
      case '/': r += '-'; break;
      case ':': r += ':'; break;
      // Any other character, an unknown letter included, is copied in its own case.
      default: r += start; break;
    }
  }
  return r;
}

TDateTime TekstNaarDatumTijd(const std::string& datum, const std::string& tijd) {
  TDateTime waarde = 0;
  // Only the digits count, so "05-03-2021" and "05032021" are read alike.
  const std::string dc = alleenCijfers(datum);
  if (!dc.empty()) {
    int d = 0, m = 0, j = 0;
    if (dc.size() == 8) {
      cijferDeel(dc, 1, 2, d);
      cijferDeel(dc, 3, 2, m);
      cijferDeel(dc, 5, 4, j);
    } else if (dc.size() == 6) {
      cijferDeel(dc, 1, 2, d);
      cijferDeel(dc, 3, 2, m);
      cijferDeel(dc, 5, 2, j);
      int nuJ, nuM, nuD, x;
      DecodeDateTime(Nu(), nuJ, nuM, nuD, x, x, x, x);
      j += 2000;
      if (j > nuJ + 4) j -= 100;
    } else {
      throw EConvertError("ongeldige datum");
    }
    waarde = EncodeDate(j, m, d);
  }
  const std::string tc = alleenCijfers(tijd);
  if (!tc.empty()) {
    if (tc.size() != 4 && tc.size() != 6 && tc.size() != 9) throw EConvertError("ongeldige tijd");
    int h = 0, n = 0, s = 0, ms = 0;
    cijferDeel(tc, 1, 2, h);
    cijferDeel(tc, 3, 2, n);
    // Six digits add seconds, and nine add seconds and milliseconds: "123045678" is 12:30:45.678.
    if (tc.size() > 5) cijferDeel(tc, 5, 2, s);
    if (tc.size() == 9) cijferDeel(tc, 7, 3, ms);
    const TDateTime t = EncodeTime(h, n, s, ms);
    // Below zero the whole part counts days backwards while the fraction still counts the time of
    // day, so the time is subtracted to stay on the same day.
    waarde = waarde >= 0 ? waarde + t : waarde - t;
  }
  return waarde;
}

std::string EeuwVanJaar(char eersteCijfer) {
  return (eersteCijfer == '0' || eersteCijfer == '1' || eersteCijfer == '2') ? "20" : "19";
}

std::string JaarVierCijfers(const std::string& jaar) {
  if (jaar.size() == 4) return jaar;
  if (jaar.size() == 2) return EeuwVanJaar(jaar[0]) + jaar;
  std::string r = jaar;
  // Shorter texts get leading zeros and longer ones keep their first four: "5" becomes "0005" and
  // "123456" becomes "1234". An empty year becomes "0000", which DatumOk rejects.
  if (r.size() < 4) r.insert(0, 4 - r.size(), '0');
  return kap(r, 4);
}

bool DatumWinOk(std::string& tekst, TvalType soort) {
  if (soort != TvalType::valDatum && soort != TvalType::valDatumEE)
    throw std::logic_error("HetType in DatumWinOk niet goed");
  const auto woorden = cijferWoorden(tekst);
  std::string d = woord(woorden, 0), m, y;
  // A one-digit day is padded, so the switch sees length 2.
  if (d.size() == 1) d.insert(0, "0");
  // The length of the first word chooses the form. Length 2 is a day followed by month and year
  // words, 4 is ddmm followed by a year word, and 6 or 8 is a whole date. "5-3-21" gives "05",
  // "03" and "2021".
  switch (d.size()) {
    case 2:
      m = woord(woorden, 1);
      if (m.size() != 1 && m.size() != 2) return false;
      if (m.size() == 1) m.insert(0, "0");
      y = JaarVierCijfers(woord(woorden, 2));
      break;
    case 4:
      m = d.substr(2, 2);
      d = d.substr(0, 2);
      y = JaarVierCijfers(woord(woorden, 1));
      break;
    case 6:
      y = JaarVierCijfers(d.substr(4, 2));
      m = d.substr(2, 2);
      d = d.substr(0, 2);
      break;
    case 8:
      y = d.substr(4, 4);
      m = d.substr(2, 2);
      d = d.substr(0, 2);
      break;
    default: return false;
  }
  // The check runs on ddmmyyyy, so it knows the century even when valDatum keeps only two year
  // digits afterwards.
  if (!DatumOk(d + m + y)) return false;
  if (soort == TvalType::valDatum) y = y.substr(2, 2);
  tekst = d + "/" + m + "/" + y;
  return true;
}

bool PeriodeWinOk(std::string& tekst, std::uint8_t& foutSoort) {
  foutSoort = 0;
  const auto woorden = cijferWoorden(tekst);
  std::string p[4];
  std::size_t deelNr = 0;
  // The digit words fill four two-digit parts: start day, start month, end day and end month. An
  // eight-digit word fills all four, but only as the first word.
  for (std::size_t w = 0; deelNr < 4 && w < 4; ++w) {
    const std::string wd = woord(woorden, w);
    switch (wd.size()) {
      case 1: p[deelNr++] = "0" + wd; break;
      case 2: p[deelNr++] = wd; break;
      case 4:
        // A four-digit word in the fourth slot would need a fifth slot.
        if (deelNr == 3) return false;
        p[deelNr++] = wd.substr(0, 2);
        p[deelNr++] = wd.substr(2, 2);
        break;
      case 8:
        if (w != 0) return false;
        for (std::size_t k = 0; k < 4; ++k) p[k] = wd.substr(2 * k, 2);
        deelNr = 4;
        break;
      // A missing word or one of another length means the text is no period; "1/3" alone fails
      // here.
      default: return false;
    }
  }
  // The test year ...96 is a leap year, so 29/02 passes as a start or an end.
  if (!DatumOk(p[0] + p[1] + "96") || !DatumOk(p[2] + p[3] + "96")) return false;
  // Comparing mmdd texts orders the two days within one year: 15/04-01/03 gives "0415" > "0301"
  // and foutSoort 1. Equal days pass.
  if (p[1] + p[0] > p[3] + p[2]) {
    foutSoort = 1;
    return false;
  }
  tekst = p[0] + "/" + p[1] + "-" + p[2] + "/" + p[3];
  return true;
}

}  // namespace vyn
