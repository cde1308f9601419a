#pragma once
// Helpers of the services tests: small stand-in programs and the program folder.
#include <sys/stat.h>

#include <string>

#include "platform/program_file.h"
#include "support/test_env.h"

namespace vyn::test {

// A shell script in the folder that runs the given commands; its full name.
inline std::string MaakProgramma(const TempDir& map, const std::string& naam, const std::string& opdrachten) {
  const std::string pad = map.file(naam);
  WriteFileBytes(pad, "#!/bin/sh\n" + opdrachten + "\n");
  ::chmod(pad.c_str(), 0755);
  return pad;
}

// The program runs from the folder of this file, so the reader program is found there.
inline void ZetLezerMap(const std::string& lezer) {
  platform::ZetProgrammaBestand(lezer.substr(0, lezer.rfind('/') + 1) + "donavo2021");
}

}  // namespace vyn::test
