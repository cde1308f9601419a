#pragma once
// Starts a dialog of the program modally: through the dialog starter of the
// main form `eigenaar` works for when it has one, else owned by `eigenaar`
// directly, made for this one showing and destroyed afterwards.
#include <QPointer>
#include <QWidget>
#include <memory>

#include "tools/controls/dialog_service.h"
#include "tools/forms/dialog_form.h"

namespace vyn {

// `args` go before the owner to the dialog's constructor (the return it works on).
template <class D, class... A>
int StartModaleDialoog(QWidget* eigenaar, A&... args) {
  if (TVynDialoogHoofd* hoofd = DialoogHoofdVan(eigenaar)) {
    QPointer<D> dlg;
    return hoofd->DoeModaleDialoogMetParameter(
        dlgdetail::Variabele(dlg), [&args...](QWidget* eigenaar) -> TVynDlgForm* { return new D(args..., eigenaar); },
        nullptr);
  }
  std::unique_ptr<D> dlg(new D(args..., eigenaar));
  dlg->CorrectGestart = true;
  dlg->Modaal = true;
  dlg->Opener = eigenaar;
  dlg->Create();
  const int uitslag = ToonModaal(*dlg);
  dlg->Destroy();
  return uitslag;
}

}  // namespace vyn
