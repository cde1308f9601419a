#pragma once
// One print job: a printout creates it, sets its output kind and file, and
// appends lines in which control bytes mark fields, alignment, shading and
// fonts; the job buffers them, breaks them into pages, repeats the page
// headings and hands each line to the route of its output kind. Everything
// a job changes lives here, so two jobs never share a line or a page count.
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "tools/core/outcome.h"
#include "tools/print/output_routes.h"
#include "tools/print/print_engine.h"
#include "tools/print/print_settings.h"
#include "tools/print/rtf_writer.h"

namespace vyn {

// The questions a job may raise. They belong to the layer that may ask the
// user; one left unset is answered yes.
struct TAfdrukVragen {
  // The output file is there already (the question): true replaces it, false
  // keeps it and the job does not start.
  std::function<bool(const std::string& vraag)> Overschrijven;
  // The font is not available (the warning, naming the replacement): true
  // prints with the replacement, false does not start the job.
  std::function<bool(const std::string& waarschuwing)> AnderLettertype;
};

class TAfdrukTaak {
 public:
  explicit TAfdrukTaak(std::uint8_t soort = SoortPrinter, std::string bestand = {});
  ~TAfdrukTaak();
  TAfdrukTaak(const TAfdrukTaak&) = delete;
  TAfdrukTaak& operator=(const TAfdrukTaak&) = delete;

  // --- Buffers ---
  std::array<std::string, HeapGrootte> HeapArray;
  int RegelTeller = 0;      // pending lines in use
  int KleineWitregels = 0;  // of which small empty lines
  std::array<std::string, KopGrootte> KopArray;
  int KopTeller = 0;

  // --- Job state ---
  std::uint8_t UitvoerSoort = SoortPrinter;  // output kind (see output_routes.h)
  std::string UitvoerBestand;
  bool AfdrukBezig = false;
  bool AfdrukAfgebroken = false;
  int PaginaNummer = 0;
  int PaginasGeprint = 0;
  bool PaginaBovenaan = true;  // headings of a new page still due
  bool PaginaHeeftInhoud = false;
  int RegelsOpPagina = 0;
  bool KopOpEerstePagina = true;
  // A footer printed on the last line of every printer page; this program sets none.
  std::string PaginaVoetTekst;

  // --- Layout (filled by the print settings before the job runs) ---
  // The print-settings file of the window that prints: read when no settings are in force yet.
  TPrinterBestand InstellingenBestand;
  std::string MargeTekst = "    ";
  int BovenRegels = 4;
  int OnderRegels = 4;
  // The page margins come from the settings (the printouts switch it on before each job).
  bool MargesUitInstellingen = false;
  char StreepTeken = '-';
  bool ValutaTekenTonen = true;
  // The currency table: euro, guilder, dollar, pound, yen, generic.
  std::array<char, 6> ValutaTabel = {'\x80', '\x83', '$', '\xA3', '\xA5', '\xA4'};
  // The printouts' currency sign (the euro slot of the currency table).
  char ValutaTeken = '\x80';
  bool NulBlanco = false;
  bool ZonderOpmaak = false;  // plain-text mode of the text-file outputs
  std::string NihilTekst = "NIHIL";
  char OnderGetalTeken = '~';
  int OnderGetalLijn = 1;  // 0 none, 1 thin, 2 thick
  int RasterGrijs = 224;   // 255: no shading
  int RegelsPerPagina = 64;

  // The six fonts of the printouts.
  TAfdrukFont StandaardFont{"Arial", 10, false, false, false};
  TAfdrukFont NadrukFont{"Arial", 14, true, false, false};
  TAfdrukFont Kop1Font{"Arial", 10, true, false, false};
  TAfdrukFont Kop2Font{"Arial", 10, false, true, true};
  TAfdrukFont SubKopFont{"Arial", 12, true, true, false};
  TAfdrukFont PaginaKopFont{"Arial", 10, false, true, false};

  // Layout constants shared with the printouts.
  int RegelLengte = 75;
  int BedragKolom1 = 41;
  int BedragKolom2 = 53;
  int BedragKolom3 = 65;
  int BedragLengte = 11;
  std::string JaTekst = "Ja ";
  std::string NeeTekst = "Nee";

  // --- Device measures ---
  bool Outputopen = false;
  int RegelHoogte = 0;       // device pixels
  double KolomWijdte = 0;    // device pixels
  int ExtraRegelruimte = 0;  // device pixels
  static constexpr int StandaardKolomWijdteTwips = 120;
  int KolomWijdteTwips = StandaardKolomWijdteTwips;
  int RegelHoogteTwips = 230;
  int XMargeTwips = 330;
  int YMargeTwips = 220;
  bool Wysiwyg = true;  // measure the selected printer, else fixed values
  std::string AfdrukTitel = "Brevito desktop software";
  // Measured printer values, taken over by BerekenGlobalePrintervariabelen.
  int PrinterRegelHoogte = 0;
  int PrinterExtraRegelruimte = 0;
  double PrinterKolomWijdte = 0;

  // Asked before the output is opened; the caller fills them.
  TAfdrukVragen Vragen;
  // The first failure of the job, named with its file: for the caller to show.
  // A question answered no is no failure.
  const TUitkomst& Uitkomst() const { return uitkomst_; }
  // Keeps the first failure; the ones that follow from it are not kept.
  void MeldFout(const std::string& reden);

  // Runs the GUI queue once; called after every line sent. The default lets
  // Qt's event loop run when there is one.
  std::function<void()> LaatWachtrijLopen;

  // The RTF writer and the text file of the RTF and text outputs.
  TWinRtf Rtf;
  TAfdrukTekstBestand TekstBestand;

