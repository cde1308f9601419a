#pragma once
// What the file layer does before each step on a name, for the length of a
// test: a name swapped at one step (TStappen), a look that fails at another
// (TStapFout).
#include <utility>

#include "platform/shared_folder.h"

namespace vyn::test {

class TStappen {
 public:
  explicit TStappen(platform::TGedeeldeStap stap) : vorige_(platform::ZetGedeeldeStap(std::move(stap))) {}
  ~TStappen() { platform::ZetGedeeldeStap(std::move(vorige_)); }
  TStappen(const TStappen&) = delete;
  TStappen& operator=(const TStappen&) = delete;

 private:
  platform::TGedeeldeStap vorige_;
};

class TStapFout {
 public:
  explicit TStapFout(platform::TGedeeldeStapFout fout) : vorige_(platform::ZetGedeeldeStapFout(std::move(fout))) {}
  ~TStapFout() { platform::ZetGedeeldeStapFout(std::move(vorige_)); }
  TStapFout(const TStapFout&) = delete;
  TStapFout& operator=(const TStapFout&) = delete;

 private:
  platform::TGedeeldeStapFout vorige_;
};

}  // namespace vyn::test
