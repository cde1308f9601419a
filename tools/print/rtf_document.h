#pragma once
// Our own RTF subset: a small document model with a reader and a writer. The
// reader takes everything TWinRtf and the writer produce and reads any other
// RTF safely (unknown control words ignored, unknown destinations skipped).
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "tools/core/outcome.h"

namespace vyn {

struct TRtfTab {
  enum class Soort : std::uint8_t { Links, Rechts, Midden };
  int Positie = 0;  // twips from the left margin
  Soort Uitlijning = Soort::Links;
  bool operator==(const TRtfTab&) const = default;
};

struct TRtfRun {
  std::string Tekst;  // Windows-1252; '\t' is a tab
  int Grootte = 24;   // half points
  bool Vet = false;
  bool Cursief = false;
  bool Onderstreept = false;
  bool Doorgestreept = false;
  bool DubbelDoorgestreept = false;
  int Achtergrond = 0;         // colour-table index, 0: none
  bool PaginaNummer = false;   // the page-number field (Tekst is its shown value)
  bool operator==(const TRtfRun&) const = default;
  // The same character formatting.
  bool ZelfdeOpmaak(const TRtfRun& r) const {
    return Grootte == r.Grootte && Vet == r.Vet && Cursief == r.Cursief && Onderstreept == r.Onderstreept &&
           Doorgestreept == r.Doorgestreept && DubbelDoorgestreept == r.DubbelDoorgestreept &&
           Achtergrond == r.Achtergrond && PaginaNummer == r.PaginaNummer;
  }
};

struct TRtfParagraaf {
  enum class Soort : std::uint8_t { Links, Rechts, Midden, Uitgevuld };
  std::vector<TRtfTab> Tabs;
  std::vector<TRtfRun> Runs;
  Soort Uitlijning = Soort::Links;
  bool PaginaNa = false;  // a page break follows this paragraph
  bool operator==(const TRtfParagraaf&) const = default;
};

struct TRtfKleur {
  int Rood = 0, Groen = 0, Blauw = 0;
  bool Automatisch = false;  // the empty first entry of a colour table
  bool operator==(const TRtfKleur&) const = default;
};

struct TRtfDocument {
  int PapierBreedte = 11909;  // twips
  int PapierHoogte = 16834;
  int MargeLinks = 1800;
  int MargeRechts = 1800;
  int MargeBoven = 1440;
  int MargeOnder = 1440;
  bool Liggend = false;
  bool TitelPagina = false;  // \titlepg: the header is not printed on page 1
  std::vector<std::string> Lettertypen;
  std::vector<TRtfKleur> Kleuren;  // index 0 is the automatic colour when the table starts with ';'
  std::vector<TRtfParagraaf> Koptekst;
  std::vector<TRtfParagraaf> Paragrafen;
  bool operator==(const TRtfDocument&) const = default;
};

// What a page can be (twips): the paper between one and twenty-two inches,
// and between the margins at least half an inch, room for a line.
inline constexpr int RtfMinPapier = 1440;
inline constexpr int RtfMaxPapier = 31680;
inline constexpr int RtfMinTekstMaat = 720;
// Holds a document's paper and margins to that; the reader does so for every file.
void BegrensBladspiegel(TRtfDocument& d);

// Nesting deeper than this refuses the file.
inline constexpr int MaxRtfGroepen = 100;

// Reads RTF; false (and the document untouched) for a text that is no RTF,
// braces that do not balance or groups nested too deep.
bool LeesRtf(std::string_view bytes, TRtfDocument& document);
// The message for a file that cannot be read.
std::string RtfLeesFout(const std::string& bestandsNaam);
// The message for a name that is a folder, pipe or device.
std::string RtfGeenGewoonBestand(const std::string& bestandsNaam);
// The message for a file larger than a reader takes (max in bytes, whole MB).
std::string RtfTeGroot(const std::string& bestandsNaam, std::size_t max);
// Reads an RTF file (a regular file only, never waiting on a pipe, and none
// larger than max bytes, which is refused unread); on failure the reason names
// the file and says why. bytes, when given, receives the file as read.
TUitkomstMet<TRtfDocument> LeesRtfBestand(const std::string& bestandsNaam, std::string* bytes = nullptr,
                                          std::size_t max = std::size_t{64} << 20);

// Writes the document as RTF: bytes of 0x80 and above as \'xx, '\' '{' '}' escaped.
std::string SchrijfRtf(const TRtfDocument& document);

}  // namespace vyn