  // --- Job ---
  // Runs the job: BeginAfdruk, the generator, SluitAfdruk (also when the
  // generator raises). A printer error aborts the job and is raised again for
  // the caller to show; other failures are in Uitkomst().
  void DrukAf(const std::function<void()>& generator);
  bool BeginAfdruk();
  void SluitAfdruk();
  // The route of this job's output kind (nullptr when the kind has none).
  std::shared_ptr<IUitvoerRoute> Route() const;

  // --- Headings ---
  void WisKoppen();
  // Raises EVynFouten for an eighth heading.
  void VoegKopToe(const std::string& tekst);

  // --- Lines (columns are 1-based columns of the printout, margin not counted) ---
  void PrintRegel(const std::string& tekst);
  void PrintWitregel();
  void PrintKleineWitregel();
  void PrintRegelAls(const std::string& tekst, bool voorwaarde);
  void PrintIngesprongen(int inspringing, const std::string& tekst);
  void PrintLabelTekst(const std::string& label, const std::string& tekst, int kolom);
  void PrintLabelVeld(const std::string& label, const std::string& waarde, int kolom);
  void PrintBedrag(const std::string& label, int kolom, Int64 bedrag);
  void PrintBedragAlsNietNul(const std::string& label, int kolom, Int64 bedrag);
  void PrintBedragOfNihil(const std::string& label, int kolom, Int64 bedrag);
  void PrintGearceerdBedrag(const std::string& label, int kolom, Int64 bedrag);
  void PrintTweeBedragen(const std::string& label, int kolom, Int64 bedrag1, Int64 bedrag2);
  void PrintTweeBedragenAlsNietNul(const std::string& label, int kolom, Int64 bedrag1, Int64 bedrag2);
  void PrintRekenStreep(int inspringing, char bewerking);
  void PrintMaalStreep(int inspringing);
  void PrintPlusStreep(int inspringing);
  void PrintMinStreep(int inspringing);
  void PrintOnderGetalStreep(int inspringing);
  void PrintKop(const std::string& tekst);
  void PrintSectieKop(const std::string& tekst);

  // --- Field builders that follow the job's layout ---
  std::string LabelWaardeTekst(const std::string& label, const std::string& waarde, int kolom) const;
  std::string BedragVeld(int breedte, Int64 bedrag) const;
  std::string BedragKolomVeld(Int64 bedrag) const;
  std::string GearceerdBedragVeld(Int64 bedrag) const;
  std::string JaNeeVeld(bool vlag) const;
  std::string JaOfLeegVeld(bool vlag) const;
  std::string StreepRegelTekst() const;

  // --- Buffer control ---
  void LeegBuffer();
  void LeegBufferEnPagina();
  void WisRegels();
  int RuimteOpPagina();
  int BepaalAfbreekpunt();
  bool PastNiet();
  void PrintKoppen();
  void PaginaEinde();
  // The empty lines above the headings that a page of the open output can
  // give: BovenRegels, less where the page would hold no line of text.
  int BovenRegelsOpPagina();

  // --- Output side ---
  bool OpenOutput();
  void SluitOutput();
  // The usable lines per page; raises when no output is open.
  int MaxopPagina();
  void AfbrekenAfdruk();
  void StuurNaarOutput(const std::string& regel);
  // The printer and font measures of the open output, taken by `meting` (the
  // device the route prints on), else by the installed measurement.
  void InitUitvoerMaten(const std::shared_ptr<IPrinterMeting>& meting = nullptr);
  void LeesPrinterGegevens(const std::shared_ptr<IPrinterMeting>& meting = nullptr);
  void BerekenGlobalePrintervariabelen();
  bool OpenTekstOutput(const std::string& soortTekst);

 private:
  void VerstuurRegel(const std::string& regel);
  void VoegToe(std::string regel);
  void SchrijfRegels(int n);
  void VerwijderRegels(int n);
  bool NogNietLeeg() const;
  void KopBlok(const std::string& tekst, int niveau);

  // The writer's lines into the job's text file.
  class TBestandRegels : public IRtfRegels {
   public:
    explicit TBestandRegels(TAfdrukTekstBestand& bestand) : bestand_(bestand) {}
    void SchrijfRegel(const std::string& regel) override { bestand_.SchrijfRegel(regel); }

   private:
    TAfdrukTekstBestand& bestand_;
  };

  TBestandRegels rtfRegels_{TekstBestand};
  int maxopPagina_ = 0;
  std::shared_ptr<IUitvoerRoute> route_;  // the route the open output uses
  TUitkomst uitkomst_;
};

// --- The routes of the jobs ---
// Installs the route of a kind (nullptr: back to the default); returns the previous one.
std::shared_ptr<IUitvoerRoute> ZetUitvoerRoute(std::uint8_t soort, std::shared_ptr<IUitvoerRoute> route);
std::shared_ptr<IUitvoerRoute> UitvoerRoute(std::uint8_t soort);
// The default route of a kind (nullptr for a kind without one).
std::shared_ptr<IUitvoerRoute> MaakStandaardRoute(std::uint8_t soort);
// The routes without a device: kind 0 (no preview window here), 3 and 6 (text
// files, 6 keeping italic and bold bytes) and 4 (RTF through the job's writer).
std::shared_ptr<IUitvoerRoute> MaakSchermRoute();
std::shared_ptr<IUitvoerRoute> MaakTekstRoute(bool metStijl);
std::shared_ptr<IUitvoerRoute> MaakRtfRoute();
// The library that knows a paint device installs the maker of kinds 2 and 5
// (nullptr: none, those kinds have no route).
void ZetApparaatRouteMaker(TRouteMaker maker);

// Applies the print settings to the job: layout, fonts and the RTF writer.
// Settings that cannot be read leave the defaults and a failure on the job.
void WinPrinterCalc(TAfdrukTaak& taak);

}  // namespace vyn
