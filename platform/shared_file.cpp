#include "platform/shared_file.h"

#include <fcntl.h>
#include <pthread.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <mutex>
#include <unordered_set>
#include <utility>

#include "platform/file_basics.h"
#include "platform/shared_folder.h"

namespace vyn::platform {

namespace {

// Far beyond any contents, and beyond the bytes the makers of new files
// hold (HouderByteVan in shared_folder.cpp: from 1 << 40, 30 bits wide).
constexpr off_t kHerschrijfByte = off_t{1} << 48;

std::atomic<std::chrono::milliseconds::rep>& HerschrijfWachttijd() {
  // A change of a settings file takes milliseconds; a few seconds is one that hangs.
  static std::atomic<std::chrono::milliseconds::rep> tijd{5000};
  return tijd;
}

std::atomic<bool>& ZonderSloten() {
  static std::atomic<bool> aan{false};
  return aan;
}

bool GeenSloten(int fout) { return fout == ENOLCK || fout == EOPNOTSUPP || fout == ENOSYS; }

// The hold on fd, or F_UNLCK to let go; wachten: in the queue.
int Slot(int fd, short soort, bool wachten) {
  if (ZonderSloten()) return ENOLCK;
  if (!wachten) return NeemVast(fd, soort, kHerschrijfByte, 1);
  struct flock l {};
  l.l_type = soort;
  l.l_whence = SEEK_SET;
  l.l_start = kHerschrijfByte;
  l.l_len = 1;
  return ::fcntl(fd, F_OFD_SETLKW, &l) == 0 ? 0 : errno;
}

// A queued wait for a lock ends when a timer sends this thread a signal
// whose handler does nothing: the wait then returns EINTR.
int WekSignaal() { return SIGRTMIN + 3; }

void Wakker(int) {}

void ZetWekkerKlaar() {
  static std::once_flag klaar;
  std::call_once(klaar, [] {
    struct sigaction wek {};
    wek.sa_handler = Wakker;
    sigemptyset(&wek.sa_mask);
    wek.sa_flags = 0;  // no SA_RESTART: the wait must end
    ::sigaction(WekSignaal(), &wek, nullptr);
  });
}

timespec AlsTijd(std::chrono::nanoseconds d) {
  const auto s = std::chrono::duration_cast<std::chrono::seconds>(d);
  return {static_cast<time_t>(s.count()), static_cast<long>((d - s).count())};
}

// Waits in the queue for the hold at most tijd: 0, EAGAIN when it stays
// held, or another error number.
int WachtOpSlot(int fd, short soort, std::chrono::milliseconds tijd) {
  ZetWekkerKlaar();
  sigset_t wek, vorige;
  sigemptyset(&wek);
  sigaddset(&wek, WekSignaal());
  ::pthread_sigmask(SIG_UNBLOCK, &wek, &vorige);
  struct sigevent wekker {};
  wekker.sigev_notify = SIGEV_THREAD_ID;
  wekker.sigev_signo = WekSignaal();
  wekker._sigev_un._tid = ::gettid();
  timer_t klok{};
  if (::timer_create(CLOCK_MONOTONIC, &wekker, &klok) != 0) {
    const int fout = errno;
    ::pthread_sigmask(SIG_SETMASK, &vorige, nullptr);
    return fout;
  }
  // Again every few milliseconds after the bound: a signal that came before
  // the wait began would otherwise leave it waiting.
  struct itimerspec wanneer {};
  wanneer.it_value = AlsTijd(std::max(tijd, std::chrono::milliseconds(1)));
  wanneer.it_interval = AlsTijd(std::chrono::milliseconds(5));
  const auto grens = std::chrono::steady_clock::now() + tijd;
  int fout = ::timer_settime(klok, 0, &wanneer, nullptr) == 0 ? -1 : errno;
  while (fout == -1) {
    const int f = Slot(fd, soort, true);
    if (f != EINTR) fout = f;
    else if (std::chrono::steady_clock::now() >= grens) fout = EAGAIN;
  }
  ::timer_delete(klok);
  ::pthread_sigmask(SIG_SETMASK, &vorige, nullptr);
  return fout;
}

}  // namespace

int NeemHerschrijfSlot(int fd, short soort, std::chrono::milliseconds tijd) {
  int fout = Slot(fd, soort, false);
  if (fout == EAGAIN && tijd.count() > 0) fout = WachtOpSlot(fd, soort, tijd);
  return fout == EAGAIN ? FoutInGebruik : fout;
}

int NeemHerschrijfSlot(int fd, short soort) {
  return NeemHerschrijfSlot(fd, soort, std::chrono::milliseconds(HerschrijfWachttijd().load()));
}

std::chrono::milliseconds ZetHerschrijfWachttijd(std::chrono::milliseconds tijd) {
  return std::chrono::milliseconds(HerschrijfWachttijd().exchange(tijd.count()));
}

bool ZetZonderSloten(bool aan) { return ZonderSloten().exchange(aan); }

// ---------------------------------------------------------------- reading

namespace {

TGedeeldLezenStap& LezenStap() {
  static TGedeeldLezenStap s;
  return s;
}

void lezenStap(std::string_view wat, const TPlek& plek) {
  if (const TGedeeldLezenStap& s = LezenStap()) s(wat, plek);
}

// How long a read waits in the queue for a colleague's hold.
constexpr std::chrono::milliseconds kLeesWachttijd{1000};
// Reads without the hold, at most, until two in a row agree.
constexpr int kLeesKeren = 8;

// The shared files (by path) whose holder did not let go within a read's
// wait, until a read gets the hold again: their reads do not wait long.
struct TVergeefsGewacht {
  std::mutex slot;
  std::unordered_set<std::string> paden;

