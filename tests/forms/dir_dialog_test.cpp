#include <QApplication>
#include <QLineEdit>
#include <QListWidget>
#include <QStyle>
#include <QTreeView>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>

#include "forms/forms_fixture.h"
#include "support/fake_presenter.h"
#include "support/foreign_link.h"
#include "support/group_members.h"
#include "support/test_env.h"
#include "tools/files/ini_file.h"
#include "tools/forms/dir_dialog.h"
#include "tools/forms/folder_tree.h"
#include "tools/settings/storage_folders.h"

using namespace vyn;
namespace fs = std::filesystem;

namespace {
// The folders the tree lists in the folder at pad once opened, as a view
// opens it (invalid: not listed).
std::vector<std::string> Mappen(TMappenBoom& model, const std::string& pad) {
  const QModelIndex i = model.Index(QString::fromStdString(pad));
  if (!i.isValid()) return {"(niet getoond)"};
  if (model.canFetchMore(i)) model.fetchMore(i);
  std::vector<std::string> namen;
  for (int r = 0; r < model.rowCount(i); ++r) namen.push_back(model.index(r, 0, i).data().toString().toStdString());
  return namen;
}
// The entry's icon is the style's icon of that kind.
bool HeeftIcoon(TMappenBoom& model, const std::string& pad, QStyle::StandardPixmap soort) {
  const QIcon icoon = model.Index(QString::fromStdString(pad)).data(Qt::DecorationRole).value<QIcon>();
  return !icoon.isNull() && icoon.pixmap(16).toImage() == QApplication::style()->standardIcon(soort).pixmap(16).toImage();
}
// In a folder of its own: the folder link houder/link to doel, houder with
// the case's mode, while a group that writes a folder has another account in
// it (such a link is one that account could have put).
struct TMapKoppeling {
  explicit TMapKoppeling(mode_t modus) {
    fs::create_directories(t.path() / "doel");
    fs::create_directories(t.path() / "houder");
    fs::create_directory_symlink(t.path() / "doel", t.path() / "houder/link");
    ::chmod(t.file("houder").c_str(), modus);
  }
  ~TMapKoppeling() { ::chmod(t.file("houder").c_str(), 0755); }
  TMapKoppeling(const TMapKoppeling&) = delete;
  TMapKoppeling& operator=(const TMapKoppeling&) = delete;

  test::TempDir t;
  const test::TGroepenMetEenAnder groepen;
};
}  // namespace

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

