// The return-file reader on arbitrary bytes: no crash; a refused file leaves the
// blocks as they were; an accepted one writes, reads back and writes the same bytes.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/return/return_data.h"
#include "app/return/return_file.h"

namespace {

namespace fs = std::filesystem;

const std::string& Map() {
  static const std::string map = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string sjabloon = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_return_file.XXXXXX";
    if (!::mkdtemp(sjabloon.data())) std::abort();
    return sjabloon;
  }();
  static const struct Opruimen {
    ~Opruimen() {
      std::error_code fout;
      fs::remove_all(map, fout);
    }
  } opruimen;
  return map;
}

std::string Beeld() {
  std::string b;
  auto voeg = [&b](const auto& blok) { b.append(reinterpret_cast<const char*>(blok.Data()), blok.Grootte); };
  voeg(vyn::AangifteTeksten);
  voeg(vyn::AangifteRegels);
  voeg(vyn::AangifteAntwoorden);
  voeg(vyn::VermogensGroepen);
  voeg(vyn::AangifteBedragen);
  voeg(vyn::BedrijfsopvolgingData);
  voeg(vyn::BedrijfsopvolgingVorigJaar);
  voeg(vyn::AangifteFactoren);
  voeg(vyn::EerdereSchenkingen);
  return b;
}

std::string LeesBestand(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string in = Map() + "/in";
  const std::string uit = Map() + "/uit";
  {
    // A new file each run: truncating one in place makes ext4 flush it.
    ::unlink((in + ".D21I").c_str());
    std::ofstream f(in + ".D21I", std::ios::binary);
    f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
  }
  vyn::WisAangifte();
  const std::string leeg = Beeld();
  if (!vyn::LeesAangifte(in, "", true)) {
    if (Beeld() != leeg) std::abort();
    return 0;
  }
  if (!vyn::SchrijfAangifte(uit, "")) std::abort();
  const std::string eerste = LeesBestand(uit + ".D21I");
  vyn::WisAangifte();
  if (!vyn::LeesAangifte(uit, "", true)) std::abort();
  if (!vyn::SchrijfAangifte(uit, "") || LeesBestand(uit + ".D21I") != eerste) std::abort();
  return 0;
}
