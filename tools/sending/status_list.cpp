#include "tools/sending/status_list.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QThread>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <ctime>
#include <map>
#include <optional>
#include <set>
#include <utility>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/mounts.h"
#include "platform/shared_folder.h"
#include "tools/core/errors.h"
#include "tools/core/scope_end.h"
#include "tools/files/paths.h"
#include "tools/settings/error_report.h"
#include "tools/sending/pending_deletions.h"
#include "tools/sending/program_ids.h"
#include "tools/sending/storage_areas.h"
#include "tools/text/dates.h"
#include "tools/text/strings.h"

namespace vyn {

namespace {

constexpr int LockGrootte = 5;
// Caps on reading: a lock file of another size counts as free anyway, and a
// status list this large is no status list.
constexpr std::size_t MaxLockGrootte = 4096;
constexpr std::size_t MaxLijstGrootte = std::size_t{64} << 20;
constexpr int64_t VerlopenLock = 2 * 3600;

void wachtStandaard(int ms) {
  QElapsedTimer t;
  t.start();
  // What the events run (the module's pass and its callback) may outlast the
  // wait: it then ends, rather than sleep for a time left below zero.
  for (;;) {
    if (QCoreApplication::instance()) QCoreApplication::processEvents();
    const int64_t nog = ms - t.elapsed();
    if (nog <= 0) break;
    QThread::msleep(static_cast<unsigned long>(std::min<int64_t>(20, nog)));
  }
}

void wacht(int ms) {
  auto& t = StatusTijd();
  if (t.Wacht) t.Wacht(ms);
  else wachtStandaard(ms);
}

// The lock files of the lists this thread holds while it waits letting
// events run. What the events run (the module's pass and the procedure it
// calls back, a command of a window) is a frame above the holder: waiting
// there for the same list is in vain, since its holder goes on only once
// that frame has returned, and releasing it by force would let two frames
// of ours write the list, the last over the other.
thread_local std::vector<std::pair<dev_t, ino_t>> wachtendeHouders;

int64_t nu() {
  auto& t = StatusTijd();
  return t.Nu ? t.Nu() : static_cast<int64_t>(std::time(nullptr));
}

using platform::TEis;
using platform::TGedeeldBestand;
using platform::TGedeeldeMap;

// Names are held in Windows-1252; the file system takes them in UTF-8.
std::string sys(const std::string& pad) { return platform::SysteemPad(pad); }

std::string mapVan(const std::string& naam) {
  const auto p = naam.rfind('/');
  return p == std::string::npos ? std::string() : naam.substr(0, p + 1);
}

// The entry's name in its folder, as the system names it.
std::string naamIn(const std::string& naam) {
  const std::string s = sys(naam);
  const auto p = s.rfind('/');
  return p == std::string::npos ? s : s.substr(p + 1);
}

// A list, its lock and the messages are judged by what the name itself is:
// one name, whoever's.
constexpr TEis Gedeeld{true, false};

// While a process of ours holds a list it keeps a read lock on this byte of the
// lock file, far beyond its 5 bytes, and marks the file with HouderKenmerk. The
// kernel drops the byte lock when the process ends, however it ends: a marked lock
// in use whose byte nobody holds was left by a process that is gone. The mark
// names the lock file's modification time it stands for: once another program
// (the sending module) has written the lock, the mark is no longer its holder's.
constexpr off_t HouderByte = off_t{1} << 30;
constexpr const char* HouderKenmerk = "user.vyn.houder";

std::string Tijdstempel(int fd) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return {};
  return std::to_string(st.st_mtim.tv_sec) + "." + std::to_string(st.st_mtim.tv_nsec);
}

bool ZelfdeBestand(int a, int b) {
  struct stat sa {}, sb {};
  return ::fstat(a, &sa) == 0 && ::fstat(b, &sb) == 0 && platform::ZelfdeBestand(sa, sb);
}

// A file or folder of the area named in a message, in Windows-1252.
std::string inMelding(int fout, const std::string& waar) { return platform::FoutBij(fout, cp::vanUtf8(waar)); }

void stap(const char* wat) {
  if (auto& t = StatusTijd(); t.Stap) t.Stap(wat);
}

// A lock name that holds no lock file of its own (a link, a pipe, a folder),
// or one this account may not open: waiting or releasing by force changes
// nothing, so it is refused at once.
class EGeenLockbestand : public EVynFouten {
 public:
  using EVynFouten::EVynFouten;
};

// An open lock file holding an OFD write lock on its 5 bytes, so taking the lock
// (a read, then a write) is one step for every process of ours. Others share
// the folder: a link at the lock's name (to a file of theirs, or one with
// another name too), or anything but a plain file, is refused, never written
// through.
class TLockBestand {
 public:
  TLockBestand(const TGedeeldeMap& map, const std::string& naam) {
    if (!map.IsOpen()) throw EVynFouten("Opslaggebied statuslijst niet aangegeven");
    const std::string in = naamIn(naam);
    for (int poging = 0; !bestand_.IsOpen(); ++poging) {
      // Made exclusively, so we know when the empty file is our own.
      int fout = map.OpenBestand(in, O_RDWR | O_CREAT | O_EXCL, Gedeeld, bestand_);
      nieuw_ = fout == 0;
      if (fout == EEXIST) fout = map.OpenBestand(in, O_RDWR, Gedeeld, bestand_);
      if (fout == ENOENT && poging < 5) continue;  // removed between the two opens
      if (fout == platform::FoutSymbolischeKoppeling || fout == platform::FoutHardeKoppeling || fout == EISDIR ||
          fout == platform::FoutGeenGewoonBestand)
        throw EGeenLockbestand("lockbestand " + naam + " wordt niet gebruikt: " + platform::SysteemFoutTekst(fout));
      // Another account's lock that this account may not open: a matter of
      // rights, which waiting does not change.
      if (fout == EACCES || fout == EPERM || fout == EROFS)
        throw EGeenLockbestand("kan " + naam + " niet openen: " + platform::SysteemFoutTekst(fout));
      if (fout) throw EVynFouten("kan " + naam + " niet openen: " + platform::SysteemFoutTekst(fout));
      if (platform::NeemVast(bestand_.Fd(), F_WRLCK, 0, LockGrootte) != 0) {
        bestand_.Sluit();
        bezet_ = true;
        return;
      }
      // Ours to lock only while the name still names it.
      if (!map.NogOnderNaam(bestand_)) {
        bestand_.Sluit();
        if (poging >= 5) throw EVynFouten("lockbestand " + naam + " wordt steeds vervangen");
      }
    }
  }
  // Closing releases the OFD lock.
  bool Bezet() const { return bezet_; }
  // This open made the file: it is empty because nobody wrote it yet.
  bool Nieuw() const { return nieuw_; }
  int Fd() const { return bestand_.Fd(); }
  const TGedeeldBestand& Bestand() const { return bestand_; }

