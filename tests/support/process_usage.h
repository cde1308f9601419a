#pragma once
// What this process has used so far: bytes read and written through any
// call, and its peak resident memory.
#include <sys/prctl.h>
#include <sys/resource.h>

#include <cstdint>
#include <cstdio>

namespace vyn::test {

struct TGebruik {
  std::uint64_t gelezen = 0, geschreven = 0;  // bytes (rchar, wchar)
  std::uint64_t piekGeheugen = 0;             // bytes
  bool geteld = false;                        // the byte counts could be read
};

// A child that took another account is no longer dumpable, which hides its
// own counts from it: it is made dumpable again.
inline TGebruik GebruikNu() {
  TGebruik g;
  ::prctl(PR_SET_DUMPABLE, 1, 0, 0, 0);
  if (std::FILE* f = std::fopen("/proc/self/io", "r")) {
    g.geteld = true;
    char regel[128];
    while (std::fgets(regel, sizeof regel, f)) {
      unsigned long long n = 0;
      if (std::sscanf(regel, "rchar: %llu", &n) == 1) g.gelezen = n;
      if (std::sscanf(regel, "wchar: %llu", &n) == 1) g.geschreven = n;
    }
    std::fclose(f);
  }
  rusage r {};
  if (::getrusage(RUSAGE_SELF, &r) == 0) g.piekGeheugen = static_cast<std::uint64_t>(r.ru_maxrss) * 1024;
  return g;
}

}  // namespace vyn::test
