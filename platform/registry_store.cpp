/*
 * Keeps registry-style keys in an INI file that is read whole on each query and rewritten whole on
 * each write. Lees parses sections and name=value lines. The queries normalise key paths with Pad
 * and compare names lowercased. SchrijfWaarde edits the parsed list and saves it through
 * SchrijfVeilig.
 */
#include "platform/registry_store.h"

#include <cerrno>

#include "platform/file_io.h"

namespace vyn::platform {

namespace {

// The read limit passed to LeesGewoonBestand: 4 << 20 bytes, 4 MiB.
constexpr std::size_t MaxGrootte = std::size_t{4} << 20;

// Lowercases ASCII only, so bytes of other code pages compare as they are.
std::string Klein(std::string t) {
  for (char& c : t)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return t;
}

// Strips spaces and tabs at both ends, and a carriage return only at the end, so CRLF lines parse
// like LF lines.
std::string Trim(const std::string& t) {
  std::size_t b = 0, e = t.size();
  while (b < e && (t[b] == ' ' || t[b] == '\t')) ++b;
  while (e > b && (t[e - 1] == ' ' || t[e - 1] == '\t' || t[e - 1] == '\r')) --e;
  return t.substr(b, e - b);
}

// "\Software\X\" and "software\x" are one key.
std::string Pad(const std::string& sleutel) {
  std::string p = Klein(Trim(sleutel));
  while (!p.empty() && p.front() == '\\') p.erase(p.begin());
  while (!p.empty() && p.back() == '\\') p.pop_back();
  return p;
}

// A blank name becomes "@", the default value's name.
std::string Naam(const std::string& naam) {
  const std::string n = Trim(naam);
  return n.empty() ? TRegisterOpslag::StandaardWaarde : n;
}

// A line break in a key, name or value would start a new line, so the file would read back as
// another section or value.
bool Veilig(const std::string& t) { return t.find_first_of("\r\n") == std::string::npos; }

}  // namespace

TRegisterOpslag::TRegisterOpslag(std::string bestand) : bestand_(std::move(bestand)) {}

std::vector<TRegisterOpslag::TSleutel> TRegisterOpslag::Lees() const {
  std::vector<TSleutel> sleutels;
  std::string inhoud;
  if (bestand_.empty() || LeesGewoonBestand(bestand_, MaxGrootte, inhoud) != 0) return sleutels;
  std::size_t b = 0;
  while (b < inhoud.size()) {
    std::size_t e = inhoud.find('\n', b);
    if (e == std::string::npos) e = inhoud.size();
    const std::string regel = Trim(inhoud.substr(b, e - b));
    b = e + 1;
    // Lines starting with ';' are comments. Name=value lines before the first section are dropped.
    if (regel.empty() || regel[0] == ';') continue;
    if (regel.front() == '[' && regel.back() == ']') {
      // The section's path is kept as written. Pad normalises it only when comparing.
      sleutels.push_back({regel.substr(1, regel.size() - 2), {}});
    } else if (const std::size_t is = regel.find('='); is != std::string::npos && !sleutels.empty()) {
      sleutels.back().waarden.emplace_back(Trim(regel.substr(0, is)), Trim(regel.substr(is + 1)));
    }
  }
  return sleutels;
}

bool TRegisterOpslag::SleutelBestaat(const std::string& sleutel) const {
  const std::string p = Pad(sleutel);
  if (p.empty()) return false;
  for (const TSleutel& s : Lees()) {
    const std::string q = Pad(s.pad);
    // Example: a section "Software\X\Y" makes the key "software\x" exist, because it starts with p
    // and the next character is a backslash. A section "software\xy" does not count.
    if (q == p || (q.size() > p.size() && q.compare(0, p.size(), p) == 0 && q[p.size()] == '\\')) return true;
  }
  return false;
}

bool TRegisterOpslag::HeeftSubsleutels(const std::string& sleutel) const {
  const std::string p = Pad(sleutel);
  if (p.empty()) return false;
  for (const TSleutel& s : Lees()) {
    const std::string q = Pad(s.pad);
    // p.size() + 1 requires at least one character after the backslash, so a section named exactly
    // the key is not its own subkey.
    if (q.size() > p.size() + 1 && q.compare(0, p.size(), p) == 0 && q[p.size()] == '\\') return true;
  }
  return false;
}

std::optional<std::string> TRegisterOpslag::LeesWaarde(const std::string& sleutel, const std::string& naam) const {
  const std::string p = Pad(sleutel);
  const std::string n = Klein(Naam(naam));
  for (const TSleutel& s : Lees()) {
    // Every section with this normalised path is searched in file order, and the first matching
    // name wins.
    if (Pad(s.pad) != p) continue;
    for (const auto& [k, w] : s.waarden)
      if (Klein(k) == n) return w;
  }
  return std::nullopt;
}

bool TRegisterOpslag::SchrijfWaarde(const std::string& sleutel, const std::string& naam, const std::string& waarde) {
  const std::string p = Pad(sleutel);
  const std::string n = Naam(naam);
  // These checks keep the file parseable: no ']' in the key, no '=' in the name, and no name that
  // starts like a section or a comment. Naam never returns empty, so front() is valid.
  if (p.empty() || !Veilig(p) || !Veilig(n) || !Veilig(waarde) || p.find(']') != std::string::npos ||
      n.find('=') != std::string::npos || n.front() == '[' || n.front() == ';')
    return false;
  std::vector<TSleutel> sleutels = Lees();
  TSleutel* doel = nullptr;
  for (TSleutel& s : sleutels)
    if (Pad(s.pad) == p) doel = &s;
  if (!doel) {
    // A new section keeps the caller's case, trimmed of outer backslashes.
    std::string pad = Trim(sleutel);
    while (!pad.empty() && pad.front() == '\\') pad.erase(pad.begin());
    while (!pad.empty() && pad.back() == '\\') pad.pop_back();
    sleutels.push_back({pad, {}});
    doel = &sleutels.back();
  }
  bool gezet = false;
  // Every matching name is set, so duplicate names stay in step.
  for (auto& [k, w] : doel->waarden)
    if (Klein(k) == Klein(n)) {
      w = waarde;
      gezet = true;
    }
  if (!gezet) doel->waarden.emplace_back(n, waarde);
  std::string tekst;
  // The whole file is rebuilt from the parsed list, so comments and lines without '=' are lost.
  for (const TSleutel& s : sleutels) {
    tekst += "[" + s.pad + "]\r\n";
    for (const auto& [k, w] : s.waarden) tekst += k + "=" + w + "\r\n";
    tekst += "\r\n";
  }
  TVeiligOpslaan opslag;
  opslag.vul = [&tekst](int fd) { return SchrijfAlles(fd, tekst.data(), tekst.size()) ? 0 : errno; };
  return SchrijfVeilig(bestand_, opslag) == 0;
}

}  // namespace vyn::platform
