// The INI reader on arbitrary bytes, held to what it promises:
// - it never crashes, and gives the bytes back as read, less the NUL bytes at
//   the end (an earlier version killed while it rewrote a file in place left
//   them); a text behind a UTF-16 byte-order mark reads as no lines at all;
// - sections and keys are listed once each, and every listed key has a value;
// - a write refuses exactly the texts with a control character and the key
//   names that would not read back as themselves; a refused write changes
//   nothing;
// - a write that is taken reads back as written (values trimmed of blanks and
//   of one pair of quotes), also after a new read of the bytes, leaves every
//   other key as it was and changes no byte outside its own line.
// The names written are the first key read and the parts of the last line
// between '|' (section, key, value).
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/codepage.h"
#include "tools/core/errors.h"
#include "tools/files/ini_file.h"

namespace {

void eis(bool ok) {
  if (!ok) std::abort();
}

bool heeftStuurteken(const std::string& t) {
  for (const char c : t)
    if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) return true;
  return false;
}

bool metBlankRond(const std::string& t) { return !t.empty() && (t.front() == ' ' || t.back() == ' '); }

// What a write of these texts must do: be refused, or read back as itself.
bool moetWeigeren(const std::string& sectie, const std::string& sleutel, const std::string& waarde) {
  return heeftStuurteken(sectie) || heeftStuurteken(sleutel) || heeftStuurteken(waarde) || metBlankRond(sectie) ||
         sleutel.empty() || metBlankRond(sleutel) || sleutel.front() == '[' || sleutel.front() == ';' ||
         sleutel.find('=') != std::string::npos;
}

// A value as it reads back: without blanks around it and one pair of quotes.
std::string alsGelezen(std::string w) {
  const std::size_t b = w.find_first_not_of(' ');
  w = b == std::string::npos ? std::string() : w.substr(b, w.find_last_not_of(' ') - b + 1);
  if (w.size() >= 2 && (w.front() == '"' || w.front() == '\'') && w.back() == w.front()) w = w.substr(1, w.size() - 2);
  return w;
}

bool gelijkeNaam(const std::string& a, const std::string& b) {
  return vyn::cp::hoofdletters(a) == vyn::cp::hoofdletters(b);
}

bool elkEenKeer(const std::vector<std::string>& namen) {
  std::set<std::string> gezien;
  for (const auto& n : namen)
    if (!gezien.insert(vyn::cp::hoofdletters(n)).second) return false;
  return true;
}

struct Waarde {
  std::string sectie, sleutel;
  std::optional<std::string> waarde;
};

std::vector<Waarde> alleWaarden(const vyn::TIniTekst& tekst) {
  std::vector<Waarde> uit;
  const auto secties = tekst.secties();
  eis(elkEenKeer(secties));
  for (const auto& s : secties) {
    eis(tekst.heeftSectie(s));
    tekst.sleutelWaarden(s);
    const auto sleutels = tekst.sleutels(s);
    eis(elkEenKeer(sleutels));
    for (const auto& k : sleutels) {
      uit.push_back({s, k, tekst.waarde(s, k)});
      eis(uit.back().waarde.has_value());
    }
  }
  return uit;
}

// Every key of voor but the one written reads as before.
void anderenOngewijzigd(const std::vector<Waarde>& voor, const vyn::TIniTekst& na, const std::string& sectie,
                        const std::string& sleutel) {
  for (const auto& w : voor)
    if (!(gelijkeNaam(w.sectie, sectie) && gelijkeNaam(w.sleutel, sleutel)))
      eis(na.waarde(w.sectie, w.sleutel) == w.waarde);
}

// The bytes of voor and of na between what they share in front and behind.
std::pair<std::string_view, std::string_view> verschil(std::string_view voor, std::string_view na) {
  std::size_t a = 0;
  while (a < voor.size() && a < na.size() && voor[a] == na[a]) ++a;
  std::size_t z = 0;
  while (z < voor.size() - a && z < na.size() - a && voor[voor.size() - 1 - z] == na[na.size() - 1 - z]) ++z;
  return {voor.substr(a, voor.size() - a - z), na.substr(a, na.size() - a - z)};
}

