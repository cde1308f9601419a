#pragma once
// Storage folders ("opslaggebieden"): the folders users choose for their
// files, often on network shares. Paths are Windows-1252 texts.
#include <string>

namespace vyn {

// Checks a storage folder; on failure the message says why (for the caller to show).
bool OKdir(const std::string& map, std::string& melding, bool moetBestaan, bool metSchrijfTest);
// Not empty, a valid path, its drive reachable, (when asked) writable, and existing.
bool IsGeldigOpslaggebied(const std::string& map, bool metSchrijfTest);
// The folder with a trailing slash when usable (no write test), else empty.
std::string GeldigeMapOfLeeg(const std::string& map);
// Creates the folder when missing and tests that a file can be made in it.
bool EnsureDir(const std::string& map, std::string& melding);
bool EnsureDirZonderMelding(const std::string& map);
// The path as shown to the user: a usable storage folder on a share by its
// mount point.
std::string DisplayPath(const std::string& pad);

}  // namespace vyn
