#pragma once
// Drives and paths. A "drive" is a mount point; the UNC name of a path on a
// mounted network share is the share's source ("//server/share") followed by
// the rest of the path. Paths are Windows-1252 texts of POSIX paths.
#include <cstdint>
#include <string>
#include <vector>

namespace vyn {

// The drive type of the path's drive (the drive types of platform/mounts.h):
// an absolute path lies on the mount that holds it, a UNC path on the mounted
// share of that server and share; any other path has no drive (1).
std::int32_t HaalStationType(const std::string& pad);
// Drive type not 1; any error gives false.
bool StationBereikbaar(const std::string& pad);
bool IsVasteSchijf(const std::string& pad);
// Appends the root of every drive ("/", "/home/" ...) in the order the system
// lists them. Throws EVynFouten when the list cannot be read.
void HaalStationsLijst(std::vector<std::string>& lijst);
// The root of the drive that holds an absolute path, as HaalStationsLijst
// names it; empty for another path or when the list cannot be read.
std::string StationVan(const std::string& pad);

// The UNC form of a path; a path the system cannot resolve gives the trimmed path.
std::string MaakUNCPad(const std::string& pad);
std::string MaakUNCPadZonderSlash(const std::string& pad);
// Both not empty and their UNC forms without trailing slash equal without regard to case.
bool ZelfdePad(const std::string& map1, const std::string& map2);
bool IsZelfdePad(const std::string& map1, const std::string& map2);
// A UNC path with its share replaced by the mount point (the longest matching share wins).
std::string UNCNaarStationsletter(const std::string& pad);
// Paths have no short form here: the path itself.
std::string LangePadNaam(const std::string& pad);

}  // namespace vyn