 private:
  TGedeeldBestand bestand_;
  bool bezet_ = false;
  bool nieuw_ = false;
};

// In use by a process of ours that has ended: marked for the lock as it stands
// (nobody wrote it since), and nobody holds the byte. A mark set while the
// "in use" bytes were still to follow ("+" after its time) stands only for the
// lock as it was then: once anything wrote the lock, it may be another's.
bool verlatenDoorOns(int fd) {
  char kenmerk[128];
  const ssize_t n = ::fgetxattr(fd, HouderKenmerk, kenmerk, sizeof kenmerk - 1);
  if (n < 0) return false;
  const std::string merk(kenmerk, static_cast<std::size_t>(n));
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = HouderByte;
  fl.l_len = 1;
  const bool vrij = ::fcntl(fd, F_OFD_GETLK, &fl) == 0 && fl.l_type == F_UNLCK;
  const std::string nu = Tijdstempel(fd);
  if (!vrij || nu.empty()) return false;
  // "pid time" or "pid time+".
  const std::size_t spatie = merk.find(' ');
  if (spatie == std::string::npos) return false;
  std::string tijd = merk.substr(spatie + 1);
  if (!tijd.empty() && tijd.back() == '+') tijd.pop_back();
  return tijd == nu;
}

void schrijfLockBytes(int fd, uint8_t inGebruik, int32_t teller) {
  uint8_t b[LockGrootte];
  b[0] = inGebruik;
  SchrijfInt32(b + 1, teller);
  if (::ftruncate(fd, 0) != 0 || ::pwrite(fd, b, LockGrootte, 0) != LockGrootte)
    throw EVynFouten(platform::SysteemFoutTekst(errno));
}

}  // namespace

TStatusTijd& StatusTijd() {
  static TStatusTijd t;
  return t;
}

TStatuslijst::~TStatuslijst() { LaatHouderLos(); }

void TStatuslijst::logFout(const TUitkomst& uitkomst) {
  if (!uitkomst) ErrorMessage(uitkomst.Reden(), TMsgDlgType::mtError, mbOK, 1, 0);
}

void TStatuslijst::LaatHouderLos() {
  if (houderFd_ >= 0) ::close(houderFd_);
  houderFd_ = -1;
}

std::optional<std::pair<dev_t, ino_t>> TStatuslijst::LockBestandId() const {
  struct stat st {};
  if (!map_.IsOpen() || map_.Kijk(naamIn(LockNaam()), st) != 0) return std::nullopt;
  return std::pair{st.st_dev, st.st_ino};
}

void TStatuslijst::Wacht(int ms, bool houdt) {
  const auto id = houdt ? LockBestandId() : std::nullopt;
  if (id) wachtendeHouders.push_back(*id);
  TNaAfloop af{[&] {
    if (id) wachtendeHouders.erase(std::find(wachtendeHouders.rbegin(), wachtendeHouders.rend(), *id).base() - 1);
  }};
  wacht(ms);
}

bool TStatuslijst::HoudtFrameEronder() const {
  const auto id = LockBestandId();
  return id && std::find(wachtendeHouders.begin(), wachtendeHouders.end(), *id) != wachtendeHouders.end();
}

void TStatuslijst::SetFileNaam(const std::string& naam) {
  if (naam.empty()) throw EVynFouten("SetFileNaam: Lege AnsiString");
  naam_ = naam;
  naamGezet_ = true;
  const std::string map = mapVan(naam);
  // The folder is opened once, made when missing: every file of the list
  // is reached through it.
  mapWaar_.clear();
  mapFout_ = TGedeeldeMap::Open(map.empty() ? "." : sys(map), map_, true, &mapWaar_);
  if (mapFout_ == 0 && !map.empty()) mapFout_ = map_.SchrijfTest();
  rechten_ = mapFout_ == 0;
}

bool TStatuslijst::GetHeeftRechten() const {
  if (!naamGezet_) throw EVynFouten("GetHeeftRechten: setfilenaam niet uitgevoerd");
  return rechten_;
}

std::string TStatuslijst::LockNaam() const { return ZonderExtensie(naam_) + ".inf"; }

