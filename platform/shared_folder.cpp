#include "platform/shared_folder.h"

#include <dirent.h>
#include <fcntl.h>
#include <linux/openat2.h>
#include <sys/syscall.h>
#include <grp.h>
#include <pwd.h>
#include <stdio.h>
#include <sys/stat.h>
#include <sys/xattr.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <deque>
#include <map>
#include <memory>
#include <mutex>
#include <vector>
#include <string_view>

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

int SoortFout(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return S_ISREG(st.st_mode) ? 0 : FoutGeenGewoonBestand;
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

std::deque<std::string> Delen(std::string_view pad) {
  std::deque<std::string> delen;
  std::size_t begin = 0;
  while (begin <= pad.size()) {
    const std::size_t slash = std::min(pad.find('/', begin), pad.size());
    if (slash > begin) delen.emplace_back(pad.substr(begin, slash - begin));
    begin = slash + 1;
  }
  return delen;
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

// The system's account database: a name looked up by itself (directory
// accounts too), and the accounts whose primary group gid is (only those a
// walk of all accounts lists).
TGroepsBronnen SysteemBronnen() {
  TGroepsBronnen b;
  b.zoekNaam = [](const std::string& naam, uid_t& uid) {
    std::vector<char> buf(1 << 16);
    struct passwd pw {}, *pwp = nullptr;
    if (::getpwnam_r(naam.c_str(), &pw, buf.data(), buf.size(), &pwp) != 0 || !pwp) return false;
    uid = pwp->pw_uid;
    return true;
  };
  // One cursor per process: walked only under EigenGroep's lock.
  b.metPrimaireGroep = [](gid_t gid, std::vector<uid_t>& leden) {
    std::vector<char> buf(1 << 16);
    ::setpwent();
    struct passwd pw {}, *pwp = nullptr;
    while (::getpwent_r(&pw, buf.data(), buf.size(), &pwp) == 0 && pwp)
      if (pwp->pw_gid == gid) leden.push_back(pwp->pw_uid);
    ::endpwent();
  };
  return b;
}

// The accounts of a group from the system's databases. False when the group
// is unknown.
bool LedenUitDatabank(gid_t gid, std::vector<uid_t>& leden) {
  leden.clear();
  std::vector<char> buf(1 << 16);
  struct group gr {}, *grp = nullptr;
  if (::getgrgid_r(gid, &gr, buf.data(), buf.size(), &grp) != 0 || !grp) return false;
  std::vector<std::string> namen;
  for (char** lid = grp->gr_mem; lid && *lid; ++lid) namen.emplace_back(*lid);
  leden = GroepsLedenVan(gid, namen, SysteemBronnen());
  return true;
}

TGroepsLeden& GroepsLeden() {
  static TGroepsLeden f;
  return f;
}

TAccountGegevens& AccountGegevens() {
  static TAccountGegevens g;
  return g;
}

// An account's name and primary group. False when it is not known.
bool AccountVan(uid_t uid, std::string& naam, gid_t& groep) {
  if (AccountGegevens().account) return AccountGegevens().account(uid, naam, groep);
  std::vector<char> buf(16384);
  struct passwd pw {}, *pwp = nullptr;
  if (::getpwuid_r(uid, &pw, buf.data(), buf.size(), &pwp) != 0 || !pwp) return false;
  naam = pwp->pw_name;
  groep = pwp->pw_gid;
  return true;
}

// A group's name. False when it is not known.
bool GroepsNaamVan(gid_t gid, std::string& naam) {
  if (AccountGegevens().groep) return AccountGegevens().groep(gid, naam);
  std::vector<char> buf(16384);
  struct group gr {}, *grp = nullptr;
  if (::getgrgid_r(gid, &gr, buf.data(), buf.size(), &grp) != 0 || !grp) return false;
  naam = grp->gr_name;
  return true;
}

// A group that is this account's own: the private group a desktop gives
// each account, which a mask of 002 makes folders writable for. Known by
// the convention, not by who the databases list: a directory service
// rarely lists every account, so an office's shared primary group ("staf")
// would pass for private. It is named as the account and is its primary
// group, and no other account is listed in it or has it as primary group.
// Asked once per group: memberships do not change while the program runs.
bool EigenGroep(gid_t gid) {
  const uid_t ik = ::geteuid();
  auto oordeel = [&]() {
    std::string ikNaam, groepNaam;
    gid_t primair = 0;
    if (!AccountVan(ik, ikNaam, primair) || primair != gid) return false;
    if (!GroepsNaamVan(gid, groepNaam) || groepNaam != ikNaam) return false;
    std::vector<uid_t> leden;
    const bool bekend = GroepsLeden() ? GroepsLeden()(gid, leden) : LedenUitDatabank(gid, leden);
    return bekend && std::all_of(leden.begin(), leden.end(), [&](uid_t u) { return u == ik; });
  };
  if (GroepsLeden() || AccountGegevens().account || AccountGegevens().groep) return oordeel();
  static std::mutex slot;
  static std::map<std::pair<uid_t, gid_t>, bool> gezien;
  const std::lock_guard<std::mutex> vast(slot);
  const auto sleutel = std::make_pair(ik, gid);
  if (const auto it = gezien.find(sleutel); it != gezien.end()) return it->second;
  return gezien[sleutel] = oordeel();
}

std::string GebruikerNaam(uid_t uid) {
  std::string naam;
  gid_t groep = 0;
  return AccountVan(uid, naam, groep) ? naam : std::to_string(uid);
}


// An entry of an access ACL as the kernel keeps it (system.posix_acl_access).
constexpr std::uint16_t AclGebruiker = 0x02, AclGroepEigenaar = 0x04, AclGroep = 0x08;
constexpr std::uint16_t AclSchrijven = 0x02;
struct TAclRegel {
  std::uint16_t soort = 0;
  std::uint16_t rechten = 0;
  std::uint32_t id = 0;
};

// The access ACL of the file or folder open at fd (an O_PATH descriptor
// too). 0 with no entries where it has none (or its file system keeps none),
// or an error number.
int LeesAcl(int fd, std::vector<TAclRegel>& regels) {
  regels.clear();
  constexpr const char* naam = "system.posix_acl_access";
  const std::string viaProc = "/proc/self/fd/" + std::to_string(fd);
  std::vector<unsigned char> bytes(4 + 8 * 32);
  for (int poging = 0; poging < 4; ++poging) {
    ssize_t n = ::fgetxattr(fd, naam, bytes.data(), bytes.size());
    // A descriptor that only names the file: its ACL through the name the kernel gives it.
    if (n < 0 && errno == EBADF) n = ::getxattr(viaProc.c_str(), naam, bytes.data(), bytes.size());
    if (n < 0) {
      if (errno == ENODATA || errno == ENOTSUP) return 0;
      if (errno != ERANGE) return errno;
      bytes.resize(bytes.size() * 4);
      continue;
    }
    if (n < 4 || (n - 4) % 8 != 0) return EINVAL;
    auto getal = [&](std::size_t p, int breed) {
      std::uint32_t w = 0;
      for (int i = breed - 1; i >= 0; --i) w = (w << 8) | bytes[p + static_cast<std::size_t>(i)];
      return w;
    };
    if (getal(0, 4) != 2) return EINVAL;  // a version this layout is not
    for (std::size_t p = 4; p + 8 <= static_cast<std::size_t>(n); p += 8)
      regels.push_back({static_cast<std::uint16_t>(getal(p, 2)), static_cast<std::uint16_t>(getal(p + 2, 2)), getal(p + 4, 4)});
    return 0;
  }
  return ERANGE;
}

// Who besides this account and root may write in the file or folder st, open
// at fd: its owner when another, everyone, or a user or group that its
// group bits or its access ACL give write. Empty: nobody. With an ACL the
// group bits are its mask, which every named entry and the owning group's
// entry are limited by: without write there, nobody gets it.
std::string AndereSchrijver(int fd, const struct stat& st) {
  const uid_t ik = ::geteuid();
  if (st.st_uid != ik && st.st_uid != 0) return "de gebruiker " + GebruikerNaam(st.st_uid);
  if (st.st_mode & S_IWOTH) return "iedere gebruiker";
  if (!(st.st_mode & S_IWGRP)) return {};
  std::vector<TAclRegel> acl;
  // What cannot be read may hold anyone: the group counts as another's.
  if (LeesAcl(fd, acl) != 0) return "de groep " + GroepNaam(st.st_gid);
  for (const TAclRegel& r : acl) {
    if (!(r.rechten & AclSchrijven)) continue;
    if (r.soort == AclGebruiker && r.id != ik && r.id != 0) return "de gebruiker " + GebruikerNaam(r.id);
    if (r.soort == AclGroep && !EigenGroep(r.id)) return "de groep " + GroepNaam(r.id);
  }
  // The owning group: its own ACL entry where there is one, else the group bits.
  const auto eigenaar = std::find_if(acl.begin(), acl.end(), [](const TAclRegel& r) { return r.soort == AclGroepEigenaar; });
  const bool groepSchrijft = eigenaar == acl.end() || (eigenaar->rechten & AclSchrijven) != 0;
  if (groepSchrijft && !EigenGroep(st.st_gid)) return "de groep " + GroepNaam(st.st_gid);
  return {};
}

// A link (or any entry st) that no other account can have put or replaced:
// in a folder (open at mapFd) that only this account or root can write
// (this account's own group counted as this account), or its own or root's
// in a sticky one.
bool BetrouwbareKoppeling(int mapFd, const struct stat& map, const struct stat& link) {
  const uid_t ik = ::geteuid();
  if (map.st_uid != ik && map.st_uid != 0) return false;
  if (AndereSchrijver(mapFd, map).empty()) return true;
  return (map.st_mode & S_ISVTX) != 0 && (link.st_uid == ik || link.st_uid == 0);
}

}  // namespace

std::string GroepNaam(gid_t gid) {
  std::string naam;
  return GroepsNaamVan(gid, naam) ? naam : std::to_string(gid);
}

TGroepsLeden ZetGroepsLeden(TGroepsLeden f) { return std::exchange(GroepsLeden(), std::move(f)); }

TAccountGegevens ZetAccountGegevens(TAccountGegevens g) { return std::exchange(AccountGegevens(), std::move(g)); }


std::vector<uid_t> GroepsLedenVan(gid_t groep, const std::vector<std::string>& namen, const TGroepsBronnen& bronnen) {
  std::vector<uid_t> leden;
  // A listed name the database does not give is somebody all the same.
  for (const std::string& naam : namen) {
    uid_t uid = 0;
    leden.push_back(bronnen.zoekNaam && bronnen.zoekNaam(naam, uid) ? uid : static_cast<uid_t>(-1));
  }
  if (bronnen.metPrimaireGroep) bronnen.metPrimaireGroep(groep, leden);
  return leden;
}

TGedeeldeStap ZetGedeeldeStap(TGedeeldeStap s) { return std::exchange(Stap(), std::move(s)); }

TGedeeldeStapFout ZetGedeeldeStapFout(TGedeeldeStapFout f) { return std::exchange(StapFout(), std::move(f)); }

bool ZetVerplaatsDoorKoppeling(bool aan) { return std::exchange(DoorKoppeling(), aan); }

std::string FoutBij(int fout, const std::string& waar) {
  std::string tekst = SysteemFoutTekst(fout);
  if (!tekst.empty() && tekst.back() == '.') tekst.pop_back();
  return waar.empty() ? tekst + "." : tekst + ": " + waar;
}

std::string WieKanWijzigen(int fd, const struct stat& st) { return AndereSchrijver(fd, st); }

std::string GebruikerTekst(uid_t uid) { return "de gebruiker " + GebruikerNaam(uid); }

std::string WieKanVervangen(int mapFd, const struct stat& map, const struct stat& st) {
  if (BetrouwbareKoppeling(mapFd, map, st)) return {};
  return AndereSchrijver(mapFd, map);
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

int TGedeeldBestand::LeesAlles(std::size_t max, std::string& inhoud) const {
  inhoud.clear();
  struct stat st {};
  if (::fstat(fd_, &st) != 0) return errno;
  if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > max) return EFBIG;
  if (::lseek(fd_, 0, SEEK_SET) < 0) return errno;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(std::max<off_t>(st.st_size, 0)));
  if (const int fout = LeesTotHetEind(fd_, max, bytes)) return fout;
  inhoud = std::move(bytes);
  return 0;
}

