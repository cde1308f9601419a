#pragma once
// The one way tests and fuzz replays make a private temporary folder: made by
// mkdtemp (mode 0700, a fresh name) below $TMPDIR, or /tmp without it.
#include <stdlib.h>

#include <cstdlib>
#include <filesystem>
#include <stdexcept>
#include <string>

namespace vyn::test {

inline std::filesystem::path MaakPriveTempMap(const std::string& voorvoegsel) {
  const char* tmp = std::getenv("TMPDIR");
  std::string sjabloon = std::string(tmp && *tmp ? tmp : "/tmp") + "/" + voorvoegsel + ".XXXXXX";
  if (!::mkdtemp(sjabloon.data())) throw std::runtime_error("no private temporary folder below " + sjabloon);
  return sjabloon;
}

}  // namespace vyn::test
