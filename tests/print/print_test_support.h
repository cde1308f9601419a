#pragma once
// Shared pieces of the print tests: the engine back in its initial state, a
// route that records what reaches it, and fixed printer measurements.
#include <memory>
#include <string>
#include <vector>

#include "tools/print/output_routes.h"
#include "tools/print/print_engine.h"
#include "tools/print/print_settings.h"
#include "tools/print/rtf_writer.h"

namespace vyn::test {

inline const std::string kPaginaGrens = "<pagina>";

// Records every line sent; a page end is recorded as kPaginaGrens.
class TOpnameRoute : public IUitvoerRoute {
 public:
  std::vector<std::string> regels;
  int fautBijRegel = 0;  // the n-th line sent raises "schijf vol"
  int verzonden = 0;
  bool open = false;
  bool Open() override { return open = true; }
  void Sluit() override { open = false; }
  void StuurRegel(const std::string& regel) override {
    if (++verzonden == fautBijRegel) throw EVynFouten("schijf vol");
    regels.push_back(regel);
  }
  void NieuwePagina() override { regels.push_back(kPaginaGrens); }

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

// The engine, the device and the writer as before any job.
inline void ZetBeginStaat() {
  WisRegels();
  WisKoppen();
  UitvoerSoort = SoortPrinter;
  UitvoerBestand.clear();
  AfdrukBezig = false;
  AfdrukAfgebroken = false;
  Outputopen = false;
  MargeTekst = "    ";
  BovenRegels = 4;
  OnderRegels = 4;
  StreepTeken = '-';
  ValutaTekenTonen = true;
  afdruk::ValutaTeken = '\x80';
  NulBlanco = false;
  ZonderOpmaak = false;
  NihilTekst = "NIHIL";
  OnderGetalTeken = '~';
  OnderGetalLijn = 1;
  RasterGrijs = 224;
  RegelsPerPagina = 64;
  Wysiwyg = true;
  KolomWijdteTwips = 120;
  RegelHoogteTwips = 230;
  XMargeTwips = 330;
  YMargeTwips = 220;
  StandaardFont = TAfdrukFont{"Arial", 10, false, false, false};
  AfdrukInstellingen = TAfdrukInstellingen{};
  WinRtf().ZetInstellingen(AfdrukInstellingen);
  WinRtf().ParagraafSluiten = true;
  WinRtf().WisDocumenten();
  for (int soort = 0; soort < 8; ++soort) ZetUitvoerRoute(static_cast<std::uint8_t>(soort), nullptr);
  ZetPrinterMeting(nullptr);
}

}  // namespace vyn::test
