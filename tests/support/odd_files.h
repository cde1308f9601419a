#pragma once
// What can stand where a regular file should be, each with the reason the
// file layer gives when it refuses it.
#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

namespace vyn::test {

struct VreemdBestand {
  const char* naam;
  std::function<void(const std::string&)> maak;
  std::string reden;
};

// A pipe (a reader would wait on it), a folder and a device behind a link,
// then the caller's own cases.
inline std::vector<VreemdBestand> GeenGewoneBestanden(std::vector<VreemdBestand> extra = {}) {
  namespace fs = std::filesystem;
  std::vector<VreemdBestand> lijst{
      {"pijp", [](const std::string& p) { ASSERT_EQ(::mkfifo(p.c_str(), 0644), 0); },
       "Het opgegeven bestand is geen gewoon bestand."},
      {"map", [](const std::string& p) { fs::create_directory(p); }, "Het opgegeven bestand is een map."},
      {"apparaat", [](const std::string& p) { fs::create_symlink("/dev/zero", p); },
       "Het opgegeven bestand is geen gewoon bestand."},
  };
  for (VreemdBestand& e : extra) lijst.push_back(std::move(e));
  return lijst;
}

}  // namespace vyn::test
