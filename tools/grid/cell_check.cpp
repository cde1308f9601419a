/*
 * Checks and filters one grid cell text by the kind of its TColObject column. FilterToets runs on
 * each key press. It swallows a key by setting it to 0, and it uses the IToetsCel for the beep,
 * the period shortcut, selection removal and undo. StripString turns a typed text into its edit
 * form. ControleerCel then checks that form, and its code picks the message from CelMeldingTekst.
 * StripGetal and InBereik serve the number forms and the range test.
 */
#include "tools/grid/cell_check.h"

#include <array>

#include "platform/codepage.h"
#include "tools/core/errors.h"
#include "tools/core/report_slot.h"
#include "tools/text/dates.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"
#include "tools/text/value_texts.h"

namespace vyn {

namespace {

using enum TvalType;

const std::string CRLF = "\r\n";

// Numbers and the year as text are checked against the column's limits.
bool IsGrensSoort(TvalType s) { return s == valJaarStr || IsGetalSoort(s); }

bool IsDecimaal(TvalType s) { return s == valPercExt || s == valPosExt || s == valExt; }

// Leading and trailing spaces and control characters go, then every character below 32.
std::string Schoon(const std::string& tekst) {
  // Trims every byte up to 32 at both ends, then drops inner bytes below 32 while keeping inner
  // spaces: " a\tb " becomes "ab".
  std::size_t b = 0, e = tekst.size();
  while (b < e && static_cast<unsigned char>(tekst[b]) <= 32) ++b;
  while (e > b && static_cast<unsigned char>(tekst[e - 1]) <= 32) --e;
  std::string r;
  for (std::size_t i = b; i < e; ++i)
    if (static_cast<unsigned char>(tekst[i]) >= 32) r += tekst[i];
  return r;
}

std::string GrensTekst(Extended x) { return ZetScheidingstekens(ExtNaarTekstMetScheiding(0, ',', x)); }

}  // namespace

const std::string& CelMeldingTekst(std::uint8_t code) {
  static const std::array<std::string, 11> teksten = {
      "",
      "U heeft een of meer onacceptabele karakters ingevoerd.",
      "U heeft een niet-bestaande datum of de datum onjuist ingevoerd." + CRLF +
          "Voer dd/mm/jj formaat in bv.: 01/05/95 voor 1 mei 1995.",
      "U heeft een niet-bestaande periode of de periode onjuist ingevoerd." + CRLF +
          "Voer dd/mm-dd/mm formaat in bv.: 01/03-10/05 voor " + CRLF +
          "1 maart t/m 10 mei. (Ctrl+J geeft u direct 01/01-31/12)",
      "U mag hier alleen positieve getallen invoeren.",
      "U heeft het getal niet juist ingevoerd.",
      "De tweede datum valt voor de eerste datum. Dit is niet juist." + CRLF + "(Ctrl+J geeft u direct 01/01-31/12)",
      "Het getal moet kleiner zijn dan 2,1 miljard. Voer een kleiner getal in AUB.",
      "Het getal moet vallen binnen het bereik: ",
      "U heeft een niet-bestaande datum of de datum onjuist ingevoerd." + CRLF +
          "Voer dd/mm/jjjj formaat in bv.: 01/05/1995 voor 1 mei 1995.",
      "Voldoet niet aan extra validatie",
  };
  // A code above 10 falls back to the empty text of code 0, so at() never throws here.
  return teksten.at(code < teksten.size() ? code : 0);
}

std::string StripGetal(const std::string& tekst, Integer decimalen) {
  std::string s = tekst;
  // A currency sign or a short unit in front disappears.
  for (int n = 0; n < 3 && !s.empty(); ++n) {
    const char c = s[0];
    if (c == ' ' || c == ',' || c == '-' || c == '.' || cp::isCijfer(c)) break;
    s.erase(0, 1);
  }
  bool voorloopNul = true, naKomma = false, kommaGezien = false, minGezien = false, gestopt = false;
  Integer decimalenGezien = 0;
  std::size_t i = 0;
  while (i < s.size()) {
    const char c = s[i];
    // Points are read as thousands separators and removed anywhere, as are spaces and percent
    // signs: "1.234,5" becomes "1234,5".
    if (c == ' ' || c == '%' || c == '.') {
      s.erase(i, 1);
    } else if (c == ',') {
      if (kommaGezien) {
        gestopt = true;
        break;
      }
      voorloopNul = false;
      naKomma = kommaGezien = true;
      ++i;
    } else if (c == '-') {
      if (minGezien) {
        gestopt = true;
        break;
      }
      // The minus is removed wherever it stands and put back in front at the end. A second minus
      // makes the text no plain number.
      minGezien = true;
      s.erase(i, 1);
    } else if (c >= '0' && c <= '9') {
      // Zeros before the first other digit or comma are dropped: "007" gives "7", "0" gives an
      // empty text, and "0,5" first becomes ",5".
      if (c == '0' && voorloopNul) {
        s.erase(i, 1);
        continue;
      }
      if (c != '0') voorloopNul = false;
      if (naKomma) {
        ++decimalenGezien;
        // Extra decimals are cut, not rounded: with 2 decimals, "1,239" gives "1,23".
        if (decimalenGezien > decimalen) {
          s.erase(i, 1);
          continue;
        }
      }
      ++i;
    } else {
      gestopt = true;
      break;
    }
  }
  // A letter, a second comma or a second minus returns the input exactly as given, units and
  // points included.
  if (gestopt) return tekst;
  if (kommaGezien) {
    // A trailing comma goes ("12," gives "12"), and a leading comma gets a zero (",5" gives
    // "0,5").
    if (!s.empty() && s.back() == ',') s.pop_back();
    if (!s.empty() && s.front() == ',') s.insert(0, "0");
  }
  // A lone "-" leaves s empty, so no minus is put back.
  if (!s.empty() && minGezien) s.insert(0, "-");
  return s;
}

std::string StripString(const std::string& tekst, const TColObject& kolom) {
  const std::string s = Schoon(tekst);
  switch (kolom.Validatie()) {
    case val1KarStr:
    case valJN:
      // Only the first character is kept, in upper case.
      return s.empty() ? s : std::string(1, cp::hoofdletter(s[0]));
    case valTekst:
      // The text is cut to CelTekens, which is never below InvoerLengte. The max with 0 keeps a
      // negative width from turning into a huge size_t.
      return VerwijderAccenten(s.substr(0, static_cast<std::size_t>(std::max(0, kolom.CelTekens()))));
    case valTekstMetAcc:
      return s.substr(0, static_cast<std::size_t>(std::max(0, kolom.CelTekens())));
    case valPeriode:
      // The bare separators of an empty period count as no text; the same holds for an empty date
      // below.
      return s == "/  -  /" ? std::string() : s;
    case valDatum:
    case valDatumEE:
      return s == "/  /" ? std::string() : s;
    case valJaarStr:
    case valJaarInt:
    case valPosInt:
    case valInt:
    case valPosInt64:
    case valInt64:
      return StripGetal(s, 0);
    case valPercExt:
    case valPosExt:
    case valExt:
      return StripGetal(s, kolom.Decs());
    default:
      // Any other kind gives an empty text after a debug message.
      DebugMelding("Onbekend of real type in StripString");
      return {};
  }
}

bool InBereik(const std::string& tekst, Extended maximum, Extended minimum) {
  try {
    // TekstNaarExt throws EConvertError on a non-number, and that becomes false. Both limits are
    // inclusive.
    const Extended x = TekstNaarExt(tekst);
    return minimum <= x && x <= maximum;
  } catch (const EConvertError&) {
    return false;
  }
}

std::uint8_t ControleerCel(const std::string& tekst, const TColObject& kolom, std::string& melding) {
  std::uint8_t code = 0;
  std::string detail;
  if (!tekst.empty()) {
    // The position is 1-based, with 0 for none, so p - 1 picks the character named in the message.
    const Integer p = LaatsteOngeldigTeken(tekst, kolom.SpecStr(), kolom.Validatie());
    if (p > 0) {
      code = vcTeken;
      detail = "Verwijder het \"" + std::string(1, tekst[static_cast<std::size_t>(p - 1)]) + "\" teken uit \"" +
               tekst + "\"";
    } else {
      // The kind's own field check runs only when every character is allowed.
      code = ControleerVeldTekst(tekst, kolom.Validatie());
    }
    if (code == 0 && IsGrensSoort(kolom.Validatie())) {
      std::string getal = tekst;
      // A two-digit year is read with the century the stored value gets.
      if ((kolom.Validatie() == valJaarStr || kolom.Validatie() == valJaarInt) && getal.size() == 2)
        getal = EeuwVanJaar(getal[0]) + getal;
      if (!InBereik(getal, kolom.Maximum(), kolom.Minimum())) {
        code = vcBuitenBereik;
        // The detail finishes message 8, which ends in "binnen het bereik: ".
        detail = GrensTekst(kolom.Minimum()) + " .. " + GrensTekst(kolom.Maximum());
      }
    }
  }
  // An empty text keeps code 0, so melding is just CR LF.
  melding = CelMeldingTekst(code) + CRLF + detail;
  return code;
}

void FilterToets(char& key, const TColObject& kolom, IToetsCel& cel) {
  // These control codes pass untouched: Ctrl+X, Ctrl+C, Ctrl+V, Ctrl+Z, 0, Backspace, Tab, Enter
  // and Escape.
  switch (key) {
    case 24:
    case 3:
    case 22:
    case 26:
    case 0:
    case 8:
    case 9:
    case 13:
    case 27:
      return;
    default:
      break;
  }
  const TvalType soort = kolom.Validatie();
  if (soort == valTekst) key = VerwijderAccent(key);
  // Ctrl+J (code 10) in a period column fills in the whole year, as messages 3 and 6 tell the
  // user.
  if (key == 10 && soort == valPeriode) {
    cel.ZetCelTekst("01/01-31/12");
    key = 0;
    return;
  }
  if (LaatsteOngeldigTeken(std::string(1, key), kolom.SpecStr(), soort) > 0) {
    cel.Piep();
    key = 0;
    return;
  }
  // A separator in a decimal column with no decimals beeps, before any point is turned into a
  // comma.
  if ((key == '.' || key == ',') && IsDecimaal(soort) && kolom.Decs() == 0) {
    cel.Piep();
    key = 0;
    return;
  }
  // The selection is deleted before the length test, so typing over selected text is measured
  // without it.
  cel.VerwijderSelectie();
  if (soort == val1KarStr || soort == valJN) {
    // One-character kinds are emptied first, so the new key replaces the old character.
    cel.ZetCelTekst("");
    key = cp::hoofdletter(key);
  }
  if (IsDecimaal(soort)) {
    if (key == '.') key = ',';
    // A second comma is swallowed silently, without a beep.
    if (key == ',' && cel.CelTekst().find(',') != std::string::npos) {
      key = 0;
      return;
    }
  }
  const Integer lengte = static_cast<Integer>(cel.CelTekst().size());
  Integer grens;
  if (soort == valTekst || soort == valTekstMetAcc) {
    grens = kolom.InvoerLengte();
  } else if (soort == valPeriode || soort == valDatum || soort == valDatumEE) {
    // Dates and periods allow two characters beyond the field length.
    grens = kolom.VeldLengte() + 2;
  } else {
    // Decimal kinds get room for the comma and their decimals, and signed kinds one more for the
    // minus. For valExt with field length 6 and 2 decimals the limit is 6 + 3 + 1 = 10.
    Integer extra = IsDecimaal(soort) && kolom.Decs() > 0 ? kolom.Decs() + 1 : 0;
    if (soort == valInt || soort == valPercExt || soort == valExt || soort == valInt64) extra += 1;
    grens = kolom.VeldLengte() + extra;
  }
  if (lengte >= grens) {
    cel.Piep();
    key = 0;
    return;
  }
  // Undo is saved only for a key that gets through, before the editor takes it.
  cel.BewaarUndo();
}

}  // namespace vyn
