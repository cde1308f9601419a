#pragma once
// Shared pieces of the print tests: the settings and routes back in their
// initial state, a route that records what reaches it, and fixed printer measurements.
#include <memory>
#include <string>
#include <vector>

#include "tools/print/print_job.h"

namespace vyn::test {

inline const std::string kPaginaGrens = "<pagina>";

// Records every line sent; a page end is recorded as kPaginaGrens.
class TOpnameRoute : public IUitvoerRoute {
 public:
  std::vector<std::string> regels;
  int fautBijRegel = 0;  // the n-th line sent raises "schijf vol"
  int verzonden = 0;
  bool open = false;
  bool Open(TAfdrukTaak&) override { return open = true; }
  void Sluit(TAfdrukTaak&) override { open = false; }
  void StuurRegel(TAfdrukTaak&, const std::string& regel) override {
    if (++verzonden == fautBijRegel) throw EVynFouten("schijf vol");
    regels.push_back(regel);
  }
  void NieuwePagina(TAfdrukTaak&) override { regels.push_back(kPaginaGrens); }

  // The visible text of each line, trimmed, pages split at the page ends.
  std::vector<std::vector<std::string>> Paginas() const {
    std::vector<std::vector<std::string>> p(1);
    for (const auto& r : regels) {
      if (r == kPaginaGrens) {
        p.emplace_back();
        continue;
      }
      std::string t;
      for (char c : r)
        if (IsZichtbaar(c)) t += c;
      const auto b = t.find_first_not_of(' ');
      t = b == std::string::npos ? std::string() : t.substr(b, t.find_last_not_of(' ') - b + 1);
      p.back().push_back(t);
    }
    return p;
  }
};

// Printer and fonts as a test fixes them.
class TVasteMeting : public IPrinterMeting {
 public:
  TPrinterGegevens printer;
  TFontMeting font{16, 0, 96, 50.0};
  bool liggend = false;
  std::string fout;  // when set, LeesPrinter raises it
  std::vector<std::string> lettertypen{"Arial", "Courier New", "Times New Roman"};
  bool Liggend() override { return liggend; }
  TPrinterGegevens LeesPrinter() override {
    if (!fout.empty()) throw EVynFouten(fout);
    return printer;
  }
  TFontMeting MeetFont(const TAfdrukFont&, int) override { return font; }
  std::vector<std::string> Lettertypen() override { return lettertypen; }
};

// The settings, the routes and the printer measurement as before any job, and
// last year as the program gives it.
inline void ZetBeginStaat() {
  AfdrukInstellingen = TAfdrukInstellingen{};
  VorigBelastingjaar = "2020";
  for (int soort = 0; soort < 8; ++soort) ZetUitvoerRoute(static_cast<std::uint8_t>(soort), nullptr);
  ZetPrinterMeting(nullptr);
}

}  // namespace vyn::test
