#include "app/return/office_file.h"

#include <cerrno>
#include <exception>

#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/shared_folder.h"
#include "tools/core/errors.h"
#include "tools/files/file_stamp.h"
#include "tools/files/files.h"
#include "tools/text/names.h"
#include "tools/settings/storage_folders.h"
#include "tools/text/strings.h"

namespace vyn {

// The one shared record: LeesKantoor replaces it, SchrijfKantoor writes it out, and
// KopieerKantoorgegevens and the office index lookups of the reference tables read it.
TKantoorGegevens KantoorGegevens;

namespace {

using TTekstVeld = std::string TKantoorGegevens::*;

// One line of the file: the member it fills, and how many characters of the line are kept.
struct TRegel {
  TTekstVeld veld;  // nullptr: a tax-office number
  int lengte;
};

// Every text uses this length except the notary number.
constexpr int L = KantoorTekstLengte;

// Lines 1 to 17: the fixed texts.
constexpr TRegel VasteRegels[] = {
    {&TKantoorGegevens::KantoorNaam, L},     {&TKantoorGegevens::KantoorNaam2, L},
    {&TKantoorGegevens::Straat, L},          {&TKantoorGegevens::LandBezoek, L},
    {&TKantoorGegevens::PostCode, L},        {&TKantoorGegevens::Plaats, L},
    {&TKantoorGegevens::Straat2, L},         {&TKantoorGegevens::LandPost, L},
    {&TKantoorGegevens::PostCode2, L},       {&TKantoorGegevens::Plaats2, L},
    {&TKantoorGegevens::KantoorBecon, L},    {&TKantoorGegevens::TelFax, L},
    {&TKantoorGegevens::Fax, L},             {&TKantoorGegevens::VerzendNaam, L},
    {&TKantoorGegevens::VerzendTelefoon, L}, {&TKantoorGegevens::BelastingDienst1Tekst, L},
    {&TKantoorGegevens::BelastingDienst2Tekst, L},
};

// Lines 20 to 39 in the ten groups that older files lack.
struct TGroep {
  // A group is read whole or left empty as a whole (see LeesKantoorTekst).
  int eerste, aantal;
};
constexpr TGroep KantoorGroepen[] = {{20, 1}, {21, 1}, {22, 3}, {25, 4}, {29, 1},
                              {30, 2}, {32, 1}, {33, 3}, {36, 3}, {39, 1}};
// Must stay in line order from 20, because OptioneleRegel maps line n to index n − 20 and
// MaakKantoorTekst writes in this order; inserting an entry shifts every later line of the file.
constexpr TRegel OptioneleRegels[] = {
    {&TKantoorGegevens::Email, L},
    {&TKantoorGegevens::NotarisNummer, KantoorNotarisLengte},
    {&TKantoorGegevens::VerzendBecon, L},
    {&TKantoorGegevens::TweedeNaam, L},
    {&TKantoorGegevens::Tekst24, L},
    {&TKantoorGegevens::HuisNr, L},
    {&TKantoorGegevens::HuisNrExt, L},
    {&TKantoorGegevens::HuisNr2, L},
    {&TKantoorGegevens::HuisNrExt2, L},
    {&TKantoorGegevens::BSNofFIvoorUitstel, L},
    {&TKantoorGegevens::LocBezoek, L},
    {&TKantoorGegevens::LocPost, L},
    {&TKantoorGegevens::Tekst32, L},
    {&TKantoorGegevens::VerzendVoorletters, L},
    {&TKantoorGegevens::VerzendTussenvoegsels, L},
    {&TKantoorGegevens::VerzendAchternaam, L},
    {&TKantoorGegevens::TweedeVoorletters, L},
    {&TKantoorGegevens::TweedeTussenvoegsels, L},
    {&TKantoorGegevens::TweedeAchternaam, L},
    {&TKantoorGegevens::KoepelOrganisatie, L},
};
constexpr int GroepNaamVerzending = 8;
constexpr int GroepTweedePersoon = 9;

const TRegel& OptioneleRegel(int regel) { return OptioneleRegels[regel - 20]; }

// Reads the file line by line: a line ends at CR LF, LF or a lone CR (files
// that went through an old Mac editor) and is read up to the field's length;
// the rest of the line is skipped. Past the end every line reads as empty.
class TRegelLezer {
 public:
  explicit TRegelLezer(std::string_view inhoud) : inhoud_(inhoud) {}
  bool Einde() const { return pos_ >= inhoud_.size(); }
  // The number of the line read last, from 1.
  int Regel() const { return regel_; }
  // Takes at most max characters of the next line, then skips the rest of it and its ending. For
  // example, "Amsterdam\r\nX" with max 3 yields "Ams", and the next call starts at "X".
  std::string Lees(std::size_t max) {
    ++regel_;
    std::size_t begin = pos_;
    while (pos_ < inhoud_.size() && pos_ - begin < max && !IsEinde(inhoud_[pos_])) ++pos_;
    std::string regel(inhoud_.substr(begin, pos_ - begin));
    while (pos_ < inhoud_.size() && !IsEinde(inhoud_[pos_])) ++pos_;
    // The post-increment consumes the ending whatever it is, and a following LF is skipped only
    // after a CR. So CR LF counts as one ending, while LF LF gives an empty line.
    if (pos_ < inhoud_.size() && inhoud_[pos_++] == '\r' && pos_ < inhoud_.size() && inhoud_[pos_] == '\n') ++pos_;
    return regel;
  }

