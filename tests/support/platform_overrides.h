#pragma once
// Scoped guards for the platform's test overrides: each puts the system's own
// value back when it goes, also when the test fails half-way.
#include <string>

#include "platform/mounts.h"
#include "platform/program_file.h"
#include "platform/special_folders.h"

namespace vyn::test {

template <void (*Zet)(const std::string&)>
class ScopedPlatformOverride {
 public:
  explicit ScopedPlatformOverride(const std::string& waarde) { Zet(waarde); }
  ~ScopedPlatformOverride() { Zet(""); }
  ScopedPlatformOverride(const ScopedPlatformOverride&) = delete;
  ScopedPlatformOverride& operator=(const ScopedPlatformOverride&) = delete;
};

// The mount table read from this file instead of /proc/self/mountinfo.
using ScopedMountInfo = ScopedPlatformOverride<&platform::ZetMountInfoBestand>;
using ScopedProgramFile = ScopedPlatformOverride<&platform::ZetProgrammaBestand>;
using ScopedWindowsFolder = ScopedPlatformOverride<&platform::ZetWindowsMap>;

}  // namespace vyn::test
