#pragma once
// A private home for a fuzz target whose code finds its folders below HOME
// (settings, logs of error reports, the notes of pending deletions): HOME and
// the XDG data and configuration folders point into a fresh private folder,
// which is removed at exit; and the input laid down there as a file.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/private_temp.h"

namespace vyn::fuzz {

// Call once, before anything reads the environment; the folder, with "/".
inline std::string MaakEigenThuis(const std::string& naam) {
  static std::string opruimen;
  opruimen = vyn::test::MaakPriveTempMap(naam).string();
  ::setenv("HOME", opruimen.c_str(), 1);
  ::setenv("XDG_DATA_HOME", (opruimen + "/share").c_str(), 1);
  ::setenv("XDG_CONFIG_HOME", (opruimen + "/config").c_str(), 1);
  std::atexit([] { std::filesystem::remove_all(opruimen); });
  return opruimen + "/";
}

// The bytes as the whole file naam.
inline void Schrijf(const std::string& naam, const std::string& bytes) {
  std::ofstream f(naam, std::ios::binary | std::ios::trunc);
  f.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

}  // namespace vyn::fuzz
