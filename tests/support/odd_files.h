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

// A link someone sharing the send area puts at a list's lock file: in the
// module's status folder (Waiting.inf) or in a separate send folder
// (Waiting2.inf, eigenUit).
enum class TKoppelSoort { Symbolisch, Hard, Los };  // Los: a symbolic link to nothing yet
struct TLockKoppeling {
  const char* wat;
  bool eigenUit;
  TKoppelSoort soort;
};
inline const std::vector<TLockKoppeling>& LockKoppelingen() {
  using S = TKoppelSoort;
  static const std::vector<TLockKoppeling> gevallen{
      {"Waiting.inf, symbolic", false, S::Symbolisch},  {"Waiting.inf, hard", false, S::Hard},
      {"Waiting.inf, dangling", false, S::Los},         {"Waiting2.inf, symbolic", true, S::Symbolisch},
      {"Waiting2.inf, hard", true, S::Hard},            {"Waiting2.inf, dangling", true, S::Los},
  };
  return gevallen;
}
// The link at naam: to doelwit, or (Los) to nergens, which does not exist.
inline void MaakKoppeling(TKoppelSoort soort, const std::string& doelwit, const std::string& nergens,
                          const std::string& naam) {
  if (soort == TKoppelSoort::Hard)
    std::filesystem::create_hard_link(doelwit, naam);
  else
    std::filesystem::create_symlink(soort == TKoppelSoort::Los ? nergens : doelwit, naam);
}

// A link someone sharing the area puts at a list's own name: the Waiting or
// the Processing list, in the module's status folder or in a separate send
// folder (eigenUit). Every kind is refused: a symbolic link, to a file or to
// nothing yet, and a hard link (a second name of a file elsewhere, whose
// bytes would be read as the list).
struct TLijstKoppeling {
  const char* wat;
  bool verwerk;  // the Processing list, else the Waiting list
  bool eigenUit;
  TKoppelSoort soort;
};
inline const std::vector<TLijstKoppeling>& LijstKoppelingen() {
  using S = TKoppelSoort;
  static const std::vector<TLijstKoppeling> gevallen{
      {"Waiting.bpi, symbolic", false, false, S::Symbolisch},    {"Waiting.bpi, dangling", false, false, S::Los},
      {"Waiting.bpi, hard", false, false, S::Hard},              {"Processing.bpi, symbolic", true, false, S::Symbolisch},
      {"Processing.bpi, dangling", true, false, S::Los},         {"Processing.bpi, hard", true, false, S::Hard},
      {"Waiting2.bpi, symbolic", false, true, S::Symbolisch},    {"Waiting2.bpi, dangling", false, true, S::Los},
      {"Waiting2.bpi, hard", false, true, S::Hard},              {"uit/Processing.bpi, symbolic", true, true, S::Symbolisch},
      {"uit/Processing.bpi, dangling", true, true, S::Los},      {"uit/Processing.bpi, hard", true, true, S::Hard},
  };
  return gevallen;
}

}  // namespace vyn::test
