#pragma once
// Saving a document in a storage folder under the extension of its kind.
#include <string>
#include <vector>

class QIODevice;

namespace vyn {

// Saves the whole stream as folder + name, adding the extension of its type
// when the name has another one. False (after a message) when there is no
// document, no name or no usable folder; a write failure throws.
// With an achtervoegsel the file is written as that name + achtervoegsel, for the
// caller to rename once the document may be seen; pad receives the name without it.
bool SaveDocumentnaarBestand(QIODevice* stream, const std::string& map, const std::string& naam,
                             const std::string& achtervoegsel = {}, std::string* pad = nullptr);
// The same for the lines of a list, each followed by CR LF.
bool SaveTekstnaarBestand(const std::vector<std::string>& lijst, const std::string& map, const std::string& naam,
                          const std::string& achtervoegsel = {}, std::string* pad = nullptr);

}  // namespace vyn
