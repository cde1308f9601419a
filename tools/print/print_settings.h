#pragma once
// The user's print layout: the record every printout applies before its job.
#include <array>
#include <cstdint>
#include <string>

#include "tools/core/outcome.h"
#include "tools/files/ini_file.h"

namespace vyn {

// One record of print settings (section [Printer] of the settings file).
// Vet, Cursief, Onderstreept: non-zero means bold, italic, underlined.
struct TAfdrukInstellingen {
  std::string HetFont = "Arial";  // at most 40 characters
  std::string RKopIB;             // at most 40
  std::string RKopVB;             // at most 40
  std::int32_t Wysiwyg = 1;
  std::int32_t Nihilprint = 1;
  char EuroSymbool = '\x80';
  char GuldenSymbool = '\x83';
  std::int32_t RasterZ = 2;
  std::int32_t LinkerM = 8;
  std::int32_t BovenM = 4;
  std::int32_t OnderM = 4;
  std::int32_t StandaardGr = 10;
  std::int32_t Kop1Gr = 10;
  std::int32_t Kop2Gr = 10;
  std::int32_t SubKopGr = 12;
  std::int32_t PaginaKopGr = 10;
  std::int32_t LijnSoort = 1;
  std::int32_t LijnOnderGetal = 1;
  std::int32_t Kop1Vet = 1;
  std::int32_t Kop2Vet = 1;
  std::int32_t SubKopVet = 1;
  std::int32_t PaginaKopVet = 0;
  std::int32_t Kop1Cursief = 0;
  std::int32_t Kop2Cursief = 0;
  std::int32_t SubKopCursief = 1;
  std::int32_t PaginaKopCursief = 1;
  std::int32_t Kop1Onderstreept = 0;
  std::int32_t Kop2Onderstreept = 1;
  std::int32_t SubKopOnderstreept = 0;
  std::int32_t PaginaKopOnderstreept = 0;
  std::int32_t SubKopRechts = 1;
  std::int32_t SubKopKapitaal = 0;
  std::int32_t ValSymAfdruk = 2;
  std::int32_t NulAfdruk = 1;
  std::int32_t KantNaamErboven = 1;
};

// The settings as last read from a window's settings file or saved to it
// (process-wide); whoever prints reads the file of its window first.
extern TAfdrukInstellingen AfdrukInstellingen;
// The defaults; reading defRKopIB replaces the RKopIB default for the rest of the run.
extern TAfdrukInstellingen StandaardAfdrukInstellingen;

// A print-settings file: `Naam` in the folder `Map` (with or without a
// trailing slash). Each main window has its own; the program names it.
struct TPrinterBestand {
  std::string Map;
  std::string Naam = "printer.prs";
  // The file's full name.
  std::string Pad() const;
};
// The previous tax year, for the default heading "Toelichting inkomen " + year;
// the program sets it before it reads the settings.
extern std::string VorigBelastingjaar;

// One switch per write group 1-17 (group g at index g - 1): a group is written
// to the file only when its switch is on. Whoever writes the file says which.
inline constexpr int AantalSchrijfGroepen = 17;
using TSchrijfVlaggen = std::array<bool, AantalSchrijfGroepen>;
constexpr TSchrijfVlaggen AlleSchrijfGroepen() {
  TSchrijfVlaggen a{};
  for (bool& aan : a) aan = true;
  return a;
}

// Reads the file into AfdrukInstellingen (the defaults when there is none); on
// failure the settings stay and the reason names the file.
TUitkomst WinPrinterLees(const TPrinterBestand& bestand);
// Any settings file (a full path), the same way.
TUitkomst LeesPrinterBestand(const std::string& bestand);
// Every key of [Printer] into AfdrukInstellingen, with the defaults for missing
// ones; numbers are held to the ranges of the dialog, check boxes read as 0 or 1.
void LeesPrinterInstellingen(const TIniTekst& ini);
void StandaardPrinterInstellingen();
// Writes AfdrukInstellingen to the file (creating its folder); the reason names the file.
TUitkomst BewaarPrinterInstellingen(const TPrinterBestand& bestand,
                                    const TSchrijfVlaggen& vlaggen = AlleSchrijfGroepen());
TUitkomst SchrijfPrinterBestand(const TPrinterBestand& bestand, const TSchrijfVlaggen& vlaggen = AlleSchrijfGroepen());
// Wysiwyg, then the groups whose switch is on.
void SchrijfPrinterInstellingen(TIniTekst& ini, const TSchrijfVlaggen& vlaggen = AlleSchrijfGroepen());

}  // namespace vyn
