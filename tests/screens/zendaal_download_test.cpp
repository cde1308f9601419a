/*
 * Tests the dialog that tells the user the Zendaal sending module was not detected. A modal hook
 * inspects that dialog while DownloadenZendaal shows it: its lines of text, their layout, the
 * scheme-B colours, and the two ways to open the download page, before closing it with Terug. A
 * second test checks that the form and panel colours are looked up by scheme letter.
 */
#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "app/screens/zendaal_download.h"
#include "platform/codepage.h"
#include "screens/screens_fixture.h"
#include "support/fake_opener.h"
#include "tools/controls/buttons.h"
#include "tools/controls/labels.h"
#include "tools/files/files.h"

using namespace vyn;
using namespace vyn::literals;

namespace {

class BlauwHoofd : public test::TestHoofd {
 public:
  char KleurLetter() override { return letter; }
  char letter = 'B';
};

std::string Tekst(TNewLabel* l) { return cp::vanQString(l->text()); }

TEST(ZendaalDownloaden, TellsHowToGetTheModuleAndOpensItsPage) {
  BlauwHoofd hoofd;
  test::TijdelijkeOpener opener;
  // Marking the document changed beforehand lets the final check show that closing the dialog
  // leaves that flag set.
  hoofd.document.Wijziging();
  bool bekeken = false;
  {
    test::ScopedModaal doe([&](QDialog& d) {
      auto* dlg = dynamic_cast<TfZendaaldownloaden*>(&d);
      ASSERT_NE(dlg, nullptr);
      bekeken = true;
      EXPECT_EQ(dlg->windowTitle(), "Zendaal niet gedetecteerd");
      const std::vector<std::pair<TNewLabel*, std::string>> regels = {
          {dlg->lblKoppelen, "U kunt nu nog niet verzenden omdat de verzendmodule"},
          {dlg->NewLabel1, "Zendaal niet wordt gedetecteerd door de aangiftesoftware."},
          {dlg->NewLabel2, "Waarschijnlijk is Zendaal nog niet geïnstalleerd."_w},
          {dlg->NewLabel3, "Om Zendaal te installeren moet Zendaal eerst worden gedownload."},
          {dlg->NewLabel7, "Kies bij voorkeur de Classic versie om te downloaden."},
          {dlg->NewLabel5, "Na downloaden van Zendaal kunt u deze installeren door op het"},
          {dlg->NewLabel6, "gedownloade bestand te (dubbel)klikken."},
          {dlg->NewLabel10, "Vergeet niet uw certificaat in Zendaal bekend te maken."},
          {dlg->NewLabel11, "Zie daarvoor de help in Zendaal zelf."},
          {dlg->NewLabel8, "Na installatie van Zendaal moet u dit programma afsluiten en"},
          {dlg->NewLabel9, "opnieuw opstarten om Zendaal te laten detecteren."},
          {dlg->NewLabel4, "Klik op deze regel om Zendaal te downloaden."},
      };
      // Starting at -1 lets a first label at y 0 pass the strictly-greater check.
      int vorigeY = -1;
      for (const auto& [label, tekst] : regels) {
        EXPECT_EQ(Tekst(label), tekst);
        // One line each, from the top down, all inside the dialog.
        EXPECT_GT(label->y(), vorigeY) << tekst;
        // The label's preferred width, measured from its x, must fit inside the dialog so that no
        // line is cut off.
        EXPECT_LE(label->x() + label->sizeHint().width(), dlg->width()) << tekst;
        vorigeY = label->y();
      }
      EXPECT_EQ(dlg->spbTerug->text(), "Terug");
      EXPECT_EQ(dlg->spbTerug->toolTip(), "Deze dialoog sluiten");
      EXPECT_EQ(dlg->NewLabel4->cursor().shape(), Qt::PointingHandCursor);
      // Scheme B: navy form, silver button panel.
      EXPECT_EQ(dlg->palette().color(QPalette::Window), QColor(0, 0, 128));
      EXPECT_EQ(dlg->pnlKnop->palette().color(QPalette::Window), QColor(192, 192, 192));
      EXPECT_EQ(dlg->NewLabel1->FontKleur(), clWhite);

      QTest::mouseClick(dlg->NewLabel4, Qt::LeftButton);
      dlg->NewLabel4->setFocus();
      QTest::keyClick(dlg->NewLabel4, Qt::Key_Return);
      dlg->spbTerug->click();
      // Pending events are processed first, so the close from Terug has taken effect before
      // visibility is checked.
      test::Verwerk();
      EXPECT_FALSE(dlg->isVisible());
    });
    DownloadenZendaal(&hoofd);
  }
  EXPECT_TRUE(bekeken);
  ASSERT_EQ(opener->geopend.size(), 2u);
  EXPECT_EQ(opener->geopend[0], ZendaalDownloadAdres);
  EXPECT_EQ(opener->geopend[0].rfind("https://", 0), 0u);
  // Leaving the dialog never changes the return's modified state.
  EXPECT_TRUE(hoofd.document.GegevensGewijzigd());
}

TEST(ZendaalDownloaden, ColoursFollowTheSchemeLetter) {
  QColor form, paneel;
  EXPECT_TRUE(InfoDialoogKleuren('C', form, paneel));
  EXPECT_EQ(form, QColor(240, 240, 224));
  EXPECT_EQ(paneel, QColor(112, 128, 112));
  EXPECT_TRUE(InfoDialoogKleuren('N', form, paneel));
  EXPECT_EQ(paneel, QColor(0, 0, 80));
  // Unknown letters such as 'Z' or a space make the lookup return false.
  EXPECT_FALSE(InfoDialoogKleuren('Z', form, paneel));
  EXPECT_FALSE(InfoDialoogKleuren(' ', form, paneel));
}

}  // namespace
