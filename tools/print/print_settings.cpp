/*
 * Loads and saves the [Printer] section of a print-settings file through one key table that binds
 * each key name to a field of TAfdrukInstellingen by member pointer, along with its kind, write
 * group and allowed range. Reading starts from StandaardAfdrukInstellingen, lets each key that is
 * present override its field after clamping or normalising it, and assigns the whole record to
 * AfdrukInstellingen at the end. Writing walks the groups in a fixed order and emits group 0 plus
 * only the groups whose switch is on. The file-level functions turn a thrown exception into a
 * TUitkomst failure that names the file.
 */
#include "tools/print/print_settings.h"

#include <algorithm>

#include "tools/core/errors.h"
#include "tools/settings/error_report.h"
#include "tools/settings/message_box.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/numbers.h"
#include "tools/text/strings.h"

namespace vyn {

TAfdrukInstellingen AfdrukInstellingen;
TAfdrukInstellingen StandaardAfdrukInstellingen;
std::string VorigBelastingjaar;

namespace {

const std::string kSectie = "Printer";

enum class Soort { Getal, Vlag, Tekst, Teken, StandaardKop };

// One table row; only the member pointer that matches `soort` is set, and the StandaardKop row has
// none, so both the read and write switches must handle that kind without dereferencing.
struct TSleutel {
  const char* naam;
  int groep;  // 0: always written
  Soort soort;
  std::int32_t TAfdrukInstellingen::*getal = nullptr;
  std::string TAfdrukInstellingen::*tekst = nullptr;
  char TAfdrukInstellingen::*teken = nullptr;
  std::size_t breedte = 0;
  // A number read from the file is held to what its control in the dialog allows.
  std::int32_t min = 0;
  std::int32_t max = 0;
  // A check box: this value means ticked (any other: not ticked); 0 means any value but 0.
  std::int32_t aan = 0;
};

using R = TAfdrukInstellingen;

// For example, LinkerM with range 0..15 reads "20" as 15 and "-3" as 0.
TSleutel G(const char* naam, int groep, std::int32_t R::*veld, std::int32_t min, std::int32_t max) {
  return {naam, groep, Soort::Getal, veld, nullptr, nullptr, 0, min, max};
}
// Flags span 0..1. Wysiwyg passes aan = 1, so a stored 2 reads as unticked, while any other flag
// reads 2 as ticked.
TSleutel V(const char* naam, int groep, std::int32_t R::*veld, std::int32_t aan = 0) {
  return {naam, groep, Soort::Vlag, veld, nullptr, nullptr, 0, 0, 1, aan};
}
TSleutel T(const char* naam, int groep, std::string R::*veld, std::size_t breedte) {
  return {naam, groep, Soort::Tekst, nullptr, veld, nullptr, breedte};
}
// An empty value in the file keeps the default character, because only the first byte of a value
// is used.
TSleutel C(const char* naam, int groep, char R::*veld) { return {naam, groep, Soort::Teken, nullptr, nullptr, veld}; }

constexpr std::int32_t kMinGrootte = 6, kMaxGrootte = 14;

// The keys of [Printer] in the order of the settings table, with the ranges of the dialog.
const std::vector<TSleutel>& Sleutels() {
  // Built once on first use. The write order depends on this row order together with the volgorde
  // list in SchrijfPrinterInstellingen.
  static const std::vector<TSleutel> s = {
      V("Wysiwyg", 0, &R::Wysiwyg, 1),
      T("HetFont", 1, &R::HetFont, 40),
      G("LinkerM", 2, &R::LinkerM, 0, 15),
      G("BovenM", 3, &R::BovenM, 0, 10),
      G("OnderM", 4, &R::OnderM, 0, 10),
      G("ValSymAfdruk", 5, &R::ValSymAfdruk, 0, 2),
      C("EuroSymbool", 5, &R::EuroSymbool),
      C("GuldenSymbool", 5, &R::GuldenSymbool),
      V("NulAfdruk", 6, &R::NulAfdruk),
      V("KantNaamErboven", 7, &R::KantNaamErboven),
      V("Nihilprint", 8, &R::Nihilprint),
      // -1 is an older way of writing "no rule".
      G("LijnSoort", 10, &R::LijnSoort, -1, 2),
      G("LijnOnderGetal", 11, &R::LijnOnderGetal, 0, 2),
      T("RKopIB", 13, &R::RKopIB, 40),
      T("RKopVB", 13, &R::RKopVB, 40),
      {"defRKopIB", 13, Soort::StandaardKop},
      G("RasterZ", 9, &R::RasterZ, 0, 3),
      G("StandaardGr", 12, &R::StandaardGr, kMinGrootte, kMaxGrootte),
      G("Kop1Gr", 14, &R::Kop1Gr, kMinGrootte, kMaxGrootte),
      V("Kop1Vet", 14, &R::Kop1Vet),
      V("Kop1Cursief", 14, &R::Kop1Cursief),
      V("Kop1Onderstreept", 14, &R::Kop1Onderstreept),
      G("Kop2Gr", 15, &R::Kop2Gr, kMinGrootte, kMaxGrootte),
      V("Kop2Vet", 15, &R::Kop2Vet),
      V("Kop2Cursief", 15, &R::Kop2Cursief),
      V("Kop2Onderstreept", 15, &R::Kop2Onderstreept),
      G("SubKopGr", 16, &R::SubKopGr, kMinGrootte, kMaxGrootte),
      V("SubKopVet", 16, &R::SubKopVet),
      V("SubKopCursief", 16, &R::SubKopCursief),
      V("SubKopOnderstreept", 16, &R::SubKopOnderstreept),
      V("SubKopRechts", 16, &R::SubKopRechts),
      V("SubKopKapitaal", 16, &R::SubKopKapitaal),
      G("PaginaKopGr", 17, &R::PaginaKopGr, kMinGrootte, kMaxGrootte),
      V("PaginaKopVet", 17, &R::PaginaKopVet),
      V("PaginaKopCursief", 17, &R::PaginaKopCursief),
      V("PaginaKopOnderstreept", 17, &R::PaginaKopOnderstreept),
  };
  return s;
}

// Depends on VorigBelastingjaar at call time, so a heading built before the year is set ends in an
// empty year.
std::string StandaardKopTekst() { return "Toelichting inkomen " + VorigBelastingjaar; }

}  // namespace

std::string TPrinterBestand::Pad() const { return MaakMapPad(Map) + Naam; }

// Rebuilds the defaults from scratch, which drops any defRKopIB read earlier, then copies them
// into the active settings.
void StandaardPrinterInstellingen() {
  StandaardAfdrukInstellingen = TAfdrukInstellingen{};
  StandaardAfdrukInstellingen.RKopIB = StandaardKopTekst();
  AfdrukInstellingen = StandaardAfdrukInstellingen;
}

void LeesPrinterInstellingen(const TIniTekst& ini) {
  if (StandaardAfdrukInstellingen.RKopIB.empty()) StandaardAfdrukInstellingen.RKopIB = StandaardKopTekst();
  // A defRKopIB key is applied before the loop, so the RKopIB row below falls back to the heading
  // from the file when RKopIB itself is missing.
  if (auto def = ini.waarde(kSectie, "defRKopIB")) StandaardAfdrukInstellingen.RKopIB = *def;
  const TAfdrukInstellingen& s = StandaardAfdrukInstellingen;
  TAfdrukInstellingen r = s;
  for (const auto& k : Sleutels()) {
    const auto w = ini.waarde(kSectie, k.naam);
    switch (k.soort) {
      case Soort::Getal: {
        Integer n = 0;
        // A missing or non-numeric value keeps the default, because r started as a copy of the
        // defaults.
        if (w && TekstNaarIntOk(*w, n)) r.*k.getal = std::clamp<std::int32_t>(n, k.min, k.max);
        break;
      }
      case Soort::Vlag: {
        Integer n = 0;
        if (w && TekstNaarIntOk(*w, n)) r.*k.getal = (k.aan != 0 ? n == k.aan : n != 0) ? 1 : 0;
        break;
      }
      case Soort::Tekst:
        // A missing key takes the default, and a value longer than the width is cut, so 45
        // characters keep only the first 40.
        r.*k.tekst = (w ? *w : s.*k.tekst).substr(0, k.breedte);
        break;
      case Soort::Teken:
        if (w && !w->empty()) r.*k.teken = w->front();
        break;
      case Soort::StandaardKop:
        break;
    }
  }
  // The active record is replaced in one assignment, after every key has been handled.
  AfdrukInstellingen = r;
}

void SchrijfPrinterInstellingen(TIniTekst& ini, const TSchrijfVlaggen& vlaggen) {
  // Group order for writing: 9 and 12 come after 13 so that the keys follow the row order of the
  // table.
  static const int volgorde[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 10, 11, 13, 9, 12, 14, 15, 16, 17};
  const TAfdrukInstellingen& a = AfdrukInstellingen;
  for (int groep : volgorde) {
    // Group g uses switch g - 1; group 0 (Wysiwyg) has no switch.
    if (groep > 0 && !vlaggen[static_cast<std::size_t>(groep - 1)]) continue;
    for (const auto& k : Sleutels()) {
      if (k.groep != groep) continue;
      switch (k.soort) {
        case Soort::Getal:
        case Soort::Vlag: ini.schrijf(kSectie, k.naam, std::to_string(a.*k.getal)); break;
        case Soort::Tekst: ini.schrijf(kSectie, k.naam, (a.*k.tekst).substr(0, k.breedte)); break;
        case Soort::Teken: ini.schrijf(kSectie, k.naam, std::string(1, a.*k.teken)); break;
        case Soort::StandaardKop:
          // Writes the default heading rather than any field of the active settings, and rebuilds
          // it from the year when it is empty.
          ini.schrijf(kSectie, k.naam,
                      StandaardAfdrukInstellingen.RKopIB.empty() ? StandaardKopTekst() : StandaardAfdrukInstellingen.RKopIB);
          break;
      }
    }
  }
}

namespace {

// The reason of a failure, naming the file when the error itself does not.
TUitkomst Mislukt(const char* kop, const std::string& fout, const std::string& bestand) {
  std::string reden = std::string(kop) + "\r\n" + fout;
  // The file name is appended only when the error text does not already contain it, so it never
  // appears twice.
  if (fout.find(bestand) == std::string::npos) reden += "\r\n" + bestand;
  return TUitkomst::Fout(reden);
}

}  // namespace

TUitkomst LeesPrinterBestand(const std::string& bestand) {
  try {
    TIniFile ini(bestand);
    const TIniTekst tekst = ini.LeesTekst();
    // A file that is empty and has no section gets freshly built defaults; a file that has content
    // but no [Printer] section still goes through the key loop and ends with the defaults.
    if (!tekst.heeftSectie(kSectie) && tekst.bytes().empty()) {
      StandaardPrinterInstellingen();
      return {};
    }
    LeesPrinterInstellingen(tekst);
    return {};
  } catch (const std::exception& e) {
    return Mislukt("Fout bij inlezen afdrukinstellingen:", e.what(), bestand);
  }
}

TUitkomst WinPrinterLees(const TPrinterBestand& bestand) { return LeesPrinterBestand(bestand.Pad()); }

TUitkomst SchrijfPrinterBestand(const TPrinterBestand& bestand, const TSchrijfVlaggen& vlaggen) {
  try {
    // Read and written through the one place the file was reached at.
    TIniFile(bestand.Pad()).Werk([&](TIniTekst& tekst) {
      SchrijfPrinterInstellingen(tekst, vlaggen);
      return true;
    });
    return {};
  } catch (const std::exception& e) {
    return Mislukt("Fout bij opslag afdrukinstellingen:", e.what(), bestand.Pad());
  }
}

TUitkomst BewaarPrinterInstellingen(const TPrinterBestand& bestand, const TSchrijfVlaggen& vlaggen) {
  std::string melding;
  // A folder that cannot be created stops the save before the file is opened; the reason comes
  // from EnsureDir.
  if (!EnsureDir(bestand.Map, melding)) return Mislukt("Fout bij opslag afdrukinstellingen:", melding, bestand.Pad());
  return SchrijfPrinterBestand(bestand, vlaggen);
}

}  // namespace vyn
