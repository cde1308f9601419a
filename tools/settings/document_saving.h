#pragma once
// Saving a document in a storage folder under the extension of its kind.
#include <sys/stat.h>

#include <string>
#include <vector>

#include "platform/shared_folder.h"
#include "tools/core/outcome.h"

class QIODevice;

namespace vyn {

// Saves the whole stream as folder + name, adding the extension of its type
// when the name has another one; gives the file's name. Fails when there is no
// document, no name, no usable folder, or the write fails (what was there stays).
// The folder may be shared (the sending reports): the document is written
// aside and renamed under its own name only, with the folder's mode for a
// document (only its maker writes it, see GedeeldeModus); a link
// at its name is refused, never written through. With geschreven, the
// status of the file written.
TUitkomstMet<std::string> SaveDocumentnaarBestand(QIODevice* stream, const std::string& map, const std::string& naam,
                                                  struct stat* geschreven = nullptr);
// The same for the lines of a list, each followed by CR LF.
TUitkomstMet<std::string> SaveTekstnaarBestand(const std::vector<std::string>& lijst, const std::string& map,
                                               const std::string& naam);

// A document written aside: Bestand is the name it is to have, Map its
// folder (opened once), Naam its name there and Tijdelijk the new file
// beside it that holds it until the caller renames it. While Tijdelijk is
// open the file is marked as in use, so that no sweep of leftovers takes it
// away.
struct TOpzijGeschreven {
  std::string Bestand;
  platform::TGedeeldeMap Map;
  std::string Naam;
  platform::TGedeeldBestand Tijdelijk;
};
// The lines of a list written aside, for a document that may be seen only
// once it is complete and accounted for (a message in an outbox). The file
// aside has a name of its own, made by an exclusive create that follows no
// link, with the folder's mode for a document; what stands at the
// document's name is not touched.
TUitkomstMet<TOpzijGeschreven> SaveTekstOpzij(const std::vector<std::string>& lijst, const std::string& map,
                                              const std::string& naam);

}  // namespace vyn
