// The INI reader on arbitrary bytes: it must never crash, must give the bytes
// back unchanged, and a write of one key must leave every other key as it was.
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "platform/codepage.h"
#include "tools/core/errors.h"
#include "tools/files/ini_file.h"

namespace {
void eis(bool ok) {
  if (!ok) std::abort();
}
bool isFuzzSleutel(const std::string& sectie, const std::string& sleutel) {
  return vyn::cp::hoofdletters(sectie) == "FUZZSECTIE" && vyn::cp::hoofdletters(sleutel) == "FUZZSLEUTEL";
}
}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string invoer(reinterpret_cast<const char*>(data), size);
  vyn::TIniTekst tekst(invoer);
  eis(tekst.bytes() == invoer);

  struct Waarde {
    std::string sectie, sleutel;
    std::optional<std::string> waarde;
  };
  std::vector<Waarde> voor;
  for (const auto& s : tekst.secties()) {
    eis(tekst.heeftSectie(s));
    tekst.sleutelWaarden(s);
    for (const auto& k : tekst.sleutels(s)) voor.push_back({s, k, tekst.waarde(s, k)});
  }

  vyn::TIniTekst gewijzigd = tekst;
  gewijzigd.schrijf("FuzzSectie", "FuzzSleutel", "waarde");
  eis(gewijzigd.waarde("FuzzSectie", "FuzzSleutel") == std::optional<std::string>("waarde"));
  for (const auto& w : voor)
    if (!isFuzzSleutel(w.sectie, w.sleutel)) eis(gewijzigd.waarde(w.sectie, w.sleutel) == w.waarde);
  // A second read of what was written gives the same answers.
  vyn::TIniTekst terug(gewijzigd.bytes());
  for (const auto& w : voor)
    if (!isFuzzSleutel(w.sectie, w.sleutel)) eis(terug.waarde(w.sectie, w.sleutel) == w.waarde);

  if (!voor.empty()) {
    const Waarde& eerste = voor.front();
    // Names read from a file may hold a NUL or a lone CR, which a write refuses.
    const std::string verboden("\r\n\0", 3);
    bool schrijfbaar = eerste.sectie.find_first_of(verboden) == std::string::npos &&
                       eerste.sleutel.find_first_of(verboden) == std::string::npos;
    try {
      terug.schrijf(eerste.sectie, eerste.sleutel, "nieuw");
      eis(schrijfbaar);
      eis(terug.waarde(eerste.sectie, eerste.sleutel) == std::optional<std::string>("nieuw"));
    } catch (const vyn::EVynFouten&) {
      eis(!schrijfbaar);
    }
    terug.verwijderSleutel(eerste.sectie, eerste.sleutel);
    terug.wisSectie(eerste.sectie);
    eis(!terug.heeftSectie(eerste.sectie));
  }
  try {
    terug.schrijf("S", "K", std::string("a\nb"));
    std::abort();
  } catch (const vyn::EVynFouten&) {
  }
  return 0;
}