// ---------------------------------------------------------------- the folder

TGedeeldeMap& TGedeeldeMap::operator=(TGedeeldeMap&& m) noexcept {
  if (this != &m) {
    if (fd_ >= 0) ::close(fd_);
    fd_ = std::exchange(m.fd_, -1);
    st_ = m.st_;
    pad_ = std::move(m.pad_);
  }
  return *this;
}

TGedeeldeMap::~TGedeeldeMap() {
  if (fd_ >= 0) ::close(fd_);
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

// The personal folder judged once (ZetEigenMap): the folder held, the
// names below it that did not stand yet, or the refusal.
struct TEigenMapStand {
  std::deque<std::string> delen;  // of pad, "." left out
  std::string pad;                // as given, without "/" at the end
  std::string normaal;            // "/" and its parts joined
  std::string ankerPad;           // the folder held, as a path
  TFd anker;
  std::vector<std::string> rest;
  int fout = 0;
};

std::mutex& EigenSlot() {
  static std::mutex m;
  return m;
}

std::shared_ptr<const TEigenMapStand>& EigenStand() {
  static std::shared_ptr<const TEigenMapStand> s;
  return s;
}

std::deque<std::string> DelenZonderPunt(std::string_view pad) {
  std::deque<std::string> delen = Delen(pad);
  std::erase(delen, ".");
  return delen;
}

// Where the walk of pad begins when pad lies at or below the personal
// folder: its folder held (fd), the path that is, the names still to walk
// and how many of them lead down to the personal folder itself. 0 with no
// fd for any other path; the refusal for a path in a refused folder.
struct TEigenBegin {
  TFd fd;
  std::string gedaan;
  std::deque<std::string> delen;
  std::size_t eigen = 0;
  std::string pad;
};

int EigenMapBegin(const std::string& pad, TEigenBegin& b) {
  std::shared_ptr<const TEigenMapStand> s;
  {
    const std::lock_guard<std::mutex> vast(EigenSlot());
    s = EigenStand();
  }
  if (!s || pad.empty() || pad.front() != '/') return 0;
  // Most paths are written plainly (no "//", "." or ".." parts): their text
  // alone tells that they lie elsewhere.
  const bool eenvoudig = pad.find("//") == std::string::npos && pad.find("/./") == std::string::npos &&
                         pad.find("/../") == std::string::npos && !pad.ends_with("/.") && !pad.ends_with("/..");
  const std::string& n = s->normaal;
  if (eenvoudig && n.size() > 1 &&
      (pad.compare(0, n.size(), n) != 0 || (pad.size() > n.size() && pad[n.size()] != '/')))
    return 0;
  std::deque<std::string> delen = DelenZonderPunt(pad);
  if (delen.size() < s->delen.size() || !std::equal(s->delen.begin(), s->delen.end(), delen.begin())) return 0;
  b.pad = s->pad;
  if (s->fout) return s->fout;
  b.fd.Zet(::fcntl(s->anker.fd, F_DUPFD_CLOEXEC, 0));
  if (b.fd.fd < 0) return errno;
  b.gedaan = s->ankerPad == "/" ? "/" : s->ankerPad + "/";
  b.delen.assign(s->rest.begin(), s->rest.end());
  b.delen.insert(b.delen.end(), delen.begin() + static_cast<long>(s->delen.size()), delen.end());
  b.eigen = s->rest.size();
  return 0;
}

std::string Samen(const std::deque<std::string>& delen) {
  std::string p;
  for (const std::string& d : delen) p += (p.empty() ? "" : "/") + d;
  return p.empty() ? "." : p;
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
    const std::string rest = vanEigen ? Samen(eigen.delen) : pad;
    const int vanaf = vanEigen ? eigen.fd.fd : AT_FDCWD;
    int fd = OpenZonderKoppelingen(rest, O_RDONLY, vanaf);
    if (fd < 0 && errno == EACCES) fd = OpenZonderKoppelingen(rest, O_PATH, vanaf);
    if (fd >= 0) return uit.Houd(fd, pad);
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
    delen = Delen(pad);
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
      if (!BetrouwbareKoppeling(huidig.fd, ms, ls)) return fout(FoutSymbolischeKoppeling, deel);
      std::string doel;
      if (const int f = LeesKoppelingIn(huidig.fd, deel, doel)) return fout(f, deel);
      std::deque<std::string> verder = Delen(doel);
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
      if (!AndereSchrijver(huidig.fd, st).empty()) return fout(FoutVervangbareMap, "");
    }
  }
  // A folder we may pass through but not read (mode 0711) still holds files
  // we may reach: then a handle that only names it.
  int fd = ::openat(huidig.fd, ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0 && errno == EACCES) fd = ::openat(huidig.fd, ".", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return fout(errno, "");
  if (const int f = uit.Houd(fd, pad)) return fout(f, "");
  return 0;
}