TUitkomst TStatuslijst::KanSchrijven() {
  if (!GetHeeftRechten())
    return TUitkomst::Fout("Geen rechten op opslaggebied \r\n" + mapVan(naam_) +
                           (mapFout_ ? "\r\n" + inMelding(mapFout_, mapWaar_.empty() ? sys(mapVan(naam_)) : mapWaar_)
                                     : std::string()));
  std::string vast;
  for (const std::string& f : {naam_, LockNaam()}) {
    // Judged and changed through the file opened, never by its name: a
    // link, or a file with another name too, is refused when the list is
    // taken, and what it leads to keeps its attributes.
    TGedeeldBestand b;
    if (map_.OpenBestand(naamIn(f), O_RDONLY, Gedeeld, b) != 0 || (b.St().st_mode & S_IWUSR) != 0) continue;
    int fout = 0;
    // Only the owner's mark is ours to take away (root could, all the same).
    if (b.St().st_uid != ::geteuid()) fout = platform::FoutVanEenAnder;
    else if (::fchmod(b.Fd(), (b.St().st_mode & 0777) | (0222 & ~platform::HuidigMasker()) | S_IWUSR) != 0) fout = errno;
    if (fout)
      vast += "\r\n" + f + "\r\nVerwijderBestandsKenmerken(" + f + ")\r\nKon bestandseigenschappen niet verwijderen:\r\n" +
              platform::SysteemFoutTekst(fout);
  }
  if (!vast.empty()) return TUitkomst::Fout("Kan het kenmerk Alleen-lezen niet weghalen van:" + vast);
  return {};
}

TUitkomst TStatuslijst::LeesLock() {
  if (!map_.IsOpen()) throw EVynFouten("Opslaggebied statuslijst niet aangegeven");
  inGebruik_ = 0;
  teller_ = 0;
  // Never through a link, never a pipe or a device: one would stall the
  // read, the other never end it.
  TGedeeldBestand b;
  const int fout = map_.OpenBestand(naamIn(LockNaam()), O_RDONLY, Gedeeld, b);
  if (fout == ENOENT) return {};
  if (fout) {
    inGebruik_ = 1;
    return TUitkomst::Fout("Fout bij lezen lockbestand:\r\nkan " + LockNaam() + " niet openen: " +
                           platform::SysteemFoutTekst(fout));
  }
  return LeesLockVan(b);
}

TUitkomst TStatuslijst::LeesLockVan(const TGedeeldBestand& lock, bool houdt) {
  try {
    for (int poging = 0;; ++poging) {
      std::string b;
      const int fout = lock.LeesAlles(MaxLockGrootte, b);
      if (fout == EFBIG) return {};  // another size: free
      if (fout) throw EVynFouten("kan " + LockNaam() + " niet lezen: " + platform::SysteemFoutTekst(fout));
      if (b.size() == LockGrootte) {
        inGebruik_ = static_cast<uint8_t>(b[0]);
        teller_ = LeesInt32(reinterpret_cast<const uint8_t*>(b.data() + 1));
        struct stat st {};
        if (inGebruik_ && ::fstat(lock.Fd(), &st) == 0 && std::llabs(nu() - st.st_mtime) > VerlopenLock)
          inGebruik_ = 0;  // abandoned
        if (inGebruik_ && verlatenDoorOns(lock.Fd())) inGebruik_ = 0;
        return {};
      }
      if (!b.empty() || poging >= 5) return {};  // another size, or still empty: free
      Wacht(200, houdt);
    }
  } catch (const std::exception& e) {
    inGebruik_ = 1;
    return TUitkomst::Fout("Fout bij lezen lockbestand:\r\n" + std::string(e.what()));
  }
}

TUitkomstMet<bool> TStatuslijst::BestandsToegang(const TLijstVragen& vragen) {
  lockVerzoek_ = true;
  lockGeweigerd_ = false;
  try {
    TLockBestand os(map_, LockNaam());
    if (os.Bezet()) return false;
    if (os.Nieuw()) {
      inGebruik_ = 0;  // made just now by us: no writer to wait for
      teller_ = 0;
    } else {
      if (const TUitkomst gelezen = LeesLockVan(os.Bestand(), true); !gelezen) {
        if (!vragen.LockFoutNegeren) return gelezen;  // nobody to ask: the reason goes up
        if (vragen.LockFoutNegeren(gelezen.Reden())) inGebruik_ = 0;
      }
      if (inGebruik_) return false;
    }
    // Marked as ours before it says "in use" and again for the lock as that
    // write left it. A stop between the write and the second mark leaves a
    // lock that only its two hours or a forced release free: never one that
    // another writer's lock could pass for.
    LaatHouderLos();
    // The holder's own open of the same file: its byte lock outlives the lock above.
    if (TGedeeldBestand houder; map_.OpenBestand(naamIn(LockNaam()), O_RDONLY, Gedeeld, houder) == 0) {
      houderFd_ = houder.Neem();
      if (platform::NeemVast(houderFd_, F_RDLCK, HouderByte, 1) != 0 || !ZelfdeBestand(houderFd_, os.Fd()))
        LaatHouderLos();
    }
    Merk(os.Fd(), true);
    stap("gemerkt");
    inGebruik_ = 1;
    schrijfLockBytes(os.Fd(), inGebruik_, teller_);
    stap("in gebruik");
    Merk(os.Fd(), false);
    lockVerzoek_ = false;
    return true;
  } catch (const EGeenLockbestand& e) {
    lockGeweigerd_ = true;
    return TUitkomst::Fout("BestandsToegang( " + LockNaam() + "): " + e.what());
  } catch (const std::exception& e) {
    return TUitkomst::Fout("BestandsToegang( " + LockNaam() + "): " + e.what());
  }
}

