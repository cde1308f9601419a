#pragma once
// The output side of the print-line engine: one route per output kind behind
// one interface, the printer measurements and the text file of a job.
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

// One output of a job. Open reports its own errors and answers false.
class IUitvoerRoute {
 public:
  virtual ~IUitvoerRoute() = default;
  virtual bool Open() = 0;
  virtual void Sluit() = 0;
  // One finished line; raises on failure.
  virtual void StuurRegel(const std::string& regel) = 0;
  // The device's part of a page end (the engine sends the text outputs' filler lines itself).
  virtual void NieuwePagina() = 0;
  // Stops a running printer job.
  virtual void Afbreken() {}
};

// Installs the route of a kind (nullptr: back to the default); returns the previous one.
std::shared_ptr<IUitvoerRoute> ZetUitvoerRoute(std::uint8_t soort, std::shared_ptr<IUitvoerRoute> route);
std::shared_ptr<IUitvoerRoute> UitvoerRoute(std::uint8_t soort);
// The default route of a kind (nullptr for a kind without one).
std::shared_ptr<IUitvoerRoute> MaakStandaardRoute(std::uint8_t soort);
// The routes without a device: kind 0 (no preview window here), 3 and 6 (text
// files, 6 keeping italic and bold bytes) and 4 (RTF through WinRtf()).
std::shared_ptr<IUitvoerRoute> MaakSchermRoute();
std::shared_ptr<IUitvoerRoute> MaakTekstRoute(bool metStijl);
std::shared_ptr<IUitvoerRoute> MaakRtfRoute();
// The canvas routes: kind 2 on the printer service's device, kind 5 on the PDF writer.
std::shared_ptr<IUitvoerRoute> MaakCanvasRoute(std::uint8_t soort);

// --- Device state ---
extern bool Outputopen;
extern int RegelHoogte;         // device pixels
extern double KolomWijdte;      // device pixels
extern int ExtraRegelruimte;    // device pixels
extern int KolomWijdteTwips;    // 120 before any measurement
extern int RegelHoogteTwips;    // 230
extern int XMargeTwips;         // 330
extern int YMargeTwips;         // 220
extern bool Wysiwyg;            // measure the selected printer, else fixed values
extern std::string AfdrukTitel;  // "Brevito desktop software"
// Measured printer values, taken over by BerekenGlobalePrintervariabelen.
extern int PrinterRegelHoogte;
extern int PrinterExtraRegelruimte;
extern double PrinterKolomWijdte;

// Runs the GUI queue once; called after every line sent. The default lets
// Qt's event loop run when there is one.
extern std::function<void()> LaatWachtrijLopen;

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
std::shared_ptr<IPrinterMeting> MaakStandaardPrinterMeting();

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
TAfdrukTekstBestand& AfdrukTekstBestand();

// --- Routines of the output side ---
bool OpenOutput();
void SluitOutput();
// The usable lines per page; raises when no output is open.
int MaxopPagina();
void AfbrekenAfdruk();
void StuurNaarOutput(const std::string& regel);
void InitUitvoerMaten();
void LeesPrinterGegevens();
void BerekenGlobalePrintervariabelen();
bool ControleerLettertype(std::vector<std::string>& lijst, std::string& naam);
bool OpenTekstOutput(const std::string& soortTekst);

// --- Canvas (printer and PDF) ---
void PrinterNieuwePagina();
void PrintText(const std::string& tekst, int regel, int beginKolom, bool gearceerd, TVeldUitlijning uitlijning,
               int eindKolom);
void CanvasStuurCode(unsigned char code);
void ZetUitvoerFont(const TAfdrukFont& font);

}  // namespace vyn
