#include "platform/shared_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <memory>
#include <mutex>
#include <vector>
#include <string_view>

#include "platform/personal_folder.h"
#include "platform/write_access.h"

namespace vyn::platform {

// What is made in a group's share belongs to the group (the folder gives it its group).
bool IsGroepsMap(const struct stat& map) {
  return S_ISDIR(map.st_mode) && (map.st_mode & S_ISGID) != 0 && (map.st_mode & S_IWGRP) != 0;
}

namespace {

TGedeeldeStap& Stap() {
  static TGedeeldeStap s;
  return s;
}

TGedeeldeStapFout& StapFout() {
  static TGedeeldeStapFout f;
  return f;
}

// 0, or the error a test has the step fail with.
int stap(std::string_view wat, const std::string& map, std::string_view naam) {
  if (const TGedeeldeStap& s = Stap()) s(wat, map, naam);
  if (const TGedeeldeStapFout& f = StapFout()) return f(wat, map, naam);
  return 0;
}

bool& DoorKoppeling() {
  static bool aan = false;
  return aan;
}


// Makes the folder naam in boven (its status bovenSt) with modus. Made with
// the default modus (0777) in a group's share that others cannot write, it
// is the group's, whatever the umask: a colleague's files go into it as
// well. Made with another modus, it has exactly that, whatever the umask and
// the set-group-id bit a group's share passes on.
int MaakMap(int boven, const struct stat& bovenSt, const std::string& naam, mode_t modus) {
  if (::mkdirat(boven, naam.c_str(), modus) != 0) return errno;
  mode_t gewild = modus;
  if (modus == 0777) {
    if (!IsGroepsMap(bovenSt) || (bovenSt.st_mode & S_IWOTH) != 0) return 0;
    gewild = 02770;
  }
  const TFd nieuw(::openat(boven, naam.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
  struct stat st {};
  if (nieuw.fd < 0 || ::fstat(nieuw.fd, &st) != 0) return errno;
  if (st.st_uid != ::geteuid()) return 0;  // not the folder made here after all
  return (st.st_mode & 07777) == gewild || ::fchmod(nieuw.fd, gewild) == 0 ? 0 : errno;
}

// One entry of a folder: never a path, never "." or "..".
bool IsNaam(std::string_view naam) {
  return !naam.empty() && naam != "." && naam != ".." && naam.find('/') == std::string_view::npos &&
         naam.find('\0') == std::string_view::npos;
}

// What the link naam in the folder map says. 0 or an error number (ENOENT
// for a link that says nothing: it leads nowhere).
int LeesKoppelingIn(int map, const std::string& naam, std::string& doel) {
  std::string b(4096, '\0');
  const ssize_t n = ::readlinkat(map, naam.c_str(), b.data(), b.size());
  if (n < 0) return errno;
  if (static_cast<std::size_t>(n) >= b.size()) return ENAMETOOLONG;
  if (n == 0) return ENOENT;
  b.resize(static_cast<std::size_t>(n));
  doel = std::move(b);
  return 0;
}

// The byte, far beyond any contents, that the maker of a file made beside
// another locks, chosen by the file's name: each name is judged by its own
// holder, whatever other names its file has (the backups an earlier version
// left beside a message were second names of it).
off_t HouderByteVan(std::string_view naam) {
  return (off_t{1} << 40) + static_cast<off_t>(Fnv1a(naam) & 0x3fffffffu);
}

int WillekeurigHex(std::string& hex) {
  std::uint64_t w = 0;
  if (const int fout = WillekeurigeBits(w)) return fout;
  hex = Hex16(w);
  return 0;
}


// "." + naam, shortened by a hash where the suffixes would not fit a name.
std::string OpzijBasis(std::string_view naam) {
  if (naam.size() <= 200) return "." + std::string(naam);
  return "." + std::string(naam.substr(0, 180)) + "-" + Hex16(Fnv1a(naam));
}

// A save of naam written aside: OpzijBasis + "." + 16 hexadecimal digits +
// ".opslaan", or the fixed ".naam.opslaan" an earlier version used.
bool IsOpzijVan(std::string_view kandidaat, std::string_view naam) {
  constexpr std::string_view eind = ".opslaan";
  const std::string begin = OpzijBasis(naam);
  if (kandidaat.size() < begin.size() + eind.size() || !kandidaat.starts_with(begin) || !kandidaat.ends_with(eind))
    return false;
  const std::string_view midden = kandidaat.substr(begin.size(), kandidaat.size() - begin.size() - eind.size());
  if (midden.empty()) return true;
  auto isHex = [](char c) { return (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f'); };
  return midden.size() == 17 && midden[0] == '.' && std::all_of(midden.begin() + 1, midden.end(), isHex);
}

}  // namespace

TGedeeldeStap ZetGedeeldeStap(TGedeeldeStap s) { return std::exchange(Stap(), std::move(s)); }

TGedeeldeStapFout ZetGedeeldeStapFout(TGedeeldeStapFout f) { return std::exchange(StapFout(), std::move(f)); }

bool ZetVerplaatsDoorKoppeling(bool aan) { return std::exchange(DoorKoppeling(), aan); }

std::string FoutBij(int fout, const std::string& waar) {
  std::string tekst = SysteemFoutTekst(fout);
  if (!tekst.empty() && tekst.back() == '.') tekst.pop_back();
  return waar.empty() ? tekst + "." : tekst + ": " + waar;
}

bool DoorMakerVastgehouden(int fd, std::string_view naam) {
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  l.l_start = HouderByteVan(naam);
  l.l_len = 1;
  return ::fcntl(fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
}

// ---------------------------------------------------------------- a file

TGedeeldBestand& TGedeeldBestand::operator=(TGedeeldBestand&& b) noexcept {
  if (this != &b) {
    Sluit();
    fd_ = std::exchange(b.fd_, -1);
    st_ = b.st_;
    naam_ = std::move(b.naam_);
  }
  return *this;
}

void TGedeeldBestand::Sluit() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

int TGedeeldBestand::Ververs() { return ::fstat(fd_, &st_) == 0 ? 0 : errno; }

int TGedeeldBestand::LeesAlles(std::size_t max, std::string& inhoud, struct stat* gelezen) const {
  inhoud.clear();
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return errno;
  if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > max) return EFBIG;
  if (::lseek(fd_, 0, SEEK_SET) < 0) return errno;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)));
  if (const int fout = LeesTotHetEind(fd_, max, bytes)) return fout;
  inhoud = std::move(bytes);
  if (gelezen) *gelezen = st;
  return 0;
}

// ---------------------------------------------------------------- the folder

TGedeeldeMap& TGedeeldeMap::operator=(TGedeeldeMap&& m) noexcept {
  if (this != &m) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(m.fd_, -1);
    st_ = m.st_;
    pad_ = std::move(m.pad_);
    eigen_ = m.eigen_;
    eigenNamen_ = std::move(m.eigenNamen_);
  }
  return *this;
}

TGedeeldeMap::~TGedeeldeMap() {
  if (fd_ >= 0) ::close(fd_);
}

void TGedeeldeMap::ZetEigen(bool alles, std::shared_ptr<const std::vector<std::string>> namen) {
  eigen_ = alles;
  if (!alles) eigenNamen_ = std::move(namen);
}

bool TGedeeldeMap::IsEigen(std::string_view naam) const {
  return eigen_ || (eigenNamen_ && std::find(eigenNamen_->begin(), eigenNamen_->end(), naam) != eigenNamen_->end());
}

int TGedeeldeMap::Houd(int fd, const std::string& pad) {
  *this = TGedeeldeMap();
  fd_ = fd;
  if (::fstat(fd_, &st_) != 0) {
    const int fout = errno;
    *this = TGedeeldeMap();
    return fout;
  }
  pad_ = pad.back() == '/' ? pad : pad + "/";
  return 0;
}

namespace {

// The folder at pad in one call where no link stands anywhere on the way
// (the kernel refuses every link): then no link was followed and the walk
// below has nothing to judge. -1 when that cannot tell (a link, a missing
// part, a kernel without openat2): the walk decides.
int OpenZonderKoppelingen(const std::string& pad, int vlaggen, int vanaf = AT_FDCWD) {
  struct open_how hoe {};
  hoe.flags = static_cast<std::uint64_t>(vlaggen | O_DIRECTORY | O_CLOEXEC);
  hoe.resolve = RESOLVE_NO_SYMLINKS | RESOLVE_NO_MAGICLINKS | (vanaf == AT_FDCWD ? 0 : RESOLVE_BENEATH);
  long fd;
  do {
    fd = ::syscall(SYS_openat2, vanaf, pad.c_str(), &hoe, sizeof hoe);
  } while (fd < 0 && errno == EINTR);
  return fd < 0 ? -1 : static_cast<int>(fd);
}


}  // namespace

int TGedeeldeMap::Open(const std::string& pad, TGedeeldeMap& uit, bool maak, std::string* waar, mode_t modus) {
  uit = TGedeeldeMap();
  if (waar) waar->clear();
  if (pad.empty()) return ENOENT;
  // In the personal folder: from the folder held, or refused.
  TEigenBegin eigen;
  if (const int f = EigenMapBegin(pad, eigen)) {
    if (waar) *waar = eigen.pad;
    return f;
  }
  const bool vanEigen = eigen.fd.fd >= 0;
  // Most paths hold no link at all: one call instead of one per part. Not
  // while a test steps through the walk.
  if (!Stap() && !StapFout() && (!vanEigen || eigen.eigen == 0)) {
    const std::string rest = vanEigen ? PadVanDelen(eigen.delen) : pad;
    const int vanaf = vanEigen ? eigen.fd.fd : AT_FDCWD;
    int fd = OpenZonderKoppelingen(rest, O_RDONLY, vanaf);
    if (fd < 0 && errno == EACCES) fd = OpenZonderKoppelingen(rest, O_PATH, vanaf);
    if (fd >= 0) {
      if (const int f = uit.Houd(fd, pad)) return f;
      if (vanEigen) uit.ZetEigen(eigen.binnen, eigen.namen);
      return 0;
    }
  }
  std::string gedaan = pad.front() == '/' ? "/" : "";
  TFd huidig;
  std::deque<std::string> delen;
  if (vanEigen) {
    huidig.Zet(std::exchange(eigen.fd.fd, -1));
    gedaan = std::move(eigen.gedaan);
    delen = std::move(eigen.delen);
  } else {
    huidig.Zet(::open(pad.front() == '/' ? "/" : ".", O_PATH | O_DIRECTORY | O_CLOEXEC));
    if (huidig.fd < 0) return errno;
    delen = PadDelen(pad);
  }
  auto fout = [&](int f, const std::string& deel) {
    if (waar) *waar = gedaan + deel;
    return f;
  };
  auto stapIn = [&](int fd, const std::string& deel) {
    ::close(huidig.fd);
    huidig.fd = fd;
    gedaan += deel + "/";
  };
  int links = 0;
  while (!delen.empty()) {
    const std::string deel = std::move(delen.front());
    delen.pop_front();
    if (deel == ".") continue;
    // The names down to the personal folder that did not stand at its
    // judgement: folders of this account's that nobody else may write,
    // made closed where folders are made.
    const bool eigenDeel = eigen.eigen > 0;
    if (eigenDeel) {
      --eigen.eigen;
      if (deel == "..") return fout(EINVAL, deel);
    }
    if (deel == "..") {
      const int fd = ::openat(huidig.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC);
      if (fd < 0) return fout(errno, deel);
      stapIn(fd, deel);
      continue;
    }
    if (const int f = stap("map", gedaan, deel)) return fout(f, deel);
    struct stat ls {};
    if (::fstatat(huidig.fd, deel.c_str(), &ls, AT_SYMLINK_NOFOLLOW) != 0) {
      if (errno != ENOENT || !maak) return fout(errno, deel);
      struct stat boven {};
      if (::fstat(huidig.fd, &boven) != 0) return fout(errno, deel);
      if (const int f = MaakMap(huidig.fd, boven, deel, eigenDeel ? 0700 : modus); f != 0 && f != EEXIST)
        return fout(f, deel);
      if (::fstatat(huidig.fd, deel.c_str(), &ls, AT_SYMLINK_NOFOLLOW) != 0) return fout(errno, deel);
    }
    if (S_ISLNK(ls.st_mode)) {
      // Not what this account made there.
      if (eigenDeel) return fout(FoutSymbolischeKoppeling, deel);
      struct stat ms {};
      if (++links > 40) return fout(ELOOP, deel);
      if (::fstat(huidig.fd, &ms) != 0) return fout(errno, deel);
      if (!NiemandAndersKanVervangen(huidig.fd, ms, ls)) return fout(FoutSymbolischeKoppeling, deel);
      std::string doel;
      if (const int f = LeesKoppelingIn(huidig.fd, deel, doel)) return fout(f, deel);
      std::deque<std::string> verder = PadDelen(doel);
      delen.insert(delen.begin(), verder.begin(), verder.end());
      if (doel.front() == '/') {
        const int wortel = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
        if (wortel < 0) return fout(errno, deel);
        ::close(huidig.fd);
        huidig.fd = wortel;
        gedaan = "/";
      }
      continue;
    }
    if (!S_ISDIR(ls.st_mode)) return fout(ENOTDIR, deel);
    // Replaced by a link since the look: refused, never followed.
    const int fd = ::openat(huidig.fd, deel.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0) return fout(errno == ELOOP ? FoutSymbolischeKoppeling : errno, deel);
    stapIn(fd, deel);
    if (eigenDeel) {
      struct stat st {};
      if (::fstat(huidig.fd, &st) != 0) return fout(errno, "");
      if (st.st_uid != ::geteuid()) return fout(FoutVanEenAnder, "");
      if (!WieKanWijzigen(huidig.fd, st).empty()) return fout(FoutVervangbareMap, "");
    }
  }
  // A folder we may pass through but not read (mode 0711) still holds files
  // we may reach: then a handle that only names it.
  int fd = ::openat(huidig.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = ::openat(huidig.fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fout(errno, "");
  if (const int f = uit.Houd(fd, pad)) return fout(f, "");
  // A link followed on the way leads out of the personal files.
  if (vanEigen && links == 0) uit.ZetEigen(eigen.binnen, eigen.namen);
  return 0;
}

int TGedeeldeMap::OpenVan(const std::string& pad, TGedeeldeMap& uit, std::string& naam, bool maak, std::string* waar,
                          mode_t modus) {
  uit = TGedeeldeMap();
  const std::size_t slash = pad.rfind('/');
  naam = slash == std::string::npos ? pad : pad.substr(slash + 1);
  if (!IsNaam(naam)) return EINVAL;
  return Open(slash == std::string::npos ? "." : pad.substr(0, slash + 1), uit, maak, waar, modus);
}

int TGedeeldeMap::Bereik(const std::string& pad, TPlek& uit, std::string* waar) {
  uit = TPlek();
  if (waar) waar->clear();
  // "map/" names the folder's last part.
  std::string p = ZonderSlashAchteraan(pad);
  for (int links = 0; links <= 40; ++links) {
    TPlek plek;
    if (const int fout = OpenVan(p, plek.map, plek.naam, false, waar)) return fout;
    auto fout = [&](int f) {
      if (waar) *waar = p;
      return f;
    };
    struct stat ls {};
    if (const int f = plek.map.Kijk(plek.naam, ls); f != 0 && f != ENOENT) return fout(f);
    else if (f == ENOENT || !S_ISLNK(ls.st_mode)) {
      if (f == 0) plek.st = ls;
      uit = std::move(plek);
      return 0;
    }
    if (!NiemandAndersKanVervangen(plek.map.Fd(), plek.map.St(), ls)) return fout(FoutSymbolischeKoppeling);
    std::string doel;
    if (const int f = plek.map.LeesKoppeling(plek.naam, doel)) return fout(f);
    p = ZonderSlashAchteraan(doel.front() == '/' ? doel : plek.map.Pad() + doel);
  }
  if (waar) *waar = pad;
  return ELOOP;
}

mode_t TGedeeldeMap::GedeeldeModus(EGedeeld soort) const {
  const mode_t masker = HuidigMasker();
  const mode_t basis = soort == EGedeeld::Werk ? 0660 : 0640;
  mode_t modus = IsGroepsMap(st_) ? basis : basis & ~masker;
  if (st_.st_mode & S_IWOTH) modus |= (soort == EGedeeld::Werk ? 0006 : 0004) & ~masker;
  return modus;
}

int TGedeeldeMap::Kijk(std::string_view naam, struct stat& st) const {
  if (!IsNaam(naam)) return EINVAL;
  if (fd_ < 0) return EBADF;
  if (const int fout = stap("kijk", pad_, naam)) return fout;
  return ::fstatat(fd_, std::string(naam).c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 ? 0 : errno;
}

int TGedeeldeMap::LeesKoppeling(std::string_view naam, std::string& doel) const {
  if (!IsNaam(naam)) return EINVAL;
  if (fd_ < 0) return EBADF;
  return LeesKoppelingIn(fd_, std::string(naam), doel);
}

int TGedeeldeMap::OpenBestand(std::string_view naam, int vlaggen, const TEis& eis, TGedeeldBestand& uit,
                              mode_t modus, const struct stat* gezien) const {
  uit.Sluit();
  if (!IsNaam(naam)) return EINVAL;
  if (fd_ < 0) return EBADF;
  // Truncating would change what stands there before it is judged.
  if (vlaggen & O_TRUNC) return EINVAL;
  const std::string n(naam);
  // Looked at first when it is not to be made: opening some things already does something.
  if (!(vlaggen & O_CREAT)) {
    struct stat ls {};
    if (gezien) {
      if (gezien->st_mode == 0) return ENOENT;
      ls = *gezien;
    } else if (const int fout = Kijk(naam, ls)) {
      return fout;
    }
    if (S_ISLNK(ls.st_mode)) return FoutSymbolischeKoppeling;
    if (const int fout = GewoonBestandFout(ls)) return fout;
  }
  if (const int fout = stap("open", pad_, naam)) return fout;
  const mode_t m = !(vlaggen & O_CREAT) ? 0 : modus == static_cast<mode_t>(-1) ? GedeeldeModus() : modus;
  const auto open = [&](int v) {
    int fd;
    do {
      fd = ::openat(fd_, n.c_str(), v | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, m);
    } while (fd < 0 && errno == EINTR);
    return fd;
  };
  // A file made here gets its mode exactly, not less the umask; one that
  // stands there already is opened as it is.
  int fd = open(vlaggen & O_CREAT ? vlaggen | O_EXCL : vlaggen);
  const bool gemaakt = fd >= 0 && (vlaggen & O_CREAT) != 0;
  if (fd < 0 && errno == EEXIST && (vlaggen & (O_CREAT | O_EXCL)) == O_CREAT) fd = open(vlaggen);
  if (fd < 0) {
    const int fout = errno;
    struct stat ls {};
    if (fout == ELOOP && ::fstatat(fd_, n.c_str(), &ls, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(ls.st_mode))
      return FoutSymbolischeKoppeling;
    return fout;
  }
  TFd f(fd);
  struct stat st {};
  if (::fstat(fd, &st) != 0) return errno;
  if (const int fout = GewoonBestandFout(st)) return fout;
  // In the personal files only what is this account's alone counts.
  const bool eigen = IsEigen(naam);
  if ((eis.eenNaam || eigen) && st.st_nlink != 1) return FoutHardeKoppeling;
  if ((eis.vanMij || eigen) && st.st_uid != ::geteuid()) return FoutVanEenAnder;
  if (gemaakt && (st.st_mode & 07777) != m) {
    if (::fchmod(fd, m) != 0 || ::fstat(fd, &st) != 0) return errno;
  }
  uit.fd_ = std::exchange(f.fd, -1);
  uit.st_ = st;
  uit.naam_ = n;
  return 0;
}

int TGedeeldeMap::Lees(std::string_view naam, std::size_t max, const TEis& eis, std::string& inhoud,
                       struct stat* st) const {
  inhoud.clear();
  TGedeeldBestand b;
  if (const int fout = OpenBestand(naam, O_RDONLY, eis, b)) return fout;
  if (const int fout = b.LeesAlles(max, inhoud)) return fout;
  if (st && ::fstat(b.Fd(), st) != 0) return errno;
  return 0;
}

int TGedeeldeMap::MaakNieuw(std::string_view basis, std::string_view achtervoegsel, mode_t modus,
                            TGedeeldBestand& uit) const {
  uit.Sluit();
  if (fd_ < 0) return EBADF;
  for (int poging = 0; poging < 100; ++poging) {
    std::string hex;
    if (const int fout = WillekeurigHex(hex)) return fout;
    const std::string kandidaat = std::string(basis) + "." + hex + std::string(achtervoegsel);
    if (!IsNaam(kandidaat)) return EINVAL;
    stap("maak", pad_, kandidaat);
    const int fd =
        ::openat(fd_, kandidaat.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC, modus);
    if (fd < 0) {
      if (errno == EEXIST || errno == EINTR) continue;
      return errno;
    }
    TGedeeldBestand b;
    b.fd_ = fd;
    b.naam_ = kandidaat;
    if (::fstat(fd, &b.st_) != 0 ||
        ((b.st_.st_mode & 07777) != modus && (::fchmod(fd, modus) != 0 || ::fstat(fd, &b.st_) != 0))) {
      const int fout = errno;
      ::unlinkat(fd_, kandidaat.c_str(), 0);
      return fout;
    }
    // Held while it is ours, so that a sweep of leftovers passes it by. A
    // sweep that took it first is about to remove it: another name then.
    if (NeemVast(fd, F_WRLCK, HouderByteVan(kandidaat), 1) == EAGAIN || !NogOnderNaam(b)) continue;
    uit = std::move(b);
    return 0;
  }
  return EEXIST;
}

bool TGedeeldeMap::NogOnderNaam(const TGedeeldBestand& b) const {
  struct stat st {}, ls {};
  return b.IsOpen() && ::fstat(b.Fd(), &st) == 0 && Kijk(b.Naam(), ls) == 0 && ZelfdeBestand(st, ls);
}

int TGedeeldeMap::SchrijfOver(std::string_view naam, const std::function<int(int fd)>& vul, struct stat* geschreven,
                              mode_t modus) const {
  const mode_t m = modus == static_cast<mode_t>(-1) ? GedeeldeModus() : modus;
  return SchrijfOver(naam, vul, geschreven, [m](const struct stat&) { return m; });
}

int TGedeeldeMap::SchrijfOver(std::string_view naam, const std::function<int(int fd)>& vul, struct stat* geschreven,
                              const std::function<mode_t(const struct stat& nieuw)>& modusVoor,
                              const struct stat* gezien, bool alleenNieuw, const struct stat* zoals) const {
  if (!IsNaam(naam)) return EINVAL;
  struct stat oud {};
  const int kijk = gezien ? (gezien->st_mode == 0 ? ENOENT : 0) : Kijk(naam, oud);
  if (gezien) oud = *gezien;
  if (const int fout = kijk; fout == 0) {
    if (S_ISLNK(oud.st_mode)) return FoutSymbolischeKoppeling;
    if (const int soort = GewoonBestandFout(oud)) return soort;
    // A file without any write bit counts as read-only, also for root, as the read-only attribute did.
    if ((oud.st_mode & 0222) == 0) return EACCES;
  } else if (fout != ENOENT) {
    return fout;
  }
  // First, so that a save killed at any moment leaves at most its own.
  RuimRestenOp([&](std::string_view n) { return IsOpzijVan(n, naam); });
  // Made new under a name nobody can foresee, and closed to others until it
  // is held: nothing written here ever lands in a file someone else put or
  // holds open.
  TGedeeldBestand opzij;
  if (const int fout = MaakNieuw(OpzijBasis(naam), ".opslaan", 0600, opzij)) return fout;
  auto mislukt = [&](int fout) {
    Verwijder(opzij.Naam(), opzij.St());
    return fout;
  };
  // Its final owner, group and rights before its first byte.
  if (zoals && (opzij.St().st_uid != zoals->st_uid || opzij.St().st_gid != zoals->st_gid) &&
      ::fchown(opzij.Fd(), zoals->st_uid, zoals->st_gid) != 0)
    return mislukt(errno);
  const mode_t m = (zoals ? zoals->st_mode : modusVoor(opzij.St())) & 0777;
  if (m != (opzij.St().st_mode & 07777) && ::fchmod(opzij.Fd(), m) != 0) return mislukt(errno);
  // A folder's default ACL gave it entries the old file did not have.
  if (zoals && ::fgetxattr(opzij.Fd(), "system.posix_acl_access", nullptr, 0) >= 0) return mislukt(EPERM);
  if (const int fout = vul(opzij.Fd())) return mislukt(fout);
  if (::fsync(opzij.Fd()) != 0) return mislukt(errno);
  struct stat st {};
  if (::fstat(opzij.Fd(), &st) != 0) return mislukt(errno);
  if (alleenNieuw) {
    const std::string n(naam);
    stap("hernoem", pad_, naam);
    // Where no other account can replace it at its own name, renamed (no
    // moment with two names); else linked in through its descriptor, so
    // that only this file can take the name. Never looked at after: a
    // colleague's change may already stand there.
    struct stat map {};
    int fout = EINVAL;
    if (!DoorKoppeling() && ::fstat(fd_, &map) == 0 && NiemandAndersKanVervangen(fd_, map, st))
      fout = ::renameat2(fd_, opzij.Naam().c_str(), fd_, n.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
    if (fout == EINVAL || fout == ENOSYS) {
      fout = KoppelDoorIngang(opzij.Fd(), *this, n);
      if (fout == 0) Verwijder(opzij.Naam(), st);
    }
    if (fout) return mislukt(fout);
    stap("gezet", pad_, naam);
  } else {
    // Moved away in a folder without the sticky bit: what stands there now is not ours to rename.
    if (!NogOnderNaam(opzij)) return FoutOpslagBezet;
    stap("hernoem", pad_, naam);
    if (::renameat(fd_, opzij.Naam().c_str(), fd_, std::string(naam).c_str()) != 0) return mislukt(errno);
  }
  if (geschreven) *geschreven = st;
  // Reported as written only once its name has reached the disk too.
  return Spoel();
}

int TGedeeldeMap::KoppelDoorIngang(int fd, const TGedeeldeMap& doel, const std::string& naar) {
  if (doel.fd_ < 0) return EBADF;
  // The descriptor's own file, not what a name leads to by now.
  const std::string ingang = "/proc/self/fd/" + std::to_string(fd);
  return ::linkat(AT_FDCWD, ingang.c_str(), doel.fd_, naar.c_str(), AT_SYMLINK_FOLLOW) == 0 ? 0 : errno;
}

int TGedeeldeMap::Verplaats(std::string_view van, const struct stat& verwacht, const TGedeeldeMap& doel,
                            std::string_view naar) const {
  if (!IsNaam(naar)) return EINVAL;
  if (doel.fd_ < 0) return EBADF;
  struct stat ls {};
  if (const int fout = Kijk(van, ls)) return fout;
  if (!ZelfdeBestand(ls, verwacht)) return FoutAnderBestand;
  const std::string v(van), n(naar);
  stap("hernoem", pad_, van);
  // Where no other account can have swapped another file in at van, a
  // rename that never replaces is the whole move, with no moment of two names.
  struct stat hier {};
  if (::fstat(fd_, &hier) != 0) return errno;
  const bool vast = NiemandAndersKanVervangen(fd_, hier, verwacht);
  const bool map = S_ISDIR(verwacht.st_mode);
  if (vast && !DoorKoppeling()) {
    if (::renameat2(fd_, v.c_str(), doel.fd_, n.c_str(), RENAME_NOREPLACE) == 0) return 0;
    // EINVAL: the file system cannot rename without replacing.
    if (errno != EINVAL && errno != ENOSYS) return errno;
  }
  int fout = 0;
  if (!map) {
    const TFd bestand(::openat(fd_, v.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC));
    struct stat st {};
    if (bestand.fd < 0 || ::fstat(bestand.fd, &st) != 0) return errno == ENOENT ? FoutAnderBestand : errno;
    if (!ZelfdeBestand(st, verwacht)) return FoutAnderBestand;
    fout = KoppelDoorIngang(bestand.fd, doel, n);
    if (fout == 0) {
      // van goes only while it still leads to the file moved; whatever was
      // put there since stays.
      const int weg = Verwijder(v, verwacht);
      if (weg == 0 || weg == ENOENT || weg == FoutAnderBestand) return 0;
      doel.Verwijder(n, verwacht);  // our own second name of it, nobody else's
      return weg;
    }
    // A file of another account's that we may not write takes no second
    // name from us (protected hard links); a file system may have none.
    if (fout != EPERM && fout != EACCES && fout != EOPNOTSUPP && fout != EMLINK) return fout;
  }
  // Renamed by its name only where nobody else can replace an entry of ours
  // at naar: then what lands there is looked at and is only what stood at
  // van. Judged by the folder as it is now: its rights may have been closed
  // since it was opened.
  struct stat nu {}, eigen {};
  if (::fstat(doel.fd_, &nu) != 0) return errno;
  eigen.st_uid = ::geteuid();
  if (!WieKanVervangen(doel.fd_, nu, eigen).empty()) return fout ? fout : EPERM;
  int gedaan = EINVAL;
  if (!DoorKoppeling() && !vast)
    gedaan = ::renameat2(fd_, v.c_str(), doel.fd_, n.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
  // Over a stand-in of our own made at naar, where the file system cannot rename without replacing.
  if (gedaan == EINVAL || gedaan == ENOSYS) gedaan = VerplaatsOverPlaatshouder(v, verwacht, doel, n);
  if (gedaan != 0 || vast) return gedaan;
  // Another file swapped in at van before the move: it goes back while van is free.
  struct stat geland {};
  if (doel.Kijk(n, geland) != 0 || ZelfdeBestand(geland, verwacht)) return 0;
  if (Kijk(v, ls) == ENOENT) {
    stap("hernoem", doel.pad_, n);
    ::renameat(doel.fd_, n.c_str(), fd_, v.c_str());
  }
  return FoutAnderBestand;
}

int TGedeeldeMap::VerplaatsOverPlaatshouder(const std::string& van, const struct stat& verwacht,
                                            const TGedeeldeMap& doel, const std::string& naar) const {
  const bool map = S_ISDIR(verwacht.st_mode);
  stap("maak", doel.pad_, naar);
  if (map) {
    if (::mkdirat(doel.fd_, naar.c_str(), 0700) != 0) return errno;
  } else {
    const TFd houder(::openat(doel.fd_, naar.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600));
    if (houder.fd < 0) return errno;
  }
  struct stat houder {}, ls {};
  if (doel.Kijk(naar, houder) != 0) return FoutAnderBestand;
  // Looked at once more just before: the name may have been taken by another since.
  if (Kijk(van, ls) != 0 || !ZelfdeBestand(ls, verwacht)) {
    doel.Verwijder(naar, houder);
    return FoutAnderBestand;
  }
  stap("hernoem", pad_, van);
  if (::renameat(fd_, van.c_str(), doel.fd_, naar.c_str()) != 0) {
    const int fout = errno;
    doel.Verwijder(naar, houder);
    return fout;
  }
  return 0;
}

int TGedeeldeMap::Verwijder(std::string_view naam, const struct stat& verwacht) const {
  struct stat ls {};
  if (const int fout = Kijk(naam, ls)) return fout;
  if (!ZelfdeBestand(ls, verwacht)) return FoutAnderBestand;
  stap("verwijder", pad_, naam);
  return ::unlinkat(fd_, std::string(naam).c_str(), S_ISDIR(ls.st_mode) ? AT_REMOVEDIR : 0) == 0 ? 0 : errno;
}

int TGedeeldeMap::Namen(const std::function<bool(std::string_view naam)>& kies, std::vector<std::string>& namen) const {
  namen.clear();
  if (fd_ < 0) return EBADF;
  const int lezer = ::openat(fd_, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  DIR* dir = lezer >= 0 ? ::fdopendir(lezer) : nullptr;
  if (!dir) {
    const int fout = errno;
    if (lezer >= 0) ::close(lezer);
    return fout;
  }
  while (const dirent* e = ::readdir(dir)) {
    const std::string_view naam = e->d_name;
    if (naam != "." && naam != ".." && kies(naam)) namen.emplace_back(naam);
  }
  ::closedir(dir);
  return 0;
}

int TGedeeldeMap::RuimRestenOp(const std::function<bool(std::string_view naam)>& kies) const {
  std::vector<std::string> namen;
  if (Namen(kies, namen) != 0) return 0;
  int weg = 0;
  const uid_t ik = ::geteuid();
  for (const std::string& naam : namen) {
    // Another account's file is never our leftover, and is not even opened:
    // judged by what stands at the name first (root could open it all the same).
    struct stat ls {};
    if (Kijk(naam, ls) != 0 || !S_ISREG(ls.st_mode) || ls.st_uid != ik) continue;
    TGedeeldBestand b;
    if (OpenBestand(naam, O_RDWR, TEis{false, true}, b, static_cast<mode_t>(-1), &ls) != 0) continue;
    if (!ZelfdeBestand(b.St(), ls)) continue;
    // Held under this name by a save still running, or no locks here to tell: left alone.
    if (NeemVast(b.Fd(), F_WRLCK, HouderByteVan(naam), 1) != 0) continue;
    if (Verwijder(naam, b.St()) == 0) ++weg;
  }
  return weg;
}

int TGedeeldeMap::OpenMap(std::string_view naam, TGedeeldeMap& uit, bool maak, mode_t modus) const {
  uit = TGedeeldeMap();
  if (!IsNaam(naam)) return EINVAL;
  if (fd_ < 0) return EBADF;
  const std::string n(naam);
  for (int poging = 0;; ++poging) {
    if (const int fout = stap("map", pad_, naam)) return fout;
    int fd = ::openat(fd_, n.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd < 0 && errno == EACCES) fd = ::openat(fd_, n.c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    if (fd >= 0) {
      if (const int f = uit.Houd(fd, pad_ + n)) return f;
      uit.eigen_ = IsEigen(naam);
      return 0;
    }
    const int fout = errno;
    if (fout == ENOENT && maak && poging == 0) {
      if (const int f = MaakMap(fd_, st_, n, modus); f != 0 && f != EEXIST) return f;
      continue;
    }
    struct stat ls {};
    if ((fout == ELOOP || fout == ENOTDIR) && Kijk(naam, ls) == 0)
      return S_ISLNK(ls.st_mode) ? FoutSymbolischeKoppeling : ENOTDIR;
    return fout;
  }
}

int TGedeeldeMap::NiemandAndersErboven(std::string* waar, std::string* wie) const {
  TVervangbaar v;
  const int fout = platform::NiemandAndersErboven(fd_, pad_, &v);
  if (fout == FoutVervangbareMap) {
    if (waar) *waar = v.waar;
    if (wie) *wie = v.wie;
  }
  return fout;
}


int TGedeeldeMap::SchrijfTest() const {
  TGedeeldBestand test;
  if (const int fout = MaakNieuw(".schrijftest", "", 0600, test)) return fout;
  return Verwijder(test.Naam(), test.St());
}

int TGedeeldeMap::Spoel() const {
  if (fd_ < 0) return EBADF;
  if (::fsync(fd_) == 0) return 0;
  // EINVAL: a file system that has no flush for folders; EBADF: a folder we
  // may pass through but not read, whose handle cannot flush. Nothing failed.
  return errno == EINVAL || errno == EBADF ? 0 : errno;
}

}  // namespace vyn::platform
