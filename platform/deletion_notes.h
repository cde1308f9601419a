#pragma once
// The file-system side of the notes of deletions a hand-over still has to do:
// a folder of this account's own for them, the notes of a folder read without
// following a link or waiting on a pipe, and a noted file deleted only while
// it is still the file noted. Paths are system paths (UTF-8).
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace vyn::platform {

// Which file, and as it was: device, inode, size and modification time.
struct TBestandsStempel {
  std::uint64_t apparaat = 0, inode = 0;
  std::int64_t grootte = 0, seconden = 0, nanoseconden = 0;
  bool operator==(const TBestandsStempel&) const = default;
};
TBestandsStempel StempelVan(const struct stat& st);

// Makes the folder map (with its parents) when it is missing. 0 when it is a
// folder (not a link) of this account, which then only this account may
// enter; else an error number (FoutSymbolischeKoppeling, ENOTDIR,
// FoutVanEenAnder, or the system's).
int MaakEigenMap(const std::string& map);

// One entry of a folder of notes.
struct TNotitie {
  enum class Staat {
    Gelezen,      // a plain file, read whole into inhoud
    InDeMaak,     // still held by its maker (it may be half written), or replaced while looked at
    GeenBestand,  // a link, folder, pipe or anything else but a plain file
    Onleesbaar,   // a file that could not be read (or too large)
  };
  std::string naam;
  struct stat st {};  // the entry itself, not what a link leads to
  Staat staat = Staat::Onleesbaar;
  std::string inhoud;
};

// The entries of this account in the folder map whose names isNaam accepts,
// at most max of them (the rest wait for a later call); another account's
// are passed by, never read. Each entry is looked at without following a
// link; only a plain file that its maker no longer holds is opened (never
// through a link, never waiting on a pipe) and read, up to maxGrootte bytes.
// 0, or the error number of the folder (ENOENT when there is none).
int LeesNotities(const std::string& map, const std::function<bool(std::string_view naam)>& isNaam, std::size_t max,
                 std::size_t maxGrootte, std::vector<TNotitie>& notities);

// Removes the entry of map that LeesNotities gave, while it is still that
// entry (a folder only when empty). 0 or an error number.
int VerwijderNotitie(const std::string& map, const TNotitie& notitie);

// Deletes the file at pad while it is a plain file of this account and the
// file stamped; its name is not followed when it is a link. 0 when deleted,
// ENOENT when nothing stands there, FoutAnderBestand when something else
// does, or the system's error number.
int VerwijderAlsZelfde(const std::string& pad, const TBestandsStempel& stempel);

}  // namespace vyn::platform
