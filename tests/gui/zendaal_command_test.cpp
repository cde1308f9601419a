// The main window's command for the sending module's storage areas, on the
// stand-in module: OK re-activates the module and stores the start setting.
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QTest>

#include "app/screens/zendaal_areas_dialog.h"
#include "gui/field_screen.h"
#include "gui/gui_fixture.h"
#include "screens/screens_fixture.h"
#include "tools/controls/buttons.h"
#include "tools/forms/page_form.h"
#include "tools/sending/module_library.h"

namespace vyn {
namespace {

class ZendaalCommando : public test::GuiTest {
 protected:
  ZendaalCommando() { InstalleerZendaalDialogen(); }
  ~ZendaalCommando() override {
    TfSchMain::ZendaalOpslagDialoog = {};
    TfSchMain::ZendaalDownloadDialoog = {};
  }
  TfSchMain& MaakHoofd() {
    return Maak({{"Personalia",
                  [] { return std::make_unique<test::VeldenScherm>(std::vector<std::string>{"Ontvanger"}); }}});
  }
  // The command with the start box set by the handler, closed with OK.
  void Wijzig(bool opstarten) {
    test::ScopedModaal modaal([&](QDialog& d) {
      auto* dlg = dynamic_cast<TfrmZoruOpslaggebieden*>(&d);
      ASSERT_NE(dlg, nullptr);
      if (dlg->cbxOpstarten->isChecked() != opstarten) dlg->cbxOpstarten->click();
      dlg->bbOk->click();
    });
    hoofd->mInstOpslaggebiedenZendaalClick();
  }
  std::vector<std::string> Meldingen() {
    std::vector<std::string> uit;
    for (const auto& m : meldingen->getoond) uit.push_back(m.tekst);
    return uit;
  }
};

TEST_F(ZendaalCommando, OkRestartsTheModuleAsTheBoxSays) {
  MetStandInModule();
  TfSchMain& h = MaakHoofd();
  ASSERT_TRUE(h.ZendaalGeactiveerd);
  meldingen->getoond.clear();

  Wijzig(false);
  EXPECT_TRUE(Meldingen().empty());
  EXPECT_FALSE(h.ZendaalGeactiveerd);
  EXPECT_FALSE(ZendaalFormDLL().Geladen());
  EXPECT_EQ(LeesInstelling("StartZendaal"), "0");
  EXPECT_TRUE(h.StartZendaal1->isEnabled());

  Wijzig(true);
  EXPECT_EQ(Meldingen(), std::vector<std::string>{"Zendaalmodule is geactiveerd"});
  EXPECT_TRUE(h.ZendaalGeactiveerd);
  EXPECT_TRUE(ZendaalFormDLL().Geladen());
  EXPECT_EQ(LeesInstelling("StartZendaal"), "1");
  ASSERT_TRUE(Sluit());
}

TEST_F(ZendaalCommando, TheItemsAreOnAndTheDownloadItemOpensItsDialog) {
  TfSchMain& h = MaakHoofd();
  auto* item = h.menuBar()->findChild<QAction*>("mInstOpslaggebiedenZendaal");
  ASSERT_NE(item, nullptr);
  EXPECT_TRUE(item->isEnabled());
  EXPECT_TRUE(h.DownloadenZendaal1->isEnabled());
  std::string titel;
  {
    test::ScopedModaal modaal([&](QDialog& d) {
      titel = d.windowTitle().toStdString();
      d.reject();
    });
    h.DownloadenZendaal1->trigger();
  }
  EXPECT_EQ(titel, "Zendaal niet gedetecteerd");
}

TEST_F(ZendaalCommando, CancelChangesNothing) {
  MetStandInModule();
  TfSchMain& h = MaakHoofd();
  const std::string voor = LeesInstelling("StartZendaal");
  {
    test::ScopedModaal modaal([&](QDialog& d) {
      auto* dlg = dynamic_cast<TfrmZoruOpslaggebieden*>(&d);
      ASSERT_NE(dlg, nullptr);
      EXPECT_TRUE(dlg->GetOpstarten());
      dlg->cbxOpstarten->click();
      dlg->bbCancel->click();
    });
    h.mInstOpslaggebiedenZendaalClick();
  }
  EXPECT_TRUE(h.ZendaalGeactiveerd);
  EXPECT_EQ(LeesInstelling("StartZendaal"), voor);
  ASSERT_TRUE(Sluit());
}

}  // namespace
}  // namespace vyn
