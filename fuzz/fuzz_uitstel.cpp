// The deferment administration "UitSchat.20" on arbitrary bytes through the
// client search and update: no crash, the file never grows or shrinks, only a
// found client's record changes, and no record stays registered.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "fuzz/fuzz_home.h"
#include "tools/files/lock_files.h"
#include "tools/sending/deferment.h"

namespace {

void Controleer(bool ok) {
  if (!ok) std::abort();
}

const std::string& Werkmap() {
  static const std::string map = vyn::fuzz::MaakEigenThuis("fuzz_uitstel");
  return map;
}

std::string Lees(const std::string& naam) {
  std::ifstream f(naam, std::ios::binary);
  std::ostringstream s;
  s << f.rdbuf();
  return s.str();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string map = Werkmap();
  // The searched fiscal number up to the first zero byte (at most 15), then the file.
  std::string invoer(reinterpret_cast<const char*>(data), size);
  const size_t nul = invoer.find('\0');
  const size_t lengte = std::min<size_t>(nul == std::string::npos ? invoer.size() : nul, 15);
  const std::string fiNummer = invoer.substr(0, lengte);
  invoer.erase(0, std::min(invoer.size(), lengte + 1));
  const std::string naam = vyn::UitstelBestandNaam(map);
  {
    std::ofstream f(naam, std::ios::binary | std::ios::trunc);
    f.write(invoer.data(), static_cast<std::streamsize>(invoer.size()));
  }
  const vyn::TUitkomstMet<int> bijgewerkt = vyn::WerkUitstelBijIB(naam, fiNummer, "15032021");
  // A file error leaves the file as it was, like a file out of reach.
  const int uitkomst = bijgewerkt ? bijgewerkt.Waarde() : vyn::uitNietToegankelijk;
  const std::string na = Lees(naam);
  Controleer(na.size() == invoer.size());
  Controleer(uitkomst == vyn::uitKlaar || uitkomst == vyn::uitClientOnbekend || uitkomst == vyn::uitGeenFiNummer ||
             uitkomst == vyn::uitNietToegankelijk || uitkomst == vyn::uitNietsGedaan);
  if (uitkomst != vyn::uitKlaar) {
    Controleer(na == invoer);
  } else {
    size_t verschillend = 0;
    for (size_t r = 0; r * vyn::UitstelRecordGrootte < na.size(); ++r)
      if (na.compare(r * vyn::UitstelRecordGrootte, vyn::UitstelRecordGrootte, invoer, r * vyn::UitstelRecordGrootte,
                     vyn::UitstelRecordGrootte) != 0)
        ++verschillend;
    Controleer(verschillend <= 1);
  }
  const std::int32_t records = static_cast<std::int32_t>(invoer.size() / vyn::UitstelRecordGrootte);
  for (std::int32_t n = 1; n <= std::min(records, 3); ++n) {
    Controleer(vyn::MeldGebruikerAan(naam, n) == vyn::lockGelukt);
    Controleer(vyn::MeldGebruikerAf(naam, n) == vyn::lockGelukt);
  }
  return 0;
}
