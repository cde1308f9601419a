#pragma once
// The gift screen's form core: the pages, the update-cycle steps, leaving a page,
// the almanac topic, the table of contents and the commands of its labels and
// buttons. The widgets (gift_screen.h) bind the shown page and show the outcome.
#include <functional>
#include <string>

#include "app/screens/gift_steps.h"
#include "tools/forms/sub_form.h"

namespace vyn {

// What the screen asks of the program's main window. The main window fills the
// slots it has; an empty slot does nothing (GaNaarPagina falls back to the
// framework's table of contents).
struct TSchenkingHoofdVenster {
  std::function<void(const std::string& pad)> GaNaarPagina;
  std::function<void()> ZetHoofdFormKnoppen;
  // Opens the print dialog modally.
  std::function<void()> ToonAfdrukDialoog;
};
TSchenkingHoofdVenster& SchenkingHoofdVenster();

class TSchenkingKern : public TVynSubForm {
 public:
  TSchenkingKern() : TVynSubForm("Schenking") {}

  // The outcome of the last cycle for the labels of the shown page.
  TSchenkingWeergave Weergave;

  void Koppelen() override;
  void VoorBijwerken() override;
  void NaBijwerken() override;
  void BepaalNaslagOnderwerp() override;
  void BouwSubToc() override;
  bool MagPaginaVerlaten() override;
  void NaPaginaBijwerken() override;

  // A category label on page "Vrij" was clicked (0 = no choice).
  void KiesCategorie(int label);
  // The "Toelichting" buttons: the calculation (with the business calculation aids
  // when `rekenhulpen`) in the print dialog.
  void Toelichting(bool rekenhulpen);
  // A link label: to the page whose table-of-contents path ends in `pad`.
  void GaNaarPagina(const std::string& pad);

 protected:
  // The shown page's value labels and its cells and radio groups.
  virtual void KoppelRekenLabels() {}
  virtual void KoppelVelden() {}
  // Applies Weergave to the labels.
  virtual void ToonWeergave() {}
  // The overview's exemption cell, when it can take the focus.
  virtual void FocusOpTariefCat() {}
};

}  // namespace vyn
