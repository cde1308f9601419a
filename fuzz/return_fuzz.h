#pragma once
// What the return-file fuzz targets share: a private folder for their files,
// the input laid down as a file, and the checks every read and write must pass.
#include <unistd.h>

#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/return_file.h"
#include "tests/support/private_temp.h"
#include "tests/support/return_image.h"

namespace vyn::fuzz {

// A private folder for this run's files, removed at exit.
inline const std::string& WerkMap() {
  static const std::string map = [] {
    return vyn::test::MaakPriveTempMap("fuzz_return").string();
  }();
  static const struct Opruimen {
    ~Opruimen() {
      std::error_code fout;
      std::filesystem::remove_all(map, fout);
    }
  } opruimen;
  return map;
}

// A new file each run: truncating one in place makes ext4 flush it.
inline void SchrijfInvoer(const std::string& pad, const std::uint8_t* data, std::size_t size) {
  ::unlink(pad.c_str());
  std::ofstream f(pad, std::ios::binary);
  if (size > 0) f.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
}

inline std::string LeesBestand(const std::string& pad) {
  std::ifstream f(pad, std::ios::binary);
  return {std::istreambuf_iterator<char>(f), std::istreambuf_iterator<char>()};
}

// Reads naam into the return, cleared first. A refused file must leave the blocks as they were.
inline bool LeesInGewisteAangifte(TAangifte& aangifte, const std::string& naam, bool ditJaar) {
  aangifte.Wis();
  const std::string leeg = test::BlokkenBeeld(aangifte);
  const bool gelezen = LeesAangifte(aangifte, naam, "", ditJaar).Gelukt();
  if (!gelezen && test::BlokkenBeeld(aangifte) != leeg) std::abort();
  return gelezen;
}

// Saves the return as naam.D21I and reads it back into a cleared return: what we
// write must always read. Gives the bytes written.
inline std::string SchrijfEnLeesTerug(TAangifte& aangifte, const std::string& naam) {
  if (!SchrijfAangifte(aangifte, naam, "")) std::abort();
  std::string bytes = LeesBestand(naam + ".D21I");
  aangifte.Wis();
  if (!LeesAangifte(aangifte, naam, "", true)) std::abort();
  return bytes;
}

}  // namespace vyn::fuzz
