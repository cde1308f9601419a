#pragma once
// What the printouts of the return share: the mode, the page headings of each
// mode, the column positions and the small layout helpers. The printouts are
// generators for a print job; they only read the return.
#include <string>

#include "app/return/aangifte.h"
#include "tools/print/print_job.h"

namespace vyn {

inline constexpr int KolomKop = 77;
inline constexpr int KolomSmal = 43;
inline constexpr int KolomMidden = 55;
inline constexpr int KolomAntwoord = 67;
inline constexpr int KolomVrijstelling = KolomMidden - 3;

inline const std::string KopVoorvoegselNalatenschap = "Betreffende de nalatenschap van";
inline const std::string KopVoorvoegselSchenking = "Betreffende de schenking van";

// What every printout of the return shares: the return it reads, the job it
// prints on, its mode and the helpers that lay out its lines.
class TAfdrukOnderdeel {
 public:
  TAfdrukOnderdeel(const TAangifte& aangifte, TAfdrukTaak& taak) : aangifte(aangifte), taak(taak) {}

  // Sets the mode and applies the print settings (margins included).
  void ZetAfdrukModus(char modus);
  // The page headings of the current mode.
  void ZetPaginaKoppen();
  // 'f' return form, 'e' calculation, 'i' earlier gifts.
  char AfdrukModus() const { return modus_; }

 protected:
  const TAangifte& aangifte;
  TAfdrukTaak& taak;

  void PrintSectieTitel(const std::string& titel, int breedte);
  void PrintRubriek(const std::string& code, const std::string& titel);
  void PrintBedragRubriek(const std::string& code, const std::string& titel, const std::string& label, int bedrag);
  std::string RelatieLabel() const;

  // The address blocks; woord is the word of the city line ("woonplaats" when
  // empty).
  void PrintAdresNederland(const std::string& straatRegel, const std::string& postcodePlaats, const std::string& woord);
  void PrintAdresNederlandLeeg(const std::string& woord);
  void PrintAdresBuitenland(const std::string& straatRegel, const std::string& zipPlaats, const std::string& landcode,
                            const std::string& land, const std::string& woord);
  void PrintAdresBuitenlandLeeg(const std::string& woord);

 private:
  char modus_ = 'f';
};

std::string CursiefVeld(const std::string& tekst);
std::string BreukTekst(int a, int b);

// Shaded left field of width w (T), a date in it (D), a fiscal number (N),
// masked when asked.
std::string TekstVeld(const std::string& tekst, int breedte);
std::string DatumVeld(const std::string& datum, int breedte);
std::string NummerVeld(const std::string& nummer, bool verminkt);
std::string VetVeld(const std::string& tekst);
// A Dutch postcode and city as printed.
std::string PostcodePlaats(const std::string& postcode, const std::string& plaats);

}  // namespace vyn
