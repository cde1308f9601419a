// The main window's part of the file commands: the document extension and
// opening a return by name.
#include "app/return/return_file.h"
#include "app/screens/earlier_gifts.h"
#include "app/screens/program_window.h"
#include "tools/forms/page_navigation.h"

namespace vyn {

void TfSchMain::GeefDocumentExtensie(std::string& tekst) {
  // The return file's writer always writes this extension; the commands
  // must look for the same file.
  tekst = ExtensieDitJaar;
}

bool TfSchMain::OpenBestand(const std::string& bestand) {
  const bool gelezen = TVynHoofdVenster::OpenBestand(bestand);
  if (Navigatie) {
    for (const auto& [naam, sf] : Navigatie->SubForms) {
      auto* historie = dynamic_cast<TfHistorie*>(sf);
      if (historie && historie->BoxHistorie && historie->BoxHistorie->count() > 0)
        historie->BoxHistorie->setCurrentRow(0);
    }
  }
  return gelezen;
}

}  // namespace vyn
