#include "platform/file_io.h"

#include <fcntl.h>
#include <dirent.h>
#include <sys/random.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string_view>
#include <thread>
#include <utility>
#include <vector>

namespace vyn::platform {

int WillekeurigeBits(std::uint64_t& w) {
  auto* p = reinterpret_cast<unsigned char*>(&w);
  for (std::size_t n = 0; n < sizeof w;) {
    const ssize_t k = ::getrandom(p + n, sizeof w - n, 0);
    if (k < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    n += static_cast<std::size_t>(k);
  }
  return 0;
}

std::string SysteemFoutTekst(int fout) {
  switch (fout) {
    case ENOENT:
      return "Het systeem kan het opgegeven bestand niet vinden.";
    case ENOTDIR:
      return "Een deel van het pad is geen map.";
    case EEXIST:
      return "Het bestand bestaat al.";
    case EMLINK:
      return "Het bestand heeft te veel koppelingen.";
    case EACCES:
    case EPERM:
      return "Toegang geweigerd.";
    case ENOSPC:
    case EDQUOT:
      return "Er is onvoldoende ruimte op de schijf.";
    case EROFS:
      return "Het medium is beveiligd tegen schrijven.";
    case EISDIR:
      return "Het opgegeven bestand is een map.";
    case EIO:
      return "Er is een I/O-fout opgetreden.";
    case EFBIG:
      return "Het bestand is te groot.";
    case ELOOP:
      return "Te veel symbolische koppelingen in het pad.";
    case FoutGeenGewoonBestand:
      return "Het opgegeven bestand is geen gewoon bestand.";
    case FoutOpslagBezet:
      return "Het bestand wordt op dit moment door een ander proces opgeslagen.";
    case FoutSymbolischeKoppeling:
      return "Het opgegeven bestand is een symbolische koppeling.";
    case FoutHardeKoppeling:
      return "Het opgegeven bestand heeft nog een naam (een harde koppeling).";
    case FoutAnderBestand:
      return "Er staat intussen een ander bestand onder deze naam.";
    case FoutVanEenAnder:
      return "Het bestand of de map is van een andere gebruiker.";
    case FoutVervangbareMap:
      return "Een andere gebruiker kan deze map vervangen.";
    case EINVAL:
      return "De parameter is onjuist.";
    case EXDEV:
      return "Het bestand kan niet naar een ander station worden verplaatst.";
    case EBUSY:
    case ETXTBSY:
      return "Het bestand of de map is in gebruik.";
    case ENAMETOOLONG:
      return "De bestandsnaam is te lang.";
    case ENOTEMPTY:
      return "De map is niet leeg.";
    case EAGAIN:
      return "De bron is tijdelijk niet beschikbaar.";
    case EINTR:
      return "De bewerking is onderbroken.";
    case ENXIO:
    case ENODEV:
      return "Het apparaat is niet gereed.";
    case ENOMEM:
      return "Er is onvoldoende geheugen beschikbaar.";
    case EMFILE:
    case ENFILE:
      return "Er zijn te veel bestanden geopend.";
    case EBADF:
      return "De ingang is ongeldig.";
    case ENOLCK:
      return "Er zijn geen vergrendelingen beschikbaar.";
    case ETIMEDOUT:
      return "De wachttijd voor de bewerking is verstreken.";
    case ESTALE:
    case ENOTCONN:
    case ECONNREFUSED:
    case ECONNRESET:
    case EHOSTUNREACH:
    case EHOSTDOWN:
    case ENETUNREACH:
    case ENETDOWN:
      return "Het netwerkpad is niet bereikbaar.";
    case EOPNOTSUPP:
      return "De bewerking wordt niet ondersteund.";
    case ESPIPE:
      return "De positie in het bestand is ongeldig.";
    case ENOEXEC:
      return "Het bestand is geen geldig programma.";
    default:
      // Never the system's English: the number tells support what it was.
      return "Systeemfout " + std::to_string(fout) + ".";
  }
}

mode_t HuidigMasker() {
  // Linux gives the mask in the status file since 4.7; 022 is what nearly every system uses otherwise.
  std::string status;
  if (LeesGewoonBestand("/proc/self/status", 1 << 16, status) == 0) {
    const std::size_t p = status.find("\nUmask:");
    if (p != std::string::npos) {
      unsigned waarde = 0;
      if (std::sscanf(status.c_str() + p + 7, "%o", &waarde) == 1) return static_cast<mode_t>(waarde & 0777);
    }
  }
  return 022;
}

std::uint64_t Fnv1a(std::string_view s) {
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string Hex16(std::uint64_t w) {
  char hex[17];
  std::snprintf(hex, sizeof hex, "%016llx", static_cast<unsigned long long>(w));
  return hex;
}

bool SchrijfAlles(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    ssize_t k = ::write(fd, data, n);
    if (k < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

namespace {

int GeenGewoonBestand(const struct stat& st) {
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return S_ISREG(st.st_mode) ? 0 : FoutGeenGewoonBestand;
}

std::string MapVan(const std::string& pad) {
  const std::size_t slash = pad.rfind('/');
  if (slash == std::string::npos) return ".";
  return slash == 0 ? "/" : pad.substr(0, slash);
}

// Another save holds the temporary file (checked without opening it for writing).
bool InGebruik(const std::string& tijdelijk) {
  TFd f(::open(tijdelijk.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (f.fd < 0) return false;
  struct flock l {};
  l.l_type = F_WRLCK;
  l.l_whence = SEEK_SET;
  return ::fcntl(f.fd, F_OFD_GETLK, &l) == 0 && l.l_type != F_UNLCK;
}

// Opens the fixed temporary file, empty and locked against other saves of the
// same target. A leftover of a killed save is taken over; one that cannot be
// (a link, another user's file) is removed first.
int OpenTijdelijk(const std::string& tijdelijk, int& uit) {
  using Klok = std::chrono::steady_clock;
  const auto uiterlijk = Klok::now() + std::chrono::seconds(5);
  int opruimingen = 0;
  auto wacht = [&]() {
    if (Klok::now() >= uiterlijk) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(10));
    return true;
  };
  for (;;) {
    const int fd = ::open(tijdelijk.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC, 0600);
    if (fd < 0) {
      const int fout = errno;
      struct stat ls {};
      if (fout == ENOENT || fout == EINTR || ::lstat(tijdelijk.c_str(), &ls) != 0) {
        if (fout == EINTR) continue;
        return fout;
      }
      if (InGebruik(tijdelijk)) {
        if (wacht()) continue;
        return FoutOpslagBezet;
      }
      if (opruimingen++ < 3 && ::unlink(tijdelijk.c_str()) == 0) continue;
      return fout;
    }
    TFd f(fd);
    if (const int vast = NeemVast(fd, F_WRLCK)) {
      if (vast == EAGAIN) {
        if (wacht()) continue;
        return FoutOpslagBezet;
      }
      // File systems without locks: save unguarded rather than not at all.
    }
    struct stat st {}, ls {};
    if (::fstat(fd, &st) != 0) return errno;
    // The name moved on while we waited (the other save renamed it): start again.
    if (::lstat(tijdelijk.c_str(), &ls) != 0 || !ZelfdeBestand(st, ls)) continue;
    if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
      // Never write into a pipe or into a file that has another name too.
      if (opruimingen++ < 3 && ::unlink(tijdelijk.c_str()) == 0) continue;
      return FoutGeenGewoonBestand;
    }
    if (::ftruncate(fd, 0) != 0) return errno;
    uit = f.fd;
    f.fd = -1;
    return 0;
  }
}

void SpoelMap(const std::string& pad) {
  TFd map(::open(MapVan(pad).c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
  if (map.fd >= 0) ::fsync(map.fd);
}

bool Geweigerd(int fout) { return fout == EACCES || fout == EPERM || fout == EROFS; }

// A shared file in a folder we may not write in: rewritten in place.
int SchrijfInPlaats(const std::string& doel, const TVeiligOpslaan& opslag, struct stat* geschreven) {
  TFd f(::open(doel.c_str(), O_WRONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC));
  if (f.fd < 0) return errno;
  struct stat st {};
  if (::fstat(f.fd, &st) != 0) return errno;
  if (int fout = GeenGewoonBestand(st)) return fout;
  if (::ftruncate(f.fd, 0) != 0) return errno;
  if (int fout = opslag.vul(f.fd)) return fout;
  if (::fsync(f.fd) != 0) return errno;
  if (geschreven && ::fstat(f.fd, geschreven) != 0) return errno;
  const int fd = f.fd;
  f.fd = -1;
  return ::close(fd) == 0 ? 0 : errno;
}

}  // namespace

int LeesTotHetEind(int fd, std::size_t max, std::string& bytes) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    if (n == 0) return 0;
    if (bytes.size() + static_cast<std::size_t>(n) > max) return EFBIG;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
}

bool ZelfdeBestand(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

int NeemVast(int fd, short soort, off_t begin, off_t lengte) {
  struct flock l {};
  l.l_type = soort;
  l.l_whence = SEEK_SET;
  l.l_start = begin;
  l.l_len = lengte;
  if (::fcntl(fd, F_OFD_SETLK, &l) == 0) return 0;
  return errno == EACCES ? EAGAIN : errno;
}

int LeesGewoonBestand(const std::string& pad, std::size_t max, std::string& inhoud, struct stat* gelezen) {
  inhoud.clear();
  struct stat st {};
  // Look before opening: opening some devices already does something.
  if (::stat(pad.c_str(), &st) != 0) return errno;
  if (int fout = GeenGewoonBestand(st)) return fout;
  TFd f(::open(pad.c_str(), O_RDONLY | O_NONBLOCK | O_NOCTTY | O_CLOEXEC));
  if (f.fd < 0) return errno;
  if (::fstat(f.fd, &st) != 0) return errno;
  if (int fout = GeenGewoonBestand(st)) return fout;
  if (st.st_size > 0 && static_cast<std::uint64_t>(st.st_size) > max) return EFBIG;
  std::string bytes;
  bytes.reserve(static_cast<std::size_t>(st.st_size));
  if (const int fout = LeesTotHetEind(f.fd, max, bytes)) return fout;
  inhoud = std::move(bytes);
  if (gelezen) *gelezen = st;
  return 0;
}

int VolgLinks(const std::string& pad, std::string& doel) {
  std::string p = pad;
  for (int stap = 0; stap < 40; ++stap) {
    struct stat st {};
    if (::lstat(p.c_str(), &st) != 0) {
      if (errno != ENOENT) return errno;
      doel = p;
      return 0;
    }
    if (!S_ISLNK(st.st_mode)) {
      doel = p;
      return 0;
    }
    std::string verwijzing(4096, '\0');
    const ssize_t n = ::readlink(p.c_str(), verwijzing.data(), verwijzing.size());
    if (n < 0) return errno;
    if (static_cast<std::size_t>(n) >= verwijzing.size()) return ENAMETOOLONG;
    verwijzing.resize(static_cast<std::size_t>(n));
    const std::size_t slash = p.rfind('/');
    if (verwijzing.empty() || verwijzing.front() == '/' || slash == std::string::npos)
      p = verwijzing;
    else
      p = p.substr(0, slash + 1) + verwijzing;
  }
  return ELOOP;
}

std::string TijdelijkeNaam(const std::string& doel) {
  const std::size_t slash = doel.rfind('/');
  const std::string map = slash == std::string::npos ? std::string() : doel.substr(0, slash + 1);
  std::string naam = slash == std::string::npos ? doel : doel.substr(slash + 1);
  // Room for the dot and the suffix within the longest name a folder holds.
  if (naam.size() > 200) {
    naam = naam.substr(0, 180) + "-" + Hex16(Fnv1a(naam));
  }
  return map + "." + naam + ".opslaan";
}

int SchrijfVeilig(const std::string& pad, const TVeiligOpslaan& opslag, struct stat* geschreven) {
  if (pad.empty()) return ENOENT;
  std::string doel = pad;
  if (int fout = VolgLinks(pad, doel)) return fout;
  struct stat oud {};
  const bool bestaat = ::lstat(doel.c_str(), &oud) == 0;
  if (!bestaat && errno != ENOENT) return errno;
  if (bestaat && S_ISLNK(oud.st_mode)) return FoutSymbolischeKoppeling;
  if (bestaat) {
    if (int fout = GeenGewoonBestand(oud)) return fout;
    // A file without any write bit counts as read-only, also for root, as the read-only attribute did.
    if ((oud.st_mode & 0222) == 0) return EACCES;
    if (opslag.gedeeld && ::access(doel.c_str(), W_OK) != 0) return EACCES;
  }
  // Only this account's own rights are kept, and never the bits that make a
  // file run as its owner: a save writes data.
  const mode_t modus = bestaat && oud.st_uid == ::geteuid() ? (oud.st_mode & 0777) : (0666 & ~HuidigMasker());
  const std::string tijdelijk = TijdelijkeNaam(doel);

  int fd = -1;
  if (int fout = OpenTijdelijk(tijdelijk, fd)) {
    // Only a refusal to create counts as the folder's; other failures are plain failures.
    if (opslag.gedeeld && bestaat && Geweigerd(fout)) return SchrijfInPlaats(doel, opslag, geschreven);
    return fout;
  }
  TFd f(fd);
  auto mislukt = [&](int fout) {
    ::unlink(tijdelijk.c_str());  // ours while we hold its lock
    return fout;
  };
  if (int fout = opslag.vul(fd)) return mislukt(fout);
  if (::fchmod(fd, modus) != 0 || ::fsync(fd) != 0) return mislukt(errno);
  struct stat st {}, ls {};
  if (::fstat(fd, &st) != 0 || ::lstat(tijdelijk.c_str(), &ls) != 0 || !ZelfdeBestand(st, ls))
    return FoutOpslagBezet;
  if (::rename(tijdelijk.c_str(), doel.c_str()) != 0) {
    const int fout = mislukt(errno);
    if (opslag.gedeeld && bestaat && Geweigerd(fout)) return SchrijfInPlaats(doel, opslag, geschreven);
    return fout;
  }
  SpoelMap(doel);
  if (geschreven) *geschreven = st;
  return 0;
}

}  // namespace vyn::platform
