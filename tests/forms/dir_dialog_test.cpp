#include <QAbstractFileIconProvider>
#include <QFileSystemModel>
#include <QLineEdit>
#include <QListWidget>
#include <sys/inotify.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <gtest/gtest.h>

#include "forms/forms_fixture.h"
#include "support/fake_presenter.h"
#include "support/foreign_link.h"
#include "support/test_env.h"
#include "tools/files/ini_file.h"
#include "tools/forms/dir_dialog.h"
#include "tools/settings/storage_folders.h"

using namespace vyn;
namespace fs = std::filesystem;

namespace {
// What the folder tree shows of an entry: its type name and its icon.
QString Type(const QFileSystemModel& model, const std::string& pad) {
  const QModelIndex i = model.index(QString::fromStdString(pad));
  return model.data(i.sibling(i.row(), 2)).toString();
}
QIcon Icoon(const QFileSystemModel& model, const std::string& pad) {
  return model.data(model.index(QString::fromStdString(pad)), Qt::DecorationRole).value<QIcon>();
}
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
    test::TempDir t;
    fs::create_directories(t.path() / "doel");
    fs::create_directories(t.path() / "houder");
    fs::create_directory_symlink(t.path() / "doel", t.path() / "houder/link");
    ::chmod(t.file("houder").c_str(), g.modus);
    // A group that writes the folder has another account in it.
    const test::TGroepenMetEenAnder groepen;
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

// The folder tree types what it lists by kind of entry: it opens no file to
// guess its type. Watched with inotify, files whose type only their contents
// could tell are not opened while the dialog's tree names them.
TEST(MapKiezer, DeBoomLeestGeenBestand) {
  test::TempDir t;
  test::WriteFileBytes(t.file("zonder_extensie"), std::string("\x89PNG\r\n\x1a\n", 8) + std::string(64, '\0'));
  test::WriteFileBytes(t.file("script"), "#!/bin/sh\nexit 0\n");
  test::WriteFileBytes(t.file("gegevens.dat"), "%PDF-1.4\n");
  fs::create_directories(t.path() / "sub");
  const int fd = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(fd, 0);
  ASSERT_GE(::inotify_add_watch(fd, t.path().c_str(), IN_OPEN | IN_ACCESS), 0);

  TDirDlg dlg(nullptr);
  auto* model = dlg.findChild<QFileSystemModel*>();
  ASSERT_NE(model, nullptr);
  const QAbstractFileIconProvider* iconen = model->iconProvider();
  ASSERT_NE(iconen, nullptr);
  for (const auto& e : fs::directory_iterator(t.path())) {
    const QFileInfo info(QString::fromStdString(e.path().string()));
    SCOPED_TRACE(e.path().string());
    (void)iconen->icon(info);
    (void)iconen->type(info);
    EXPECT_EQ(Type(*model, e.path().string()), e.is_directory() ? "Map" : "Bestand");
    EXPECT_FALSE(Icoon(*model, e.path().string()).isNull());
  }
  EXPECT_EQ(Type(*model, "/"), "Station");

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

// A folder full of kernel files (some block a read for good) is shown and
// chosen like any other.
TEST(MapKiezer, AFolderOfKernelFilesIsTypedAndChosen) {
  if (!fs::is_directory("/proc/1")) GTEST_SKIP() << "no /proc";
  test::ScopedFakePresenter melding;
  test::ScopedDialogen d([&](QDialog& dlg) {
    auto& dd = static_cast<TDirDlg&>(dlg);
    dd.ESelectedDir->setText("/proc/1/");
    dd.SynchroniseerTekst();
    auto* model = dd.findChild<QFileSystemModel*>();
    ASSERT_NE(model, nullptr);
    for (const char* bestand : {"/proc/kmsg", "/proc/1/environ", "/proc/1/status"}) {
      if (!fs::exists(bestand)) continue;
      EXPECT_EQ(Type(*model, bestand), "Bestand") << bestand;
    }
    dd.accept();
  });
  test::TempDir start;
  std::string map = start.path().string();
  EXPECT_TRUE(VraagDir(nullptr, "Kies", map, ""));
  // Taken when it counts as a storage area here (a kernel file system may not).
  EXPECT_EQ(map, IsGeldigOpslaggebied("/proc/1", false) ? "/proc/1" : start.path().string());
  EXPECT_TRUE(melding->getoond.empty());
}