void TStatuslijst::SchrijfLock() {
  TLockBestand os(map_, LockNaam());
  if (os.Bezet()) throw EVynFouten("lockbestand is bezet");
  if (inGebruik_) Merk(os.Fd(), true);
  schrijfLockBytes(os.Fd(), inGebruik_, teller_);
  if (inGebruik_) Merk(os.Fd(), false);
}

// Our mark for the lock file as fd shows it now; volgt ("+") says the "in use"
// bytes are still to follow. Either way it stands only for the lock's present
// time: a lock written since, by us or by another, is not recognised by it.
// Only while we hold the holder byte.
void TStatuslijst::Merk(int fd, bool volgt) {
  if (houderFd_ < 0) return;
  const std::string tekst = std::to_string(::getpid()) + " " + Tijdstempel(fd) + (volgt ? "+" : "");
  // A file system without extended attributes leaves only the two hours.
  ::fsetxattr(houderFd_, HouderKenmerk, tekst.data(), tekst.size(), 0);
}

TUitkomst TStatuslijst::BestandVrijgeven() {
  inGebruik_ = 0;
  try {
    // Another process of ours may be between its read and its write: wait for it.
    for (int poging = 0;; ++poging) {
      TLockBestand os(map_, LockNaam());
      if (!os.Bezet()) {
        // Free first, unmarked after, both under the lock (so that no new
        // holder's mark is taken away): a lock in use is never left unmarked.
        schrijfLockBytes(os.Fd(), 0, teller_);
        stap("vrij");
        ::fremovexattr(os.Fd(), HouderKenmerk);
        LaatHouderLos();
        return {};
      }
      if (poging >= 5) throw EVynFouten("lockbestand is bezet");
      Wacht(200, true);
    }
  } catch (const std::exception& e) {
    return TUitkomst::Fout("BestandVrijgeven (" + LockNaam() + "): " + e.what());
  }
}

void TStatuslijst::AddRecord(const TStatusRecord& rec) {
  auto kopie = std::make_unique<TStatusRecord>(rec);
  if (kopie->VerzendMedium().IsLeeg()) kopie->VerzendMedium() = kopie->GebruikPin().Waarde() == "j" ? "n" : "e";
  records_.push_back(std::move(kopie));
}

void TStatuslijst::Leeg() {
  records_.clear();
  overgeslagen_ = 0;
}

void TStatuslijst::LeesRecords() {
  Leeg();
  std::string bytes;
  for (int poging = 0;; ++poging) {
    // Opened anew for each try and judged by what was opened: a link or a
    // second name put at the list's name meanwhile is refused, never read.
    struct stat st {};
    const int fout = map_.Lees(naamIn(naam_), MaxLijstGrootte, Gedeeld, bytes, &st);
    if (fout == platform::FoutGeenGewoonBestand || fout == EISDIR || fout == EFBIG ||
        fout == platform::FoutSymbolischeKoppeling || fout == platform::FoutHardeKoppeling)
      throw EVynFouten("statuslijst " + naam_ + " wordt niet gelezen: " + platform::SysteemFoutTekst(fout));
    if (fout) {
      if (poging >= 5) throw EVynFouten("kan " + naam_ + " niet openen: " + platform::SysteemFoutTekst(fout));
      Wacht(200, LockVastgehouden());
      continue;
    }
    // A list of 0 bytes written just now may be in the middle of being written.
    if (bytes.empty() && poging < 5 && std::llabs(nu() - st.st_mtime) <= 2) {
      Wacht(200, LockVastgehouden());
      continue;
    }
    break;
  }
  const size_t aantal = bytes.size() / TStatusRecord::Grootte;
  for (size_t i = 0; i < aantal; ++i) {
    TStatusRecord rec;
    std::memcpy(rec.Data(), bytes.data() + i * TStatusRecord::Grootte, TStatusRecord::Grootte);
    if (rec.ProgramID() > 0 || rec.Status() != 0)
      AddRecord(rec);
    else
      ++overgeslagen_;
  }
}

// Others share the folder: what stands at the list's name is looked at, never
// followed. False when nothing does; a link, or anything but a plain file, is refused.
bool TStatuslijst::LijstStaatEr() const {
  struct stat ls {};
  const int fout = map_.Kijk(naamIn(naam_), ls);
  if (fout == ENOENT) return false;
  if (fout) throw EVynFouten("kan " + naam_ + " niet openen: " + platform::SysteemFoutTekst(fout));
  if (S_ISLNK(ls.st_mode))
    throw EVynFouten("statuslijst " + naam_ + " wordt niet gebruikt: " +
                     platform::SysteemFoutTekst(platform::FoutSymbolischeKoppeling));
  return true;
}

