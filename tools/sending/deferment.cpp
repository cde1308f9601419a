#include "tools/sending/deferment.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <exception>
#include <vector>

#include "tools/core/byte_fields.h"
#include "tools/core/errors.h"
#include "tools/files/lock_files.h"
#include "tools/sending/program_ids.h"
#include "tools/sending/status_list.h"
#include "tools/sending/storage_areas.h"
#include "tools/settings/settings.h"
#include "tools/text/dates.h"
#include "tools/text/names.h"
#include "tools/text/numbers.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/shared_folder.h"

namespace vyn {

namespace {

// The folder of a file of the administration's folder, which others share,
// opened once, and the file's name in it.
bool openMapVan(const std::string& pad, platform::TGedeeldeMap& map, std::string& naam) {
  return platform::TGedeeldeMap::OpenVan(platform::SysteemPad(pad), map, naam) == 0;
}

// Something stands at pad, looked at without following a link: whether it
// is a file to use is judged when it is opened, which says why not.
bool bestaat(const std::string& pad) {
  platform::TGedeeldeMap map;
  std::string naam;
  struct stat st {};
  return openMapVan(pad, map, naam) && map.Kijk(naam, st) == 0;
}

// The file's own record count, taken anew each time: other users add records.
bool telRecords(const TUitstelBestand& b, int32_t& aantal) {
  struct stat st {};
  if (::fstat(b.fd, &st) != 0) return false;
  aantal = static_cast<int32_t>(std::min<off_t>(st.st_size / UitstelRecordGrootte, INT32_MAX));
  return true;
}

bool leesBytes(const TUitstelBestand& b, off_t ofs, uint8_t* doel, size_t n) {
  size_t gelezen = 0;
  while (gelezen < n) {
    const ssize_t r = ::pread(b.fd, doel + gelezen, n - gelezen, ofs + static_cast<off_t>(gelezen));
    if (r < 0 && errno == EINTR) continue;
    if (r <= 0) return false;
    gelezen += static_cast<size_t>(r);
  }
  return true;
}

// A Windows-style code for the open errors the user meets: 5 for refused access.
int openCode(int fout) {
  if (fout == EACCES || fout == EPERM || fout == EROFS) return 5;
  if (fout == ENOENT) return 2;
  return fout;
}

struct TZandloper {
  explicit TZandloper(const TVerwerkHost& host) : host_(host) {
    if (host_.Zandloper) host_.Zandloper(true);
  }
  ~TZandloper() {
    if (host_.Zandloper) host_.Zandloper(false);
  }
  const TVerwerkHost& host_;
};

// Registers the client record, sets its fields and writes it back.
template <class Vul>
TUitkomstMet<int> werkClientBij(const std::string& naam, const std::string& fiNummer, Vul vul) {
  int reden = 0;
  // This client's own hold on the file, closed on every way out.
  TUitstelBestand bestand;
  bestand.naam = naam;
  const TUitkomstMet<int32_t> nr = ZoekUitstelClient(bestand, fiNummer, reden);
  if (!nr) return nr.Uitkomst();
  if (nr.Waarde() == 0) return reden;
  vul(UitstelBuffer(bestand));
  if (TUitkomst geschreven = SchrijfEnGeefUitstelRecordVrij(bestand, nr.Waarde()); !geschreven) {
    SluitUitstelBestand(bestand);
    return geschreven;
  }
  return uitKlaar + SluitUitstelBestand(bestand);
}

std::string fout(const std::string& reden) { return "Fout bij verwerken statuslijst:\n\r" + reden; }

}  // namespace

std::string UitstelBestandNaam(const std::string& map) {
  return map.empty() || map.back() == '/' ? map + UitstelBestandsnaam : map + '/' + UitstelBestandsnaam;
}

uint8_t* UitstelBuffer(TUitstelBestand& b) { return b.buffer.data(); }

bool UitstelBestandAanwezig(const TVerwerkHost& host, std::string& bestand) {
  bestand.clear();
  try {
    std::string map;
    {
      // The settings of the window that runs the list; without one the toolkit's.
      TInstellingenVanVenster ini(host.Inibestand ? host.Inibestand() : nullptr);
      ini->ReadDirectory(UitstelSectie, "Dir_Uitstel", map);
    }
    if (map.empty() || !bestaat(UitstelBestandNaam(map))) return false;
    bestand = UitstelBestandNaam(map);
    return true;
  } catch (const std::exception&) {
    return false;  // no main window yet
  }
}

TUitkomstMet<bool> VerwerkVerwerklijst(const TVerwerkHost& host) {
  TZandloper zandloper(host);
  std::string bestand;
  if (!UitstelBestandAanwezig(host, bestand)) return false;
  return VerwerkVerwerklijstBestand(host, bestand);
}

TUitkomstMet<bool> VerwerkVerwerklijstBestand(const TVerwerkHost& host, const std::string& bestand) {
  try {
    const std::string naam = VerwerklijstNaam();
    if (naam.empty() || !bestaat(naam)) return false;
    TStatuslijst lijst;
    lijst.SetFileNaam(naam);
    // Not asked: a list in use waits for the next run.
    if (TUitkomst gelezen = lijst.ReadLijst(1, {host.LockFoutNegeren, nullptr}); !gelezen) {
      if (lijst.Bezet()) return false;
      return TUitkomst::Fout(fout(gelezen.Reden()));
    }
    TUitkomstMet<bool> verwerkt = false;
    std::string redenen;
    auto voegToe = [&](const std::string& r) {
      if (!r.empty()) redenen += (redenen.empty() ? "" : "\r\n") + r;
    };
    try {
      verwerkt = VerwerkStatuslijst(lijst, host, bestand);
    } catch (const std::exception& e) {
      voegToe(e.what());
    }
    voegToe(verwerkt.Reden());
    if (lijst.Count() == 0 && lijst.LockVastgehouden()) {
      // Deleted while we still hold the lock, the lock file last: a record the
      // module adds in between must find the list in use, not a list we then delete.
      if (!lijst.VerwijderLijstBestand()) voegToe(lijst.WriteLijst().Reden());
      else lijst.VerwijderLockBestand();
    } else {
      voegToe(lijst.WriteLijst().Reden());
    }
    if (!redenen.empty()) return TUitkomst::Fout(fout(redenen));
    return verwerkt;
  } catch (const std::exception& e) {
    return TUitkomst::Fout(fout(e.what()));
  }
}

TUitkomstMet<bool> VerwerkStatuslijst(TStatuslijst& lijst, const TVerwerkHost& host, const std::string& bestand) {
  bool resultaat = false;
  if (lijst.Count() == 0) return false;
  std::string bestandsnaam = lijst.FileNaam();
  if (const auto p = bestandsnaam.rfind('/'); p != std::string::npos) bestandsnaam.erase(0, p + 1);
  if (host.InitVoortgang) host.InitVoortgang("Bijwerken " + bestandsnaam, lijst.Count());
  struct TSluit {
    const TVerwerkHost& host;
    ~TSluit() {
      if (host.SluitVoortgang) host.SluitVoortgang();
    }
  } sluit{host};
  // Each record's file error is told; the others are worked off all the same.
  std::string redenen;
  for (int i = lijst.Count() - 1; i >= 0; --i) {
    bool verwijder = false;
    const TUitkomstMet<bool> bijgewerkt = WerkUitstelBij(lijst.Items(i), verwijder, host.BelastingJaar, bestand);
    if (!bijgewerkt) redenen += (redenen.empty() ? "" : "\r\n") + bijgewerkt.Reden();
    else if (bijgewerkt.Waarde()) resultaat = true;
    if (verwijder) lijst.Delete(i);
    if (host.StapVoortgang) host.StapVoortgang();
  }
  if (!redenen.empty()) return TUitkomst::Fout(redenen);
  return resultaat;
}

TUitkomstMet<bool> WerkUitstelBij(const TStatusRecord& rec, bool& verwijder, int belastingJaar,
                                  const std::string& bestand) {
  verwijder = false;
  const int32_t id = rec.ProgramID();
  if (!IsNieuwProgramID(id) || ProgramIDNaarJaar(id) != belastingJaar) return false;
  int soort = 0;
  const int status = rec.Status();
  if (status >= 1 && status <= 7) soort = 2;
  else if (status == 8 || status == 14) soort = 1;
  else if (status == 9 || status == 10 || status == 11 || status == 13) soort = 3;
  else return false;
  if (bestand.empty() || !bestaat(bestand)) return false;
  TUitkomstMet<int> uitkomst = uitNietsGedaan;
  if (IsIBofVpBProgramID(id)) {
    uitkomst = WerkUitstelBijIB(bestand, rec.FiNummer(), rec.UitstelDatum());
  } else if (IsVAProgramID(id)) {
    uitkomst = WerkUitstelBijVA(bestand, rec.FiNummer(), rec.UitstelDatum(), soort);
  } else {
    verwijder = true;  // nothing of ours to record for it
    return false;
  }
  if (!uitkomst) return uitkomst.Uitkomst();  // stays for the next run
  if (uitkomst.Waarde() == uitClientOnbekend) verwijder = true;
  if (uitkomst.Waarde() == uitKlaar) {
    verwijder = true;
    return true;
  }
  return false;
}

TUitkomstMet<int32_t> ZoekUitstelClient(TUitstelBestand& b, const std::string& fiNummer, int& reden) {
  reden = 0;
  if (fiNummer.empty()) {
    reden = uitGeenFiNummer;
    return 0;
  }
  {
    platform::TGedeeldeMap map;
    std::string naam;
    platform::TGedeeldBestand kijk;
    // Not readable: nothing to do now. What is no administration of its own
    // (a link, a pipe) is told below.
    const int fout = openMapVan(b.naam, map, naam) ? map.OpenBestand(naam, O_RDONLY, platform::TEis{}, kijk) : ENOENT;
    if (fout != 0 && fout != platform::FoutSymbolischeKoppeling && fout != platform::FoutHardeKoppeling &&
        fout != platform::FoutGeenGewoonBestand && fout != EISDIR)
      return 0;
  }
  if (TUitkomst open = OpenUitstelBestand(b); !open) {
    reden = uitNietToegankelijk;
    SluitUitstelBestand(b);
    return open;
  }
  if (b.aantal == 0) {
    reden = uitClientOnbekend;
    SluitUitstelBestand(b);
    return 0;
  }
  const std::string sleutel = FiNummerNormaal(fiNummer);
  int32_t gevonden = 0;
  // A file beyond the cap cannot be written back anyway; the search stays bounded.
  const int32_t grens = std::min<int32_t>(b.aantal, MaxUitstelRecords + 1);
  uint8_t veld[256];
  for (int32_t i = 0; i < grens && gevonden == 0; ++i) {
    if (!leesBytes(b, static_cast<off_t>(i) * UitstelRecordGrootte + UitstelFiNummerOfs, veld, sizeof veld)) {
      reden = uitNietToegankelijk;  // a later run tries again
      SluitUitstelBestand(b);
      return 0;
    }
    if (FiNummerNormaal(LeesShortString(veld, 255)) == sleutel) gevonden = i + 1;
  }
  if (gevonden == 0) {
    reden = uitClientOnbekend;
    SluitUitstelBestand(b);
    return 0;
  }
  const TUitkomstMet<bool> gelezen = LockEnLeesUitfileRecord(b, gevonden);
  if (!gelezen || !gelezen.Waarde()) {
    reden = uitNietToegankelijk;
    SluitUitstelBestand(b);
    if (!gelezen) return gelezen.Uitkomst();
    return 0;
  }
  return gevonden;
}

TUitkomstMet<int> WerkUitstelBijIB(const std::string& bestand, const std::string& fiNummer, const std::string& datum) {
  return werkClientBij(bestand, fiNummer, [&](uint8_t* r) {
    SchrijfShortString(r + UitstelDatumIBOfs, 8, datum.substr(0, 8));
    SchrijfInt32(r + UitstelDagNummerOfs, DagNummer(datum.substr(0, 8)));
  });
}

TUitkomstMet<int> WerkUitstelBijVA(const std::string& bestand, const std::string& fiNummer, const std::string& datum,
                                   int soort) {
  return werkClientBij(bestand, fiNummer, [&](uint8_t* r) {
    SchrijfShortString(r + UitstelDatumVAOfs, 8, datum.substr(0, 8));
    SchrijfInt32(r + UitstelSoortVAOfs, soort);
  });
}

TUitkomst OpenUitstelBestand(TUitstelBestand& b) {
  SluitUitstelBestand(b);
  const std::string& naam = b.naam;
  // Never created or truncated here: the file is the sibling program's.
  // The folder is shared: never through a link, never a file with a second
  // name (it is written in place), judged by what was opened.
  int fout = 0;
  platform::TGedeeldeMap map;
  std::string in;
  platform::TGedeeldBestand bestand;
  if (!openMapVan(naam, map, in)) fout = ENOENT;
  else fout = map.OpenBestand(in, O_RDWR, platform::TEis{}, bestand);
  if (!fout) {
    b.fd = bestand.Neem();
    if (!telRecords(b, b.aantal)) {
      fout = errno;
      SluitUitstelBestand(b);
    }
  }
  if (!fout) return {};
  // What stands there is no administration of its own (a link, a pipe, a second name): said in words.
  if (fout == platform::FoutSymbolischeKoppeling || fout == platform::FoutHardeKoppeling ||
      fout == platform::FoutGeenGewoonBestand || fout == EISDIR)
    return TUitkomst::Fout("Uitstel-/schattingsbestand -->> " + platform::SysteemFoutTekst(fout) + "\r\nControleer " +
                           naam);
  const int code = openCode(fout);
  if (code == 5)
    return TUitkomst::Fout(
        "Uitstel-/schattingsbestand -->> Fout 5: Toegang geweigerd\r\nIs bestand soms Alleen-lezen (Read-only)?"
        "\r\nControleer de eigenschappen van " + naam);
  return TUitkomst::Fout("Uitstel-/schattingsbestand -->> Fout " + IntNaarTekst(code) + "\r\n" + "Controleer " + naam);
}

TUitkomstMet<bool> LockEnLeesUitfileRecord(TUitstelBestand& b, int32_t n) {
  try {
    if (b.fd < 0 || !telRecords(b, b.aantal)) return false;
    if (n < 1 || n > b.aantal) return false;
    if (MeldGebruikerAan(b.naam, n) != lockGelukt) return false;
    if (!leesBytes(b, static_cast<off_t>(n - 1) * UitstelRecordGrootte, b.buffer.data(), UitstelRecordGrootte)) {
      MeldGebruikerAf(b.naam, n);
      throw EVynFouten(platform::SysteemFoutTekst(errno ? errno : EIO));
    }
    SchrijfInt32(b.buffer.data() + UitstelEigenPositieOfs, n - 1);
    return true;
  } catch (const std::exception& e) {
    return TUitkomst::Fout("LockEnLeesUitfileRecord (" + IntNaarTekst(n) + "): " + e.what());
  }
}

TUitkomst SchrijfUitstelRecord(TUitstelBestand& b, int32_t index, const uint8_t* record) {
  if (b.fd < 0 || !telRecords(b, b.aantal))
    return TUitkomst::Fout("IO-fout bij zoeken record in uitstelbestand");
  if (b.aantal > MaxUitstelRecords)
    return TUitkomst::Fout(
        "Het Uitstelbestand is te groot. Gegevens kunnen verloren zijn gegaan\r\nindien het probleem zich blijft "
        "voordoen, neem contact op met onze helpdesk");
  if (index < 0 || index >= b.aantal || index > MaxUitstelRecords)
    return TUitkomst::Fout("Fout : recordnummer is te groot!");
  const off_t ofs = static_cast<off_t>(index) * UitstelRecordGrootte;
  size_t geschreven = 0;
  while (geschreven < static_cast<size_t>(UitstelRecordGrootte)) {
    const ssize_t w = ::pwrite(b.fd, record + geschreven, UitstelRecordGrootte - geschreven,
                               ofs + static_cast<off_t>(geschreven));
    if (w < 0 && errno == EINTR) continue;
    if (w <= 0)
      return TUitkomst::Fout("IO-fout bij schrijven record in uitstelbestand");
    geschreven += static_cast<size_t>(w);
  }
  if (::fdatasync(b.fd) != 0)
    return TUitkomst::Fout("IO-fout bij schrijven record in uitstelbestand");
  return {};
}

TUitkomst SchrijfEnGeefUitstelRecordVrij(TUitstelBestand& b, int32_t n) {
  TUitkomst geschreven = SchrijfUitstelRecord(b, n - 1, b.buffer.data());
  // Released also after a failed write: a stale registration would block the record for good.
  const std::string waar = "SchrijfEnGeefUitstelRecordVrij (" + IntNaarTekst(n) + "): ";
  TUitkomst vrij;
  try {
    if (MeldGebruikerAf(b.naam, n) != lockGelukt)
      vrij = TUitkomst::Fout(waar + "registratie in " + b.naam + " niet opgeheven");
  } catch (const std::exception& e) {
    vrij = TUitkomst::Fout(waar + e.what());
  }
  return geschreven ? vrij : geschreven;
}

TUitstelBestand::~TUitstelBestand() { SluitUitstelBestand(*this); }

int SluitUitstelBestand(TUitstelBestand& b) {
  if (b.fd < 0) return 0;
  const int r = ::close(b.fd);
  b.fd = -1;
  b.aantal = 0;
  return r == 0 ? 0 : -errno;
}

}  // namespace vyn
