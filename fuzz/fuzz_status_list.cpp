// The status-list reader on arbitrary bytes as list and lock file: no crash, only
// whole records kept, empty slots dropped, and a rewrite holds exactly the records read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "fuzz/fuzz_home.h"
#include "tools/sending/status_list.h"

namespace {

void Controleer(bool ok) {
  if (!ok) std::abort();
}

const std::string& Werkmap() {
  static const std::string map = [] {
    // Logs of error reports stay in the work folder.
    const std::string m = vyn::fuzz::MaakEigenThuis("fuzz_status_list");
    vyn::StatusTijd().Wacht = [](int) {};
    return m;
  }();
  return map;
}

}  // namespace

using vyn::fuzz::Schrijf;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string map = Werkmap();
  // First byte: the length of the lock file (0..7, 7 = none); then the lock; then the list.
  std::string invoer(reinterpret_cast<const char*>(data), size);
  const size_t lockLengte = invoer.empty() ? 7 : static_cast<uint8_t>(invoer[0]) % 8;
  invoer.erase(0, invoer.empty() ? 0 : 1);
  const std::string lijst = map + "Waiting.bpi", lock = map + "Waiting.inf";
  std::filesystem::remove(lock);
  if (lockLengte < 7) Schrijf(lock, invoer.substr(0, lockLengte));
  const std::string lijstBytes = invoer.substr(std::min(invoer.size(), lockLengte < 7 ? lockLengte : 0));
  Schrijf(lijst, lijstBytes);

  vyn::TStatuslijst zonder;
  zonder.SetFileNaam(lijst);
  Controleer(zonder.ReadLijst(2).Gelukt());
  Controleer(static_cast<size_t>(zonder.Count() + zonder.Overgeslagen()) == lijstBytes.size() / vyn::TStatusRecord::Grootte);
  for (int i = 0; i < zonder.Count(); ++i)
    Controleer(zonder.Items(i).ProgramID() > 0 || zonder.Items(i).Status() != 0);
  vyn::OverzichtRegels(zonder);

  vyn::TStatuslijst met;
  met.SetFileNaam(lijst);
  if (met.ReadLijst(1)) {
    Controleer(met.LockVastgehouden());
    const int aantal = met.Count();
    Controleer(met.WriteLijst().Gelukt());
    std::ifstream f(lijst, std::ios::binary | std::ios::ate);
    Controleer(static_cast<long>(f.tellg()) == static_cast<long>(aantal) * vyn::TStatusRecord::Grootte);
    Controleer(!met.LockVastgehouden());
  }
  return 0;
}