// A missing folder is made through the user's own link; through a link that
// another account could have put (in a folder its group writes) nothing is
// made, and the message names the link and the reason.
TEST(MapKiezer, EenMapWordtNooitDoorDeKoppelingVanEenAnderGemaakt) {
  for (const test::TKoppelingGeval& g : test::KoppelingGevallen) {
    SCOPED_TRACE(g.wat);
    const TMapKoppeling k(g.modus);
    const test::TempDir& t = k.t;
    const std::string nieuw = t.file("houder/link/nieuw");
    test::ScopedFakePresenter melding;
    melding->antwoorden = {mrOk};
    bool bleefOpen = false;
    test::ScopedDialogen d([&](QDialog& dlg) {
      auto& dd = static_cast<TDirDlg&>(dlg);
      dd.ESelectedDir->setText(QString::fromStdString(nieuw));
      dd.accept();
      bleefOpen = dd.result() != QDialog::Accepted && dd.isVisible();
      if (bleefOpen) dd.reject();
    });
    std::string map = t.path().string();
    EXPECT_EQ(VraagDir(nullptr, "Kies", map, ""), g.gevolgd);
    EXPECT_EQ(fs::is_directory(t.path() / "doel/nieuw"), g.gevolgd);
    if (g.gevolgd) {
      EXPECT_EQ(map, nieuw);
      continue;
    }
    EXPECT_TRUE(bleefOpen);
    ASSERT_EQ(melding->getoond.size(), 2u);
    EXPECT_EQ(melding->getoond[1].tekst, "Kan map " + nieuw + " niet maken.\r\n" +
                                             "Het opgegeven bestand is een symbolische koppeling: " +
                                             t.file("houder/link"));
    EXPECT_EQ(melding->getoond[1].soort, TMsgDlgType::mtError);
  }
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

// The folder tree lists folders alone, read through the file layer: a file is
// never opened (watched with inotify, also files whose type only their
// contents could tell), hidden folders only once asked for. The top is the
// station "/", the rest folders, each with the style's icon of its kind.
TEST(MapKiezer, DeBoomToontMappenEnOpentGeenBestand) {
  test::TempDir t;
  test::WriteFileBytes(t.file("zonder_extensie"), std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0'));
  test::WriteFileBytes(t.file("script"), "#!/bin/sh\nexit 0\n");
  test::WriteFileBytes(t.file("gegevens.dat"), "%PDF-1.4\n");
  fs::create_directories(t.path() / "Sub10");
  fs::create_directories(t.path() / "sub9");
  fs::create_directories(t.path() / ".verborgen");
  fs::create_directory_symlink(t.path() / "sub9", t.path() / "naar_sub");
  fs::create_symlink(t.path() / "script", t.path() / "naar_script");
  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_GE(::inotify_add_watch(fd, t.path().c_str(), IN_OPEN | IN_ACCESS), 0);

  TDirDlg dlg(nullptr);
  auto* model = dlg.findChild<TMappenBoom*>();
  ASSERT_NE(model, nullptr);
  EXPECT_EQ(Mappen(*model, t.path().string()), (std::vector<std::string>{"naar_sub", "sub9", "Sub10"}));
  EXPECT_FALSE(model->Index(QString::fromStdString(t.file("script"))).isValid());
  EXPECT_TRUE(HeeftIcoon(*model, "/", QStyle::SP_DriveHDIcon));
  EXPECT_TRUE(HeeftIcoon(*model, t.file("sub9"), QStyle::SP_DirIcon));
  EXPECT_EQ(model->Pad(model->Index(QString::fromStdString(t.file("sub9")))).toStdString(), t.file("sub9"));
  model->ToonVerborgen(true);
  EXPECT_EQ(Mappen(*model, t.path().string()), (std::vector<std::string>{".verborgen", "naar_sub", "sub9", "Sub10"}));

  std::vector<std::string> geopend;
  alignas(inotify_event) char buf[4096];
  for (ssize_t n; (n = ::read(fd, buf, sizeof buf)) > 0;) {
    for (char* p = buf; p < buf + n;) {
      const auto* ev = reinterpret_cast<const inotify_event*>(p);
      if (ev->len > 0 && !(ev->mask & IN_ISDIR)) geopend.emplace_back(ev->name);
      p += sizeof(inotify_event) + ev->len;
    }
  }
  ::close(fd);
  EXPECT_EQ(geopend, std::vector<std::string>{});
}

// A folder behind the user's own link is listed; behind a link that another
// account could have put (in a folder its group, with another account in
// it, writes) neither the link nor what lies behind it is.
TEST(MapKiezer, DeBoomVolgtGeenKoppelingVanEenAnder) {
  for (const test::TKoppelingGeval& g : test::KoppelingGevallen) {
    SCOPED_TRACE(g.wat);
    const TMapKoppeling k(g.modus);
    const test::TempDir& t = k.t;
    fs::create_directories(t.path() / "doel/binnen");
    fs::create_directories(t.path() / "houder/eigen");
    TMappenBoom model;
    const std::vector<std::string> getoond =
        g.gevolgd ? std::vector<std::string>{"eigen", "link"} : std::vector<std::string>{"eigen"};
    EXPECT_EQ(Mappen(model, t.file("houder")), getoond);
    EXPECT_EQ(model.Index(QString::fromStdString(t.file("houder/link/binnen"))).isValid(), g.gevolgd);
  }
}

// The dialog goes to the folder typed, opening the tree down to it; a hidden
// folder shows the hidden folders; a folder picked in the tree is the text.
TEST(MapKiezer, DeBoomGaatNaarDeGetypteMap) {
  test::TempDir t;
  fs::create_directories(t.path() / "a/b");
  fs::create_directories(t.path() / ".geheim/c");
  TDirDlg dlg(nullptr);
  auto* model = dlg.findChild<TMappenBoom*>();
  ASSERT_NE(model, nullptr);
  dlg.SetDirectory(t.file("a/b"));
  EXPECT_EQ(model->Pad(dlg.cxShellTreeView1->currentIndex()).toStdString(), t.file("a/b"));
  EXPECT_FALSE(model->ToontVerborgen());
  dlg.SetDirectory(t.file(".geheim/c"));
  EXPECT_TRUE(model->ToontVerborgen());
  EXPECT_EQ(model->Pad(dlg.cxShellTreeView1->currentIndex()).toStdString(), t.file(".geheim/c"));
  dlg.cxShellTreeView1->setCurrentIndex(model->Index(QString::fromStdString(t.file("a"))));
  EXPECT_EQ(dlg.ESelectedDir->text().toStdString(), t.file("a"));
}

// A folder full of kernel files (some block a read for good) is listed and
// chosen like any other.
TEST(MapKiezer, AFolderOfKernelFilesIsListedAndChosen) {
  if (!fs::is_directory("/proc/1/task")) GTEST_SKIP() << "no /proc";
  test::ScopedFakePresenter melding;
  test::ScopedDialogen d([&](QDialog& dlg) {
    auto& dd = static_cast<TDirDlg&>(dlg);
    dd.ESelectedDir->setText("/proc/1/");
    dd.SynchroniseerTekst();
    auto* model = dd.findChild<TMappenBoom*>();
    ASSERT_NE(model, nullptr);
    EXPECT_TRUE(model->Index("/proc/1/task").isValid());
    EXPECT_FALSE(model->Index("/proc/kmsg").isValid());
    dd.accept();
  });
  test::TempDir start;
  std::string map = start.path().string();
  EXPECT_TRUE(VraagDir(nullptr, "Kies", map, ""));
  // Taken when it counts as a storage area here (a kernel file system may not).
  EXPECT_EQ(map, IsGeldigOpslaggebied("/proc/1", false) ? "/proc/1" : start.path().string());
  EXPECT_TRUE(melding->getoond.empty());
}
