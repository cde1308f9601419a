/*
 * Holds the plain string and list rules behind the document file commands. It strips the document
 * extension in any case, builds the dialog filter text and a case-blind pattern, and checks a new
 * save name, refusing it with a warning box. It keeps the recent-files list with the open document
 * first and no duplicates, and recovers a file name from command-line parameters.
 * BestandUitParameters combines IsSchakelaar, Trim and ZonderDocumentExtensie, and it touches the
 * file system only through the `bestaat` callback the caller passes in.
 */
#include "tools/forms/file_commands.h"

#include <algorithm>

#include "tools/settings/message_box.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

// Only spaces are stripped, not tabs. An empty or all-blank string gives empty, and "  a b " gives
// "a b".
std::string Trim(const std::string& s) {
  const auto b = s.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(' ') - b + 1);
}

// The size test comes first, so strings of unequal length are refused without converting either
// one.
bool GelijkZonderHoofdletters(const std::string& a, const std::string& b) {
  return a.size() == b.size() && NaarHoofdletters(a) == NaarHoofdletters(b);
}

}  // namespace

std::string ZonderDocumentExtensie(const std::string& naam, const std::string& extensie) {
  const std::string staart = "." + extensie;
  // The size guard keeps the substr start from going below zero. With extension "D21I",
  // "Aangifte.d21i" gives "Aangifte", while "d21i" without a dot stays whole.
  if (naam.size() >= staart.size() &&
      GelijkZonderHoofdletters(naam.substr(naam.size() - staart.size()), staart))
    return naam.substr(0, naam.size() - staart.size());
  return naam;
}

std::string BestandsFilterTekst(const std::string& extensie) { return "Aangiftebestanden (*." + extensie + ")"; }

std::string ExtensiePatroon(const std::string& extensie) {
  std::string p = "*.";
  for (char c : extensie) {
    const char hoog = NaarHoofdletters(std::string(1, c))[0];
    const char laag = NaarKleineLetters(std::string(1, c))[0];
    // Only characters with distinct upper and lower forms become a bracket class, so "d21i" gives
    // "*.[Dd]21[Ii]" and the digits stay as they are.
    if (hoog != laag) p += std::string("[") + hoog + laag + "]";
    else p += c;
  }
  return p;
}

bool ControleerBestandsnaam(const std::string& naam) {
  if (naam.empty()) {
    ToonMelding("U heeft geen bestandsnaam opgegeven", TMsgDlgType::mtWarning, mbOK, BestandHelpContext);
    return false;
  }
  // Only the last path element counts: a folder may carry a dot.
  for (auto i = naam.size(); i-- > 0;) {
    if (naam[i] == '/') break;
    if (naam[i] == '.') {
      ToonMelding("U kunt geen punten in de bestandsnaam gebruiken", TMsgDlgType::mtWarning, mbOK,
                  BestandHelpContext);
      return false;
    }
  }
  return true;
}

void BijwerkenRecenteLijst(std::vector<std::string>& lijst, const std::string& huidigBestand) {
  if (!huidigBestand.empty()) {
    // An empty entry 0 means no document was open. It is overwritten rather than pushed down, so
    // empty placeholders do not pile up at the head.
    if (lijst.empty() || !lijst[0].empty()) {
      lijst.insert(lijst.begin(), huidigBestand);
    } else {
      lijst[0] = huidigBestand;
    }
  } else if (!lijst.empty() && !lijst[0].empty()) {
    lijst.insert(lijst.begin(), std::string());
  }
  // For each entry, later entries equal to it in any case are erased, scanning from the end so
  // erasing never shifts an index not yet visited. ["b","a","B"] becomes ["b","a"], and a second
  // empty entry goes too. The list is not cut to any length here.
  for (std::size_t i = 0; i < lijst.size(); ++i) {
    for (std::size_t j = lijst.size(); j-- > i + 1;) {
      if (GelijkZonderHoofdletters(lijst[j], lijst[i])) lijst.erase(lijst.begin() + static_cast<std::ptrdiff_t>(j));
    }
  }
}

bool IsSchakelaar(const std::string& parameter) {
  const std::string p = Trim(parameter);
  return GelijkZonderHoofdletters(p, "/s") || GelijkZonderHoofdletters(p, "/g");
}

std::string BestandUitParameters(const std::vector<std::string>& parameters, const std::string& extensie,
                                 const std::function<bool(const std::string&)>& bestaat) {
  std::vector<std::string> delen;
  for (const auto& p : parameters) {
    // Switches are dropped before joining, so "/s" never becomes part of the name.
    if (IsSchakelaar(p)) continue;
    const std::string t = Trim(p);
    if (!t.empty()) delen.push_back(t);
  }
  if (delen.empty()) return {};
  std::string samen = delen[0];
  // Rejoining with single blanks rebuilds a name the shell split on spaces: "Mijn" and "aangifte"
  // give "Mijn aangifte".
  for (std::size_t i = 1; i < delen.size(); ++i) samen += " " + delen[i];
  const std::string kaal = ZonderDocumentExtensie(samen, extensie);
  // The joined text counts when it exists as given or with the extension added. Otherwise only the
  // first part is taken.
  if (bestaat(samen) || bestaat(kaal + "." + extensie)) return samen;
  return delen[0];
}

}  // namespace vyn
