#include "platform/file_io.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace vyn::platform {

std::string SysteemFoutTekst(int fout) {
  switch (fout) {
    case ENOENT:
      return "Het systeem kan het opgegeven bestand niet vinden.";
    case ENOTDIR:
      return "Het systeem kan het opgegeven pad niet vinden.";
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
    default:
      return std::strerror(fout);
  }
}

mode_t HuidigMasker() {
  mode_t masker = ::umask(0);
  ::umask(masker);
  return masker;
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

TTijdelijkBestand::TTijdelijkBestand(const std::string& doel) : naam_(doel + ".XXXXXX") {
  fd_ = ::mkstemp(naam_.data());
  if (fd_ < 0) openFout_ = errno;
}

TTijdelijkBestand::~TTijdelijkBestand() {
  if (fd_ >= 0) ::close(fd_);
  if (!bewaard_ && openFout_ == 0) ::unlink(naam_.c_str());
}

int TTijdelijkBestand::Schrijf(const char* data, std::size_t n) {
  if (openFout_) return openFout_;
  return SchrijfAlles(fd_, data, n) ? 0 : errno;
}

int TTijdelijkBestand::Vervang(const std::string& doel) {
  if (openFout_) return openFout_;
  if (::fsync(fd_) != 0) return errno;
  int r = ::close(fd_);
  fd_ = -1;
  if (r != 0) return errno;
  if (::rename(naam_.c_str(), doel.c_str()) != 0) return errno;
  bewaard_ = true;
  return 0;
}

}  // namespace vyn::platform