  bool Bevat(const std::string& pad) {
    const std::lock_guard<std::mutex> l(slot);
    return paden.count(pad) != 0;
  }
  void Zet(const std::string& pad, bool vergeefs) {
    const std::lock_guard<std::mutex> l(slot);
    if (vergeefs) paden.insert(pad);
    else paden.erase(pad);
  }
};

TVergeefsGewacht& VergeefsGewacht() {
  static TVergeefsGewacht g;
  return g;
}

}  // namespace

int LeesGedeeldBestand(const TPlek& plek, std::size_t max, std::string& inhoud, struct stat* gelezen,
                       TGedeeldVerloop* verloop) {
  inhoud.clear();
  TGedeeldVerloop stil;
  TGedeeldVerloop& v = verloop ? *verloop : stil;
  v = TGedeeldVerloop();
  TGedeeldBestand b;
  // Read only: a second name (a hard link) harms no one here.
  if (const int fout = plek.map.OpenBestand(plek.naam, O_RDONLY, TEis{false, false}, b)) return fout;
  const std::string pad = plek.map.PadVan(plek.naam);
  TVergeefsGewacht& vergeefs = VergeefsGewacht();
  int fout = NeemHerschrijfSlot(b.Fd(), F_RDLCK, std::chrono::milliseconds(0));
  if (fout == FoutInGebruik && !vergeefs.Bevat(pad)) {
    lezenStap("wacht", plek);
    fout = NeemHerschrijfSlot(b.Fd(), F_RDLCK, kLeesWachttijd);
    vergeefs.Zet(pad, fout == FoutInGebruik);
  }
  if (GeenSloten(fout)) {
    v.zonderSlot = true;
    fout = 0;
  }
  if (fout == 0) {
    if (vergeefs.Bevat(pad)) vergeefs.Zet(pad, false);
    return b.LeesAlles(max, inhoud, gelezen);
  }
  if (fout != FoutInGebruik) return fout;
  // Held by a colleague who does not let go: read without the hold. A
  // version read twice in a row is no rewrite caught half way.
  std::optional<std::string> vorige;
  auto pauze = std::chrono::milliseconds(1);
  for (int keer = 0; keer < kLeesKeren; ++keer) {
    lezenStap("lees", plek);
    std::string nu;
    if (const int f = b.LeesAlles(max, nu, gelezen)) return f;
    if (vorige && nu == *vorige) {
      inhoud = std::move(nu);
      return 0;
    }
    vorige = std::move(nu);
    if (NeemHerschrijfSlot(b.Fd(), F_RDLCK, pauze) == 0) {
      vergeefs.Zet(pad, false);
      return b.LeesAlles(max, inhoud, gelezen);
    }
    pauze *= 2;
  }
  return FoutInGebruik;
}

TGedeeldLezenStap ZetGedeeldLezenStap(TGedeeldLezenStap stap) { return std::exchange(LezenStap(), std::move(stap)); }

// ---------------------------------------------------------------- changing

namespace {

bool Geweigerd(int fout) { return fout == EACCES || fout == EPERM || fout == EROFS; }

bool& ZonderFallocate() {
  static bool aan = false;
  return aan;
}

// At most this much is rewritten in place: the old bytes are held meanwhile.
constexpr std::size_t kMaxInPlaats = std::size_t{64} << 20;

THerschrijfStap& HerschrijfStap() {
  static THerschrijfStap s;
  return s;
}

void herschrijfStap(std::string_view wat) {
  if (const THerschrijfStap& s = HerschrijfStap()) s(wat);
}

// n bytes of blank lines: CR LF each, a single LF first when n is odd. After
// the last line of settings they change none of them.
void VoegLegeRegelsToe(std::string& s, std::size_t n) {
  s.reserve(s.size() + n);
  if (n % 2 != 0) s += '\n';
  for (std::size_t i = 0; i < n / 2; ++i) s += "\r\n";
}

// Writes bytes at plaats, retrying after interrupts. 0 or the error number.
int SchrijfOp(int fd, std::string_view bytes, off_t plaats) {
  while (!bytes.empty()) {
    herschrijfStap("pwrite");
    const ssize_t k = ::pwrite(fd, bytes.data(), bytes.size(), plaats);
    if (k < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    bytes.remove_prefix(static_cast<std::size_t>(k));
    plaats += k;
  }
  return 0;
}

// The old bytes back after a failed step, as the new ones went: in one
// write, followed by blank lines up to the file's present size, then cut to
// their own length. 0 or the error of putting them back.
int ZetTerug(int fd, const std::string& oud) {
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  const std::size_t nu = static_cast<std::size_t>(st.st_size);
  // The step failed before its first byte changed: nothing to put back (a
  // file-size limit below the file's size refuses even the old bytes).
  if (nu == oud.size()) {
    std::string staat(nu, '\0');
    if (::pread(fd, staat.data(), nu, 0) == static_cast<ssize_t>(nu) && staat == oud) return 0;
  }
  std::string terug = oud;
  if (nu > oud.size()) VoegLegeRegelsToe(terug, nu - oud.size());
  if (const int fout = SchrijfOp(fd, terug, 0)) return fout;
  if (nu > oud.size()) {
    herschrijfStap("ftruncate");
    if (::ftruncate(fd, static_cast<off_t>(oud.size())) != 0) return errno;
  }
  herschrijfStap("fsync");
  return ::fsync(fd) == 0 ? 0 : errno;
}

// Writes nieuw over the old bytes oud of fd so that whatever step fails or
// is the last (a kill), the file holds the whole old or the whole new
// settings, followed by blank lines at most: the room for the longer of the
// two is reserved without changing the size; a longer text first gets blank
// lines after the old one up to its length; then the new text goes in one
// write, a shorter one followed by blank lines up to the old length; then
// the file is cut to the new length and flushed. On a failure the old bytes
// are put back (nietTeruggezet: the error when that failed too). 0 or the
// error number of the failure.
int Overschrijf(int fd, const std::string& oud, const std::string& nieuw, int& nietTeruggezet) {
  const std::size_t lengte = std::max(oud.size(), nieuw.size());
  if (lengte > 0 && !ZonderFallocate()) {
    herschrijfStap("fallocate");
    if (::fallocate(fd, FALLOC_FL_KEEP_SIZE, 0, static_cast<off_t>(lengte)) != 0 && errno != EOPNOTSUPP &&
        errno != ENOSYS)
      return errno;  // nothing changed
  }
  int fout = 0;
  if (nieuw.size() > oud.size()) {
    std::string aanvulling;
    VoegLegeRegelsToe(aanvulling, nieuw.size() - oud.size());
    fout = SchrijfOp(fd, aanvulling, static_cast<off_t>(oud.size()));
  }
  if (fout == 0) {
    if (oud.size() > nieuw.size()) {
      std::string geheel = nieuw;
      VoegLegeRegelsToe(geheel, oud.size() - nieuw.size());
      fout = SchrijfOp(fd, geheel, 0);
      if (fout == 0) {
        herschrijfStap("ftruncate");
        if (::ftruncate(fd, static_cast<off_t>(nieuw.size())) != 0) fout = errno;
      }
    } else {
      fout = SchrijfOp(fd, nieuw, 0);
    }
  }
  if (fout == 0) {
    herschrijfStap("fsync");
    if (::fsync(fd) == 0) return 0;
    fout = errno;
  }
  nietTeruggezet = ZetTerug(fd, oud);
  return fout;
}

std::function<int(int fd)> VulMet(const std::string& bytes) {
  return [&bytes](int fd) { return SchrijfAlles(fd, bytes.data(), bytes.size()) ? 0 : errno; };
}

// The rights of a new shared file: in a group's share the group's to change
// (every colleague's umask would otherwise lock the others out), elsewhere
// 0666 less the umask, and in a folder of ours closed to others ours alone.
mode_t NieuweModus(const TGedeeldeMap& map) {
  if (IsGroepsMap(map.St())) return map.GedeeldeModus();
  mode_t modus = 0666 & ~HuidigMasker();
  if (map.St().st_uid == ::geteuid() && (map.St().st_mode & 077) == 0) modus &= 0700;
  return modus;
}

// A new file at the name can be made exactly what the file open in b is:
// only this account or root can give it b's owner, and an ACL is not copied.
bool NieuwKanGelijkZijn(const TGedeeldBestand& b) {
  const struct stat& st = b.St();
  if (st.st_uid != ::geteuid() && ::geteuid() != 0) return false;
  if ((st.st_mode & 07000) != 0) return false;
  return ::fgetxattr(b.Fd(), "system.posix_acl_access", nullptr, 0) < 0;
}

// Writes nieuw over the file open for writing in b, held, whose bytes were
// oud: through a new file at the name where that can be exactly what b is
// and the folder takes it, else in place.
int Herschrijf(const TPlek& plek, const TGedeeldBestand& b, const std::string& oud, const std::string& nieuw,
               struct stat* geschreven, TGedeeldVerloop& v) {
  const struct stat& st = b.St();
  // A file without any write bit counts as read-only, also for root.
  if ((st.st_mode & 0222) == 0) return EACCES;
  if (NieuwKanGelijkZijn(b)) {
    struct stat opNaam {};  // set once the new file stands at the name
    const int fout = plek.map.SchrijfOver(
        plek.naam, VulMet(nieuw), &opNaam, [&](const struct stat&) { return st.st_mode; }, &st, false, &st);
    if (opNaam.st_mode != 0) {
      if (geschreven) *geschreven = opNaam;
      return fout;
    }
    // Only a refusal to create, rename or give the new file b's owner, group
    // and rights counts as the folder's; other failures are plain failures.
    if (fout == 0 || !Geweigerd(fout)) return fout;
  }
  if (nieuw.size() > kMaxInPlaats) return EFBIG;
  if (const int f = Overschrijf(b.Fd(), oud, nieuw, v.nietTeruggezet)) return f;
  return geschreven && ::fstat(b.Fd(), geschreven) != 0 ? errno : 0;
}

// How often a change starts again on the file a colleague put at the name
// while it waited, at most.
constexpr int kWijzigPogingen = 100;

}  // namespace

int WijzigGedeeldBestand(const TPlek& plek, std::size_t max, const TWijziging& wijzig, struct stat* geschreven,
                         TGedeeldVerloop* verloop) {
  TGedeeldVerloop stil;
  TGedeeldVerloop& v = verloop ? *verloop : stil;
  v = TGedeeldVerloop();
  if (!plek.map.IsOpen()) return EBADF;
  for (int poging = 0; poging < kWijzigPogingen; ++poging) {
    struct stat st {};
    const int kijk = plek.map.Kijk(plek.naam, st);
    if (kijk == ENOENT) {
      std::optional<std::string> nieuw;
      if (const int fout = wijzig(nullptr, nieuw)) return fout;
      if (!nieuw) return 0;
      // Never over a colleague's file that took the name meanwhile: that one is changed.
      const struct stat niets {};
      const mode_t modus = NieuweModus(plek.map);
      struct stat opNaam {};
      const int fout = plek.map.SchrijfOver(plek.naam, VulMet(*nieuw), &opNaam,
                                            [modus](const struct stat&) { return modus; }, &niets, true);
      if (fout == EEXIST) continue;
      if (geschreven && opNaam.st_mode != 0) *geschreven = opNaam;
      return fout;
    }
    if (kijk != 0) return kijk;
    TGedeeldBestand b;
    int fout = plek.map.OpenBestand(plek.naam, O_RDWR, TEis{false, false}, b, static_cast<mode_t>(-1), &st);
    if (fout == ENOENT) continue;
    if (fout != 0) return fout;
    fout = NeemHerschrijfSlot(b.Fd(), F_WRLCK);
    if (GeenSloten(fout)) {
      v.zonderSlot = true;
      fout = 0;
    }
    if (fout != 0) return fout;
    // A colleague's change may have put a new file at the name while we waited.
    if (!plek.map.NogOnderNaam(b)) continue;
    std::string oud;
    if ((fout = b.LeesAlles(max, oud))) return fout;
    std::optional<std::string> nieuw;
    if ((fout = wijzig(&oud, nieuw))) return fout;
    if (!nieuw) return 0;
    // The hold goes with the descriptor, once the new bytes stand.
    return Herschrijf(plek, b, oud, *nieuw, geschreven, v);
  }
  return FoutOpslagBezet;
}

bool ZetHerschrijvenZonderFallocate(bool aan) { return std::exchange(ZonderFallocate(), aan); }

THerschrijfStap ZetHerschrijfStap(THerschrijfStap stap) { return std::exchange(HerschrijfStap(), std::move(stap)); }

}  // namespace vyn::platform
