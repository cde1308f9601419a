#include "platform/single_instance.h"

#include <QCoreApplication>
#include <QFile>
#include <QEventLoop>
#include <QProcess>
#include <QTimer>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <unistd.h>
#include <gtest/gtest.h>

#include "support/test_env.h"

namespace {

const char* kNaam = "Brevito Desktop Schenkingsaangifte 2021";

QCoreApplication& App() {
  if (!QCoreApplication::instance()) {
    static int argc = 1;
    static char arg0[] = "test_platform";
    static char* argv[] = {arg0, nullptr};
    static QCoreApplication app(argc, argv);
  }
  return *QCoreApplication::instance();
}

// This test program itself, started again to play another copy of the program.
QProcess* StartKopie(const QString& map, QObject* ouder) {
  auto* p = new QProcess(ouder);
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert("VYN_EI_MAP", map);
  p->setProcessEnvironment(env);
  p->start("/proc/self/exe", {"--gtest_filter=EnkeleInstantieKopie.DISABLED_Start", "--gtest_also_run_disabled_tests"});
  return p;
}

// Lets events run until the condition holds: the copy's output, its end and
// its activation wake the loop. One that never comes is caught by ctest's limit.
void VerwerkTot(const std::function<bool()>& klaar) {
  while (!klaar()) QCoreApplication::processEvents(QEventLoop::WaitForMoreEvents);
}

}  // namespace

// The other copy: says whether it is the first and, if so, stays up for a while.
TEST(EnkeleInstantieKopie, DISABLED_Start) {
  App();
  vyn::platform::TEnkeleInstantie ei(kNaam, QString::fromLocal8Bit(qgetenv("VYN_EI_MAP")));
  if (!ei.ControleerEnkeleInstantie()) {
    std::printf("GEACTIVEERD\n");
    std::fflush(stdout);
    return;
  }
  std::printf("EERSTE\n");
  std::fflush(stdout);
  QTimer::singleShot(15000, &App(), &QCoreApplication::quit);
  App().exec();
}

TEST(EnkeleInstantie, TweedeStartActiveertDeEersteEnEindigt) {
  App();
  vyn::test::TempDir map;
  QString m = QString::fromStdString(map.path().string());
  vyn::platform::TEnkeleInstantie eerste(kNaam, m);
  int activeringen = 0;
  eerste.BijActivering = [&] { ++activeringen; };
  ASSERT_TRUE(eerste.ControleerEnkeleInstantie());

  QObject ouder;
  QProcess* kopie = StartKopie(m, &ouder);
  // A copy that wrongly took itself for the first says so (and would stay up).
  QByteArray uit;
  VerwerkTot([&] {
    uit += kopie->readAllStandardOutput();
    return (kopie->state() == QProcess::NotRunning && activeringen > 0) || uit.contains("EERSTE");
  });
  ASSERT_FALSE(uit.contains("EERSTE"));
  uit += kopie->readAllStandardOutput();
  EXPECT_EQ(kopie->exitStatus(), QProcess::NormalExit);
  EXPECT_EQ(kopie->exitCode(), 0);
  EXPECT_TRUE(uit.contains("GEACTIVEERD"));
  QCoreApplication::processEvents();
  EXPECT_EQ(activeringen, 1);
}

TEST(EnkeleInstantie, NaEenHardeStopIsDeVolgendeStartDeEerste) {
  App();
  vyn::test::TempDir map;
  QString m = QString::fromStdString(map.path().string());
  QObject ouder;
  QProcess* kopie = StartKopie(m, &ouder);
  QByteArray uit;
  VerwerkTot([&] {
    uit += kopie->readAllStandardOutput();
    return uit.contains("EERSTE") || kopie->state() == QProcess::NotRunning;
  });
  ASSERT_TRUE(uit.contains("EERSTE"));

  {
    // While it lives, this copy is not the first.
    vyn::platform::TEnkeleInstantie tweede(kNaam, m);
    EXPECT_FALSE(tweede.ControleerEnkeleInstantie());
  }
  ::kill(static_cast<pid_t>(kopie->processId()), SIGKILL);
  ASSERT_TRUE(kopie->waitForFinished(vyn::test::kProcesGrensMs));

  vyn::platform::TEnkeleInstantie nieuw(kNaam, m);
  EXPECT_TRUE(nieuw.ControleerEnkeleInstantie());
}

TEST(EnkeleInstantie, OnbruikbareMapStartGewoon) {
  App();
  vyn::platform::TEnkeleInstantie ei(kNaam, "/proc/geen-map-hier");
  EXPECT_TRUE(ei.ControleerEnkeleInstantie());
}

// A link planted where the lock goes is not followed: its target is neither
// made nor locked, and the start goes on without a guard.
TEST(EnkeleInstantie, EenLinkOpDeLockplekWordtNietGevolgd) {
  App();
  vyn::test::TempDir map;
  const QString m = QString::fromStdString(map.path().string());
  vyn::platform::TEnkeleInstantie ei(kNaam, m);
  const std::string doel = (map.path() / "elders").string();
  ASSERT_EQ(::symlink(doel.c_str(), QFile::encodeName(ei.LockPad()).constData()), 0);
  EXPECT_TRUE(ei.ControleerEnkeleInstantie());
  EXPECT_FALSE(std::filesystem::exists(doel));
}

// The runtime folder is used as it is only when it is a folder of our own,
// closed to others, and not reached through a link another account can have
// put; else the guard goes to a private folder below TMPDIR, made for it.
TEST(EnkeleInstantie, DeRuntimeMapAlleenAlsHijVanOnsEnAfgeslotenIs) {
  vyn::test::TempDir d;
  namespace fs = std::filesystem;
  fs::create_directories(d.file("tmp"));
  const std::string eigen = d.file("tmp") + "/vyn-" + std::to_string(::getuid());
  struct Geval {
    const char* wat;
    mode_t modus;       // of the runtime folder
    std::string runtime;  // XDG_RUNTIME_DIR
    bool gebruikt;
  };
  const Geval gevallen[] = {
      {"closed to others", 0700, d.file("run"), true},
      {"open to its group", 0750, d.file("run"), false},
      {"missing", 0700, d.file("ontbreekt"), false},
      {"through the user's own link", 0700, d.file("eigen/link"), true},
      {"through a link in a folder everybody writes", 0700, d.file("open/link"), false},
  };
  fs::create_directories(d.file("eigen"));
  fs::create_directories(d.file("open"));
  fs::create_directory_symlink(d.file("run"), d.file("eigen/link"));
  fs::create_directory_symlink(d.file("run"), d.file("open/link"));
  ::chmod(d.file("open").c_str(), 0777);
  const QByteArray oudRuntime = qgetenv("XDG_RUNTIME_DIR"), oudTmp = qgetenv("TMPDIR");
  qputenv("TMPDIR", QByteArray::fromStdString(d.file("tmp")));
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    fs::create_directories(d.file("run"));
    ::chmod(d.file("run").c_str(), g.modus);
    qputenv("XDG_RUNTIME_DIR", QByteArray::fromStdString(g.runtime));
    EXPECT_EQ(vyn::platform::EnkeleInstantieMap().toStdString(), g.gebruikt ? g.runtime : eigen);
    EXPECT_EQ(fs::status(d.file("run")).permissions(), static_cast<fs::perms>(g.modus));
  }
  for (const auto& [naam, oud] : {std::pair{"XDG_RUNTIME_DIR", oudRuntime}, std::pair{"TMPDIR", oudTmp}}) {
    if (oud.isNull())
      qunsetenv(naam);
    else
      qputenv(naam, oud);
  }
}
