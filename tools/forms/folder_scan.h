#pragma once
// The scan of a mount for folders that hold files of one kind, breadth first,
// one folder per step so that the window stays alive between steps. It never
// follows a symbolic link and stays on the mount it starts on, as a scan of a
// drive stays on that drive.
#include <deque>
#include <string>
#include <sys/types.h>
#include <vector>

namespace vyn {

class TMapScan {
 public:
  // `wortel` is the folder to start in; `masker` a file pattern ("*.bpi", case ignored).
  TMapScan(std::string wortel, std::string masker);
  // Handles the folder at the head of the queue; false when the scan is over.
  bool Stap();
  // The folder being handled ('' when done), for the progress line.
  const std::string& HuidigeMap() const { return huidig_; }
  // Folders found, each with a trailing '/'.
  const std::vector<std::string>& Gevonden() const { return gevonden_; }
  bool Klaar() const { return wachtrij_.empty(); }

 private:
  std::string masker_;
  std::deque<std::string> wachtrij_;
  std::vector<std::string> gevonden_;
  std::string huidig_;
  dev_t apparaat_ = 0;
};

// The result line after a scan of `station` (a mount point).
std::string ScanResultaatTekst(bool gevonden, const std::string& omschrijving, const std::string& station);
// The lines "&Print opslaggebieden" prints.
std::vector<std::string> ScanAfdrukRegels(const std::vector<std::string>& mappen, const std::string& omschrijving,
                                          const std::string& station);

}  // namespace vyn
