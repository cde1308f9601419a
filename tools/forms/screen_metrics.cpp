/*
 * Fits the program's sizes to the primary screen. BerekenSchermMaten fills the shared TSchermMaten
 * for the screen class and pixel density, and ControleerScherm warns when the width falls below
 * the minimum. BepaalGrootteStap decides which size to correct first. CalcFontSize shrinks a font
 * until ten digits fit a width scaled from a 9-point reference font, and GeefFontGrootte caches
 * the last answer.
 */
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
  // This check runs after the class-0 values, so a density above 96 overrides them even on a small
  // screen. The tree width changes only when a tree is in use (above 0).
  if (ppi > 96.0) {
    m.MinWijdte = 865;
    m.MinHoogte = 660;
    m.SubFormWijdte = 825;
    m.SubFormHoogte = 490;
    if (m.StandaardBoomWijdte > 0) m.StandaardBoomWijdte = 105;
    m.StandaardLetterGrootte = 9;
  }
  // True means the screen is too narrow. Example: 800 pixels at 120 ppi against MinWijdte 865.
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
  // The page is never smaller than the screen class's sub-form size.
  return {std::max(m.SubFormWijdte, ruimteBreedte), std::max(m.SubFormHoogte, ruimteHoogte)};
}

TGrootteStap BepaalGrootteStap(const TSchermMaten& m, int breedte, int hoogte, bool boomAanwezig, bool boomBezig,
                               int boomWijdte) {
  // Height is checked first. Without a tree the width is corrected; with a tree the tree absorbs
  // the difference. Example: breedte 1000, tree 105 and minimum 865 give a tree of 240.
  if (hoogte < m.MinHoogte) return {TGrootteStap::Hoogte, m.MinHoogte};
  if (m.StandaardBoomWijdte <= 0) {
    if (breedte < m.MinWijdte) return {TGrootteStap::Breedte, m.MinWijdte};
  } else {
    const int boom = breedte + m.StandaardBoomWijdte - m.MinWijdte;
    if (boomAanwezig && !boomBezig && boom != boomWijdte) return {TGrootteStap::Boom, boom};
  }
  return {TGrootteStap::SubForms, 0};
}

}  // namespace vyn

#include <QFont>
#include <QFontMetrics>
#include <cmath>

#include "platform/codepage.h"
#include "tools/settings/error_report.h"

namespace vyn {

namespace {
int Breedte(const std::string& naam, int punten, int ppi) {
  QFont f(cp::naarQString(naam));
  // Points become pixels at ppi/72, so 9 points at 96 ppi is 12 pixels.
  f.setPixelSize(std::max(1, static_cast<int>(std::lround(punten * ppi / 72.0))));
  return QFontMetrics(f).horizontalAdvance(QStringLiteral("9999999999"));
}
}  // namespace

int CalcFontSize(int grootte, const std::string& naam, int ppi) {
  try {
    int referentie = Breedte(naam == "Courier New" ? "Courier New" : "Arial", 9, ppi);
    // The reference loses one pixel except at 96 ppi with sizes up to 9. The target scales it by
    // grootte/9, so a reference of 70 at size 12 gives round(70*12/9) = 93.
    if (!(ppi == 96 && grootte <= 9)) referentie -= 1;
    const int doel = static_cast<int>(std::lround(referentie * static_cast<double>(grootte) / 9.0));
    int s = grootte;
    while (s > 1 && Breedte(naam, s, ppi) > doel) --s;
    return s;
  } catch (const std::exception& e) {
    ToonFout(std::string("CalcFontSize: ") + e.what(), 1);
    return grootte;
  }
}

int CalcFontSize(int grootte, const std::string& naam) {
  QScreen* s = QGuiApplication::primaryScreen();
  // Without a primary screen, 96 ppi is used.
  return CalcFontSize(grootte, naam, s ? static_cast<int>(std::lround(s->logicalDotsPerInch())) : 96);
}

int GeefFontGrootte(int grootte, const std::string& naam) {
  static int vorigeGrootte = -1;
  static std::string vorigeNaam;
  static int vorigeUitkomst = 0;
  // Only the last size and name are remembered, so alternating calls recompute every time.
  if (grootte != vorigeGrootte || naam != vorigeNaam) {
    vorigeUitkomst = CalcFontSize(grootte, naam);
    vorigeGrootte = grootte;
    vorigeNaam = naam;
  }
  return vorigeUitkomst;
}

}  // namespace vyn
