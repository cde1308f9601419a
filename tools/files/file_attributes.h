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

// Paths have no short form here: the path itself.
std::string KorteNaarLangeNaam(const std::string& pad);

}  // namespace vyn
