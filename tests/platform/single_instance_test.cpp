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
