#include <QLineEdit>
#include <QListWidget>
#include <filesystem>
#include <gtest/gtest.h>

#include "forms/forms_fixture.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/files/ini_file.h"
#include "tools/forms/dir_dialog.h"

using namespace vyn;
namespace fs = std::filesystem;

TEST(MapKiezer, TienNieuwsteVorigeMappen) {
  test::TempDir t;
  TIniFile ini(t.file("a.ini"));
  TMapGeschiedenis g;
  for (int i = 0; i < 11; ++i) {
    fs::create_directories(t.path() / ("m" + std::to_string(i)));
    g.ZetBovenaan(t.file("m" + std::to_string(i)));
  }
  g.ZetBovenaan(t.file("m5"));  // chosen again: to the top, not twice
  g.Bewaar(ini);
  EXPECT_EQ(ini.ReadString("Directories", "PrevDir0", ""), t.file("m5"));
  EXPECT_EQ(ini.ReadString("Directories", "PrevDir1", ""), t.file("m10"));
  EXPECT_EQ(ini.ReadString("Directories", "PrevDir9", ""), t.file("m1"));
  EXPECT_FALSE(ini.ValueExists("Directories", "PrevDir10"));
  TMapGeschiedenis terug;
  terug.Lees(ini);
  ASSERT_EQ(terug.Mappen().size(), 10u);
  EXPECT_EQ(terug.Mappen()[1], t.file("m10"));
}

TEST(MapKiezer, OntbrekendeMapAanmaken) {
  test::TempDir t;
  const std::string nieuw = t.file("nieuw/sub");
  test::ScopedFakePresenter melding;
  int pogingen = 0;
  bool bleefOpen = false;
  test::ScopedDialogen d([&](QDialog& dlg) {
    auto& dd = static_cast<TDirDlg&>(dlg);
    dd.ESelectedDir->setText(QString::fromStdString(nieuw));
    melding->antwoorden = {mrCancel};
    dd.accept();
    ++pogingen;
    bleefOpen = dd.result() != QDialog::Accepted && dd.isVisible();
    melding->antwoorden = {mrOk};
    dd.accept();
    ++pogingen;
  });
  std::string map = t.path().string();
  EXPECT_TRUE(VraagDir(nullptr, "Kies", map, ""));
  EXPECT_TRUE(bleefOpen);
  EXPECT_EQ(pogingen, 2);
  ASSERT_EQ(melding->getoond.size(), 2u);
  EXPECT_EQ(melding->getoond[0].tekst, "Map " + nieuw + " bestaat niet. Map aanmaken?");
  EXPECT_EQ(melding->getoond[0].knoppen, mbOKCancel);
  EXPECT_TRUE(fs::is_directory(nieuw));
  EXPECT_EQ(map, nieuw);
}

TEST(MapKiezer, LeegIsGeenKeuzeEnAnnulerenLaatMapStaan) {
  test::ScopedFakePresenter melding;
  test::ScopedDialogen d([&](QDialog& dlg) {
    auto& dd = static_cast<TDirDlg&>(dlg);
    dd.ESelectedDir->clear();
    dd.SetDirectory("");
    dd.accept();
    EXPECT_TRUE(dd.isVisible());
    dd.reject();
  });
  std::string map = "/bestaat/niet/hier";
  EXPECT_FALSE(VraagDir(nullptr, "Kies", map, ""));
  EXPECT_EQ(map, "/bestaat/niet/hier");
  ASSERT_EQ(melding->getoond.size(), 1u);
  EXPECT_EQ(melding->getoond[0].tekst, "Geen geldig opslaggebied gekozen");
}
