#pragma once
// The rules of the document file commands that need no main form: the
// extension rule, the name check of a new name, the recent-files list and the
// file named on the command line.
#include <functional>
#include <string>
#include <vector>

namespace vyn {

// Every message box and file dialog of the file commands.
inline constexpr int BestandHelpContext = 205;
// Recent files kept in the settings: keys Bestandsnaam0 .. Bestandsnaam9.
inline constexpr int MaxRecentIndex = 9;

// The name without "." + extension when it ends so (in any case); any other
// name stays whole.
std::string ZonderDocumentExtensie(const std::string& naam, const std::string& extensie);

// The file dialogs' pattern for the extension in any case ("*.[Dd]21[Ii]"):
// Qt's name filters are case-sensitive on this platform.
std::string ExtensiePatroon(const std::string& extensie);
// The file dialogs' filter as the user reads it: "Aangiftebestanden (*.D21I)".
std::string BestandsFilterTekst(const std::string& extensie);

// A name (without extension) for saving: not empty, and no dot in its last
// path element. A refused name is said in a warning box.
bool ControleerBestandsnaam(const std::string& naam);

// Entry 0 becomes the open document ('' for none) and later duplicates (in
// any case) go, so the newest use of each file stays.
void BijwerkenRecenteLijst(std::vector<std::string>& lijst, const std::string& huidigBestand);

// A command-line switch: exactly "/s" or "/g", in any case.
bool IsSchakelaar(const std::string& parameter);
// The file named on the command line: the parameters that are not switches,
// each trimmed, joined with blanks; when no file of that name exists (with or
// without the extension), the first of them alone. Empty when there is none.
std::string BestandUitParameters(const std::vector<std::string>& parameters, const std::string& extensie,
                                 const std::function<bool(const std::string&)>& bestaat);

}  // namespace vyn
