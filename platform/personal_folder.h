#pragma once
// The process-wide state of the folder that holds this account's personal
// files (the settings folder). Once judged (personal_folder_judgement.h) it
// is held here, and every layer call (shared_folder.h, file_io.h) reaches a
// path at or below it from the folder judged, never walking from the root
// again; a path into a refused one is refused, so that nothing there is read
// or written.
#include <deque>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_basics.h"

namespace vyn::platform {

// Sets the personal folder (pad: absolute) as judged, with namen the
// entries in it that are the personal files' own. While it is
// set, pad itself and a path into one of its own entries is reached from
// the folder held, anker (pad, or the deepest folder of pad that stood at
// the judgement), never walked from the root again: the names of rest, from
// anker down to pad, must be folders of this account's that nobody else may
// write, and are made closed (0700) where folders are made. With fout,
// every such path is refused with fout. A file opened in the own entries is
// opened only as a plain file of this account's with one name (TEis). One
// at a time: the next replaces it. anker is held (closed with it).
void ZetEigenMap(const std::string& pad, int anker, std::vector<std::string> rest, int fout,
                 std::vector<std::string> namen);
void LaatEigenMapLos();
// The personal folder set is pad's, and the folder it holds is not removed since.
bool EigenMapGeldig(const std::string& pad);
// The error a path to a refused personal folder or one of its own entries
// is refused with; 0 for any other path. The one rule for what lies in the
// refused folder.
int EigenMapWeigering(const std::string& pad);

// For the layer's walk (TGedeeldeMap::Open): where the walk of pad begins
// when pad lies at or below the personal folder: its folder held (fd), the
// path that is, the names still to walk and how many of them lead down to
// the personal folder itself. 0 with no fd for any other path; the refusal
// for a path in a refused folder, with pad the personal folder. binnen: the
// path lies inside one of the own entries, so all it reaches is own; for
// the personal folder itself, namen are its own entries.
struct TEigenBegin {
  TFd fd;
  std::string gedaan;
  std::deque<std::string> delen;
  std::size_t eigen = 0;
  std::string pad;
  bool binnen = false;
  std::shared_ptr<const std::vector<std::string>> namen;
};
int EigenMapBegin(const std::string& pad, TEigenBegin& b);

}  // namespace vyn::platform
