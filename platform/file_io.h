#pragma once
// Low-level file writing shared by every saver: whole writes, the process umask,
// system error texts, and the temporary file that replaces a file atomically.
#include <sys/types.h>

#include <cstddef>
#include <string>

namespace vyn::platform {

// The system's text for an error number, in Dutch where the user meets it often.
std::string SysteemFoutTekst(int fout);

// The process's file-creation mask, read without changing it for good.
mode_t HuidigMasker();

// Writes all bytes, retrying after interrupts; false with errno set on failure.
bool SchrijfAlles(int fd, const char* data, std::size_t n);

// A temporary file beside a target. Vervang flushes it to disk and renames it
// over the target; a file that was never renamed is removed again.
// The int results are 0 or an error number.
class TTijdelijkBestand {
 public:
  explicit TTijdelijkBestand(const std::string& doel);
  ~TTijdelijkBestand();
  TTijdelijkBestand(const TTijdelijkBestand&) = delete;
  TTijdelijkBestand& operator=(const TTijdelijkBestand&) = delete;

  int OpenFout() const { return openFout_; }
  int fd() const { return fd_; }
  int Schrijf(const char* data, std::size_t n);
  int Vervang(const std::string& doel);

 private:
  std::string naam_;
  int fd_ = -1;
  int openFout_ = 0;
  bool bewaard_ = false;
};

}  // namespace vyn::platform
