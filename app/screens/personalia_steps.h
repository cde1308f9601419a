#pragma once
// What the personal-data screen does to the return and shows of it, without
// widgets: the page steps before and after the update cycle, the reading and
// writing of the return file, the copy from the office data and the screen's
// fixed table of contents. The screen (personalia.h) only moves these flags
// and texts into its labels.
#include <array>
#include <cstdint>
#include <string>
#include <string_view>

#include "app/return/aangifte.h"
#include "tools/binding/binding_list.h"
#include "tools/core/outcome.h"
#include "tools/forms/table_of_contents.h"

namespace vyn {

class TBekendeVersie;
namespace platform {
struct TPlek;
}

// The pages of the screen, in notebook order.
enum TPersonaliaPagina : int {
  pgOntvanger = 0,
  pgSchenker = 1,
  pgAPV = 2,
  pgAkte = 3,
  pgContactpersoon = 4,
  pgOndertekening = 5,
};
inline constexpr int AantalPersonaliaPaginas = 6;

// Page names (the notebook's), table-of-contents texts and almanac topics
// (empty: the topic stays as it was).
extern const std::array<const char*, AantalPersonaliaPaginas> PersonaliaPaginaNamen;
extern const std::array<const char*, AantalPersonaliaPaginas> PersonaliaTocTeksten;
extern const std::array<const char*, AantalPersonaliaPaginas> PersonaliaNaslagSleutels;

// The screen's fixed table of contents: "Personalia" (level 1, page -1), then
// one record per page (level 2, pages 0..5).
const std::array<TTocRec, 7>& PersonaliaToc();

// --- Steps before the cycle ---

// Keeps a filled gift date inside 2021.
void BegrensSchenkingsdatum(TAangifte& aangifte);
// Upper case, then only 0-9 and A-Z.
std::string NormPostcode(std::string_view postcode);
// The postcode in text `slot`, normalised when it is filled.
void NormaliseerPostcode(TAangifte& aangifte, int slot);
// Fills an empty country name from a filled country code.
void VulLandnaam(TAangifte& aangifte, int codeSlot, int naamSlot);
// The page's own step of VoorBijwerken; true when the APV's RSIN label is to
// be shown (page APV only). The steps work on the program's return until the
// screen hands its own.
bool PersonaliaVoorBijwerken(int pagina, TAangifte& aangifte);
// The APV's RSIN (group 4 line 10) is filled and fails the eleven-test.
bool ApvRsinFout(TAangifte& aangifte);

// --- Steps after the cycle ---

// What the labels of the page show after the cycle.
struct TPersonaliaWeergave {
  // Ontvanger
  bool FoutSofi3 = false;          // recipient's BSN
  bool FoutSofi4 = false;          // partner's BSN
  bool Leeftijd3Zichtbaar = false;
  std::string Leeftijd3;
  bool Leeftijd4Zichtbaar = false;
  std::string Leeftijd4;
  bool RelatieLabelsActief = false;  // relationship and partner labels
  bool PartnerTariefZichtbaar = false;
  // Schenker
  bool FoutSofi1 = false;
  bool FoutSofi2 = false;
  bool PartnerSchenkerActief = false;
  // Akte
  bool AkteLabelsActief = false;
  // Contactpersoon
  bool ContactLabelsActief = false;
  // Ontvanger, Schenker: the country code was normalised here, after the
  // cycle showed the values, so its cell must be shown again.
  bool LandcodeGewijzigd = false;
};

// "Leeftijd = " and the age, or the warning that the gift date is missing.
std::string LeeftijdTekst(std::int32_t leeftijd);
// The page's step of NaBijwerken: normalises the page's country code and says
// what its labels show.
TPersonaliaWeergave PersonaliaNaBijwerken(int pagina, TAangifte& aangifte);

// --- The return file and the office data ---

// Reads <bestand>.D21I into the blocks, finds the return's tax office and
// computes the return. Throws EOpenFout with the reason when the file cannot be
// read; gives the reader's remark for the user (a file cut short), else empty.
// With versie, the bytes read are remembered there.
std::string LeesPersonalia(const std::string& bestand, TAangifte& aangifte, TBekendeVersie* versie = nullptr);
// Writes `aangifte` to <bestand>.D21I, or says why it could not. With versie,
// a save remembers there what it wrote.
TUitkomst SchrijfPersonalia(const TAangifte& aangifte, const std::string& bestand, TBekendeVersie* versie = nullptr);
// The same into that file reached before (the save's look at another copy's
// save judged the same file), never by its name again.
TUitkomst SchrijfPersonalia(const TAangifte& aangifte, const std::string& bestand, const platform::TPlek& plek,
                            TBekendeVersie* versie = nullptr);

// The two copy buttons: reads the office data from the office file in
// kantoorMap and copies them into the contact person (adresAlleen: the address only, with "p/a " before the
// street), pushes the values into the controls bound in `bindingen` and
// announces the change of the return. When the office data cannot be read
// nothing is copied and false comes back.
bool KopieerUitKantoor(bool adresAlleen, const std::string& kantoorMap, TAangifte& aangifte, TVarList& bindingen);

inline constexpr const char* GeenKantoorgegevensTekst = "Er zijn geen kantoorgegevens gevonden.";

}  // namespace vyn
