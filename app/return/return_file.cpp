#include "app/return/return_file.h"

#include <sys/stat.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <limits>
#include <memory>

#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/return_fields.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/shared_folder.h"
#include "tools/files/file_attributes.h"
#include "tools/files/file_stamp.h"
#include "tools/files/files.h"
#include "tools/text/names.h"

namespace vyn {

namespace {

constexpr int CapTekst = TAangifteTeksten::Capaciteit;    // 40
constexpr int CapRegel = TAangifteRegels::Capaciteit;     // 79
constexpr int CapAntwoord = TAangifteAntwoorden::Capaciteit;  // 1
constexpr int RecordGrootte = TEerdereSchenkingRef::Grootte;
constexpr int LaatsteRecord = TEerdereSchenkingen::AantalRecords;

// A file with the extension in another case (jan.d21i) is the same return.
std::string Bestandsnaam(const std::string& drive, const std::string& naam, const char* extensie) {
  std::string r;
  if (!drive.empty()) r = drive + ':';
  return DocumentOpSchijf(r + naam, extensie);
}

// The I/O error numbers the callers know for the usual failures.
int IoFoutNummer(int fout) {
  switch (fout) {
    case ENOENT: return 2;
    case ENOTDIR:
    case ENAMETOOLONG: return 3;
    case EMFILE:
    case ENFILE: return 4;
    case EACCES:
    case EPERM:
    case EISDIR:
    case platform::FoutGeenGewoonBestand:
    case platform::FoutSymbolischeKoppeling: return 5;
    case 0: return 0;
    default: return fout > 0 ? fout : 5;
  }
}

// --- Reading ---

// A file that does not hold a sound return: nothing of it is taken over. Says what is wrong.
struct EOngeldigBestand {
  std::string wat;
};

// Where the reader is, for the reason of a failure.
std::string Plaats(const char* wat, int nummer) { return std::string(wat) + " " + std::to_string(nummer); }

class TBronLezer {
 public:
  explicit TBronLezer(std::istream& in) : in_(in) {}

  // Exactly n bytes; a file that ends earlier is cut off.
  void Lees(uint8_t* p, size_t n, const std::string& waar) {
    if (LeesTot(p, n) != n) throw EOngeldigBestand{"het bestand is te kort, het houdt op in " + waar};
  }
  // At most n bytes: what the file still holds.
  size_t LeesTot(uint8_t* p, size_t n) {
    in_.read(reinterpret_cast<char*>(p), static_cast<std::streamsize>(n));
    const auto gelezen = static_cast<size_t>(in_.gcount());
    if (in_.bad()) throw EOngeldigBestand{"het kon niet helemaal worden gelezen"};
    return gelezen;
  }
  bool Einde() {
    const bool einde = in_.peek() == std::char_traits<char>::eof();
    if (in_.bad()) throw EOngeldigBestand{"het kon niet helemaal worden gelezen"};
    return einde;
  }

 private:
  std::istream& in_;
};

// One text item into a slot of `cap` characters. The item's own length bytes must
// agree and fit the slot, or the file is not one of ours.
void LeesTekstItem(TBronLezer& in, uint8_t* slot, int cap, const std::string& waar) {
  uint8_t lengte = 0;
  in.Lees(&lengte, 1, waar);
  if (lengte > cap) throw EOngeldigBestand{waar + " is beschadigd (langer dan " + std::to_string(cap) + " tekens)"};
  if (lengte == 0) {
    slot[0] = 0;
    return;
  }
  uint8_t item[256];
  in.Lees(item, static_cast<size_t>(lengte) + 1, waar);
  if (item[0] != lengte) throw EOngeldigBestand{waar + " is beschadigd (de lengtes verschillen)"};
  std::memcpy(slot, item, static_cast<size_t>(lengte) + 1);
}

// The blocks as the file fills them; taken over only when the whole file is sound.
struct TGelezenAangifte {
  explicit TGelezenAangifte(const TAangifte& a)
      : teksten(a.AangifteTeksten),
        regels(a.AangifteRegels),
        antwoorden(a.AangifteAntwoorden),
        groepen(a.VermogensGroepen),
        bedragen(a.AangifteBedragen),
        bedrijf(a.BedrijfsopvolgingData),
        bedrijfVorigJaar(a.BedrijfsopvolgingVorigJaar),
        factoren(a.AangifteFactoren),
        eerdere(a.EerdereSchenkingen) {}

