#pragma once
// The output side of a print job: one route per output kind behind one
// interface, the printer measurements and the text file of a job.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "tools/print/print_engine.h"

namespace vyn {

// Output kinds (UitvoerSoort).
inline constexpr std::uint8_t SoortScherm = 0;
inline constexpr std::uint8_t SoortPrinter = 2;
inline constexpr std::uint8_t SoortTekstbestand = 3;
inline constexpr std::uint8_t SoortRtf = 4;
inline constexpr std::uint8_t SoortPdf = 5;
inline constexpr std::uint8_t SoortEditorTekst = 6;

class TAfdrukTaak;

// One output of a job. Open answers false when the job cannot start: a
// failure is kept on the job (MeldFout), a question the user said no to is not.
class IUitvoerRoute {
 public:
  virtual ~IUitvoerRoute() = default;
  virtual bool Open(TAfdrukTaak& taak) = 0;
  virtual void Sluit(TAfdrukTaak& taak) = 0;
  // One finished line; raises on failure.
  virtual void StuurRegel(TAfdrukTaak& taak, const std::string& regel) = 0;
  // The device's part of a page end (the engine sends the text outputs' filler lines itself).
  virtual void NieuwePagina(TAfdrukTaak& taak) = 0;
  // Stops a running printer job.
  virtual void Afbreken(TAfdrukTaak& /*taak*/) {}
};

// Kinds 2 and 5 need a paint device, which this library does not know: the
// library that does installs its maker (ZetApparaatRouteMaker in print_job.h).
using TRouteMaker = std::shared_ptr<IUitvoerRoute> (*)(std::uint8_t soort);

// --- Printer measurements ---
struct TPrinterGegevens {
  int ResolutieX = 600;
  int ResolutieY = 600;
  int MargeX = 100;  // physical offset, dots
  int MargeY = 100;
  int Breedte = 4687;  // printable page, dots
  int Hoogte = 6831;
  bool Liggend = false;
};
struct TFontMeting {
  int RegelHoogte = 0;    // screen pixels: text height plus external leading
  int ExtraRuimte = 0;    // screen pixels: external leading
  int SchermDpiY = 96;    // the screen's logical pixels per inch
  double KolomBreedte = 0;  // printer dots: width of "88" minus width of "8"
};

// What the engine needs of the printer and the fonts; tests install fixed values.
class IPrinterMeting {
 public:
  virtual ~IPrinterMeting() = default;
  // The printer's orientation; raises when it cannot be read.
  virtual bool Liggend() = 0;
  // Resolution, offsets and page of the selected printer; raises EVynFouten
  // with the reason when the printer cannot be reached.
  virtual TPrinterGegevens LeesPrinter() = 0;
  // The font measured on the screen and, scaled to the vertical resolution, on the printer.
  virtual TFontMeting MeetFont(const TAfdrukFont& font, int printerResolutieY) = 0;
  // The fonts the printer offers, sorted, each once.
  virtual std::vector<std::string> Lettertypen() = 0;
};
std::shared_ptr<IPrinterMeting> ZetPrinterMeting(std::shared_ptr<IPrinterMeting> m);
std::shared_ptr<IPrinterMeting> HuidigePrinterMeting();
// Without a device library: the fixed values of TPrinterGegevens and a 16-pixel font.
std::shared_ptr<IPrinterMeting> MaakVastePrinterMeting();
// The device library installs the maker of its measurement (nullptr: the fixed one).
void ZetStandaardPrinterMetingMaker(std::shared_ptr<IPrinterMeting> (*maker)());

// --- The job's text file (RTF and text outputs) ---
// Written beside the target and renamed over it when closed, so a failed job
// leaves no half-written file.
class TAfdrukTekstBestand {
 public:
  TAfdrukTekstBestand();
  ~TAfdrukTekstBestand();
  TAfdrukTekstBestand(const TAfdrukTekstBestand&) = delete;
  TAfdrukTekstBestand& operator=(const TAfdrukTekstBestand&) = delete;
  // Raises EVynFouten when the file cannot be made.
  void Open(const std::string& bestand);
  bool IsOpen() const;
  // One line and CR LF; raises EVynFouten on a write error.
  void SchrijfRegel(const std::string& regel);
  // Puts the file in place; after a write error the old file stays. Raises on failure.
  void Sluit();
  // Drops what was written.
  void Verwerp();

 private:
  struct Staat;
  std::unique_ptr<Staat> staat_;
};

// Checks the printer's list for the font of the job; falls back to one of the
// usual fonts and, when it had to, asks doorgaan (the warning naming the
// replacement) whether to go on; unset, it goes on. lijst: the printer's fonts
// (filled with the usual ones when empty); gekozen: the font in the settings.
bool ControleerLettertype(std::vector<std::string>& lijst, std::string& naam, const std::string& gekozen,
                          const std::function<bool(const std::string& waarschuwing)>& doorgaan);

}  // namespace vyn