TUitkomst TStatuslijst::ReadLijst(int mode, const TLijstVragen& vragen) {
  if (LockVastgehouden()) {
    logFout(WriteLijst());
    ErrorMessage("Lijst " + naam_ + " zit in geheugen ", TMsgDlgType::mtInformation, mbOK, 1, 0);
  }
  gelezen_ = false;
  bezet_ = false;
  try {
    if (naam_.empty()) throw EVynFouten("Filenaam statuslijst niet ingevuld");
    if (mode == 1) {
      if (TUitkomst rechten = KanSchrijven(); !rechten) return rechten;
      // A lock file that cannot be read counts as busy; its reason is told when we give up.
      std::string toegangFout;
      auto probeer = [&] {
        const TUitkomstMet<bool> t = BestandsToegang(vragen);
        if (!t) toegangFout = t.Reden();
        return t && t.Waarde();
      };
      // A new list waits for its lock as an existing one does: another sender may be
      // making it right now.
      int wachten = 0;
      bool genomen = probeer();
      // No lock file at the lock's name: its reason at once, nothing to ask.
      if (!genomen && lockGeweigerd_) return TUitkomst::Fout(toegangFout);
      // Held in a frame of ours below this one: no wait frees it, and no
      // answer may take it from under its holder.
      const bool eronder = !genomen && HoudtFrameEronder();
      while (!genomen && wachten < 3 && !eronder) {
        wacht(500);
        ++wachten;
        genomen = probeer();
      }
      const std::string vraag = "Het bestand (" + naam_ + ")" + "\r\n" + "is momenteel in gebruik door een andere applicatie." +
                                "\r\n" + "\r\n" + "Afbreken " + "\t" + " Verwerken van dit bestand overslaan" + "\r\n" +
                                "Opnieuw " + "\t" + " Nogmaals proberen dit bestand te verwerken" + "\r\n" + "Negeren " +
                                "\t" + " Geeft het bestand vrij";
      while (!genomen) {
        const int antwoord = vragen.InGebruik ? vragen.InGebruik(vraag) : mrAbort;
        // Only Retry and Ignore go on: a box closed any other way gives up,
        // and so does Ignore for a list held below.
        if (antwoord != mrRetry && (antwoord != mrIgnore || eronder)) {
          bezet_ = toegangFout.empty();
          return TUitkomst::Fout(bezet_ ? "Het bestand (" + naam_ + ")\r\nis momenteel in gebruik door een andere applicatie."
                                        : toegangFout);
        }
        if (antwoord == mrRetry && !eronder) wacht(2000);
        if (antwoord == mrIgnore) logFout(BestandVrijgeven());
        toegangFout.clear();
        genomen = probeer();
        if (!genomen && lockGeweigerd_) return TUitkomst::Fout(toegangFout);
      }
      if (!LijstStaatEr()) {
        Leeg();
        teller_ = 0;
        SchrijfLock();
        gelezen_ = true;
        return {};
      }
    } else {
      inGebruik_ = 0;
      teller_ = 0;
      if (!map_.IsOpen()) throw EVynFouten("Opslaggebied statuslijst niet aangegeven");
      if (!LijstStaatEr()) {
        Leeg();
        gelezen_ = true;
        return {};
      }
    }
    LeesRecords();
    gelezen_ = true;
    return {};
  } catch (const std::exception& e) {
    if (LockVastgehouden()) logFout(BestandVrijgeven());
    return TUitkomst::Fout("ReadLijst(" + naam_ + "): " + e.what());
  }
}

TUitkomst TStatuslijst::WriteLijst() {
  TUitkomst uitkomst;
  try {
    if (!gelezen_) throw EVynFouten("Lijstgelezen = FALSE");
    if (!LockVastgehouden()) throw EVynFouten("InGebruik = FALSE");
    if (naam_.empty()) throw EVynFouten("Filenaam statuslijst niet ingevuld");
    if (!map_.IsOpen()) throw EVynFouten("Opslaggebied statuslijst niet aangegeven");
    std::string bytes;
    bytes.reserve(records_.size() * TStatusRecord::Grootte);
    for (const auto& r : records_) bytes.append(reinterpret_cast<const char*>(r->Data()), TStatusRecord::Grootte);
    // Written aside and renamed under the list's own name: a crash leaves the
    // old list, never half a list, and a link put there is not written
    // through. The new list gets the area's own mode, never the rights of
    // what stood at its name.
    const auto vul = [&](int fd) { return platform::SchrijfAlles(fd, bytes.data(), bytes.size()) ? 0 : errno; };
    for (int poging = 0;; ++poging) {
      const int fout = map_.SchrijfOver(naamIn(naam_), vul);
      if (fout == 0) break;
      if (poging >= 5 || fout == platform::FoutSymbolischeKoppeling || fout == platform::FoutGeenGewoonBestand ||
          fout == EISDIR)
        throw EVynFouten("kan " + naam_ + " niet schrijven: " + platform::SysteemFoutTekst(fout));
      Wacht(200, true);
    }
    ++teller_;
  } catch (const std::exception& e) {
    uitkomst = TUitkomst::Fout("WriteLijst: " + std::string(e.what()));
  }
  // The list is written either way: a lock that stays taken only delays the next
  // sender (its holder byte goes with this object), so it is logged, not failed.
  logFout(BestandVrijgeven());
  return uitkomst;
}

