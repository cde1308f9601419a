#pragma once
// Runs a printout on the recording route and reads its lines back as fields
// with their printout columns (margin not counted).
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/printouts/printout_layout.h"
#include "print/print_test_support.h"
#include "tools/print/print_engine.h"

namespace vyn::test {

struct TVeld {
  std::string tekst;
  int begin = 0;
  int eind = 0;
  bool gearceerd = false;
};

struct TRegel {
  std::string ruw;
  std::string tekst;  // visible text, trimmed
  std::vector<TVeld> velden;
  // The first field whose text, trimmed, equals t, with the columns of that text.
  const TVeld* Veld(const std::string& t) const {
    for (const auto& v : velden) {
      const auto b = v.tekst.find_first_not_of(' ');
      const auto e = v.tekst.find_last_not_of(' ');
      if (b == std::string::npos || v.tekst.substr(b, e - b + 1) != t) continue;
      gevonden = {t, v.begin + static_cast<int>(b), v.begin + static_cast<int>(e), v.gearceerd};
      return &gevonden;
    }
    return nullptr;
  }
  mutable TVeld gevonden;
};

class TVeldLezer : public IOpgemaakteRegelUitvoer {
 public:
  explicit TVeldLezer(int marge) : marge_(marge) {}
  TRegel regel;
  void KleineWitregel() override {}
  void StuurCode(unsigned char) override {}
  void Veld(const std::string& tekst, const std::string&, bool gearceerd, TVeldUitlijning, int eind,
            int begin) override {
    regel.velden.push_back({tekst, begin - marge_, eind - marge_, gearceerd});
  }
  void EindeRegel() override {}

 private:
  int marge_;
};

// The pages of a recorded job, each a list of lines read as fields.
inline std::vector<std::vector<TRegel>> LeesPaginas(const TOpnameRoute& route, int marge) {
  std::vector<std::vector<TRegel>> paginas(1);
  const auto zichtbaar = route.Paginas();
  std::size_t p = 0, r = 0;
  for (const auto& ruw : route.regels) {
    if (ruw == kPaginaGrens) {
      paginas.emplace_back();
      ++p;
      r = 0;
      continue;
    }
    TVeldLezer lezer(marge);
    DrukOpgemaakteRegel(ruw, lezer);
    lezer.regel.ruw = ruw;
    lezer.regel.tekst = zichtbaar[p][r++];
    paginas.back().push_back(lezer.regel);
  }
  return paginas;
}

inline std::vector<TRegel> AlleRegels(const std::vector<std::vector<TRegel>>& paginas) {
  std::vector<TRegel> alle;
  for (const auto& p : paginas) alle.insert(alle.end(), p.begin(), p.end());
  return alle;
}

// Collapses runs of blanks so that a line reads as words.
inline std::string Woorden(const std::string& s) {
  std::string uit;
  for (char c : s)
    if (c != ' ' || (!uit.empty() && uit.back() != ' ')) uit += c;
  while (!uit.empty() && uit.back() == ' ') uit.pop_back();
  return uit;
}

}  // namespace vyn::test
