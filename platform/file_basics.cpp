/*
 * Gives file helpers that take descriptors or numbers, never paths: random bits, Dutch texts for
 * error numbers, the umask read from /proc, a SIGXFSZ handler, FNV-1a hashing and hex, full writes
 * and capped reads, plain-file checks and non-blocking locks. Errors come back as errno values or
 * as the program's own numbers from the header, and SysteemFoutTekst turns either kind into a
 * message. HuidigMasker reads its file through TFd and LeesTotHetEind; the other helpers stand
 * alone.
 */
#include "platform/file_basics.h"

#include <fcntl.h>
#include <sys/random.h>
#include <unistd.h>

#include <csignal>

#include <cerrno>
#include <cstdio>

namespace vyn::platform {

// getrandom may fill fewer bytes than asked or be interrupted, so the loop keeps drawing into the
// rest of w until all eight bytes are set; any other error returns at once, leaving w partly
// filled.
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

// Errno values a user could not tell apart share one text, such as EACCES and EPERM, or ENOSPC and
// EDQUOT.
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
    case FoutInGebruik:
      return "Het bestand is in gebruik door een ander proces.";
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
      // Stale handles and every lost-connection error get the one network text.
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
  // The kernel's own file, read directly: every file the layer makes asks for the mask.
  std::string status;
  TFd f(::open("/proc/self/status", O_RDONLY | O_CLOEXEC));
  // A failed open or read, or a status longer than 64 KiB, falls through to 022.
  if (f.fd >= 0 && LeesTotHetEind(f.fd, 1 << 16, status) == 0) {
    // The leading newline anchors the match to the start of a line. +7 then skips exactly the
    // seven characters of "\nUmask:", and %o reads the octal value after any whitespace, so
    // "\t0022" gives 022.
    const std::size_t p = status.find("\nUmask:");
    if (p != std::string::npos) {
      unsigned waarde = 0;
      if (std::sscanf(status.c_str() + p + 7, "%o", &waarde) == 1) return static_cast<mode_t>(waarde & 0777);
    }
  }
  return 022;
}

namespace {

void NegeerSignaal(int) {}

}  // namespace

void VangBestandsgrootteSignaal() {
  struct sigaction vang {};
  vang.sa_handler = NegeerSignaal;
  sigemptyset(&vang.sa_mask);
  // SA_RESTART lets other calls interrupted by the signal resume, while the write that crossed the
  // limit returns EFBIG to its caller.
  vang.sa_flags = SA_RESTART;
  ::sigaction(SIGXFSZ, &vang, nullptr);
}

std::uint64_t Fnv1a(std::string_view s) {
  // The 64-bit FNV-1a offset basis and prime: each byte is XORed in before the multiply, which
  // wraps modulo 2^64; an empty s returns the basis itself.
  std::uint64_t h = 14695981039346656037ull;
  for (unsigned char c : s) h = (h ^ c) * 1099511628211ull;
  return h;
}

std::string Hex16(std::uint64_t w) {
  // Room for sixteen digits and the terminator; %016llx pads with zeros, so 255 becomes
  // "00000000000000ff".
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
    // A short write moves past what was written and writes the rest; EINTR repeats the same call.
    data += k;
    n -= static_cast<std::size_t>(k);
  }
  return true;
}

int LeesTotHetEind(int fd, std::size_t max, std::string& bytes) {
  char buf[65536];
  for (;;) {
    const ssize_t n = ::read(fd, buf, sizeof buf);
    if (n < 0) {
      if (errno == EINTR) continue;
      return errno;
    }
    // A read of 0 is the end of the file, the only successful way out.
    if (n == 0) return 0;
    // Appends without clearing bytes, and max caps the total including what bytes already held:
    // with 4 bytes there and max 10, a read of 7 returns EFBIG and appends none of the 7.
    if (bytes.size() + static_cast<std::size_t>(n) > max) return EFBIG;
    bytes.append(buf, static_cast<std::size_t>(n));
  }
}

int GewoonBestandFout(const struct stat& st) {
  // A folder is tested first, so it gets EISDIR rather than FoutGeenGewoonBestand.
  if (S_ISDIR(st.st_mode)) return EISDIR;
  return S_ISREG(st.st_mode) ? 0 : FoutGeenGewoonBestand;
}

// Only device and inode count, so a file whose size, times or mode have changed is still the same
// file.
bool ZelfdeBestand(const struct stat& a, const struct stat& b) { return a.st_dev == b.st_dev && a.st_ino == b.st_ino; }

int NeemVast(int fd, short soort, off_t begin, off_t lengte) {
  struct flock l {};
  l.l_type = soort;
  l.l_whence = SEEK_SET;
  l.l_start = begin;
  l.l_len = lengte;
  // F_OFD_SETLK ties the lock to the open file description, not the process, so two separate opens
  // in one process do conflict; it never waits.
  if (::fcntl(fd, F_OFD_SETLK, &l) == 0) return 0;
  // A conflicting lock may be reported as EACCES or EAGAIN; both become EAGAIN, so callers test
  // one value.
  return errno == EACCES ? EAGAIN : errno;
}

}  // namespace vyn::platform
