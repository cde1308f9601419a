#include "platform/sending_module.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/shared_folder.h"
#include "platform/accounts.h"

namespace vyn::zendaal {

namespace {

using platform::FoutAnderBestand;
using platform::NeemVast;
using platform::SysteemFoutTekst;
using platform::TEis;
using platform::TGedeeldBestand;
using platform::TGedeeldeMap;

constexpr std::size_t MaxLijst = std::size_t{64} << 20;
constexpr time_t VerlopenLock = 2 * 3600;

std::string metSlash(std::string map) {
  if (!map.empty() && map.back() != '/') map += '/';
  return map;
}

std::string trim(const std::string& s) {
  const auto b = s.find_first_not_of(" \t\r\n");
  if (b == std::string::npos) return {};
  return s.substr(b, s.find_last_not_of(" \t\r\n") - b + 1);
}

std::string klein(std::string s) {
  for (char& c : s)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return s;
}

int32_t leesInt(const unsigned char* p) {
  return static_cast<int32_t>(uint32_t{p[0]} | uint32_t{p[1]} << 8 | uint32_t{p[2]} << 16 | uint32_t{p[3]} << 24);
}

void zetInt(unsigned char* p, int32_t w) {
  const auto u = static_cast<uint32_t>(w);
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(u >> (8 * i));
}

std::string shortString(const std::string& rec, int ofs, int cap) {
  const int n = std::min<int>(static_cast<unsigned char>(rec[static_cast<size_t>(ofs)]), cap);
  return rec.substr(static_cast<size_t>(ofs) + 1, static_cast<size_t>(n));
}

void zetShortString(std::string& rec, int ofs, int cap, const std::string& tekst) {
  const auto n = std::min<size_t>(tekst.size(), static_cast<size_t>(cap));
  rec[static_cast<size_t>(ofs)] = static_cast<char>(n);
  for (int i = 0; i < cap; ++i)
    rec[static_cast<size_t>(ofs + 1 + i)] = static_cast<size_t>(i) < n ? tekst[static_cast<size_t>(i)] : '\0';
}

// An open lock file with an open-file-description lock on it, as the
// program holds it between reading and writing the 5 bytes. A link at the
// lock's name, or anything but a plain file, is refused: never written through.
class TOpenLock {
 public:
  explicit TOpenLock(const std::string& naam) {
    TGedeeldeMap map;
    std::string in;
    if (const int fout = TGedeeldeMap::OpenVan(naam, map, in)) {
      reden_ = "lockbestand " + naam + " wordt niet gebruikt: " + SysteemFoutTekst(fout);
      geweigerd_ = true;
      return;
    }
    for (int poging = 0; !lock_.IsOpen() && poging < 5; ++poging) {
      if (const int fout = map.OpenBestand(in, O_RDWR | O_CREAT, TEis{}, lock_)) {
        reden_ = "lockbestand " + naam + " wordt niet gebruikt: " + SysteemFoutTekst(fout);
        geweigerd_ = true;
        return;
      }
      if (NeemVast(lock_.Fd(), F_WRLCK) != 0) {
        reden_ = "lockbestand " + naam + " is in gebruik";
        lock_.Sluit();
        return;
      }
      // Ours only while the name still names it: replaced meanwhile, open it again.
      if (!map.NogOnderNaam(lock_)) {
        reden_ = "lockbestand " + naam + " wordt steeds vervangen";
        lock_.Sluit();
        continue;
      }
      reden_.clear();
    }
  }
  bool Ok() const { return lock_.IsOpen(); }
  // Why it could not be taken.
  const std::string& Reden() const { return reden_; }
  // Not a plain file of its own (a link, a pipe): waiting changes nothing.
  bool Geweigerd() const { return geweigerd_; }
  // In use and younger than two hours.
  bool InGebruik(int32_t& teller) const {
    unsigned char b[5] = {};
    struct stat st {};
    teller = 0;
    if (::fstat(lock_.Fd(), &st) != 0 || st.st_size != 5 || ::pread(lock_.Fd(), b, 5, 0) != 5) return false;
    teller = leesInt(b + 1);
    return b[0] != 0 && std::llabs(static_cast<long long>(std::time(nullptr) - st.st_mtime)) <= VerlopenLock;
  }
  bool Schrijf(uint8_t inGebruik, int32_t teller) const {
    unsigned char b[5] = {inGebruik};
    zetInt(b + 1, teller);
    return ::ftruncate(lock_.Fd(), 0) == 0 && ::pwrite(lock_.Fd(), b, 5, 0) == 5 && ::fsync(lock_.Fd()) == 0;
  }

