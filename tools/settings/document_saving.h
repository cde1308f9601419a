#pragma once
// Saving a document in a storage folder under the extension of its kind.
#include <string>
#include <vector>

#include "tools/core/outcome.h"

class QIODevice;

namespace vyn {

// Saves the whole stream as folder + name, adding the extension of its type
// when the name has another one; gives the file's name. Fails when there is no
// document, no name, no usable folder, or the write fails (what was there stays).
// With an achtervoegsel the file is written as that name + achtervoegsel, for the
// caller to rename once the document may be seen; the name given is without it.
TUitkomstMet<std::string> SaveDocumentnaarBestand(QIODevice* stream, const std::string& map, const std::string& naam,
                                                  const std::string& achtervoegsel = {});
// The same for the lines of a list, each followed by CR LF.
TUitkomstMet<std::string> SaveTekstnaarBestand(const std::vector<std::string>& lijst, const std::string& map,
                                               const std::string& naam, const std::string& achtervoegsel = {});

}  // namespace vyn