namespace {

// A look at the area that failed: what stands there is not known, so
// nothing may be judged unnamed or absent. The hand-over fails with it.
[[noreturn]] void nietTeZien(int fout, const std::string& waar) { throw EVynFouten(TGezocht{fout, waar}.Reden()); }

TGezocht gezocht(const TGezocht& g) {
  if (!g.Gevonden() && !g.Afwezig()) throw EVynFouten(g.Reden());
  return g;
}

// The folders of the area, each opened once for one hand-over, and what a
// name in them leads to (device and inode of the entry itself, never
// followed), or nothing when nothing stands there.
class TGebiedsMappen {
 public:
  std::optional<std::pair<dev_t, ino_t>> Onder(const std::string& pad) {
    const std::string s = sys(pad);
    const std::size_t slash = s.rfind('/');
    if (slash == std::string::npos) return std::nullopt;
    const TGedeeldeMap* map = Map(s.substr(0, slash + 1));
    if (!map) return std::nullopt;
    struct stat st {};
    if (const int fout = map->Kijk(s.substr(slash + 1), st)) {
      if (fout == ENOENT) return std::nullopt;
      nietTeZien(fout, s);
    }
    return std::pair{st.st_dev, st.st_ino};
  }
  const TGedeeldeMap* Map(const std::string& pad) {
    auto [plek, nieuw] = mappen_.try_emplace(pad);
    if (nieuw) {
      std::string waar;
      plek->second.fout = TGedeeldeMap::Open(pad, plek->second.map, false, &waar);
      const int fout = plek->second.fout;
      if (fout != 0 && fout != ENOENT && fout != ENOTDIR) nietTeZien(fout, waar);
    }
    return plek->second.fout ? nullptr : &plek->second.map;
  }

 private:
  struct TOpen {
    TGedeeldeMap map;
    int fout = 0;
  };
  std::map<std::string, TOpen> mappen_;
};

// The message and the report a record names, as far as they are there; a
// look that fails stops the hand-over.
std::vector<std::string> bestandenVan(const TStatusRecord& r) {
  std::string id, pad;
  BerichtID(r, id);
  std::vector<std::string> bestanden;
  // Ids come from other programs' records: only a plain file name is looked
  // up, and only a message (the id with a message's extension) counts: a bare
  // id can name a list or its lock in a separate send folder.
  if (gezocht(ZoekVerzendbestand(id, pad, false)).Gevonden()) bestanden.push_back(pad);
  if (gezocht(ZoekVerzendverslag(id, pad)).Gevonden()) bestanden.push_back(pad);
  return bestanden;
}

// The records of a list as it stands, read whole without its lock (only
// looked at). False when the list is there but cannot be read (reden: why,
// naming it): then nothing can be known to be unnamed.
bool leesLijstZoAlsHijStaat(const std::string& naam, std::vector<TStatusRecord>& records,
                            std::string* reden = nullptr) {
  records.clear();
  if (naam.empty()) return true;
  TGedeeldeMap map;
  std::string in, bytes, waar;
  auto mislukt = [&](int fout, const std::string& w) {
    if (fout == ENOENT) return true;
    if (reden) *reden = "kan " + naam + " niet lezen: " + inMelding(fout, w);
    return false;
  };
  if (const int fout = TGedeeldeMap::OpenVan(sys(naam), map, in, false, &waar))
    return mislukt(fout, waar.empty() ? sys(naam) : waar);
  if (const int fout = map.Lees(in, MaxLijstGrootte, Gedeeld, bytes)) return mislukt(fout, map.PadVan(in));
  records.resize(bytes.size() / TStatusRecord::Grootte);
  for (std::size_t i = 0; i < records.size(); ++i)
    std::memcpy(records[i].Data(), bytes.data() + i * TStatusRecord::Grootte, TStatusRecord::Grootte);
  return true;
}

bool leesVerwerklijst(std::vector<TStatusRecord>& records) {
  return leesLijstZoAlsHijStaat(VerwerklijstNaam(), records);
}

bool noemt(const std::vector<TStatusRecord>& records, const std::string& id) {
  return std::any_of(records.begin(), records.end(), [&](const TStatusRecord& r) { return r.BerichtID() == id; });
}

// The messages and reports the records of the Processing list name: the
// module may be sending them. Without the records of the return behalveVan:
// one of its own there names an earlier hand-over under the same id, whose
// message a later one of that id has replaced since.
bool verwerkBestanden(std::vector<std::string>& bestanden, const TStatusRecord* behalveVan = nullptr) {
  std::vector<TStatusRecord> records;
  if (!leesVerwerklijst(records)) return false;
  for (const TStatusRecord& rec : records) {
    if (behalveVan && ZelfdeAangifte(*behalveVan, rec)) continue;
    for (std::string& pad : bestandenVan(rec)) bestanden.push_back(std::move(pad));
  }
  return true;
}

// The Processing list read whole, once for a hand-over: while the Waiting
// list is held, no record moves from it to the Processing list.
struct TVerwerklijst {
  bool gelezen = false;
  std::vector<TStatusRecord> records;
  std::string reden;  // why it could not be read
};

TVerwerklijst leesVerwerklijstEenmaal() {
  TVerwerklijst v;
  v.gelezen = leesLijstZoAlsHijStaat(VerwerklijstNaam(), v.records, &v.reden);
  return v;
}

// The ids the lists name: the new record's, the Waiting list's and the
// Processing list's.
std::set<std::string> genoemdeIds(const TStatuslijst& lijst, const TStatusRecord& nieuw,
                                  const std::vector<TStatusRecord>& verwerk) {
  std::set<std::string> ids;
  // The field as it stands, whatever the ProgramID: naming more keeps more.
  ids.insert(nieuw.BerichtID());
  for (int i = 0; i < lijst.Count(); ++i) ids.insert(lijst.Items(i).BerichtID());
  for (const TStatusRecord& r : verwerk) ids.insert(r.BerichtID());
  return ids;
}

}  // namespace

