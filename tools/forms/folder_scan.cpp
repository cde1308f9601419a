/*
 * Scans a mount breadth first for folders holding a name that matches a mask, handling one folder
 * per Stap call. The constructor queues the root only when it is a folder and records that
 * folder's device. Each Stap takes the head of the queue, lists it and queues its subfolders on
 * the same device in sorted order. It then adds the folder to the found list when any entry
 * matches the mask, ignoring case. Paths are kept in the program's codepage and converted to UTF-8
 * only for the system calls. Two helpers format the result line and the print lines.
 */
#include "tools/forms/folder_scan.h"

#include <fnmatch.h>
#include <sys/stat.h>

#include <algorithm>
#include <string_view>

#include "platform/codepage.h"
#include "platform/file_io.h"
#include "platform/shared_folder.h"

namespace vyn {

namespace {
// The trailing slash lets child names be appended directly, and an empty name becomes "/".
std::string MetSlash(std::string m) {
  if (m.empty() || m.back() != '/') m += '/';
  return m;
}
}  // namespace

TMapScan::TMapScan(std::string wortel, std::string masker) : masker_(std::move(masker)) {
  wortel = MetSlash(std::move(wortel));
  struct stat st {};
  // A root that is missing or not a folder leaves the queue empty, so Klaar is true at once and
  // the first Stap returns false.
  if (platform::Status(cp::naarUtf8(wortel), st) == 0 && S_ISDIR(st.st_mode)) {
    apparaat_ = st.st_dev;
    wachtrij_.push_back(wortel);
  }
}

bool TMapScan::Stap() {
  if (wachtrij_.empty()) {
    huidig_.clear();
    return false;
  }
  huidig_ = wachtrij_.front();
  wachtrij_.pop_front();
  const std::string patroon = cp::naarUtf8(masker_);
  platform::TGedeeldeMap map;
  std::vector<std::string> namen;
  if (platform::TGedeeldeMap::Open(cp::naarUtf8(huidig_), map) == 0 &&
      map.Namen([](std::string_view) { return true; }, namen) == 0) {
    bool treffer = false;
    std::vector<std::string> sub;
    for (const std::string& naam : namen) {
      // Any entry that matches counts, whatever its kind.
      if (!treffer && ::fnmatch(patroon.c_str(), naam.c_str(), FNM_CASEFOLD) == 0) treffer = true;
      struct stat st {};
      // Looked at in the folder opened: a link is never followed, also not to a folder.
      if (map.Kijk(naam, st) == 0 && S_ISDIR(st.st_mode) && st.st_dev == apparaat_) sub.push_back(naam);
    }
    // Sorting gives a stable order within each level of the breadth-first walk.
    std::sort(sub.begin(), sub.end());
    for (const std::string& naam : sub) wachtrij_.push_back(huidig_ + cp::vanUtf8(naam) + "/");
    if (treffer) gevonden_.push_back(huidig_);
  }
  // This returns false also after handling the last queued folder, and HuidigeMap then still names
  // that folder.
  return !wachtrij_.empty();
}

std::string ScanResultaatTekst(bool gevonden, const std::string& omschrijving, const std::string& station) {
  if (gevonden) return "Gevonden opslaggebieden " + omschrijving + " in " + station;
  return "Geen opslaggebieden " + omschrijving + " in " + station + " gevonden.";
}

std::vector<std::string> ScanAfdrukRegels(const std::vector<std::string>& mappen, const std::string& omschrijving,
                                          const std::string& station) {
  std::vector<std::string> regels{"     Gevonden opslaggebieden van " + omschrijving + " op station " + station, ""};
  for (const std::string& m : mappen) regels.push_back("     " + m);
  return regels;
}

}  // namespace vyn
