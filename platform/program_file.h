#pragma once
// The running program's file and its version, which the build compiles in.
#include <string>

namespace vyn::platform {

// The program file's full name (Windows-1252). Tests set another; an empty
// text restores the real one.
std::string ProgrammaBestand();
void ZetProgrammaBestand(const std::string& naam);

struct TVersie {
  int major = 0, minor = 0, release = 0;
};
TVersie ProgrammaVersie();

}  // namespace vyn::platform