bool TStatuslijst::VervangZelfdeAangifte(const TStatusRecord& nieuw, const std::string& vervangt,
                                         std::vector<TTeVerwijderen>* teVerwijderen) {
  const bool wachtlijst = naam_ == WachtlijstNaam() || naam_ == StandaardWachtlijstNaam() ||
                          IsZelfdePad(naam_, WachtlijstNaam()) || IsZelfdePad(naam_, StandaardWachtlijstNaam());
  if (!wachtlijst)
    throw EVynFouten("Assertion failure");
  bool vervangen = false;
  std::vector<std::string> vervallen;
  for (int i = Count() - 1; i >= 0; --i) {
    const TStatusRecord& oud = Items(i);
    if (!ZelfdeAangifte(nieuw, oud)) continue;
    std::string id, pad;
    BerichtID(oud, id);
    // Only the return's own earlier message: a record of the same recipient
    // naming another id is another return's (a return per donor).
    if (vervangt.empty() || id != vervangt) continue;
    if (oud.Runnummer() != nieuw.Runnummer() && gezocht(ZoekVerzendbestand(id, pad, false)).Gevonden())
      vervallen.push_back(pad);
    Delete(i);
    vervangen = true;
  }
  if (vervallen.empty()) return vervangen;
  // A file still named by the new record, by any record that stays or by one
  // of another return the module is processing is somebody's message: it
  // stays too.
  // Each name is looked up once: the lists come from other accounts too, and
  // comparing every pair of many names would hold the list's lock for hours.
  std::vector<std::string> genoemd = bestandenVan(nieuw);
  if (!verwerkBestanden(genoemd, &nieuw)) return vervangen;
  for (int i = 0; i < Count(); ++i)
    for (const std::string& pad : bestandenVan(Items(i))) genoemd.push_back(pad);
  TGebiedsMappen mappen;
  std::set<std::pair<dev_t, ino_t>> gezien;
  for (const std::string& pad : genoemd)
    if (const auto b = mappen.Onder(pad)) gezien.insert(*b);
  for (const std::string& pad : vervallen) {
    // Named by a list, or by a replaced record before it: it stays, or goes once.
    if (const auto b = mappen.Onder(pad); !b || !gezien.insert(*b).second) continue;
    // A record proves nothing (every account of the area writes the list):
    // only a message this account placed for this very return, still
    // waiting there as placed, goes, and its report with it.
    TPlaatsing p;
    std::string waar;
    if (const int fout = ZoekPlaatsing(sys(pad), p, &waar); fout != 0) {
      if (fout == ENOENT) continue;
      nietTeZien(fout, waar);
    }
    if (!ZelfdeAangifte(nieuw, p.Record)) continue;
    if (teVerwijderen) {
      teVerwijderen->push_back(p.Bericht);
    } else {
      // Its report too, unless a list names it.
      if (const auto v = mappen.Onder(cp::vanUtf8(p.Verslag.Pad)); v && !gezien.contains(*v))
        platform::VerwijderAlsZelfde(p.Verslag.Pad, p.Verslag.Stempel);
      platform::VerwijderAlsZelfde(p.Bericht.Pad, p.Bericht.Stempel);
    }
  }
  return vervangen;
}

bool TStatuslijst::VerwijderBestandIn(const std::string& naam) {
  struct stat st {};
  const int fout = map_.Kijk(naamIn(naam), st);
  if (fout == ENOENT) return true;
  return fout == 0 && map_.Verwijder(naamIn(naam), st) == 0;
}

bool TStatuslijst::VerwijderLijstBestand() { return map_.IsOpen() && VerwijderBestandIn(naam_); }

bool TStatuslijst::VerwijderLockBestand() { return map_.IsOpen() && VerwijderBestandIn(LockNaam()); }

void TStatuslijst::VerwijderBestanden() {
  VerwijderLijstBestand();
  VerwijderLockBestand();
}

bool ZelfdeAangifte(const TStatusRecord& nieuw, const TStatusRecord& oud) {
  if (IsICPProgramID(nieuw.ProgramID()) && nieuw.BerichtID().substr(0, 12) != oud.BerichtID().substr(0, 12))
    return false;
  return nieuw.FiNummer() == oud.FiNummer() && nieuw.ProgramID() == oud.ProgramID() &&
         (nieuw.SubPeriode() == 0 || nieuw.SubPeriode() == oud.SubPeriode()) && nieuw.Periode() == oud.Periode() &&
         nieuw.Jaar() == oud.Jaar() && nieuw.Bestandsnaam() == oud.Bestandsnaam();
}

namespace {

// 0 when a plain file stands at pad (Windows-1252), never a link; ENOENT
// when nothing, or something else, stands there; otherwise the look failed
// (its error number, with waar the part concerned).
int GewoonBestandIn(const std::string& pad, std::string& waar) {
  TGedeeldeMap map;
  std::string naam;
  struct stat st {};
  if (const int fout = TGedeeldeMap::OpenVan(sys(pad), map, naam, false, &waar))
    return fout == ENOTDIR ? ENOENT : fout;
  waar = map.PadVan(naam);
  if (const int fout = map.Kijk(naam, st)) return fout;
  return S_ISREG(st.st_mode) ? 0 : ENOENT;
}

// Where a record that stays in lijst, the Processing list or the module's
// Verzonden holds id already (empty: nowhere). A look that fails throws: then
// it is not known.
std::string KenmerkElders(const TStatuslijst& lijst, const TVerwerklijst& verwerk, const std::string& id) {
  for (int i = 0; i < lijst.Count(); ++i)
    if (lijst.Items(i).BerichtID() == id) return lijst.FileNaam();
  if (!verwerk.gelezen) throw EVynFouten(verwerk.reden);
  if (noemt(verwerk.records, id)) return VerwerklijstNaam();
  std::string pad;
  if (const TGezocht g = ZoekVerzonden(id, pad); !g.Afwezig()) {
    if (!g.Gevonden()) throw EVynFouten(g.Reden());
    return pad;
  }
  return {};
}

}  // namespace

