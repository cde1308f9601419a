/*
 * Turns a raw printed line into fields, builds field strings, and reads a finished line back out
 * to an output. NormaliseerRegel wraps every run of visible text outside a field in a left field,
 * splits fields at underscores, and copies the style bytes inside each field to its borders.
 * DrukOpgemaakteRegel then walks such a line from column 1, keeping alignment and shading as
 * state, and hands each field's visible text to an IOpgemaakteRegelUitvoer. The builders produce
 * strings of the same form.
 */
#include "tools/print/print_engine.h"

#include <algorithm>
#include <cstdio>

#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

bool IsOpener(char c) {
  switch (c) {
    case '\x01': case '\x06': case '\x10': case '\x12': case '\x14': case '\x16': case '\x18': case '\x1D':
    case '\x1E': case '\x1F':
      return true;
    default:
      return false;
  }
}

bool IsSluiter(char c) {
  switch (c) {
    case '\x11': case '\x13': case '\x15': case '\x17': case '\x19': case '\x1C':
      return true;
    default:
      return false;
  }
}

const std::string kLinksVeldBegin{kLinks, kVeldBegin};

// Passes 1 and 2 of NormaliseerRegel: visible text outside fields becomes left fields.
std::string VeldenRondTekst(std::string s) {
  // Passes 1 and 2. A line with no field start gets one at its beginning. Visible text after the
  // last field end is closed in its own left field. With no field end at all, the whole line
  // becomes one field: "abc" becomes kLinks kVeldBegin "abc" kVeldEinde.
  const bool hadBegin = s.find(kVeldBegin) != std::string::npos;
  if (!hadBegin) s.insert(0, kLinksVeldBegin);
  const std::size_t laatsteEinde = s.rfind(kVeldEinde);
  if (laatsteEinde == std::string::npos) {
    s += kVeldEinde;
  } else {
    std::size_t i = laatsteEinde + 1;
    while (i < s.size() && !IsZichtbaar(s[i])) ++i;
    if (i < s.size()) {
      s.insert(i, kLinksVeldBegin);
      s += kVeldEinde;
    }
  }
  // Visible text before the first field start becomes its own left field; control bytes just
  // before that start stay between the two fields.
  if (hadBegin) {
    const std::size_t eerste = s.find(kVeldBegin);
    std::size_t i = eerste;
    while (i > 0 && !IsZichtbaar(s[i - 1])) --i;
    if (i > 0) {
      s.insert(i, 1, kVeldEinde);
      s.insert(0, kLinksVeldBegin);
    }
  }
  // Between fields, from the end to the start.
  std::size_t pos = s.size();
  // Fields are walked from the last back, so each insertion only shifts text after the place still
  // to be searched. Only a gap that follows a field end is wrapped; a gap whose nearest border is
  // a field start is left alone.
  while (pos > 0) {
    const std::size_t begin = s.rfind(kVeldBegin, pos - 1);
    if (begin == std::string::npos || begin == 0) break;
    // The nearest field border before this field start.
    std::size_t j = begin;
    while (j > 0 && s[j - 1] != kVeldEinde && s[j - 1] != kVeldBegin) --j;
    if (j > 0 && s[j - 1] == kVeldEinde) {
      std::size_t eersteZ = std::string::npos, laatsteZ = std::string::npos;
      for (std::size_t k = j; k < begin; ++k) {
        if (IsZichtbaar(s[k])) {
          if (eersteZ == std::string::npos) eersteZ = k;
          laatsteZ = k;
        }
      }
      if (eersteZ != std::string::npos) {
        s.insert(laatsteZ + 1, 1, kVeldEinde);
        s.insert(eersteZ, kLinksVeldBegin);
      }
    }
    pos = j;
  }
  return s;
}

}  // namespace

// --- NormaliseerRegel ---

std::string NormaliseerRegel(const std::string& regel) {
  std::string s = VeldenRondTekst(regel);
  // Field breaks.
  std::string r;
  r.reserve(s.size() + 8);
  // An underscore ends the field there, leaving a space, and opens a new left field: "a_b" inside
  // one field gives the fields "a " and "b".
  for (char c : s) {
    if (c == '_') {
      r += ' ';
      r += kVeldEinde;
      r += kLinksVeldBegin;
    } else {
      r += c;
    }
  }
  // Style bytes to the field borders, from the last field to the first.
  std::size_t zoek = r.size();
  // DrukOpgemaakteRegel skips every control byte inside a field. So the openers of each field are
  // copied in front of its start, after its alignment byte, and its closers after its end, where
  // StuurCode sends them around the field. A field without an end gets its closers at the end of
  // the line.
  while (zoek > 0) {
    const std::size_t begin = r.rfind(kVeldBegin, zoek - 1);
    if (begin == std::string::npos) break;
    std::size_t einde = r.find(kVeldEinde, begin + 1);
    const std::size_t binnenEinde = einde == std::string::npos ? r.size() : einde;
    std::string openers, sluiters;
    for (std::size_t k = begin + 1; k < binnenEinde; ++k) {
      if (IsOpener(r[k])) openers += r[k];
      if (IsSluiter(r[k])) sluiters += r[k];
    }
    if (!sluiters.empty()) {
      if (einde == std::string::npos) {
        r += sluiters;
      } else {
        r.insert(einde + 1, sluiters);
      }
    }
    if (!openers.empty()) r.insert(begin, openers);
    zoek = begin;
  }
  return r;
}

// --- Field builders ---

