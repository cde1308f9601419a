#include "platform/program_file.h"

#include <climits>
#include <unistd.h>

#include "platform/codepage.h"

namespace vyn::platform {
namespace {
std::string& ander() {
  static std::string n;
  return n;
}
}  // namespace

std::string ProgrammaBestand() {
  if (!ander().empty()) return ander();
  char buf[PATH_MAX];
  ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
  if (n <= 0) return {};
  return cp::vanUtf8(std::string(buf, static_cast<std::size_t>(n)));
}

void ZetProgrammaBestand(const std::string& naam) { ander() = naam; }

TVersie ProgrammaVersie() { return {VYN_VERSIE_MAJOR, VYN_VERSIE_MINOR, VYN_VERSIE_RELEASE}; }

}  // namespace vyn::platform
