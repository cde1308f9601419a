#pragma once
// Fixed tables that the return carries in its own data: countries with their
// ISO 3166 alpha-3 codes, treaty countries, tax offices, and the tax-year
// constants. Texts are Windows-1252.
#include <cstdint>
#include <string>
#include <vector>

#include "tools/text/countries.h"
#include "tools/text/strings.h"

namespace vyn {


// 250 rows; row 0 is "(geen)" with an empty code.
const std::vector<TLandRec>& LandenTabel();
// 96 rows, names padded with blanks to 22; rows 0 and 95 are "(geen)".
const std::vector<TLandRec>& VerdragsLandenTabel();
// The one-row table after the treaty list: "Nvt" with code "xxx".
const TLandRec& NvtLand();
// The country dialog's lists: 1 all countries (250 rows), 2 not applicable
// (NvtLand), 4 treaty countries (96 rows), any other kind none.
void LaadLandenLijst(TLanden& landen, std::uint8_t soort);

inline constexpr int AantalLanden = 249;          // rows 1..249 of LandenTabel
inline constexpr int AantalVerdragsLanden = 94;   // rows 1..94 of VerdragsLandenTabel
inline constexpr int AantalBelastingkantoren = 96;

// A tax office. Only number, city and kind are used by the program.
struct TBelastingkantoor {
  std::int32_t Nummer = 0;
  std::string Plaats;
  std::string Soort;  // "P", "Po", "O", "pO" or "GO"
};

// All offices in table order; element i is row i + 1.
const std::vector<TBelastingkantoor>& Belastingkantoren();

// The name of the last row whose code equals the code (case-insensitive);
// empty when none. An empty code gives "(geen)".
std::string LandNaam(const std::string& code);
// Upper case; "NL" and "NED" become "NLD".
std::string NormLandCode(const std::string& code);
// Upper-cases the code in place, then checks it against the full country list
// or the treaty list. "NLD" is accepted only when nldToegestaan.
bool LandCodeOk(std::string& code, bool nldToegestaan, bool leegToegestaan, bool volledigeLijst);

// Row 1..96 of the first office with that number, or -1.
int ZoekBelastingkantoor(std::int32_t nummer);

// The offices by kind: each line the city, its id the office number, in
// table order. Filled on first use; VulKantoorLijsten fills them again.
TIDstringlist& KantorenP();   // kinds "P" and "Po" (and any unknown kind)
TIDstringlist& KantorenO();   // kinds "O" and "pO"
TIDstringlist& KantorenGO();  // kind "GO"
void VulKantoorLijsten();

// The index in KantorenP (KantorenO) of the last line whose id is the office
// number, or -1 when there is none: 0 is the first line, so it cannot mean
// "not chosen". Callers pass the first (second) tax-office number of the
// office data.
Integer IndexKantoorP(Integer kantoorNummer);
Integer IndexKantoorO(Integer kantoorNummer);
// The same for the first (second) tax-office number of KantoorGegevens.
Integer IndexKantoorP();
Integer IndexKantoorO();

// Tax-year constants.
inline const std::string FiscNotitieLetter = "X";
inline const std::string FiscJaarKort = "21";
inline const std::string FiscJaarTekst = "2021";
inline const std::string FiscVorigJaarTekst = "2020";
inline const std::string FiscVolgendJaarTekst = "2022";
inline const std::string FiscTweeJaarTerugTekst = "2019";
inline constexpr std::int32_t FiscJaar = 2021;
inline constexpr std::int32_t FiscVorigJaar = 2020;

}  // namespace vyn