void ZetEigenMap(const std::string& pad, int anker, std::vector<std::string> rest, int fout) {
  auto s = std::make_shared<TEigenMapStand>();
  s->pad = pad;
  while (s->pad.size() > 1 && s->pad.back() == '/') s->pad.pop_back();
  s->delen = DelenZonderPunt(s->pad);
  s->normaal = "/" + (s->delen.empty() ? std::string() : Samen(s->delen));
  s->anker.Zet(anker);
  s->rest = std::move(rest);
  s->fout = fout;
  // The folder held is the personal folder less the names still to come.
  std::deque<std::string> boven = s->delen;
  for (std::size_t i = 0; i < s->rest.size() && !boven.empty(); ++i) boven.pop_back();
  s->ankerPad = "/" + (boven.empty() ? std::string() : Samen(boven));
  const std::lock_guard<std::mutex> vast(EigenSlot());
  EigenStand() = std::move(s);
}

bool EigenMapGeldig(const std::string& pad) {
  const std::lock_guard<std::mutex> vast(EigenSlot());
  const std::shared_ptr<const TEigenMapStand>& s = EigenStand();
  std::string p = pad;
  while (p.size() > 1 && p.back() == '/') p.pop_back();
  if (!s || s->pad != p) return false;
  if (s->fout) return true;
  // A folder removed since has no links left: what is made now goes elsewhere.
  struct stat st {};
  return ::fstat(s->anker.fd, &st) == 0 && st.st_nlink > 0;
}

