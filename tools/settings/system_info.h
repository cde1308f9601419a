#pragma once
// The computer's name and a readable text of the operating system.
#include <cstdint>
#include <string>

namespace vyn {

// The computer's network name (at most 15 characters); empty on failure.
std::string HaalComputerNaam();

// A Windows version as the system reports it. platform: 0 Win32s, 1 Windows 9x, 2 NT.
struct TWindowsVersie {
  std::uint32_t major = 0;
  std::uint32_t minor = 0;
  std::uint32_t platform = 2;
  std::uint32_t build = 0;
  std::string servicePack;
};

// The version code: 1 "Windows 3.1" .. 13 "Windows 10", 0 anything else.
std::uint8_t BepaalWindowsVersie(const TWindowsVersie& v);
// The version's name, " build ", the build number, a blank and the service pack.
std::string WindowsVersieTekst(const TWindowsVersie& v);

// The running system. Not being Windows, it is newer than every check for an
// old Windows: the code is 13 and the text names the distribution and kernel.
std::uint8_t BepaalWindowsVersie();
std::string WindowsVersieTekst();

}  // namespace vyn
