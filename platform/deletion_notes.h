#pragma once
// The file-system side of what a hand-over notes for later: a folder of this
// account's own for the notes (in the settings folder, which may itself lie
// where others can write), the notes of a folder read without following a
// link or waiting on a pipe, and a noted file deleted only while it is still
// the file noted. Paths are system paths (UTF-8).
#include <sys/stat.h>
#include <sys/types.h>

#include <cstddef>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/shared_folder.h"

namespace vyn::platform {

// Which file, and as it was: device, inode, size and modification time.
struct TBestandsStempel {
  std::uint64_t apparaat = 0, inode = 0;
  std::int64_t grootte = 0, seconden = 0, nanoseconden = 0;
  bool operator==(const TBestandsStempel&) const = default;
};
TBestandsStempel StempelVan(const struct stat& st);

// Opens the folder map of this account's own, made (with its parents) when
// it is missing: never through a link at its own name, only a folder of
// this account, and only where no other account can rename or replace it or
// any folder above it (none may be writable by others without the sticky
// bit, nor another account's; a group of this account's own counts as this
// account); then only this account may enter it. 0, or an error number
// (FoutSymbolischeKoppeling, ENOTDIR, FoutVanEenAnder, FoutVervangbareMap, or
// the system's) with waar, the part of the path it concerns.
int OpenEigenMap(const std::string& map, TGedeeldeMap& uit, std::string* waar = nullptr);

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
// 0, or the error number of the folder.
int LeesNotities(const TGedeeldeMap& map, const std::function<bool(std::string_view naam)>& isNaam, std::size_t max,
                 std::size_t maxGrootte, std::vector<TNotitie>& notities);

// Removes the entry of map that LeesNotities gave, while it is still that
// entry (a folder only when empty). 0 or an error number.
int VerwijderNotitie(const TGedeeldeMap& map, const TNotitie& notitie);

// The stamp of the plain file at pad (never followed when it is a link) and
// whether it is this account's. 0, ENOENT, FoutGeenGewoonBestand (a link,
// folder or anything else), or the system's error number.
int StempelVanPad(const std::string& pad, TBestandsStempel& stempel, bool& vanMij);

// Deletes the file at pad while it is a plain file of this account and the
// file stamped; its name is not followed when it is a link, nor are links on
// the way that another account can have put. 0 when deleted, ENOENT when
// nothing stands there, FoutAnderBestand when something else does, or the
// system's error number.
int VerwijderAlsZelfde(const std::string& pad, const TBestandsStempel& stempel);

}  // namespace vyn::platform
