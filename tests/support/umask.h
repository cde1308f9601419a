#pragma once
// The process's file-creation mask, set for the length of a test.
#include <sys/stat.h>
#include <sys/types.h>

namespace vyn::test {

class TUmask {
 public:
  explicit TUmask(mode_t m) : vorig_(::umask(m)) {}
  ~TUmask() { ::umask(vorig_); }
  TUmask(const TUmask&) = delete;
  TUmask& operator=(const TUmask&) = delete;

 private:
  mode_t vorig_;
};

}  // namespace vyn::test
