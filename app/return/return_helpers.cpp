/*
 * Builds the display lines of a return from its text slots and checks or maps the typed vocabulary
 * of a few text fields. Each name function reads the initials, prefix and surname slots of one
 * person and joins them with VoegNaamSamen. The vocabulary functions upper-case the typed text
 * with NaarHoofdletters and then test it against fixed lists, either for an exact word (EenVan) or
 * for a contained part (Bevat).
 */
#include "app/return/return_helpers.h"

#include <array>
#include <string>

#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "tools/text/names.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

bool Bevat(std::string_view tekst, std::string_view deel) { return tekst.find(deel) != std::string_view::npos; }

// True only for an exact, case-sensitive match with an entry; callers upper-case the text first.
template <size_t N>
bool EenVan(std::string_view tekst, const std::array<std::string_view, N>& lijst) {
  for (std::string_view w : lijst)
    if (tekst == w) return true;
  return false;
}

}  // namespace

namespace {

namespace tk = Teksten;

std::string NaamUitSlots(const TAangifteTeksten& t, int voorletters, int voorvoegsel, int achternaam) {
  return VoegNaamSamen(t.Tekst(voorletters), t.Tekst(voorvoegsel), t.Tekst(achternaam));
}

}  // namespace

std::string NaamOntvanger(const TAangifteTeksten& t) {
  return NaamUitSlots(t, tk::OntvVoorletters, tk::OntvVoorvoegsel, tk::OntvAchternaam);
}
std::string NaamSchenker(const TAangifteTeksten& t) {
  return NaamUitSlots(t, tk::SchVoorletters, tk::SchVoorvoegsel, tk::SchAchternaam);
}
std::string NaamAangever(const TAangifteTeksten& t) {
  return NaamUitSlots(t, tk::AangVoorletters, tk::AangVoorvoegsel, tk::AangAchternaam);
}
std::string NaamContactpersoon(const TAangifteTeksten& t) {
  return NaamUitSlots(t, tk::CorrVoorletters, tk::CorrVoorvoegsel, tk::CorrAchternaam);
}

// The space after the street is always added, even with an empty house number; the addition gets
// its own space only when present, so "Dorpsstraat", "12", "" gives "Dorpsstraat 12".
std::string AdresRegel(std::string_view straat, std::string_view huisnummer, std::string_view toevoeging) {
  std::string r(straat);
  r += ' ';
  r += huisnummer;
  if (!toevoeging.empty()) {
    r += ' ';
    r += toevoeging;
  }
  return r;
}

std::string AdresContactpersoon(const TAangifteTeksten& t) {
  return AdresRegel(t.Tekst(tk::CorrStraat), t.Tekst(tk::CorrHuisnr), t.Tekst(tk::CorrToevoeging));
}

std::string PostcodePlaatsContactpersoon(const TAangifteTeksten& t) {
  std::string r = t.Tekst(tk::CorrPostcode) + "  " + t.Tekst(tk::CorrPlaats);
  // Cut to at most 82 characters, the two spaces included, so a long city name loses its end.
  if (r.size() > 82) r.resize(82);
  return r;
}

bool VerwantschapOk(std::string_view tekst) {
  static constexpr std::array<std::string_view, 7> woorden = {
      "PARTNER", "SAMENWONEND", "EX-PARTNER", "KIND", "STIEFKIND", "PLEEGKIND", "OVERIG"};
  const std::string t = NaarHoofdletters(tekst);
  // Besides the listed words, any text that contains KLEINKIND is accepted, for example
  // "KLEINKIND" itself or "ACHTERKLEINKIND".
  return EenVan(t, woorden) || Bevat(t, "KLEINKIND");
}

bool RechtsvormOk(std::string_view tekst) {
  static constexpr std::array<std::string_view, 7> vormen = {"BV", "NV", "CV", "VOF", "MAATSCHAP", "EENMANSZ", "OVERIG"};
  return EenVan(NaarHoofdletters(tekst), vormen);
}

int SoortZaakCode(std::string_view tekst) {
  static constexpr std::array<std::string_view, 4> gewoon = {"INBOEDEL", "VERVOERSMIDDELEN", "KUNST EN ANTIEK", "OVERIG"};
  const std::string t = NaarHoofdletters(tekst);
  if (EenVan(t, gewoon)) return 1;
  if (t == "VRUCHTGEBRUIK") return 2;
  return 0;
}

std::string SoortZaakAfkorting(std::string_view tekst) {
  struct Soort {
    std::string_view naam, afkorting;
  };
  static constexpr std::array<Soort, 4> soorten = {{{"INBOEDEL", "inb"},
                                                    {"VERVOERSMIDDELEN", "verv"},
                                                    {"KUNST EN ANTIEK", "kn-ant"},
                                                    {"OVERIG", "ov"}}};
  const std::string t = NaarHoofdletters(tekst);
  std::string r;
  // Fewer than five characters give an empty code; otherwise the typed text must occur inside a
  // name, and when several names hold it the later entry wins. "KUNST" gives "kn-ant", "OVERI"
  // gives "ov".
  if (t.size() < 5) return r;
  for (const Soort& s : soorten)
    if (Bevat(s.naam, t)) r = s.afkorting;
  return r;
}

std::string EffectenSoortCode(std::string_view tekst) {
  static constexpr std::array<std::string_view, 4> codes = {"OBL", "ABG", "ANB", "OVG"};
  const std::string t = NaarHoofdletters(tekst);
  // The code returned is the typed text in lower case, so "Obl" gives "obl".
  if (t.size() != 3 || !EenVan(t, codes)) return {};
  return NaarKleineLetters(t);
}

bool EffectenSoortOk(std::string_view tekst) {
  const std::string t = NaarHoofdletters(tekst);
  // Accepts any three-character text that occurs in the joined list, looked up as a part rather
  // than matched against each code.
  return t.size() == 3 && Bevat("OBL~ABG~ANB~OVG", t);
}

bool IsNederlandCode(std::string_view code) {
  // Only the first three characters are upper-cased and compared, so "nldx" counts as Netherlands
  // and an empty code does too.
  const std::string t = NaarHoofdletters(code.substr(0, 3));
  return t.empty() || t == "NLD";
}

bool OntvangerIsOverig(const TAangifteTeksten& t) {
  // Without a recipient birth date the answer is false whatever the relationship; "EX-P" matches
  // "EX-PARTNER".
  if (t.Tekst(tk::GebDatOntvanger).empty()) return false;
  const std::string verwantschap = NaarHoofdletters(t.Tekst(tk::Verwantschap));
  return Bevat(verwantschap, "OVERIG") || Bevat(verwantschap, "EX-P");
}


}  // namespace vyn
