#include "tools/forms/screen_metrics.h"

#include <QGuiApplication>
#include <QScreen>
#include <algorithm>

#include "tools/paint/screen.h"
#include "tools/settings/message_box.h"

namespace vyn {

TSchermMaten& SchermMaten() {
  static TSchermMaten maten;
  return maten;
}

bool BerekenSchermMaten(TSchermMaten& m, int breedte, int hoogte, double ppi) {
  m.Klasse = SchermKlasseVoor(breedte, hoogte);
  if (m.Klasse == 0) {
    m.SubFormWijdte = 554;
    m.SubFormHoogte = 354;
    m.MinHoogte = 480;
    m.MinWijdte = 640;
    if (m.StandaardBoomWijdte > 0) m.StandaardBoomWijdte = 64;
    m.StandaardLetterGrootte = 8;
    m.StandaardFont = "MS Sans Serif";
    m.Schaal = 84;
  }
  if (ppi > 96.0) {
    m.MinWijdte = 865;
    m.MinHoogte = 660;
    m.SubFormWijdte = 825;
    m.SubFormHoogte = 490;
    if (m.StandaardBoomWijdte > 0) m.StandaardBoomWijdte = 105;
    m.StandaardLetterGrootte = 9;
  }
  return breedte < m.MinWijdte;
}

void ControleerScherm(int breedte, int hoogte, double ppi) {
  if (BerekenSchermMaten(SchermMaten(), breedte, hoogte, ppi))
    ToonMelding(kSchermTeSmal, TMsgDlgType::mtWarning, mbOK);
}

void ControleerScherm() {
  QScreen* s = QGuiApplication::primaryScreen();
  if (!s) return;
  ControleerScherm(s->size().width(), s->size().height(), s->logicalDotsPerInch());
}

TPaginaMaat SubFormMaat(const TSchermMaten& m, int ruimteBreedte, int ruimteHoogte) {
  return {std::max(m.SubFormWijdte, ruimteBreedte), std::max(m.SubFormHoogte, ruimteHoogte)};
}

}  // namespace vyn
