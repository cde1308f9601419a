#pragma once
// The judgement of the folder that holds this account's personal files (the
// settings folder): whether it may be used, and what of another account's
// is put aside in it before anything there is read.
#include <sys/stat.h>

#include <cstddef>
#include <functional>
#include <string>
#include <vector>

#include "platform/write_access.h"

namespace vyn::platform {

class TGedeeldeMap;

// The judgement of the folder that holds this account's personal files.
struct TEigenMapOordeel {
  int fout = 0;         // 0: it may be used
  bool staat = false;   // it stands (found, or made with maak)
  std::string reden;    // refused: who could change what, in Dutch ("de groep office kan de map /srv/x vervangen")
  THerstel herstel;     // refused: what mends it, with the command where one can (write_access.h)
  // What was put aside, each "<path> (van de gebruiker piet)": into opzijMap,
  // or, what cannot leave its folder, under a hidden name where it stood.
  std::vector<std::string> opzij;
  std::string opzijMap;
};
// The folder in the personal folder that what other accounts left in it is moved into.
inline constexpr const char* EigenMapOpzij = "Van andere gebruikers";

// Judges pad (absolute) as the folder of this account's personal files and
// makes it the layer's personal folder (ZetEigenMap, personal_folder.h),
// with namen the entries in it that are the personal files' own. It may be
// used when no other account can change it or any folder above it up to
// the root: it is this account's (or, while missing, is to
// be made in a folder where no other account can move it), and every folder
// above it lies where nobody else can rename or replace it (root's sticky
// folders allowed, as for code). Then nobody else may write in it (the
// write bits of group and others go), and its own entries are swept: what
// is not a plain file of this account with one name, or a folder of its
// own, is put aside unread (EigenMapOpzij), once; the rest is closed to
// others (0700). Whatever else the folder holds (returns, the sending
// module's areas, the user's own things) stays as it stands. With maak,
// missing folders are made first (0700). Refused: nothing there is
// touched, and every path to its own entries is refused from now on. 0 or
// the error number.
int KeurEigenMap(const std::string& pad, bool maak, const std::vector<std::string>& namen, TEigenMapOordeel& uit);

// Closes the folder map of this account's to others (0700) and, diepte
// levels down, the folders and plain files of this account's in it. What
// is not this account's own (another account's or root's, or a file with a
// second name) is handed to anders, never opened or changed; without anders
// it is left as it stands. 0 or the error number (of anders too).
using TAndersInMap = std::function<int(const TGedeeldeMap& map, const std::string& naam, const struct stat& st)>;
int SluitEigenMap(const TGedeeldeMap& map, int diepte, const TAndersInMap& anders = {});
// The same for the one entry naam of map.
int SluitEigenItem(const TGedeeldeMap& map, const std::string& naam, int diepte, const TAndersInMap& anders = {});

}  // namespace vyn::platform
