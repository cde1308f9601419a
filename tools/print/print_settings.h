#pragma once
// The user's print layout: the record every printout applies before its job.
#include <cstdint>
#include <string>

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

// The settings in use (process-wide).
extern TAfdrukInstellingen AfdrukInstellingen;

}  // namespace vyn
