#include "app/return/return_file.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <cstring>
#include <sstream>
#include <limits>
#include <memory>

#include "app/return/return_data.h"
#include "platform/codepage.h"
#include "platform/file_io.h"
#include "tools/files/file_attributes.h"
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
    case EISDIR: return 5;
    default: return fout > 0 ? fout : 5;
  }
}

// --- Reading ---

// A file that does not hold a sound return: nothing of it is taken over.
struct EOngeldigBestand {};

class TBronLezer {
 public:
  explicit TBronLezer(std::istream& in) : in_(in) {}

  // Exactly n bytes; a file that ends earlier is cut off.
  void Lees(uint8_t* p, size_t n) {
    if (LeesTot(p, n) != n) throw EOngeldigBestand{};
  }
  // At most n bytes: what the file still holds.
  size_t LeesTot(uint8_t* p, size_t n) {
    in_.read(reinterpret_cast<char*>(p), static_cast<std::streamsize>(n));
    const auto gelezen = static_cast<size_t>(in_.gcount());
    if (in_.bad()) throw EOngeldigBestand{};
    return gelezen;
  }
  bool Einde() {
    const bool einde = in_.peek() == std::char_traits<char>::eof();
    if (in_.bad()) throw EOngeldigBestand{};
    return einde;
  }

 private:
  std::istream& in_;
};

// One text item into a slot of `cap` characters. The item's own length bytes must
// agree and fit the slot, or the file is not one of ours.
void LeesTekstItem(TBronLezer& in, uint8_t* slot, int cap) {
  uint8_t lengte = 0;
  in.Lees(&lengte, 1);
  if (lengte > cap) throw EOngeldigBestand{};
  if (lengte == 0) {
    slot[0] = 0;
    return;
  }
  uint8_t item[256];
  in.Lees(item, static_cast<size_t>(lengte) + 1);
  if (item[0] != lengte) throw EOngeldigBestand{};
  std::memcpy(slot, item, static_cast<size_t>(lengte) + 1);
}

// The blocks as the file fills them; taken over only when the whole file is sound.
struct TGelezenAangifte {
  TAangifteTeksten teksten = AangifteTeksten;
  TAangifteRegels regels = AangifteRegels;
  TAangifteAntwoorden antwoorden = AangifteAntwoorden;
  TVermogensGroepen groepen = VermogensGroepen;
  TAangifteBedragen bedragen = AangifteBedragen;
  TBedrijfsopvolgingData bedrijf = BedrijfsopvolgingData;
  TBedrijfsopvolgingVorigJaar bedrijfVorigJaar = BedrijfsopvolgingVorigJaar;
  TAangifteFactoren factoren = AangifteFactoren;
  TEerdereSchenkingen eerdere = EerdereSchenkingen;

  void NeemOver() const {
    AangifteTeksten = teksten;
    AangifteRegels = regels;
    AangifteAntwoorden = antwoorden;
    VermogensGroepen = groepen;
    AangifteBedragen = bedragen;
    BedrijfsopvolgingData = bedrijf;
    BedrijfsopvolgingVorigJaar = bedrijfVorigJaar;
    AangifteFactoren = factoren;
    EerdereSchenkingen = eerdere;
  }
};

