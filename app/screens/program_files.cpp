// The main window's part of the file commands: the document extension,
// opening a return by name and a copy saved under another name.
#include "app/filing/gift_send.h"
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

void TfSchMain::OnderAndereNaam(bool aan) {
  // A copy is another return: the message the first return handed over last is
  // not the copy's to replace. Only a return that handed a message over is marked.
  TAangifteBedragen& bedragen = Aangifte().AangifteBedragen;
  TInt32Ref kopie = bedragen.Bedrag(filing::BerichtVanOrigineelOffset);
  if (aan) {
    kopieVoor_ = kopie;
    if (bedragen.Bedrag(filing::VerzendtellerOffset) > 0) kopie = 1;
  } else {
    kopie = kopieVoor_;
  }
}

}  // namespace vyn
