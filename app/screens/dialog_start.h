#pragma once
// Starts a dialog of the program modally: through the main form's dialog
// starter when it has one, else owned by the main window directly, made for
// this one showing and destroyed afterwards.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "tools/controls/dialog_service.h"
#include "tools/forms/dialog_form.h"
#include "tools/forms/main_form.h"

namespace vyn {

template <class D>
int StartModaleDialoog() {
  if (TVynDialoogHoofd* hoofd = TVynDialoogHoofd::Actief()) {
    QPointer<D> dlg;
    return hoofd->DoeModaleDialoog(dlg);
  }
  QWidget* venster = dynamic_cast<QWidget*>(ActiefHoofdForm);
  std::unique_ptr<D> dlg(new D(venster));
  dlg->CorrectGestart = true;
  dlg->Modaal = true;
  dlg->Opener = venster;
  dlg->Create();
  const int uitslag = ToonModaal(*dlg);
  dlg->Destroy();
  return uitslag;
}

}  // namespace vyn