void LeesBestand(TBronLezer& in, TGelezenAangifte& a, bool ditJaar) {
  for (int k = 1; k <= TAangifteTeksten::AantalSlots; ++k)
    LeesTekstItem(in, a.teksten.Data() + TAangifteTeksten::SlotOffset(k), CapTekst);
  for (const int k : {8, 22, 28}) a.teksten.Tekst(k) = FiNummerNormaal(a.teksten.Tekst(k).Waarde());

  for (int k = 1; k <= TAangifteRegels::AantalSlots; ++k)
    LeesTekstItem(in, a.regels.Data() + TAangifteRegels::SlotOffset(k), CapRegel);
  for (int k = 1; k <= TAangifteAntwoorden::AantalSlots; ++k)
    LeesTekstItem(in, a.antwoorden.Data() + TAangifteAntwoorden::SlotOffset(k), CapAntwoord);
  for (int g = 1; g <= TVermogensGroepen::AantalGroepen; ++g) {
    for (int j = 1; j <= TVermogensGroepen::AantalRegels; ++j)
      LeesTekstItem(in, a.groepen.Data() + TVermogensGroepen::RegelOffset(g, j), TVermogensGroepen::RegelCapaciteit);
    in.Lees(a.groepen.Data() + TVermogensGroepen::GroepOffset(g) + TVermogensGroepen::WaardeOffset, 4);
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
    in.Lees(record, RecordGrootte);
    const TEerdereSchenkingRef r(record);
    const int slot = r.Slot();
    if (slot < 1 || slot > LaatsteRecord) throw EOngeldigBestand{};
    // Only a six-character date changes; other bytes of the record stay as read.
    for (TShortStringRef datum : {r.SchenkDatum(), r.DatumAangifte()})
      if (datum.Lengte() == 6) datum = DatumNaarEeuw(datum.Waarde());
    std::memcpy(a.eerdere.Record(slot).Bytes(), record, RecordGrootte);
    if (slot == LaatsteRecord) break;
  }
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

std::string AangifteBeeld() {
  std::string uit;
  uit.reserve(32 * 1024);
  for (int k = 1; k <= TAangifteTeksten::AantalSlots; ++k)
    SchrijfTekstItem(uit, AangifteTeksten.Data() + TAangifteTeksten::SlotOffset(k), CapTekst);
  for (int k = 1; k <= TAangifteRegels::AantalSlots; ++k)
    SchrijfTekstItem(uit, AangifteRegels.Data() + TAangifteRegels::SlotOffset(k), CapRegel);
  for (int k = 1; k <= TAangifteAntwoorden::AantalSlots; ++k)
    SchrijfTekstItem(uit, AangifteAntwoorden.Data() + TAangifteAntwoorden::SlotOffset(k), CapAntwoord);
  for (int g = 1; g <= TVermogensGroepen::AantalGroepen; ++g) {
    for (int j = 1; j <= TVermogensGroepen::AantalRegels; ++j)
      SchrijfTekstItem(uit, VermogensGroepen.Data() + TVermogensGroepen::RegelOffset(g, j),
                       TVermogensGroepen::RegelCapaciteit);
    uit.append(reinterpret_cast<const char*>(VermogensGroepen.Data() + TVermogensGroepen::GroepOffset(g) +
                                             TVermogensGroepen::WaardeOffset),
               4);
  }
  SchrijfRuw(uit, AangifteBedragen);
  SchrijfRuw(uit, BedrijfsopvolgingData);
  SchrijfRuw(uit, AangifteFactoren);

  for (int r = 1; r <= LaatsteRecord; ++r) {
    if (r < LaatsteRecord && !EerdereSchenkingGevuld(r)) continue;
    const size_t begin = uit.size();
    uit.append(reinterpret_cast<const char*>(EerdereSchenkingen.Record(r).Bytes()), RecordGrootte);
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
  // Non-blocking, so that a pipe or device by the same name cannot stall the caller.
  const int fd = ::open(cp::naarUtf8(naam).c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
  if (fd < 0) return IoFoutNummer(errno);
  struct stat st {};
  int resultaat = 0;
  if (::fstat(fd, &st) != 0)
    resultaat = IoFoutNummer(errno);
  else if (!S_ISREG(st.st_mode))
    resultaat = IoFoutNummer(S_ISDIR(st.st_mode) ? EISDIR : EACCES);
  ::close(fd);
  return resultaat;
}

bool LeesAangifte(const std::string& naam, const std::string& drive, bool ditJaar) {
  const std::string bestand = Bestandsnaam(drive, naam, ditJaar ? ExtensieDitJaar : ExtensieVorigJaar);
  if (BestandToegankelijk("", bestand) != 0) return false;
  try {
    // Read whole and refused unless a regular file of sane size, so a pipe or
    // device put in its place between the check and here cannot stall us.
    std::string inhoud;
    if (platform::LeesGewoonBestand(cp::naarUtf8(bestand), MaxAangifteGrootte, inhoud) != 0) return false;
    std::istringstream in(std::move(inhoud));
    auto gelezen = std::make_unique<TGelezenAangifte>();
    TBronLezer lezer(in);
    LeesBestand(lezer, *gelezen, ditJaar);
    gelezen->NeemOver();
  } catch (const EOngeldigBestand&) {
    return false;
  } catch (const std::exception&) {
    return false;
  }
  if (!ditJaar) ConverteerVorigJaar();
  return true;
}

bool SchrijfAangifte(const std::string& naam, const std::string& drive, std::string& fout) {
  fout.clear();
  try {
    // The old file is replaced only once the new one is complete on disk.
    return SchrijfBestandVeilig(Bestandsnaam(drive, naam, ExtensieDitJaar), AangifteBeeld(), fout);
  } catch (const std::exception& e) {
    fout = e.what();
    return false;
  }
}

bool SchrijfAangifte(const std::string& naam, const std::string& drive) {
  std::string fout;
  return SchrijfAangifte(naam, drive, fout);
}

void ConverteerVorigJaar() {
  const std::string schenkDatum = AangifteTeksten.Tekst(4);
  const std::string jaar = schenkDatum.size() > 4 ? schenkDatum.substr(4, 4) : std::string();
  if (OvernemenVorigeSchenking && jaar != "2021") {
    // Last year's gift becomes the first earlier gift; the oldest one drops off.
    for (int r = LaatsteRecord; r >= 2; --r) {
      TEerdereSchenkingRef naar = EerdereSchenkingen.Record(r);
      std::memcpy(naar.Bytes(), EerdereSchenkingen.Record(r - 1).Bytes(), RecordGrootte);
      naar.Slot() = static_cast<uint8_t>(r);
    }
    TEerdereSchenkingRef rec = EerdereSchenkingen.Record(1);
    std::memset(rec.Bytes(), 0, RecordGrootte);
    rec.Slot() = 1;
    rec.SchenkDatum() = schenkDatum;
    rec.DatumAangifte() = "";
    rec.Nummer() = AangifteTeksten.Tekst(49).Waarde();
    rec.Waarde() = AangifteBedragen.Bedrag(0).Waarde();
    rec.GehevenBelasting() = AangifteBedragen.Bedrag(28).Waarde();
    rec.Vrijstelling() = AangifteBedragen.Bedrag(20).Waarde();
    std::string wiens = AangifteAntwoorden.Antwoord(13);
    if (wiens == "V" || wiens == "v") wiens = "o";
    rec.VoorRekeningVan() = wiens;
    rec.WaardeOnroerend() = VermogensGroepen.Waarde(1).Waarde();
    rec.DagNummer() = AangifteBedragen.Bedrag(56).Waarde();
    rec.SchenkerOfEcht() = "";
    const std::string code = AangifteAntwoorden.Antwoord(12);
    std::string soort = "n";
    if (code == "b" || code == "c")
      soort = "e";
    else if (code == "h" || code == "i" || code == "j")
      soort = "w";
    else if (code == "d")
      soort = "a";
    rec.SoortVrijstelling() = soort;

    AangifteTeksten.Tekst(4) = "";
    AangifteTeksten.Tekst(45) = "";
    AangifteTeksten.Tekst(49) = "";
  }

  AangifteBedragen.Bedrag(76) = 0;
  AangifteBedragen.Bedrag(80) = 0;
  for (int k = 91; k <= 98; ++k) AangifteTeksten.Tekst(k) = "";
  for (int k = 105; k <= 108; ++k) AangifteTeksten.Tekst(k) = "";

  // The periodic amount was stored per payment; this year's return asks it per year.
  const std::string frequentie = AangifteAntwoorden.Antwoord(7);
  int64_t factor = 12;
  if (frequentie == "j")
    factor = 1;
  else if (frequentie == "k")
    factor = 4;
  else if (frequentie == "w")
    factor = 52;
  const int64_t perJaar = static_cast<int64_t>(AangifteBedragen.Bedrag(308).Waarde()) * factor;
  // An amount no return can hold is kept at the largest one rather than wrapped round.
  AangifteBedragen.Bedrag(308) = static_cast<int32_t>(
      std::clamp<int64_t>(perJaar, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));

  for (int k = 4; k <= TAangifteRegels::AantalSlots; ++k) AangifteRegels.Regel(k) = "";
}

}  // namespace vyn
