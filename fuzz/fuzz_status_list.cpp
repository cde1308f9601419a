// The status-list reader on arbitrary bytes as list and lock file: no crash, only
// whole records kept, empty slots dropped, and a rewrite holds exactly the records read.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/private_temp.h"
#include "tools/sending/status_list.h"

namespace {

void Controleer(bool ok) {
  if (!ok) std::abort();
}

const std::string& Werkmap() {
  static const std::string map = [] {
    const std::string prive = vyn::test::MaakPriveTempMap("fuzz_status_list").string();
    const char* m = prive.c_str();
    // Logs of error reports stay in the work folder.
    ::setenv("HOME", m, 1);
    ::setenv("XDG_DATA_HOME", (std::string(m) + "/share").c_str(), 1);
    ::setenv("XDG_CONFIG_HOME", (std::string(m) + "/config").c_str(), 1);
    vyn::StatusTijd().Wacht = [](int) {};
    static std::string opruimen;
    opruimen = m;
    std::atexit([] { std::filesystem::remove_all(opruimen); });
    return std::string(m) + "/";
  }();
  return map;
}

void Schrijf(const std::string& naam, const std::string& bytes) {
  std::ofstream f(naam, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace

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
