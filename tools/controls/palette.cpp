/*
 * Looks up a widget's palette through its windows; without a holder it returns a static palette of
 * start values, so the reference stays valid.
 */
#include "tools/controls/palette.h"

#include "tools/controls/message_layer.h"

namespace vyn {

const TKleurPalet& PaletVan(const QWidget* w) {
  static constexpr TKleurPalet kStart{};
  const IKleurPaletHouder* houder =
      ZoekInVensters(w, [](QWidget* venster) { return dynamic_cast<const IKleurPaletHouder*>(venster); });
  return houder ? houder->KleurPalet() : kStart;
}

}  // namespace vyn
