/*
 * Themes all child widgets of a form in one pass. It builds one TOpmaak from a font size fitted to
 * the font name, plus the main form's letter colour, palette and a hyperlink action that goes to
 * the table of contents. Without a main form, only the size and the font name are set.
 */
#include "tools/forms/form_theming.h"

#include "tools/controls/theming.h"
#include "tools/forms/main_form.h"
#include "tools/forms/screen_metrics.h"

namespace vyn {

void PasOpmaakToe(QWidget* ouder, int grootte, const std::string& fontNaam) {
  // HoofdFormVan may give no form, and the four-argument overload handles that case.
  PasOpmaakToe(ouder, grootte, fontNaam, HoofdFormVan(ouder));
}

void PasOpmaakToe(QWidget* ouder, int grootte, const std::string& fontNaam, TVynHoofdForm* hf) {
  TOpmaak o;
  o.Grootte = GeefFontGrootte(grootte, fontNaam);
  o.FontNaam = fontNaam;
  if (hf) {
    o.KleurLetter = hf->KleurLetter;
    o.Palet = hf->Palet;
    // The action keeps a raw pointer to the main form, so it relies on that form outliving the
    // themed labels.
    o.HyperlinkActie = [hf](const std::string& tekst) { hf->GaNaarTocTekst(tekst); };
  }
  PasOpmaakToeOpKinderen(ouder, o);
}

}  // namespace vyn
