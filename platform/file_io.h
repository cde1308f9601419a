#pragma once
// Files and folders reached by their paths: whole reads that never block on
// a pipe or device, atomic replacement, status, folders made and read, names
// removed. Built on the folder descriptors of shared_folder.h; a file that
// colleagues change at once is changed through shared_file.h.
#include <sys/types.h>
#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/file_basics.h"
#include "platform/path_text.h"

namespace vyn::platform {

// ---------------------------------------------------------------------------
// Every file the program reaches by its path is reached through the functions
// below (paths are system paths, UTF-8). Each walks the path one part at a
// time from an opened folder (shared_folder.h) and follows a symbolic link,
// on the way or at the last name, only where no other account can have put
// it: in a folder that only this account or root can write (a group that
// only this account belongs to counts as this account), or its own or
// root's link in a sticky folder. Any other link is refused with
// FoutSymbolischeKoppeling. The user's own links in the user's own folders
// lead where they lead.

struct TPlek;

// Reads a whole regular file. Opens without blocking, so a pipe or device by
// that name cannot stall the caller, and refuses anything that is not a
// regular file (EISDIR, FoutGeenGewoonBestand) or is larger than max bytes
// (EFBIG). 0 or an error number; inhoud is empty on failure. With gelezen,
// the status of the descriptor the bytes came from.
int LeesGewoonBestand(const std::string& pad, std::size_t max, std::string& inhoud, struct stat* gelezen = nullptr);
int LeesGewoonBestand(const TPlek& plek, std::size_t max, std::string& inhoud, struct stat* gelezen = nullptr);

// Opens the regular file for reading (a descriptor to close), judged as
// LeesGewoonBestand judges it; with st, its status.
int OpenGewoonBestand(const std::string& pad, TFd& uit, struct stat* st = nullptr);
int OpenGewoonBestand(const TPlek& plek, TFd& uit, struct stat* st = nullptr);

// Opens the file for appending, made with modus (less the umask) when absent;
// only a regular file of this account.
int OpenVoorToevoegen(const std::string& pad, mode_t modus, TFd& uit);

// The status of what the path names, a trusted link followed (stat); the
// status of the last name itself (lstat). 0 or an error number.
int Status(const std::string& pad, struct stat& st);
int StatusVanNaam(const std::string& pad, struct stat& st);
// Convenience: a regular file, a folder, anything at all (a trusted link followed).
bool IsGewoonBestand(const std::string& pad);
bool IsMap(const std::string& pad);
bool Bestaat(const std::string& pad);
// The same file: the same device and inode (both must exist).
bool ZelfdeBestandPad(const std::string& a, const std::string& b);

// Makes the folder and any missing folder above it (mode 0777 less the
// umask; in a group's share the group's, see TGedeeldeMap::OpenMap). 0 when
// it is a folder afterwards, or an error number; with waar, the part of the
// path the error concerns.
int MaakMappen(const std::string& pad, std::string* waar = nullptr);
// A folder of this account's own, closed to others (mode 0700, whatever the
// umask and a set-group-id bit above it): made when missing, with any
// missing folder above it made the same way; closed when another account
// could enter it, and the files of this account's in it with it; refused
// when it is no folder or another account's. A file made in a folder of
// this account's that is closed to others is closed to others too.
int MaakEigenMap(const std::string& pad);

// Removes the name (a link itself, never where it leads). 0, ENOENT or errno.
int VerwijderNaam(const std::string& pad);
// Sets the permission bits of the file (through the file opened, never a link).
int ZetModus(const std::string& pad, mode_t modus);

// One entry of a folder, with its kind as lstat gives it.
struct TMapItem {
  std::string naam;
  mode_t soort = 0;  // S_IFREG, S_IFDIR, S_IFLNK, ... (0: unknown)
};
// The entries of the folder ("." and ".." never). 0 or an error number.
int LeesMap(const std::string& pad, std::vector<TMapItem>& items);

// The process's working folder: set to the folder reached as above; read.
int ZetWerkmap(const std::string& pad);
std::string Werkmap();

// What the link at pad says (the folders on the way as above). 0 or errno.
int LeesKoppeling(const std::string& pad, std::string& doel);

struct TVeiligOpslaan {
  // Writes the new contents to fd; 0 or an error number. May also set times.
  // (A shared settings file is changed by WijzigGedeeldBestand instead,
  // shared_file.h.)
  std::function<int(int fd)> vul;
};

// Replaces the file at pad atomically (TGedeeldeMap::SchrijfOver): the
// contents go to a new file made beside it under a name nobody can foresee,
// which gets before its first byte the old file's permissions when it is
// this account's (never set-id or sticky), else 0666 less the umask (a new
// file, or another account's: its rights are never copied, but its group
// keeps read and write where it had them, and others get no more than they
// had), and is flushed and renamed over
// the target, after which the folder is flushed. The file is reached as
// above: a trusted link is written through to its target. A target that is
// no regular file, or a read-only one, is refused. On failure the old file
// is intact. 0 or an error number. With geschreven, the status of the
// descriptor the contents went to, taken before the file took the name
// (after it, the name may already hold another process's save).
int SchrijfVeilig(const std::string& pad, const TVeiligOpslaan& opslag, struct stat* geschreven = nullptr);
// The same for a file reached before: written through its folder and name,
// never by its path again. A link put at the name since is refused.
int SchrijfVeilig(const TPlek& plek, const TVeiligOpslaan& opslag, struct stat* geschreven = nullptr);

// This process may read the file, or list and enter the folder (its rights,
// access(R_OK), with X_OK for a folder): a drive or folder that can be searched.
bool MagLezen(const std::string& pad);

}  // namespace vyn::platform