 private:
  TGedeeldBestand lock_;
  std::string reden_;
  bool geweigerd_ = false;
};

// "Verzonden" in a group's share: the group's, writable for it, sticky.
constexpr mode_t VerzondenVanGroep = 03770;
constexpr mode_t VerzondenEigen = 0755;

bool voorDeGroep(const struct stat& verzonden, const struct stat& data) {
  return verzonden.st_gid == data.st_gid && (verzonden.st_mode & VerzondenVanGroep) == VerzondenVanGroep;
}

std::string modusTekst(mode_t modus) {
  char b[8];
  std::snprintf(b, sizeof b, "%04o", static_cast<unsigned>(modus & 07777));
  return b;
}

// What keeps colleagues out of "Verzonden" in a group's share, and what to do.
std::string uitlegVoorGroep(const TGedeeldeMap& verzonden, const struct stat& data) {
  const struct stat& st = verzonden.St();
  const std::string eigenaar = platform::GebruikerTekst(st.st_uid), groep = platform::GroepNaam(data.st_gid);
  return "De map " + verzonden.Pad() + " is van " + eigenaar + " (groep " + platform::GroepNaam(st.st_gid) + ", rechten " +
         modusTekst(st.st_mode) + "), zodat niet iedere collega er verzonden berichten in kan zetten. " +
         "De map moet van de groep " + groep + " zijn, schrijfbaar voor de groep en met het sticky bit, zodat " +
         "niemand een bericht van een ander kan weghalen (chgrp " + groep + " en chmod 3770 op de map); laat " +
         eigenaar + " of de beheerder dat doen.";
}

}  // namespace

int OpenVerzonden(const TGedeeldeMap& data, TGedeeldeMap& verzonden, std::string* uitleg) {
  if (uitleg) uitleg->clear();
  const bool groep = platform::IsGroepsMap(data.St());
  if (const int fout = data.OpenMap("Verzonden", verzonden, true, groep ? VerzondenVanGroep : VerzondenEigen))
    return fout;
  if (!groep || voorDeGroep(verzonden.St(), data.St())) return 0;
  if (verzonden.St().st_uid != ::geteuid()) {
    if (uitleg) *uitleg = uitlegVoorGroep(verzonden, data.St());
    return 0;
  }
  // Ours as an earlier version made it (0755): the colleagues' passes were refused.
  const gid_t gid = data.St().st_gid;
  int fout = verzonden.St().st_gid == gid || ::fchown(verzonden.Fd(), static_cast<uid_t>(-1), gid) == 0 ? 0 : errno;
  if (fout == 0 && ::fchmod(verzonden.Fd(), VerzondenVanGroep) != 0) fout = errno;
  if (fout) {
    if (uitleg)
      *uitleg = "De map " + verzonden.Pad() + " kan niet schrijfbaar worden gemaakt voor de groep " + platform::GroepNaam(gid) +
                ": " + SysteemFoutTekst(fout);
    return 0;
  }
  // Its status anew, as put right.
  return data.OpenMap("Verzonden", verzonden);
}

TModuleMappen MappenVan(const std::string& data, const std::string& uitDir) {
  TModuleMappen m;
  m.Data = metSlash(data);
  if (!trim(uitDir).empty()) {
    m.Verzend = metSlash(uitDir);
    m.Wachtlijst = m.Verzend + "Waiting2.bpi";
    m.Verwerklijst = m.Verzend + "Processing.bpi";
  } else {
    m.Verzend = m.Data + "Verzenden/EDIfact/";
    m.Wachtlijst = m.Data + "Status/Waiting.bpi";
    m.Verwerklijst = m.Data + "Status/Processing.bpi";
  }
  return m;
}

bool LeesModuleIni(const std::string& iniNaam, TModuleMappen& mappen) {
  std::string inhoud, naam;
  TGedeeldeMap map;
  if (TGedeeldeMap::OpenVan(iniNaam, map, naam) != 0 || map.Lees(naam, 1 << 20, TEis{false, false}, inhoud) != 0) return false;
  std::string sectie, data, uit, status, interval;
  size_t pos = 0;
  while (pos < inhoud.size()) {
    auto eind = inhoud.find('\n', pos);
    if (eind == std::string::npos) eind = inhoud.size();
    const std::string regel = trim(inhoud.substr(pos, eind - pos));
    pos = eind + 1;
    if (regel.size() >= 2 && regel.front() == '[' && regel.back() == ']') {
      sectie = klein(regel.substr(1, regel.size() - 2));
      continue;
    }
    const auto is = regel.find('=');
    if (is == std::string::npos) continue;
    const std::string sleutel = klein(trim(regel.substr(0, is))), waarde = trim(regel.substr(is + 1));
    // The first occurrence holds, as in every profile file.
    if (sectie == "zoru" && sleutel == "zoru_dir" && data.empty()) data = waarde;
    if (sectie == "zoru" && sleutel == "uit_dir" && uit.empty()) uit = waarde;
    if (sectie == "standin" && sleutel == "status" && status.empty()) status = waarde;
    if (sectie == "standin" && sleutel == "interval" && interval.empty()) interval = waarde;
  }
  if (data.empty()) return false;
  // The settings file holds Windows-1252, like every settings file of the maker's programs.
  mappen = MappenVan(cp::naarUtf8(data), cp::naarUtf8(uit));
  if (!status.empty()) mappen.Status = static_cast<uint8_t>(std::atoi(status.c_str()));
  if (!interval.empty()) mappen.Interval = std::max(0, std::atoi(interval.c_str()));
  return true;
}

std::string Vandaag() {
  const std::time_t t = std::time(nullptr);
  std::tm tm {};
  localtime_r(&t, &tm);
  char b[40];
  std::snprintf(b, sizeof b, "%02d%02d%04d", tm.tm_mday, tm.tm_mon + 1, tm.tm_year + 1900);
  return b;
}

std::string LockNaam(const std::string& lijst) {
  const auto slash = lijst.rfind('/');
  const auto punt = lijst.rfind('.');
  const bool heeftExt = punt != std::string::npos && (slash == std::string::npos || punt > slash);
  return (heeftExt ? lijst.substr(0, punt) : lijst) + ".inf";
}

bool NeemLock(const std::string& lijst, int32_t& teller, std::string* reden) {
  TOpenLock lock(LockNaam(lijst));
  if (!lock.Ok()) {
    if (reden) *reden = lock.Reden();
    return false;
  }
  if (lock.InGebruik(teller)) {
    if (reden) *reden = "lijst " + lijst + " is in gebruik";
    return false;
  }
  if (!lock.Schrijf(1, teller)) {
    if (reden) *reden = "kan " + LockNaam(lijst) + " niet schrijven: " + platform::SysteemFoutTekst(errno);
    return false;
  }
  return true;
}

bool GeefLockVrij(const std::string& lijst, int32_t teller) {
  // Another process may be between its read and write: wait a little for it.
  for (int poging = 0; poging < 10; ++poging) {
    TOpenLock lock(LockNaam(lijst));
    if (lock.Ok()) return lock.Schrijf(0, teller);
    if (lock.Geweigerd()) return false;
    ::usleep(100 * 1000);
  }
  return false;
}

bool LeesLijst(const std::string& lijst, std::vector<std::string>& records, std::string* reden) {
  records.clear();
  std::string inhoud, naam;
  TGedeeldeMap map;
  int fout = TGedeeldeMap::OpenVan(lijst, map, naam);
  if (fout == 0) fout = map.Lees(naam, MaxLijst, TEis{}, inhoud);
  if (fout == ENOENT) return true;
  if (fout) {
    if (reden) *reden = "kan " + lijst + " niet lezen: " + SysteemFoutTekst(fout);
    return false;
  }
  for (size_t p = 0; p + RecordGrootte <= inhoud.size(); p += RecordGrootte) {
    std::string rec = inhoud.substr(p, RecordGrootte);
    const auto* b = reinterpret_cast<const unsigned char*>(rec.data());
    if (leesInt(b + ProgramIDOfs) <= 0 && b[StatusOfs] == 0) continue;  // empty slot
    records.push_back(std::move(rec));
  }
  return true;
}

bool SchrijfLijst(const std::string& lijst, const std::vector<std::string>& records, std::string* reden) {
  std::string naam;
  TGedeeldeMap map;
  int fout = TGedeeldeMap::OpenVan(lijst, map, naam);
  // The area's own mode, never the rights of what stood at the list's name.
  if (fout == 0)
    fout = map.SchrijfOver(naam, [&](int fd) {
      for (const auto& r : records)
        if (!platform::SchrijfAlles(fd, r.data(), r.size())) return errno ? errno : EIO;
      return 0;
    });
  if (fout && reden) *reden = "kan " + lijst + " niet schrijven: " + SysteemFoutTekst(fout);
  return fout == 0;
}

int VerwerkUitbak(const TModuleMappen& m, std::string* reden) {
  if (reden) reden->clear();
  int32_t tellerW = 0, tellerV = 0;
  if (!NeemLock(m.Wachtlijst, tellerW, reden)) return -1;
  std::vector<std::string> wachtend;
  if (!LeesLijst(m.Wachtlijst, wachtend, reden)) {
    GeefLockVrij(m.Wachtlijst, tellerW);
    return -1;
  }
  auto geefOp = [&](const std::string& waarom) {
    if (reden) *reden = waarom;
    GeefLockVrij(m.Wachtlijst, tellerW);
    return -1;
  };
  TGedeeldeMap uitbak, data, verzonden;
  if (const int fout = TGedeeldeMap::Open(m.Verzend, uitbak)) {
    if (fout != ENOENT) return geefOp("map " + m.Verzend + " wordt niet gebruikt: " + SysteemFoutTekst(fout));
    GeefLockVrij(m.Wachtlijst, tellerW);  // no outbox: nothing to send
    return 0;
  }
  // The records whose message stands in the outbox, with that file as it was looked at.
  struct TBericht {
    std::size_t record;
    std::string naam;
    struct stat st;
  };
  std::vector<TBericht> berichten;
  for (std::size_t i = 0; i < wachtend.size(); ++i) {
    const std::string id = shortString(wachtend[i], BerichtIDOfs, 22);
    const bool veilig = !id.empty() && id != "." && id != ".." && id.find('/') == std::string::npos;
    struct stat st {};
    // The record's id is Windows-1252 text; the file's name is UTF-8.
    const std::string naam = cp::naarUtf8(id) + ".xbrl";
    if (veilig && uitbak.Kijk(naam, st) == 0 && S_ISREG(st.st_mode)) berichten.push_back({i, naam, st});
  }
  if (berichten.empty()) {
    GeefLockVrij(m.Wachtlijst, tellerW);
    return 0;
  }
  // The messages move into a folder of the data area, never through a link
  // someone put at its name. In a group's share every colleague's pass moves
  // into it, and what was sent is no other colleague's to change.
  std::string uitleg;
  int fout = TGedeeldeMap::Open(m.Data, data);
  if (fout == 0) fout = OpenVerzonden(data, verzonden, &uitleg);
  if (fout) return geefOp("map " + m.Data + "Verzonden wordt niet gebruikt: " + SysteemFoutTekst(fout));
  if (!NeemLock(m.Verwerklijst, tellerV, reden)) {
    GeefLockVrij(m.Wachtlijst, tellerW);
    return -1;
  }
  // Each message moves before its record: a message that cannot go keeps
  // its record waiting. What was sent stays as it was sent: a second message
  // with its id (another account's file, with a record copied from the
  // Processing list) is never moved over it, nor is a file swapped in at
  // the message's name after it was looked at.
  std::string opmerkingen;
  std::vector<bool> gaat(wachtend.size(), false);
  std::vector<const TBericht*> verplaatst;
  for (const TBericht& b : berichten) {
    // Ours as an earlier version made it, writable for the group: closed
    // first, through the very file looked at, so that once sent it is only
    // ours to change. Another's stays as its maker made it.
    if (b.st.st_uid == ::geteuid() && (b.st.st_mode & 0022) != 0) {
      TGedeeldBestand bericht;
      if (uitbak.OpenBestand(b.naam, O_RDONLY, TEis{true, true}, bericht, static_cast<mode_t>(-1), &b.st) == 0 &&
          platform::ZelfdeBestand(bericht.St(), b.st))
        ::fchmod(bericht.Fd(), bericht.St().st_mode & 07777 & ~mode_t{0022});
    }
    const int verplaatsFout = uitbak.Verplaats(b.naam, b.st, verzonden, b.naam);
    if (verplaatsFout == 0) {
      gaat[b.record] = true;
      verplaatst.push_back(&b);
      continue;
    }
    std::string opmerking = "bericht " + m.Verzend + b.naam + " blijft in de uitbak staan: ";
    if (verplaatsFout == EEXIST)
      opmerking += "een bericht met dit kenmerk is al verzonden (" + verzonden.PadVan(b.naam) + ")";
    else if (verplaatsFout == FoutAnderBestand)
      opmerking += "er is intussen een ander bestand onder deze naam gezet; het is niet verzonden";
    else
      opmerking += "kan niet naar " + verzonden.Pad() + " worden verplaatst: " + SysteemFoutTekst(verplaatsFout);
    if ((verplaatsFout == EACCES || verplaatsFout == EPERM) && !uitleg.empty())
      opmerking += (opmerking.back() == '.' ? " " : ". ") + uitleg;
    opmerkingen += (opmerkingen.empty() ? "" : "\n") + opmerking;
  }
  // Undone when its record cannot follow: the message waits in the outbox again.
  auto zetTerug = [&] {
    for (const TBericht* b : verplaatst) verzonden.Verplaats(b->naam, b->st, uitbak, b->naam);
  };
  if (verplaatst.empty()) {
    GeefLockVrij(m.Verwerklijst, tellerV);
    GeefLockVrij(m.Wachtlijst, tellerW);
    if (reden) *reden = opmerkingen;
    return 0;
  }
  if (const int spoelFout = verzonden.Spoel()) {
    zetTerug();
    GeefLockVrij(m.Verwerklijst, tellerV);
    return geefOp("kan " + verzonden.Pad() + " niet bijwerken: " + SysteemFoutTekst(spoelFout));
  }
  std::vector<std::string> klaar, blijft;
  const std::string vandaag = Vandaag();
  for (std::size_t i = 0; i < wachtend.size(); ++i) {
    std::string& rec = wachtend[i];
    if (!gaat[i]) {
      blijft.push_back(rec);
      continue;
    }
    rec[StatusOfs] = static_cast<char>(m.Status);
    zetShortString(rec, UitstelDatumOfs, 8, vandaag);
    klaar.push_back(rec);
  }
  std::vector<std::string> verwerkt;
  int32_t geschrevenV = 0;
  bool ok = LeesLijst(m.Verwerklijst, verwerkt, reden);
  const std::vector<std::string> eerder = verwerkt;
  if (ok) {
    verwerkt.insert(verwerkt.end(), klaar.begin(), klaar.end());
    ok = SchrijfLijst(m.Verwerklijst, verwerkt, reden);
    if (ok) ++geschrevenV;
  }
  // Only what reached the Processing list leaves the Waiting list; when the
  // Waiting list cannot be written, the Processing list is put back as it was.
  const bool wachtlijstOk = ok && SchrijfLijst(m.Wachtlijst, blijft, reden);
  if (ok && !wachtlijstOk && SchrijfLijst(m.Verwerklijst, eerder)) ++geschrevenV;
  GeefLockVrij(m.Verwerklijst, tellerV + geschrevenV);
  if (!wachtlijstOk) {
    zetTerug();
    GeefLockVrij(m.Wachtlijst, tellerW);
    return -1;
  }
  GeefLockVrij(m.Wachtlijst, tellerW + 1);
  if (reden) *reden = opmerkingen;
  return static_cast<int>(klaar.size());
}

}  // namespace vyn::zendaal
