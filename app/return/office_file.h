#pragma once
// The office (adviser) data, kept in the text file "Kant2021" in an office
// storage folder, which several users and programs share; each main window
// has its own office folder. Texts are Windows-1252.
#include <string>
#include <string_view>

#include "tools/core/outcome.h"
#include "tools/text/numbers.h"

namespace vyn {

class TBekendeVersie;
namespace platform {
struct TPlek;
}

// Every text holds at most 50 characters, the notary number 79.
struct TKantoorGegevens {
  std::string KantoorNaam;        // line 1
  std::string KantoorNaam2;       // 2
  std::string Straat;             // 3  visiting address
  std::string LandBezoek;         // 4
  std::string PostCode;           // 5
  std::string Plaats;             // 6
  std::string Straat2;            // 7  postal address
  std::string LandPost;           // 8
  std::string PostCode2;          // 9
  std::string Plaats2;            // 10
  std::string KantoorBecon;       // 11
  std::string TelFax;             // 12 telephone
  std::string Fax;                // 13
  std::string VerzendNaam;        // 14 contact person for sending, as older versions stored the full name
  std::string VerzendTelefoon;    // 15
  std::string BelastingDienst1Tekst;  // 16 display text of the first tax-office choice
  std::string BelastingDienst2Tekst;  // 17
  Integer BelastingDienst1 = 0;   // 18 tax offices of kind P and Po
  Integer BelastingDienst2 = 0;   // 19 tax offices of kind O and pO
  std::string Email;              // 20
  std::string NotarisNummer;      // 21 (79)
  std::string VerzendBecon;       // 22
  std::string TweedeNaam;         // 23 a second person, as older versions stored the full name
  std::string Tekst24;            // 24
  std::string HuisNr;             // 25
  std::string HuisNrExt;          // 26
  std::string HuisNr2;            // 27
  std::string HuisNrExt2;         // 28
  std::string BSNofFIvoorUitstel; // 29
  std::string LocBezoek;          // 30
  std::string LocPost;            // 31
  std::string Tekst32;            // 32
  std::string VerzendVoorletters;     // 33
  std::string VerzendTussenvoegsels;  // 34
  std::string VerzendAchternaam;      // 35
  std::string TweedeVoorletters;      // 36
  std::string TweedeTussenvoegsels;   // 37
  std::string TweedeAchternaam;       // 38
  std::string KoepelOrganisatie;  // 39

  bool operator==(const TKantoorGegevens&) const = default;
};

inline constexpr int KantoorTekstLengte = 50;
inline constexpr int KantoorNotarisLengte = 79;
inline constexpr int KantoorRegels = 39;
inline constexpr const char* KantoorBestandsNaam = "Kant2021";

// The office data as last read from an office file or saved to one. Whoever
// uses them reads the office file of its window first.
extern TKantoorGegevens KantoorGegevens;

// The office file's full name in the office folder `map`. Throws EVynFouten
// ("Opslaggebied kantoorgegevens:" and the reason) when the folder is not set
// (empty) or not usable.
void KantoorBestand(const std::string& map, std::string& pad);

// Clears the record and reads it from the office file in `map`: true when
// read, false when the file is absent; when the folder or the file is
// unusable the reason, for the caller to show. The record is empty unless it
// was read. With versie, the bytes read (or the file's absence) are
// remembered there, also when they are no sound office file; forgotten when
// they could not be read.
TUitkomstMet<bool> LeesKantoor(const std::string& map, TBekendeVersie* versie = nullptr);
// Writes the record to the office file in `map` (atomically); the reason when
// it could not. With versie, a save remembers there what it wrote.
TUitkomst SchrijfKantoor(const std::string& map, TBekendeVersie* versie = nullptr);

// The office file in `map` reached once, for a look whether a colleague
// changed it, a read and a save that all concern the one file reached: pad
// is its name for messages. The reason ("Kan <pad> niet <handeling>: ...")
// when the folder is unusable or the file cannot be reached (a link another
// account put at its name).
TUitkomst BereikKantoor(const std::string& map, platform::TPlek& plek, std::string& pad, const std::string& handeling);
TUitkomstMet<bool> LeesKantoor(const platform::TPlek& plek, const std::string& pad, TBekendeVersie* versie = nullptr);
TUitkomst SchrijfKantoor(const platform::TPlek& plek, const std::string& pad, TBekendeVersie* versie = nullptr);
// Empties every text; the two tax-office numbers stay.
void WisKantoor();

// The file's contents as a record, and a record as the file's contents.
// LeesKantoorTekst throws EConvertError for a tax-office line that is no number.
void LeesKantoorTekst(std::string_view inhoud, TKantoorGegevens& kg);
std::string MaakKantoorTekst(const TKantoorGegevens& kg);

class TAangifteTeksten;

// Copies the office data into the return's texts: the filer's name and institution,
// or the correspondence contact (with "p/a " before the street when asked).
void KopieerKantoorgegevens(TAangifteTeksten& teksten, bool pa, bool aangever);

// Six digits, at least 100000, whose last digit is the weighted check digit.
bool BeconNummerOk(const std::string& tekst);

}  // namespace vyn
