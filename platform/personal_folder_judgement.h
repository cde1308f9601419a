#pragma once
// The judgement of the folder that holds this account's personal files (the
// settings folder): whether it may be used, and what of another account's
// is to be put aside in it before anything there is read.
#include <string>
#include <vector>

namespace vyn::platform {

// The judgement of the folder that holds this account's personal files.
struct TEigenMapOordeel {
  int fout = 0;        // 0: it may be used
  bool staat = false;  // it stands (found, or made with maak)
  std::string reden;   // refused: who could change what, in Dutch ("de gebruiker piet kan de map /srv/x vervangen")
  std::string herstel;  // refused: what mends it, with the command ("Laat de beheerder ...: chmod +t /srv")
  // What another account had in it, moved aside into opzijMap: each
  // "<path> (van de gebruiker piet)".
  std::vector<std::string> opzij;
  std::string opzijMap;
};
// The folder in the personal folder that what other accounts left in it is moved into.
inline constexpr const char* EigenMapOpzij = "Van andere gebruikers";

// Judges pad (absolute) as the folder of this account's personal files and
// makes it the layer's personal folder (ZetEigenMap, personal_folder.h). It may be used when
// no other account can change it or any folder above it up to the root: it
// is this account's (or, while missing, is to be made in a folder where no
// other account can move it), and every folder above it lies where nobody
// else can rename or replace it (root's sticky folders allowed, as for
// code). Then it is closed to others (0700, and the folders and files of
// ours in it with it), and what another account has in it is moved aside
// (EigenMapOpzij), never read; with maak, missing folders are made first
// (0700). Refused: nothing there is touched, and every path at or below
// pad is refused from now on. 0 or the error number.
int KeurEigenMap(const std::string& pad, bool maak, TEigenMapOordeel& uit);

}  // namespace vyn::platform
