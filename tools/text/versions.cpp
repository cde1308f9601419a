/*
 * Cleans up, formats, splits and compares dotted version texts. VersieNormaal keeps at most three
 * parts, LeesVersie reads up to four numbers, and VergelijkVersie compares the numbers LeesVersie
 * reads, part by part.
 */
#include "tools/text/versions.h"

#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {

std::string VersieNormaal(std::string_view tekst) {
  std::string s = HoudTekens(tekst, MaakTekenSet("0123456789."));
  if (s.empty()) return {};
  std::string delen[3];
  int punten = 0;
  for (char c : s) {
    if (c == '.') {
      if (++punten == 3) break;
    } else {
      delen[punten] += c;
    }
  }
  if (punten > 2) punten = 2;
  std::string r;
  for (int i = 0; i <= punten; ++i) {
    if (i > 0) r += '.';
    // An empty part becomes "0": "5..1" gives the parts "5", "" and "1", and the result "5.0.1".
    r += delen[i].empty() ? "0" : delen[i];
  }
  return r;
}

std::string VersieNaarTekst(Extended versie) {
  std::string s = ExtNaarTekstMetScheiding(2, '.', versie);
  if (s.empty()) return s;
  // The last character decides: if the helper gives "5.01", a dot goes before the final digit and
  // the result is "5.0.1"; "5.10" loses its final zero and becomes "5.1".
  if (s.back() == '0') {
    s.pop_back();
  } else {
    s.insert(s.size() - 1, 1, '.');
  }
  return s;
}

void LeesVersie(std::string_view tekst, Integer& a, Integer& b, Integer& c, Integer& d) {
  Integer* delen[4] = {&a, &b, &c, &d};
  for (Integer* p : delen) *p = 0;
  std::string_view rest = tekst;
  for (int i = 0; i < 4; ++i) {
    std::size_t punt = i < 3 ? rest.find('.') : std::string_view::npos;
    if (punt == std::string_view::npos) {
      *delen[i] = TekstNaarInt(HoudCijfers(rest));
      return;
    }
    *delen[i] = TekstNaarInt(rest.substr(0, punt));
    rest.remove_prefix(punt + 1);
  }
}

Integer VergelijkVersie(std::string_view a, std::string_view b) {
  Integer va[4], vb[4];
  LeesVersie(a, va[0], va[1], va[2], va[3]);
  LeesVersie(b, vb[0], vb[1], vb[2], vb[3]);
  for (int i = 0; i < 4; ++i) {
    if (va[i] < vb[i]) return -1;
    if (va[i] > vb[i]) return 1;
  }
  return 0;
}

}  // namespace vyn