// What changed lies within one line of voor: every other line came back byte for byte.
bool binnenEenRegel(std::string_view voor, std::string_view na) {
  return verschil(voor, na).first.find('\n') == std::string_view::npos;
}

// Writes and checks what a write promises; true when it was taken.
bool schrijfEnToets(vyn::TIniTekst& tekst, const std::string& sectie, const std::string& sleutel,
                    const std::string& waarde) {
  const std::string voorBytes = tekst.bytes();
  const std::vector<Waarde> voor = alleWaarden(tekst);
  const bool weigeren = moetWeigeren(sectie, sleutel, waarde);
  try {
    tekst.schrijf(sectie, sleutel, waarde);
  } catch (const vyn::EVynFouten&) {
    eis(weigeren);
    eis(tekst.bytes() == voorBytes);
    return false;
  }
  eis(!weigeren);
  const std::optional<std::string> verwacht = alsGelezen(waarde);
  eis(tekst.waarde(sectie, sleutel) == verwacht);
  anderenOngewijzigd(voor, tekst, sectie, sleutel);
  eis(binnenEenRegel(voorBytes, tekst.bytes()));
  // A new read of the bytes gives the same answers.
  const vyn::TIniTekst terug(tekst.bytes());
  eis(terug.bytes() == tekst.bytes());
  eis(terug.waarde(sectie, sleutel) == verwacht);
  anderenOngewijzigd(voor, terug, sectie, sleutel);
  return true;
}

std::vector<std::string> deelOp(std::string_view regel, char teken) {
  std::vector<std::string> delen;
  for (;;) {
    const std::size_t p = regel.find(teken);
    delen.emplace_back(regel.substr(0, p));
    if (p == std::string_view::npos) return delen;
    regel.remove_prefix(p + 1);
  }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string invoer(reinterpret_cast<const char*>(data), size);
  vyn::TIniTekst tekst(invoer);

  const bool utf16 = invoer.rfind("\xFF\xFE", 0) == 0 || invoer.rfind("\xFE\xFF", 0) == 0;
  eis(tekst.IsUtf16() == utf16);
  if (utf16) {
    eis(tekst.bytes() == invoer);
    eis(tekst.secties().empty());
    return 0;  // never written (TIniFile refuses)
  }
  const std::size_t eind = invoer.find_last_not_of('\0');
  const std::string zonderNul = invoer.substr(0, eind == std::string::npos ? 0 : eind + 1);
  eis(tekst.bytes() == zonderNul);
  const std::vector<Waarde> voor = alleWaarden(tekst);

  vyn::TIniTekst gewijzigd = tekst;
  eis(schrijfEnToets(gewijzigd, "FuzzSectie", "FuzzSleutel", "waarde"));
  if (!voor.empty()) schrijfEnToets(gewijzigd, voor.front().sectie, voor.front().sleutel, "nieuw");
  const std::string laatste = zonderNul.substr(zonderNul.rfind('\n') + 1);
  const auto delen = deelOp(laatste, '|');
  if (delen.size() >= 3) schrijfEnToets(gewijzigd, delen[0], delen[1], delen[2]);
  eis(!schrijfEnToets(gewijzigd, "S", "K", std::string("a\nb")));

  if (!voor.empty()) {
    const Waarde& eerste = voor.front();
    vyn::TIniTekst zonder = tekst;
    eis(zonder.verwijderSleutel(eerste.sectie, eerste.sleutel));
    const std::string voorBytes = tekst.bytes(), naBytes = zonder.bytes();
    // One line gone, the others byte for byte.
    const auto [weg, erbij] = verschil(voorBytes, naBytes);
    eis(!weg.empty() && erbij.empty() && weg.find('\n') == weg.rfind('\n'));
    for (const auto& w : voor)
      if (!gelijkeNaam(w.sectie, eerste.sectie)) eis(zonder.waarde(w.sectie, w.sleutel) == w.waarde);

    eis(zonder.wisSectie(eerste.sectie));
    eis(!zonder.heeftSectie(eerste.sectie));
    for (const auto& w : voor)
      if (!gelijkeNaam(w.sectie, eerste.sectie)) eis(zonder.waarde(w.sectie, w.sleutel) == w.waarde);
  }
  return 0;
}