void LaatEigenMapLos() {
  const std::lock_guard<std::mutex> vast(EigenSlot());
  EigenStand().reset();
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
  std::string p = pad;
  // "map/" names the folder's last part.
  while (p.size() > 1 && p.back() == '/') p.pop_back();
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
    if (!BetrouwbareKoppeling(plek.map.Fd(), plek.map.St(), ls)) return fout(FoutSymbolischeKoppeling);
    std::string doel;
    if (const int f = plek.map.LeesKoppeling(plek.naam, doel)) return fout(f);
    p = doel.front() == '/' ? doel : plek.map.Pad() + doel;
    while (p.size() > 1 && p.back() == '/') p.pop_back();
  }
  if (waar) *waar = pad;
  return ELOOP;
}

mode_t TGedeeldeMap::GedeeldeModus(EGedeeld soort) const {
  const mode_t masker = HuidigMasker();
  mode_t modus = IsGroepsMap(st_) ? mode_t{0660} : 0660 & ~masker;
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
    if (const int fout = SoortFout(ls)) return fout;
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
  if (const int fout = SoortFout(st)) return fout;
  if (eis.eenNaam && st.st_nlink != 1) return FoutHardeKoppeling;
  if (eis.vanMij && st.st_uid != ::geteuid()) return FoutVanEenAnder;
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
                              const struct stat* gezien) const {
  if (!IsNaam(naam)) return EINVAL;
  struct stat oud {};
  const int kijk = gezien ? (gezien->st_mode == 0 ? ENOENT : 0) : Kijk(naam, oud);
  if (gezien) oud = *gezien;
  if (const int fout = kijk; fout == 0) {
    if (S_ISLNK(oud.st_mode)) return FoutSymbolischeKoppeling;
    if (const int soort = SoortFout(oud)) return soort;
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
  // Its final rights before its first byte.
  const mode_t m = modusVoor(opzij.St()) & 0777;
  if (m != (opzij.St().st_mode & 07777) && ::fchmod(opzij.Fd(), m) != 0) return mislukt(errno);
  if (const int fout = vul(opzij.Fd())) return mislukt(fout);
  if (::fsync(opzij.Fd()) != 0) return mislukt(errno);
  struct stat st {};
  if (::fstat(opzij.Fd(), &st) != 0) return mislukt(errno);
  // Moved away in a folder without the sticky bit: what stands there now is not ours to rename.
  if (!NogOnderNaam(opzij)) return FoutOpslagBezet;
  stap("hernoem", pad_, naam);
  if (::renameat(fd_, opzij.Naam().c_str(), fd_, std::string(naam).c_str()) != 0) return mislukt(errno);
  if (geschreven) *geschreven = st;
  // Reported as written only once its name has reached the disk too.
  return Spoel();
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
  if (!DoorKoppeling()) {
    if (::renameat2(fd_, v.c_str(), doel.fd_, n.c_str(), RENAME_NOREPLACE) == 0) {
      struct stat nu {};
      if (doel.Kijk(n, nu) != 0) return FoutAnderBestand;  // taken from doel at once
      if (ZelfdeBestand(nu, verwacht)) return 0;
      // Another file was swapped in at van after the look: it goes back,
      // beside van under a free name when van is taken again.
      stap("hernoem", doel.pad_, n);
      int terug = ::renameat2(doel.fd_, n.c_str(), fd_, v.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
      for (int poging = 0; terug == EEXIST && poging < 100; ++poging) {
        std::string hex;
        if (WillekeurigHex(hex) != 0) break;
        const std::string vrij = OpzijBasis(v) + "." + hex + ".terug";
        terug = ::renameat2(doel.fd_, n.c_str(), fd_, vrij.c_str(), RENAME_NOREPLACE) == 0 ? 0 : errno;
      }
      return FoutAnderBestand;
    }
    // EINVAL: the file system cannot rename without replacing.
    if (errno != EINVAL && errno != ENOSYS) return errno;
  }
  // A new name never replaces either: the file gets it while van still
  // leads to it, and loses van after.
  if (::linkat(fd_, v.c_str(), doel.fd_, n.c_str(), 0) != 0) return errno;
  struct stat nu {};
  if (doel.Kijk(n, nu) != 0) return FoutAnderBestand;
  if (!ZelfdeBestand(nu, verwacht)) {
    doel.Verwijder(n, nu);  // another file's new name; it stays where it was
    return FoutAnderBestand;
  }
  if (const int fout = Verwijder(v, verwacht); fout != 0 && fout != ENOENT && fout != FoutAnderBestand) {
    doel.Verwijder(n, nu);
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
    if (fd >= 0) return uit.Houd(fd, pad_ + n);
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
  const int fd = fd_;
  std::string pad = pad_;
  while (pad.size() > 1 && pad.back() == '/') pad.pop_back();
  struct stat kind {};
  if (::fstat(fd, &kind) != 0) return errno;
  TFd huidig(::fcntl(fd, F_DUPFD_CLOEXEC, 0));
  if (huidig.fd < 0) return errno;
  for (int diepte = 0; diepte < 4096; ++diepte) {
    TFd ouder(::openat(huidig.fd, "..", O_PATH | O_DIRECTORY | O_CLOEXEC));
    struct stat boven {};
    if (ouder.fd < 0 || ::fstat(ouder.fd, &boven) != 0) return errno;
    if (boven.st_dev == kind.st_dev && boven.st_ino == kind.st_ino) return 0;  // the root
    if (!BetrouwbareKoppeling(ouder.fd, boven, kind)) {
      if (waar) *waar = pad;
      if (wie) *wie = WieKanVervangen(ouder.fd, boven, kind);
      return FoutVervangbareMap;
    }
    kind = boven;
    std::swap(huidig.fd, ouder.fd);
    const std::size_t slash = pad.rfind('/');
    pad = slash == std::string::npos || slash == 0 ? "/" : pad.substr(0, slash);
  }
  return ELOOP;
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