 private:
  static bool IsEinde(char c) { return c == '\r' || c == '\n'; }
  // A view, so the text passed in must outlive the reader.
  std::string_view inhoud_;
  std::size_t pos_ = 0;
  // Counts every Lees call, also past the end, so an error names the line that was expected.
  int regel_ = 0;
};

// A tax-office number takes at most three characters of its line. Text that TekstNaarIntOk rejects
// becomes an EConvertError naming the line, which LeesKantoor reports as a damaged file.
Integer LeesNummer(TRegelLezer& lezer) {
  const std::string tekst = lezer.Lees(3);
  Integer waarde = 0;
  if (!TekstNaarIntOk(tekst, waarde))
    throw EConvertError("regel " + std::to_string(lezer.Regel()) + ": '" + tekst + "' is geen geldig geheel getal");
  return waarde;
}

// Splits a full name from an older file into initials, prefixes and surname, each cut to
// KantoorTekstLengte.
void SplitsOudeNaam(const std::string& naam, std::string& voorletters, std::string& tussenvoegsels,
                    std::string& achternaam) {
  SplitsNaamKort(naam, voorletters, tussenvoegsels, achternaam, KantoorTekstLengte);
}

// A field as one line of the file: within its length, and never a line break
// of its own, which would shift every later line.
std::string AlsRegel(const std::string& tekst, int lengte) {
  std::string r = tekst.substr(0, static_cast<std::size_t>(lengte));
  for (char& c : r)
    if (c == '\r' || c == '\n') c = ' ';
  return r + "\r\n";
}

// The office file is a few kB; a larger one is no office file.
constexpr std::size_t MaxKantoorGrootte = 64 * 1024;

// False when the file is absent; other failures throw with the reason.
bool LeesBestand(const platform::TPlek& plek, const std::string& pad, std::string& inhoud, TBekendeVersie* versie) {
  // Filled by the read, so the stamp describes exactly the bytes that were read.
  struct stat gelezen {};
  const int fout = platform::LeesGewoonBestand(plek, MaxKantoorGrootte, inhoud, &gelezen);
  // An absent file is remembered as an empty stamp rather than forgotten.
  if (fout == ENOENT) {
    if (versie) versie->Onthoud({});
    return false;
  }
  if (fout) throw EVynFouten("Kan " + pad + " niet lezen: " + platform::SysteemFoutTekst(fout));
  if (versie) versie->Onthoud(StempelVan(gelezen, inhoud));
  return true;
}

}  // namespace

void KantoorBestand(const std::string& map, std::string& pad) {
  // An empty folder would become the root folder once a slash is added.
  std::string melding;
  if (!OKdir(map, melding, true, false)) throw EVynFouten("Opslaggebied kantoorgegevens:\r\n" + melding);
  // The folder is made into a folder path and the fixed name KantoorBestandsNaam is appended.
  pad = MaakMapPad(map) + KantoorBestandsNaam;
}

// The two tax-office numbers survive the clear, so a read that finds no file or fails keeps the
// chosen offices.
void WisKantoor() {
  const Integer nr1 = KantoorGegevens.BelastingDienst1, nr2 = KantoorGegevens.BelastingDienst2;
  KantoorGegevens = TKantoorGegevens{};
  KantoorGegevens.BelastingDienst1 = nr1;
  KantoorGegevens.BelastingDienst2 = nr2;
}

// Fills kg field by field without clearing it; LeesKantoor passes a copy of the freshly cleared
// record.
void LeesKantoorTekst(std::string_view inhoud, TKantoorGegevens& kg) {
  TRegelLezer lezer(inhoud);
  for (const TRegel& r : VasteRegels) kg.*r.veld = lezer.Lees(static_cast<std::size_t>(r.lengte));
  kg.BelastingDienst1 = LeesNummer(lezer);
  kg.BelastingDienst2 = LeesNummer(lezer);
  // Counts groups from 1, to match GroepNaamVerzending and GroepTweedePersoon.
  int groepNr = 0;
  for (const TGroep& g : KantoorGroepen) {
    ++groepNr;
    // Checked once per group: a file ending before a group leaves the whole group empty, and a
    // started group reads any missing lines as empty.
    const bool lezen = !lezer.Einde();
    for (int regel = g.eerste; regel < g.eerste + g.aantal; ++regel) {
      const TRegel& r = OptioneleRegel(regel);
      kg.*r.veld = lezen ? lezer.Lees(static_cast<std::size_t>(r.lengte)) : std::string();
    }
    if (groepNr == GroepNaamVerzending && kg.VerzendAchternaam.empty())
      SplitsOudeNaam(kg.VerzendNaam, kg.VerzendVoorletters, kg.VerzendTussenvoegsels, kg.VerzendAchternaam);
    if (groepNr == GroepTweedePersoon && kg.TweedeAchternaam.empty())
      SplitsOudeNaam(kg.TweedeNaam, kg.TweedeVoorletters, kg.TweedeTussenvoegsels, kg.TweedeAchternaam);
  }
}

// Always writes all 39 lines with CR LF, so a file in the older, shorter layout is saved in the
// full layout.
std::string MaakKantoorTekst(const TKantoorGegevens& kg) {
  std::string tekst;
  for (const TRegel& r : VasteRegels) tekst += AlsRegel(kg.*r.veld, r.lengte);
  tekst += IntNaarTekst(kg.BelastingDienst1) + "\r\n";
  tekst += IntNaarTekst(kg.BelastingDienst2) + "\r\n";
  for (const TRegel& r : OptioneleRegels) tekst += AlsRegel(kg.*r.veld, r.lengte);
  return tekst;
}

// pad is cleared first, so it stays empty when the folder fails and holds the full name in every
// other outcome. The name is converted to UTF-8 only for the platform call.
TUitkomst BereikKantoor(const std::string& map, platform::TPlek& plek, std::string& pad, const std::string& handeling) {
  pad.clear();
  try {
    KantoorBestand(map, pad);
  } catch (const std::exception& e) {
    return TUitkomst::Fout(e.what());
  }
  if (const int fout = platform::TGedeeldeMap::Bereik(cp::naarUtf8(pad), plek))
    return TUitkomst::Fout("Kan " + pad + " niet " + handeling + ": " + platform::SysteemFoutTekst(fout));
  return {};
}

// The record is cleared and the version forgotten first, so the record stays empty unless this
// read succeeds. Parsing into a copy means a damaged file never leaves a half-filled record, while
// versie still keeps the bytes that were read.
TUitkomstMet<bool> LeesKantoor(const platform::TPlek& plek, const std::string& pad, TBekendeVersie* versie) {
  WisKantoor();
  if (versie) versie->Vergeet();
  try {
    std::string inhoud;
    if (!LeesBestand(plek, pad, inhoud, versie)) return false;
    TKantoorGegevens kg = KantoorGegevens;
    LeesKantoorTekst(inhoud, kg);
    KantoorGegevens = kg;
    return true;
  } catch (const EConvertError& e) {
    return TUitkomst::Fout("Het kantoorbestand " + pad + " is beschadigd, " + e.what());
  } catch (const std::exception& e) {
    return TUitkomst::Fout(e.what());
  }
}

TUitkomstMet<bool> LeesKantoor(const std::string& map, TBekendeVersie* versie) {
  platform::TPlek plek;
  std::string pad;
  // On failure the record and the version are cleared just as a read would clear them.
  if (const TUitkomst bereikt = BereikKantoor(map, plek, pad, "lezen"); !bereikt) {
    WisKantoor();
    if (versie) versie->Vergeet();
    return bereikt;
  }
  return LeesKantoor(plek, pad, versie);
}

// Any exception from building the text or writing it becomes the same "cannot save" reason as a
// reported failure. The record itself is not changed.
TUitkomst SchrijfKantoor(const platform::TPlek& plek, const std::string& pad, TBekendeVersie* versie) {
  try {
    std::string fout;
    if (SchrijfBestandVeilig(plek, MaakKantoorTekst(KantoorGegevens), fout, versie)) return {};
    return TUitkomst::Fout("Kan " + pad + " niet opslaan: " + fout);
  } catch (const std::exception& e) {
    return TUitkomst::Fout("Kan " + pad + " niet opslaan: " + e.what());
  }
}

TUitkomst SchrijfKantoor(const std::string& map, TBekendeVersie* versie) {
  platform::TPlek plek;
  std::string pad;
  if (const TUitkomst bereikt = BereikKantoor(map, plek, pad, "opslaan"); !bereikt) return bereikt;
  return SchrijfKantoor(plek, pad, versie);
}

void KopieerKantoorgegevens(TAangifteTeksten& t, bool pa, bool aangever) {
  namespace tk = Teksten;
  const TKantoorGegevens& kg = KantoorGegevens;
  // With aangever only the four filer texts are set, and the correspondence texts are left as they
  // are.
  if (aangever) {
    t.Tekst(tk::AangVoorletters) = kg.VerzendVoorletters;
    t.Tekst(tk::AangVoorvoegsel) = kg.VerzendTussenvoegsels;
    t.Tekst(tk::AangAchternaam) = kg.VerzendAchternaam;
    t.Tekst(tk::AangInstelling) = kg.KantoorNaam;
    return;
  }
  // Without p/a the office itself is the correspondent: initials and prefixes are cleared and the
  // office name becomes the surname. With p/a, the person's name already in the texts stays.
  if (!pa) {
    t.Tekst(tk::CorrVoorletters).Wis();
    t.Tekst(tk::CorrVoorvoegsel).Wis();
    t.Tekst(tk::CorrAchternaam) = kg.KantoorNaam;
  }
  t.Tekst(tk::CorrTelefoon) = kg.TelFax;
  // Street, number and addition switch together to the postal ones when a postal street is set.
  // Postcode and place switch on their own on the postal postcode, so the two pairs can come from
  // different addresses.
  const bool postStraat = !kg.Straat2.empty();
  t.Tekst(tk::CorrStraat) = postStraat ? kg.Straat2 : kg.Straat;
  t.Tekst(tk::CorrHuisnr) = postStraat ? kg.HuisNr2 : kg.HuisNr;
  t.Tekst(tk::CorrToevoeging) = postStraat ? kg.HuisNrExt2 : kg.HuisNrExt;
  const bool postPostcode = !kg.PostCode2.empty();
  t.Tekst(tk::CorrPostcode) = postPostcode ? kg.PostCode2 : kg.PostCode;
  t.Tekst(tk::CorrPlaats) = postPostcode ? kg.Plaats2 : kg.Plaats;
  t.Tekst(tk::CorrBecon) = kg.KantoorBecon;
  t.Tekst(tk::CorrEmail) = kg.Email;
  if (pa) {
    const std::string straat = t.Tekst(tk::CorrStraat);
    // Capped at 40 characters, so a 40-character street loses its last four.
    t.Tekst(tk::CorrStraat) = ("p/a " + straat).substr(0, 40);
  }
}

// Weights 6 to 2 apply to the first five digits. For "123456": 6·1 + 5·2 + 4·3 + 3·4 + 2·5 = 50,
// and 50 mod 11 = 6 equals the last digit, so it is accepted. A sum leaving 10 matches no digit
// and is always rejected.
bool BeconNummerOk(const std::string& tekst) {
  const std::string t = tekst.substr(0, 40);
  if (t.size() != 6) return false;
  for (char c : t)
    if (c < '0' || c > '9') return false;
  if (t[0] == '0') return false;  // below 100000
  int som = 0;
  for (int i = 0; i < 5; ++i) som += (6 - i) * (t[static_cast<std::size_t>(i)] - '0');
  return som % 11 == t[5] - '0';
}

}  // namespace vyn
