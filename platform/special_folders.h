#pragma once
// The Windows special folders, mapped to their XDG places. Paths are
// Windows-1252 texts without a trailing slash; empty when unknown.
#include <string>

namespace vyn::platform {

inline constexpr int CSIDL_PERSONAL = 5;           // documents
inline constexpr int CSIDL_DESKTOPDIRECTORY = 16;  // desktop
inline constexpr int CSIDL_APPDATA = 26;           // roaming application data: ~/.config
inline constexpr int CSIDL_LOCAL_APPDATA = 28;     // local application data: ~/.local/share
inline constexpr int CSIDL_COMMON_APPDATA = 35;    // common application data: /etc/xdg

// The folder for the current user as it stands now; it is not created.
std::string SpecialeMap(int csidl);

// Makes sure the process has a home folder before anything is read or
// written below it: a HOME that is unset, empty, the root or not absolute is
// replaced by the home the user database gives (as the desktop libraries
// do). Empty when there is a home now; otherwise the Dutch reason why the
// program must not start. Sets the environment: call it before any thread.
std::string ZorgVoorThuismap();

// The first of the user's folders that the settings, documents and data go
// below (home, documents, desktop, configuration and data folders) whose name
// Windows-1252 cannot hold, as the system names it (UTF-8); empty when all
// can be held. A program that cannot hold that name must not start: the name
// it would use instead is another folder, outside the user's.
std::string OnhoudbareMap();

// The stand-in for the Windows folder, which held a machine-wide legacy
// settings file: /etc. Tests point it elsewhere; an empty text restores it.
std::string WindowsMap();
void ZetWindowsMap(const std::string& map);

}  // namespace vyn::platform
