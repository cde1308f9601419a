#pragma once
// Read-only and hidden tests on files and folders, and the long form of a path.
// Paths are Windows-1252 texts of native POSIX paths; a UNC name of a mounted
// share is tested through its mount point.
#include <cstdint>
#include <string>

namespace vyn {

// 1 when the file exists and is read-only (its owner may not write it), else 0.
std::int32_t IsAlleenLezen(const std::string& bestand);

// True when the folder exists and it, or a folder above it, is hidden (its
// name starts with a dot). The root itself is not tested; a relative path is
// never hidden.
bool IsVerborgenMap(const std::string& map);

// The document <naam>.<extensie> as it lies on disk. A file whose extension
// differs only in case (jan.d21i for D21I, made where case does not count) is
// that document; with neither on disk, <naam>.<extensie>.
std::string DocumentOpSchijf(const std::string& naam, const std::string& extensie);

// A file as this program last read or wrote it. Another program's write (a
// colleague's copy saving the same return, an editor) gives the file another
// stamp: a save replaces the file (another inode), a write in place changes
// its size or time. An absent file has the empty stamp.
struct TBestandsStempel {
  std::uint64_t apparaat = 0;
  std::uint64_t inode = 0;
  std::int64_t grootte = -1;
  std::int64_t gewijzigdNs = 0;
  bool Bestaat() const { return grootte >= 0; }
  bool operator==(const TBestandsStempel&) const = default;
};
TBestandsStempel StempelVan(const std::string& bestand);

// Paths have no short form here: the path itself.
std::string KorteNaarLangeNaam(const std::string& pad);

}  // namespace vyn
