/*
 * Reports the computer's name and a readable operating-system text. It also turns a Windows
 * version record into a code and a name. The code from BepaalWindowsVersie indexes the name table
 * in WindowsVersieTekst, so the switch and the table must keep the same order.
 */
#include "tools/settings/system_info.h"

#include <unistd.h>

#include <QSysInfo>
#include <climits>

#include "platform/codepage.h"

namespace vyn {

std::string HaalComputerNaam() {
  char naam[HOST_NAME_MAX + 1] = {};
  // The buffer starts zeroed and gethostname gets one byte less than its size, so a name that is
  // cut off still ends in a 0 byte.
  if (::gethostname(naam, sizeof naam - 1) != 0) return {};
  std::string s(naam);
  // A Windows computer name is the host's own label, never its domain.
  s = s.substr(0, s.find('.'));
  return s.substr(0, 15);
}

std::uint8_t BepaalWindowsVersie(const TWindowsVersie& v) {
  switch (v.major) {
    case 3:
      if (v.platform == 0) return 1;
      if (v.platform == 2) return 2;
      return 0;
    case 4:
      if (v.platform == 2) return 6;
      if (v.platform != 1) return 0;
      if (v.minor == 0) return 3;
      if (v.minor == 10) return 4;
      if (v.minor == 90) return 5;
      return 0;
    case 5:
      // Versions 5.0, 5.1 and 5.2 give the codes 7, 8 and 9 (Windows 2000, XP and 2003 in the name
      // table).
      if (v.minor <= 2) return static_cast<std::uint8_t>(7 + v.minor);
      return 0;
    case 6:
      // Versions 6.0 and 6.1 give 10 and 11; 6.2 and 6.3 both give 12.
      if (v.minor <= 1) return static_cast<std::uint8_t>(10 + v.minor);
      if (v.minor <= 3) return 12;
      return 0;
    case 10:
      return 13;
    default:
      return 0;
  }
}

std::string WindowsVersieTekst(const TWindowsVersie& v) {
  static const char* const namen[] = {"",           "Windows 3.1",  "Windows NT 3.51", "Windows 95",    "Windows 98",
                                      "Windows ME", "Windows NT 4", "Windows 2000",    "Windows XP",    "Windows 2003",
                                      "Windows Vista", "Windows 7", "Windows 8",       "Windows 10"};
  std::uint8_t code = BepaalWindowsVersie(v);
  std::string t = code == 0 ? "Windows versie " + std::to_string(v.major) + "." + std::to_string(v.minor) : namen[code];
  return t + " build " + std::to_string(v.build) + " " + v.servicePack;
}

std::uint8_t BepaalWindowsVersie() { return 13; }

std::string WindowsVersieTekst() {
  // The trailing blank stands where the other text puts its service pack, so both texts have the
  // same shape.
  return cp::vanQString(QSysInfo::prettyProductName()) + " build " + cp::vanQString(QSysInfo::kernelVersion()) + " ";
}

}  // namespace vyn
