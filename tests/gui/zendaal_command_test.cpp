// The main window's command for the sending module's storage areas, on the
// stand-in module: OK re-activates the module and stores the start setting.
#include <QAction>
#include <QBoxLayout>
#include <QCheckBox>
#include <QLineEdit>
#include <QMenuBar>
#include <QProcess>
#include <QTest>
#include <sys/stat.h>

#include <filesystem>

#include "app/screens/zendaal_areas_core.h"
#include "app/screens/zendaal_areas_dialog.h"
#include "gui/field_screen.h"
#include "gui/gui_fixture.h"
#include "screens/screens_fixture.h"
#include "tools/controls/buttons.h"
#include "tools/files/paths.h"
#include "tools/forms/folder_scan.h"
#include "tools/forms/page_form.h"
#include "tools/sending/module_library.h"
#include "platform/codepage.h"
#include "tools/settings/settings.h"
#include "tools/text/strings.h"

namespace vyn {
namespace {

class ZendaalCommando : public test::GuiTest {
 protected:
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

// The data area's search looks for Params.bpi; the installed stand-in has one
// where the module keeps it, so the search finds its data area and the
// dialog takes the folder above the one the file lies in.
TEST_F(ZendaalCommando, TheSearchFindsTheStandInsDataArea) {
  MetStandInModule();
  const std::string data = MaakMapPad(LeesInstelling("Zoru_DIR", "Zoru"));
  EXPECT_TRUE(std::filesystem::is_regular_file(cp::naarUtf8(data) + "Status/Params.bpi"));
  // The search starts on the folder that holds the data area.
  const std::filesystem::path boven = std::filesystem::path(cp::naarUtf8(data)).parent_path().parent_path();
  TMapScan scan(boven.string(), "Params.bpi");
  while (scan.Stap()) {
  }
  ASSERT_EQ(scan.Gevonden(), std::vector<std::string>{cp::naarUtf8(data) + "Status/"});
  TZendaalGebiedenKern kern;
  kern.ZetGevondenDataMap(cp::vanUtf8(scan.Gevonden()[0]));
  EXPECT_EQ(MaakMapPad(kern.Rij(TZendaalGebied::Data).Map), data);
}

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

// The stand-in's installer: installs once for the account, refreshes its own
// copy on a later run, and leaves a module the settings name elsewhere alone.
TEST_F(ZendaalCommando, InstallerLeavesAnotherModuleAlone) {
  const auto installeer = [] {
    QProcess p;
    p.start(QString::fromUtf8(VYN_ZENDAAL "/module/zendaal-installeren"), {});
    EXPECT_TRUE(p.waitForFinished(test::kProcesGrensMs));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    return p.readAllStandardOutput().toStdString();
  };
  const std::string eigen = HaalInstellingenMap() + "Zendaal/";
  EXPECT_NE(installeer().find("Stand-in Zendaalmodule"), std::string::npos);
  EXPECT_EQ(LeesInstelling("Zoru_DIR_PROG", "Zoru"), eigen);
  const std::string data = LeesInstelling("Zoru_DIR", "Zoru");
  for (const char* deel : {"libZendaal2002.so", "ZendaalClassic", "Zendaal.INI"})
    EXPECT_TRUE(std::filesystem::is_regular_file(eigen + deel)) << deel;
  EXPECT_TRUE(std::filesystem::is_directory(data + "Verzenden/EDIfact"));
  // A second run says nothing and keeps the areas.
  EXPECT_EQ(installeer(), "");
  EXPECT_EQ(LeesInstelling("Zoru_DIR", "Zoru"), data);

  const std::string ander = map.file("echte module") + "/";
  std::filesystem::create_directories(ander);
  ZetInstelling("Zoru_DIR_PROG", ander, "Zoru");
  EXPECT_NE(installeer().find("blijft in gebruik"), std::string::npos);
  EXPECT_EQ(LeesInstelling("Zoru_DIR_PROG", "Zoru"), ander);
}

// A personal settings file that cannot be written: the installer says why and
// ends with a failure, instead of saying it installed what nobody can find.
TEST_F(ZendaalCommando, InstallerFailsWithItsReasonWhenTheSettingsCannotBeWritten) {
  const std::string instellingen = cp::naarUtf8(HaalLokaleIniNaam());
  test::WriteFileBytes(instellingen, "[Donavo2021]\r\nKleur=C\r\n");
  ::chmod(instellingen.c_str(), 0444);
  QProcess p;
  p.start(QString::fromUtf8(VYN_ZENDAAL "/module/zendaal-installeren"), {});
  ASSERT_TRUE(p.waitForFinished(test::kProcesGrensMs));
  const std::string uit = p.readAllStandardOutput().toStdString(), fout = p.readAllStandardError().toStdString();
  ::chmod(instellingen.c_str(), 0644);
  EXPECT_NE(p.exitCode(), 0);
  EXPECT_EQ(uit.find("geïnstalleerd"), std::string::npos) << uit;
  EXPECT_NE(fout.find(instellingen), std::string::npos) << fout;
  EXPECT_EQ(test::ReadFileBytes(instellingen), "[Donavo2021]\r\nKleur=C\r\n");
}

}  // namespace
}  // namespace vyn