std::string LinksVeld(const std::string& tekst, int breedte) {
  // Padding counts visible bytes only and is never negative, so a text wider than breedte is not
  // cut. Text that already holds a field is padded outside it rather than wrapped again.
  const std::string vul = Spaties(std::max(0, breedte - ZichtbareLengte(tekst)));
  if (tekst.find(kVeldBegin) != std::string::npos) return tekst + vul;
  return kLinksVeldBegin + tekst + vul + kVeldEinde;
}

std::string RechtsVeld(const std::string& tekst, int breedte) {
  const std::string vul = Spaties(std::max(0, breedte - ZichtbareLengte(tekst)));
  if (tekst.find(kVeldBegin) != std::string::npos) return vul + tekst;
  return std::string{kRechts, kVeldBegin} + vul + tekst + kVeldEinde;
}

std::string RechtsVeldAfgekapt(const std::string& tekst, int breedte) {
  std::string t = tekst.substr(0, static_cast<std::size_t>(std::max(0, breedte)));
  return std::string{kRechts, kVeldBegin} + RechtsUitlijnen(t, breedte) + kVeldEinde;
}

std::string GearceerdTekst(const std::string& tekst) { return kArceringAan + tekst + kArceringUit; }

std::string GearceerdLinksVeld(const std::string& tekst, int breedte) {
  return GearceerdTekst(LinksVeld(tekst, breedte));
}

std::string GearceerdLabel(const std::string& label, int kolom) {
  // The label is cut, not the field, so that the field stays closed.
  return GearceerdTekst(LinksVeld(label.substr(0, 70), kolom));
}

std::string RekenStreepTekst(char bewerking, int breedte) {
  return kLinksVeldBegin + bewerking + ' ' + kVeldEinde + StreepVeld('-', breedte - 2);
}

std::string StreepVeld(char teken, int breedte) {
  return std::string{kVulVeld, kVeldBegin} + std::string(static_cast<std::size_t>(std::max(0, breedte)), teken) +
         kVeldEinde;
}

// Levels 1 to 5 pick a heading font; any other level keeps the standard one. The trailing
// kStandaardFont returns the lines that follow to the standard font.
std::string KopRegelTekst(const std::string& tekst, int niveau) {
  char font;
  switch (niveau) {
    case 1: font = kKop1Font; break;
    case 2: font = kKop2Font; break;
    case 3: font = kSubKopFont; break;
    case 4: font = kPaginaKopFont; break;
    case 5: font = kNadrukFont; break;
    default: font = kStandaardFont; break;
  }
  return std::string{font, kLinks, kVeldBegin} + tekst + kVeldEinde + kStandaardFont;
}

// Only the first "###" is filled, with the page number right-aligned in its three places: page 7
// gives "  7".
void VulPaginaNummer(std::string& tekst, int pagina) {
  const std::size_t p = tekst.find("###");
  if (p == std::string::npos) return;
  char buf[16];
  std::snprintf(buf, sizeof buf, "%3d", pagina);
  tekst.replace(p, 3, std::string(buf).substr(0, 3));
}

// --- Buffer ---

// --- Headings ---

// --- Lines ---

int ZichtbareLengte(const std::string& s) {
  return static_cast<int>(std::count_if(s.begin(), s.end(), IsZichtbaar));
}

// --- Reading a line ---

void DrukOpgemaakteRegel(const std::string& regel, IOpgemaakteRegelUitvoer& uitvoer) {
  // A line that is exactly the small empty line gets KleineWitregel alone; EindeRegel is not
  // called for it.
  uitvoer.BeginRegel(regel);
  if (regel == KleineWitregelTekst) {
    uitvoer.KleineWitregel();
    return;
  }
  // Once set, alignment and shading apply to every following field until changed, not just to the
  // next one.
  int kolom = 1;
  TVeldUitlijning uitlijning = TVeldUitlijning::Links;
  bool gearceerd = false;
  std::size_t i = 0;
  while (i < regel.size()) {
    const char c = regel[i];
    switch (c) {
      case kLinks: uitlijning = TVeldUitlijning::Links; ++i; continue;
      case kMidden: uitlijning = TVeldUitlijning::Midden; ++i; continue;
      case kRechts: uitlijning = TVeldUitlijning::Rechts; ++i; continue;
      case kVulVeld: uitlijning = TVeldUitlijning::Vul; ++i; continue;
      case kArceringAan: gearceerd = true; ++i; continue;
      case kArceringUit: gearceerd = false; ++i; continue;
      default: break;
    }
    // Only the visible bytes of a field become its text. Columns run on from field to field:
    // kLinks kVeldBegin "Ab" kVeldEinde kRechts kVeldBegin " 12" kVeldEinde gives columns 1-2 and
    // 3-5. An empty field is passed with its end one before its start.
    if (c == kVeldBegin) {
      std::string tekst;
      std::size_t j = i + 1;
      for (; j < regel.size() && regel[j] != kVeldEinde; ++j)
        if (IsZichtbaar(regel[j])) tekst += regel[j];
      const int eind = kolom + static_cast<int>(tekst.size()) - 1;
      uitvoer.Veld(tekst, regel, gearceerd, uitlijning, eind, kolom);
      kolom = eind + 1;
      i = j + 1;
      continue;
    }
    // Visible bytes outside a field take a column. Every other control byte except a field end
    // goes to StuurCode, in line order.
    if (IsZichtbaar(c)) {
      ++kolom;
    } else if (c != kVeldEinde) {
      uitvoer.StuurCode(static_cast<unsigned char>(c));
    }
    ++i;
  }
  uitvoer.EindeRegel();
}

}  // namespace vyn
