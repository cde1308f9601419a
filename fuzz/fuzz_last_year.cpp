// Reading and converting last year's file on arbitrary bytes. The first byte's
// lowest bit is the carry-over flag, the rest is the file. No crash; a refused
// file leaves the blocks as they were; an accepted one is a sound return of this year.
#include <unistd.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "app/return/return_data.h"
#include "app/return/return_file.h"

namespace {

namespace fs = std::filesystem;
using namespace vyn;

const std::string& Map() {
  static const std::string map = [] {
    const char* tmp = std::getenv("TMPDIR");
    std::string sjabloon = std::string(tmp && *tmp ? tmp : "/tmp") + "/fuzz_last_year.XXXXXX";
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
  voeg(AangifteTeksten);
  voeg(AangifteRegels);
  voeg(AangifteAntwoorden);
  voeg(VermogensGroepen);
  voeg(AangifteBedragen);
  voeg(BedrijfsopvolgingData);
  voeg(BedrijfsopvolgingVorigJaar);
  voeg(AangifteFactoren);
  voeg(EerdereSchenkingen);
  return b;
}

bool Omgezet() {
  if (AangifteBedragen.Bedrag(76) != 0 || AangifteBedragen.Bedrag(80) != 0) return false;
  for (int k = 91; k <= 108; ++k)
    if ((k <= 98 || k >= 105) && !AangifteTeksten.Tekst(k).IsLeeg()) return false;
  for (int k = 4; k <= 20; ++k)
    if (!AangifteRegels.Regel(k).IsLeeg()) return false;
  for (int r = 1; r <= 20; ++r)
    if (EerdereSchenkingen.Record(r).Slot() != r) return false;
  const auto bedrijf = BedrijfsopvolgingData.Bytes();
  return std::all_of(bedrijf.begin(), bedrijf.end(), [](uint8_t b) { return b == 0; });
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const bool overnemen = size > 0 && (data[0] & 1) != 0;
  const std::string in = Map() + "/vorig";
  {
    // A new file each run: truncating one in place makes ext4 flush it.
    ::unlink((in + ".S20S").c_str());
    std::ofstream f(in + ".S20S", std::ios::binary);
    if (size > 0) f.write(reinterpret_cast<const char*>(data + 1), static_cast<std::streamsize>(size - 1));
  }
  WisAangifte();
  OvernemenVorigeSchenking = overnemen;
  const std::string leeg = Beeld();
  const bool gelezen = LeesAangifte(in, "", false);
  OvernemenVorigeSchenking = false;
  if (!gelezen) {
    if (Beeld() != leeg) std::abort();
    return 0;
  }
  if (!Omgezet()) std::abort();
  const std::string uit = Map() + "/omgezet";
  if (!SchrijfAangifte(uit, "")) std::abort();
  WisAangifte();
  if (!LeesAangifte(uit, "", true)) std::abort();
  return 0;
}
