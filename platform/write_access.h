#pragma once
// Who besides this account and root can change a file or folder, or rename
// or replace an entry of a folder: the one rule every judgement of the layer
// goes by (links followed, code loaded, the personal folder, shared files).
// Write comes from the owner, the bits for others and for the group, and the
// entries of an access ACL, limited by its mask; a group that is this
// account's private group (accounts.h) counts as this account. Descriptors
// may be O_PATH ones.
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <functional>
#include <string>

namespace vyn::platform {

// Who besides this account and root could change the contents of the file
// or folder st (open at fd): "de gebruiker jan", "de groep kantoor" or
// "iedere gebruiker"; empty when nobody. An ACL that cannot be read, or
// holds an entry of a kind not known here, counts as the group's.
std::string WieKanWijzigen(int fd, const struct stat& st);

// Reads the access ACL of the file open at fd as fgetxattr does (its bytes
// into buf, their number, or -1 with errno), in place of the file system:
// the kernel refuses to set an entry of a kind it does not know, which a
// network or user-space file system may still give. Unset: the file
// system's. For tests; returns the previous one.
using TAclLezer = std::function<ssize_t(int fd, void* buf, std::size_t grootte)>;
TAclLezer ZetAclLezer(TAclLezer f);

// The entry st in the folder map (open at mapFd) cannot have been put,
// renamed or replaced by another account: the folder is this account's or
// root's and nobody else may write in it, or it is sticky and the entry is
// this account's or root's.
bool NiemandAndersKanVervangen(int mapFd, const struct stat& map, const struct stat& st);
// Who could, as WieKanWijzigen says it; empty when nobody.
std::string WieKanVervangen(int mapFd, const struct stat& map, const struct stat& st);

// What mends a refusal, in Dutch: what is to be done, and the command that
// does it, for a line of its own with nothing after it (its words through
// AlsShellArgument, path_text.h, so that it runs as the user copies it).
// No command where none mends it from here (a read-only file system, a
// folder whose rights may not be changed): then tekst says what is wrong.
struct THerstel {
  std::string tekst;     // "Laat de beheerder de map /srv/kantoor het sticky-bit geven, ..."
  std::string opdracht;  // "chmod +t /srv/kantoor", or empty
};

// What lets another account rename or replace a folder: the folder
// concerned, the folder above it whose owner or rights allow it, who could,
// and what mends it.
struct TVervangbaar {
  std::string waar;
  std::string boven;
  std::string wie;
  THerstel herstel;
};

// What mends "the entry at kindPad (open at kindFd; -1 for one yet to be
// made) in the folder boven (open at bovenFd, at bovenPad) can be put or
// replaced by another account".
THerstel HerstelVervangbaar(int bovenFd, const struct stat& boven, const std::string& bovenPad, int kindFd,
                            const std::string& kindPad);
// What mends "the folder at pad (open at fd) is another account's".
THerstel HerstelEigenaar(int fd, const std::string& pad);
// What mends "others may write in our own folder at pad (open at fd)" where
// taking their write away gave fout: fchmod's error, or FoutVervangbareMap
// (file_basics.h) where it stayed.
THerstel HerstelSchrijfbaar(int fd, const std::string& pad, int fout);

// The folder open at fd (at pad), and every folder above it up to the
// root, lie where no other account can rename or replace them: none of
// them can have been put there by another account. 0, FoutVervangbareMap
// (file_basics.h) with uit telling what, or another error number.
int NiemandAndersErboven(int fd, const std::string& pad, TVervangbaar* uit = nullptr);

}  // namespace vyn::platform
