/*
 * Gives the running program's file, read from /proc/self/exe and converted from UTF-8, unless
 * ZetProgrammaBestand has set another name; the version comes from build macros.
 */
#include "platform/program_file.h"

#include "platform/codepage.h"
#include "platform/file_io.h"

namespace vyn::platform {
namespace {
// A function-local static, so it exists before first use; empty means no override.
std::string& ander() {
  static std::string n;
  return n;
}
}  // namespace

std::string ProgrammaBestand() {
  if (!ander().empty()) return ander();
  std::string pad;
  if (LeesKoppeling("/proc/self/exe", pad) != 0 || pad.empty()) return {};
  return cp::vanUtf8(pad);
}

void ZetProgrammaBestand(const std::string& naam) { ander() = naam; }

TVersie ProgrammaVersie() { return {VYN_VERSIE_MAJOR, VYN_VERSIE_MINOR, VYN_VERSIE_RELEASE}; }

}  // namespace vyn::platform
