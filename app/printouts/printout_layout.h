#pragma once
// What the printouts of the return share: the mode, the page headings of each
// mode, the column positions and the small layout helpers. The printouts are
// generators for the print-line engine; they only read the return.
#include <string>

namespace vyn {

// 'f' return form, 'e' calculation, 'i' earlier gifts.
extern char AfdrukModus;

inline constexpr int KolomKop = 77;
inline constexpr int KolomSmal = 43;
inline constexpr int KolomMidden = 55;
inline constexpr int KolomAntwoord = 67;
inline constexpr int KolomVrijstelling = KolomMidden - 3;

inline const std::string KopVoorvoegselNalatenschap = "Betreffende de nalatenschap van";
inline const std::string KopVoorvoegselSchenking = "Betreffende de schenking van";

// The main window's option to print fiscal numbers masked.
extern bool BSNVerminktPrinten;

// Sets the mode and applies the print settings (margins included).
void ZetAfdrukModus(char modus);
// The page headings of the current mode.
void ZetPaginaKoppen();

void PrintSectieTitel(const std::string& titel, int breedte);
void PrintRubriek(const std::string& code, const std::string& titel);
void PrintBedragRubriek(const std::string& code, const std::string& titel, const std::string& label, int bedrag);
std::string CursiefVeld(const std::string& tekst);
std::string BreukTekst(int a, int b);
std::string RelatieLabel();

// Shaded left field of width w (T), a date in it (D), a fiscal number (N).
std::string TekstVeld(const std::string& tekst, int breedte);
std::string DatumVeld(const std::string& datum, int breedte);
std::string NummerVeld(const std::string& nummer);
std::string VetVeld(const std::string& tekst);

// The address blocks; woord is the word of the city line ("woonplaats" when empty).
void PrintAdresNederland(const std::string& straatRegel, const std::string& postcodePlaats, const std::string& woord);
void PrintAdresNederlandLeeg(const std::string& woord);
void PrintAdresBuitenland(const std::string& straatRegel, const std::string& zipPlaats, const std::string& landcode,
                          const std::string& land, const std::string& woord);
void PrintAdresBuitenlandLeeg(const std::string& woord);
// A Dutch postcode and city as printed.
std::string PostcodePlaats(const std::string& postcode, const std::string& plaats);

}  // namespace vyn