TUitkomstMet<bool> KenmerkInLijsten(const std::string& id) {
  for (const std::string& naam : {WachtlijstNaam(), VerwerklijstNaam()}) {
    std::vector<TStatusRecord> records;
    if (std::string reden; !leesLijstZoAlsHijStaat(naam, records, &reden)) return TUitkomst::Fout(reden);
    if (noemt(records, id)) return true;
  }
  return false;
}

TUitkomst StatusRecInStatusLijstZetten(const TStatusRecord& rec, const std::string& bericht, const TLijstVragen& vragen,
                                       const std::string& vervangt) {
  try {
    TStatuslijst lijst;
    lijst.SetFileNaam(WachtlijstNaam());
    if (TUitkomst gelezen = lijst.ReadLijst(1, vragen); !gelezen) return gelezen;
    // A hand-over that fails leaves the list as it read it: only the lock goes.
    auto laatGaan = [&] {
      if (const TUitkomst vrij = lijst.BestandVrijgeven(); !vrij) ErrorMessage(vrij.Reden(), TMsgDlgType::mtError, mbOK, 1, 0);
    };
    try {
      // A record goes in only with its message: looked at under the lock, so
      // that what the list says holds for every reader of it.
      std::string waar;
      if (const int fout = bericht.empty() ? 0 : GewoonBestandIn(bericht, waar)) {
        laatGaan();
        if (fout == ENOENT) return TUitkomst::Fout("Verzendbestand " + bericht + " staat niet meer in het opslaggebied");
        return TUitkomst::Fout("Kan niet nagaan of verzendbestand " + bericht + " in het opslaggebied staat: " +
                               inMelding(fout, waar));
      }
      // What stopped hand-overs were still to delete goes first, under the
      // lock; nothing while the Processing list cannot be read.
      const TVerwerklijst verwerk = leesVerwerklijstEenmaal();
      if (verwerk.gelezen) VoerVerwijderingenUit(genoemdeIds(lijst, rec, verwerk.records));
      // The replaced records' files go only once the list without them is
      // written, each noted before, so that a stop in between leaves them to the next.
      std::vector<TTeVerwijderen> oud;
      if (rec.Soort() != 0 && IsNieuwProgramID(rec.ProgramID())) lijst.VervangZelfdeAangifte(rec, vervangt, &oud);
      // The id names this message alone: a message of another return that
      // holds it (waiting, or taken by the module meanwhile) would be
      // shadowed, or this one would never go.
      if (const std::string id = rec.BerichtID(); !id.empty())
        if (const std::string waar = KenmerkElders(lijst, verwerk, id); !waar.empty()) {
          laatGaan();
          return TUitkomst::Fout("Het kenmerk " + id + " is al in gebruik voor een ander bericht (" + waar + ").");
        }
      lijst.AddRecord(rec);
      TVerwijderingen verwijderingen;
      if (const TUitkomst genoteerd = verwijderingen.Noteer(oud); !genoteerd) throw EVynFouten(genoteerd.Reden());
      const TUitkomst geschreven = lijst.WriteLijst();
      if (geschreven) verwijderingen.Uitvoeren();
      return geschreven;
    } catch (...) {
      if (lijst.LockVastgehouden()) laatGaan();
      throw;
    }
  } catch (const std::exception& e) {
    return TUitkomst::Fout("Fout in StatusRecInStatusLijstZetten: \r\n" + std::string(e.what()));
  }
}

std::vector<std::string> OverzichtRegels(const TStatuslijst& lijst) {
  auto rij = [](const std::string& a, const std::string& b, const std::string& c, const std::string& d,
                const std::string& e) {
    return OpVasteLengte(a, 11) + " " + OpVasteLengte(b, 25) + " " + OpVasteLengte(c, 10) + " " +
           OpVasteLengte(d, 4) + " " + OpVasteLengte(e, 11);
  };
  // The last column, " Ok" or the error text, has its heading too; the line
  // under the headings is as long as they are.
  const std::string kop = rij("Soort", "Naam", "Fisc.Nr", "Run", "Datum") + " Status";
  std::vector<std::string> regels{kop, std::string(kop.size(), '-')};
  for (int i = 0; i < lijst.Count(); ++i) {
    const TStatusRecord& r = lijst.Items(i);
    regels.push_back(rij(ProgramIDNaarSoortNaam(r.ProgramID()), r.Naam(), r.FiNummer(),
                         std::to_string(r.Runnummer()), DatumMetScheiding(r.StatusDatum(), '-')) +
                     (r.FoutVlag() != 0 ? r.FoutTekst() : std::string(" Ok")));
  }
  return regels;
}

TUitkomst ToonTeVerzendenAangiften(const TToonLijst& toon) {
  TStatuslijst lijst;
  lijst.SetFileNaam(WachtlijstNaam());
  if (TUitkomst gelezen = lijst.ReadLijst(2); !gelezen) return gelezen;
  if (toon) toon("Voor verzending gereedstaande aangiften", OverzichtRegels(lijst));
  return {};
}

}  // namespace vyn