  TAangifteTeksten teksten;
  TAangifteRegels regels;
  TAangifteAntwoorden antwoorden;
  TVermogensGroepen groepen;
  TAangifteBedragen bedragen;
  TBedrijfsopvolgingData bedrijf;
  TBedrijfsopvolgingVorigJaar bedrijfVorigJaar;
  TAangifteFactoren factoren;
  TEerdereSchenkingen eerdere;

  void NeemOver(TAangifte& a) const {
    a.AangifteTeksten = teksten;
    a.AangifteRegels = regels;
    a.AangifteAntwoorden = antwoorden;
    a.VermogensGroepen = groepen;
    a.AangifteBedragen = bedragen;
    a.BedrijfsopvolgingData = bedrijf;
    a.BedrijfsopvolgingVorigJaar = bedrijfVorigJaar;
    a.AangifteFactoren = factoren;
    a.EerdereSchenkingen = eerdere;
  }
};

// True when the file ends in its end record, as the writer always ends it.
bool LeesBestand(TBronLezer& in, TGelezenAangifte& a, bool ditJaar) {
  for (int k = 1; k <= TAangifteTeksten::AantalSlots; ++k)
    LeesTekstItem(in, a.teksten.Data() + TAangifteTeksten::SlotOffset(k), CapTekst, Plaats("tekst", k));
  for (const int k : {Teksten::SofiPartnerSchenker, Teksten::SofiOntvanger, Teksten::SofiPartnerOntvanger})
    a.teksten.Tekst(k) = FiNummerNormaal(a.teksten.Tekst(k).Waarde());

  for (int k = 1; k <= TAangifteRegels::AantalSlots; ++k)
    LeesTekstItem(in, a.regels.Data() + TAangifteRegels::SlotOffset(k), CapRegel, Plaats("regel", k));
  for (int k = 1; k <= TAangifteAntwoorden::AantalSlots; ++k)
    LeesTekstItem(in, a.antwoorden.Data() + TAangifteAntwoorden::SlotOffset(k), CapAntwoord, Plaats("antwoord", k));
  for (int g = 1; g <= TVermogensGroepen::AantalGroepen; ++g) {
    const std::string groep = Plaats("vermogensgroep", g);
    for (int j = 1; j <= TVermogensGroepen::AantalRegels; ++j)
      LeesTekstItem(in, a.groepen.Data() + TVermogensGroepen::RegelOffset(g, j), TVermogensGroepen::RegelCapaciteit,
                    groep + Plaats(" regel", j));
    in.Lees(a.groepen.Data() + TVermogensGroepen::GroepOffset(g) + TVermogensGroepen::WaardeOffset, 4, groep);
  }

  // The raw blocks may end early: what is missing stays as the caller left it.
  in.LeesTot(a.bedragen.Data(), TAangifteBedragen::Grootte);
  if (ditJaar)
    in.LeesTot(a.bedrijf.Data(), TBedrijfsopvolgingData::Grootte);
  else
    in.LeesTot(a.bedrijfVorigJaar.Data(), TBedrijfsopvolgingVorigJaar::Grootte);
  in.LeesTot(a.factoren.Data(), TAangifteFactoren::Grootte);

  while (!in.Einde()) {
    uint8_t record[RecordGrootte];
    in.Lees(record, RecordGrootte, "de eerdere schenkingen");
    const TEerdereSchenkingRef r(record);
    const int slot = r.Slot();
    if (slot < 1 || slot > LaatsteRecord)
      throw EOngeldigBestand{"een eerdere schenking is beschadigd (plaats " + std::to_string(slot) + ")"};
    // Only a six-character date changes; other bytes of the record stay as read.
    for (TShortStringRef datum : {r.SchenkDatum(), r.DatumAangifte()})
      if (datum.Lengte() == 6) datum = DatumNaarEeuw(datum.Waarde());
    std::memcpy(a.eerdere.Record(slot).Bytes(), record, RecordGrootte);
    if (slot == LaatsteRecord) return true;
  }
  return false;
}

// --- Writing ---

void SchrijfTekstItem(std::string& uit, const uint8_t* slot, int cap) {
  const auto lengte = static_cast<uint8_t>(std::min<int>(slot[0], cap));
  uit.push_back(static_cast<char>(lengte));
  if (lengte == 0) return;
  uit.push_back(static_cast<char>(lengte));
  uit.append(reinterpret_cast<const char*>(slot + 1), lengte);
}

template <typename Blok>
void SchrijfRuw(std::string& uit, const Blok& blok) {
  uit.append(reinterpret_cast<const char*>(blok.Data()), Blok::Grootte);
}

std::string AangifteBeeld(const TAangifte& a) {
  std::string uit;
  uit.reserve(32 * 1024);
  for (int k = 1; k <= TAangifteTeksten::AantalSlots; ++k)
    SchrijfTekstItem(uit, a.AangifteTeksten.Data() + TAangifteTeksten::SlotOffset(k), CapTekst);
  for (int k = 1; k <= TAangifteRegels::AantalSlots; ++k)
    SchrijfTekstItem(uit, a.AangifteRegels.Data() + TAangifteRegels::SlotOffset(k), CapRegel);
  for (int k = 1; k <= TAangifteAntwoorden::AantalSlots; ++k)
    SchrijfTekstItem(uit, a.AangifteAntwoorden.Data() + TAangifteAntwoorden::SlotOffset(k), CapAntwoord);
  for (int g = 1; g <= TVermogensGroepen::AantalGroepen; ++g) {
    for (int j = 1; j <= TVermogensGroepen::AantalRegels; ++j)
      SchrijfTekstItem(uit, a.VermogensGroepen.Data() + TVermogensGroepen::RegelOffset(g, j),
                       TVermogensGroepen::RegelCapaciteit);
    uit.append(reinterpret_cast<const char*>(a.VermogensGroepen.Data() + TVermogensGroepen::GroepOffset(g) +
                                             TVermogensGroepen::WaardeOffset),
               4);
  }
  SchrijfRuw(uit, a.AangifteBedragen);
  SchrijfRuw(uit, a.BedrijfsopvolgingData);
  SchrijfRuw(uit, a.AangifteFactoren);

  for (int r = 1; r <= LaatsteRecord; ++r) {
    if (r < LaatsteRecord && !EerdereSchenkingGevuld(a.EerdereSchenkingen, r)) continue;
    const size_t begin = uit.size();
    uit.append(reinterpret_cast<const char*>(a.EerdereSchenkingen.Data() + TEerdereSchenkingen::RecordOffset(r)),
               RecordGrootte);
    // A record is placed by its slot byte on reading; it must name the slot it came from.
    uit[begin + TEerdereSchenkingRef::OfsSlot] = static_cast<char>(r);
  }
  return uit;
}

}  // namespace

std::string DatumNaarEeuw(std::string_view datum) {
  std::string r(datum);
  if (r.size() == 6) r.insert(4, "19");
  return r;
}

int BestandToegankelijk(const std::string& drive, const std::string& bestand) {
  std::string naam = bestand;
  if (!drive.empty()) naam = drive.substr(0, 1) + ':' + bestand;
  if (naam.empty()) return IoFoutNummer(ENOENT);
  // Opened as every read opens it: never waiting on a pipe or device, and
  // never through a link another account could have put.
  platform::TFd fd;
  return IoFoutNummer(platform::OpenGewoonBestand(cp::naarUtf8(naam), fd));
}

TUitkomstMet<std::string> LeesAangifte(TAangifte& aangifte, const std::string& naam, const std::string& drive,
                                       bool ditJaar, TBekendeVersie* versie) {
  const std::string bestand = Bestandsnaam(drive, naam, ditJaar ? ExtensieDitJaar : ExtensieVorigJaar);
  bool heel = false;
  if (versie) versie->Vergeet();
  try {
    // Read whole and refused unless a regular file of sane size, so a pipe or
    // device by that name cannot stall us.
    std::string inhoud;
    struct stat status {};
    if (const int fout = platform::LeesGewoonBestand(cp::naarUtf8(bestand), MaxAangifteGrootte, inhoud, &status)) {
      if (fout == EFBIG) return TUitkomst::Fout("Het bestand " + bestand + " is te groot voor een aangiftebestand.");
      return TUitkomst::Fout("Het bestand " + bestand + " kan niet worden gelezen: " + platform::SysteemFoutTekst(fout));
    }
    if (versie) versie->Onthoud(StempelVan(status, inhoud));
    if (inhoud.empty()) return TUitkomst::Fout("Het bestand " + bestand + " is leeg.");
    std::istringstream in(std::move(inhoud));
    auto gelezen = std::make_unique<TGelezenAangifte>(aangifte);
    TBronLezer lezer(in);
    heel = LeesBestand(lezer, *gelezen, ditJaar);
    gelezen->NeemOver(aangifte);
  } catch (const EOngeldigBestand& e) {
    return TUitkomst::Fout("Het bestand " + bestand + " is geen goed aangiftebestand: " + e.wat + ".");
  } catch (const std::exception& e) {
    return TUitkomst::Fout("Het bestand " + bestand + " kan niet worden gelezen: " + e.what());
  }
  if (!ditJaar) ConverteerVorigJaar(aangifte);
  if (heel) return std::string();
  // In lines, as a message box shows them: the box does not wrap.
  return "Het bestand " + bestand +
         " is niet volledig:\r\nhet einde van de aangifte ontbreekt.\r\nWat er wel in staat is gelezen; controleer of "
         "er gegevens ontbreken.";
}

namespace {

// Writes the return at plek: empty, or the reason it could not.
std::string SchrijfBeeld(const TAangifte& aangifte, const platform::TPlek& plek, TBekendeVersie* versie) {
  try {
    // The old file is replaced only once the new one is complete on disk.
    std::string fout;
    if (!SchrijfBestandVeilig(plek, AangifteBeeld(aangifte), fout, versie)) return fout;
    return {};
  } catch (const std::exception& e) {
    return e.what();
  }
}

TUitkomst NietOpgeslagen(const std::string& bestand, const std::string& reden) {
  return TUitkomst::Fout("Het bestand " + bestand + " kan niet worden opgeslagen: " + reden);
}

}  // namespace

TUitkomst SchrijfAangifte(const TAangifte& aangifte, const platform::TPlek& plek, const std::string& naam,
                          TBekendeVersie* versie) {
  const std::string reden = SchrijfBeeld(aangifte, plek, versie);
  if (reden.empty()) return {};
  return NietOpgeslagen(Bestandsnaam("", naam, ExtensieDitJaar), reden);
}

TUitkomst SchrijfAangifte(const TAangifte& aangifte, const std::string& naam, const std::string& drive,
                          TBekendeVersie* versie) {
  const std::string bestand = Bestandsnaam(drive, naam, ExtensieDitJaar);
  platform::TPlek plek;
  if (const int fout = platform::TGedeeldeMap::Bereik(platform::SysteemPad(bestand), plek))
    return NietOpgeslagen(bestand, platform::SysteemFoutTekst(fout));
  const std::string reden = SchrijfBeeld(aangifte, plek, versie);
  if (reden.empty()) return {};
  return NietOpgeslagen(bestand, reden);
}

namespace {

bool SchenkingNaarHistorie(const TAangifte& a) {
  const std::string schenkDatum = a.AangifteTeksten.Tekst(Teksten::DatumSchenking);
  const std::string jaar = schenkDatum.size() > 4 ? schenkDatum.substr(4, 4) : std::string();
  return a.OvernemenVorigeSchenking && jaar != "2021";
}

// The first history record that holds nothing; 0 when all are filled.
int EersteVrijeRecord(const TEerdereSchenkingen& eerdere) {
  for (int r = 1; r <= LaatsteRecord; ++r)
    if (!EerdereSchenkingGevuld(eerdere, r)) return r;
  return 0;
}

}  // namespace

int VervallendeEerdereSchenking(const TAangifte& a) {
  return SchenkingNaarHistorie(a) && EersteVrijeRecord(a.EerdereSchenkingen) == 0 ? LaatsteRecord : 0;
}

void ConverteerVorigJaar(TAangifte& a) {
  namespace tk = Teksten;
  namespace bd = Bedragen;
  namespace aw = Antwoorden;
  TAangifteTeksten& teksten = a.AangifteTeksten;
  TAangifteBedragen& bedragen = a.AangifteBedragen;
  TAangifteAntwoorden& antwoorden = a.AangifteAntwoorden;
  TEerdereSchenkingen& eerdere = a.EerdereSchenkingen;
  const std::string schenkDatum = teksten.Tekst(tk::DatumSchenking);
  if (SchenkingNaarHistorie(a)) {
    // Last year's gift becomes the first earlier gift. The gifts before the
    // first free record make room; only a full history loses its last one.
    const int vrij = EersteVrijeRecord(eerdere);
    for (int r = vrij == 0 ? LaatsteRecord : vrij; r >= 2; --r) {
      TEerdereSchenkingRef naar = eerdere.Record(r);
      std::memcpy(naar.Bytes(), eerdere.Record(r - 1).Bytes(), RecordGrootte);
      naar.Slot() = static_cast<uint8_t>(r);
    }
    TEerdereSchenkingRef rec = eerdere.Record(1);
    std::memset(rec.Bytes(), 0, RecordGrootte);
    rec.Slot() = 1;
    rec.SchenkDatum() = schenkDatum;
    rec.DatumAangifte() = "";
    rec.Nummer() = teksten.Tekst(tk::SchenkingNummer).Waarde();
    rec.Waarde() = bedragen.Bedrag(bd::WaardeSchenking).Waarde();
    rec.GehevenBelasting() = bedragen.Bedrag(bd::Belasting).Waarde();
    rec.Vrijstelling() = bedragen.Bedrag(bd::Vrijstelling).Waarde();
    std::string wiens = antwoorden.Antwoord(aw::VoorRekeningVan);
    if (wiens == "V" || wiens == "v") wiens = "o";
    rec.VoorRekeningVan() = wiens;
    rec.WaardeOnroerend() = a.VermogensGroepen.Waarde(Groepen::Onroerend).Waarde();
    rec.DagNummer() = bedragen.Bedrag(bd::DagSchenking).Waarde();
    rec.SchenkerOfEcht() = "";
    const std::string code = antwoorden.Antwoord(aw::Vrijstellingscode);
    std::string soort = "n";
    if (code == "b" || code == "c")
      soort = "e";
    else if (code == "h" || code == "i" || code == "j")
      soort = "w";
    else if (code == "d")
      soort = "a";
    rec.SoortVrijstelling() = soort;

    teksten.Tekst(tk::DatumSchenking) = "";
    teksten.Tekst(tk::DatumAkte) = "";
    teksten.Tekst(tk::SchenkingNummer) = "";
  }

  bedragen.Bedrag(bd::Vervallen76) = 0;
  bedragen.Bedrag(bd::Vervallen80) = 0;
  for (int k = 91; k <= 98; ++k) teksten.Tekst(k) = "";
  for (int k = 105; k <= 108; ++k) teksten.Tekst(k) = "";

  // The periodic amount was stored per payment; this year's return asks it per year.
  const std::string frequentie = antwoorden.Antwoord(aw::VorigJaarFrequentie);
  int64_t factor = 12;
  if (frequentie == "j")
    factor = 1;
  else if (frequentie == "k")
    factor = 4;
  else if (frequentie == "w")
    factor = 52;
  const int64_t perJaar = static_cast<int64_t>(bedragen.Bedrag(bd::PeriodiekPerJaar).Waarde()) * factor;
  // An amount no return can hold is kept at the largest one rather than wrapped round.
  bedragen.Bedrag(bd::PeriodiekPerJaar) = static_cast<int32_t>(
      std::clamp<int64_t>(perJaar, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));

  for (int k = 4; k <= TAangifteRegels::AantalSlots; ++k) a.AangifteRegels.Regel(k) = "";
}

}  // namespace vyn
