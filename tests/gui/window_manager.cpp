#include "gui/window_manager.h"

#include <QCoreApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <optional>
#include <string>
#include <unistd.h>
#include <gtest/gtest.h>

namespace vyn::test {

namespace {
constexpr const char* kBeheerderVar = "VYN_TEST_VENSTERBEHEERDER";

constexpr const char* kMetBeheerder = "openbox";
constexpr const char* kZonderBeheerder = "geen";

void Kindrun(int breedte, int hoogte, const char* filter, const QProcessEnvironment& extra, bool metBeheerder,
             int tests = 1);
}  // namespace

bool OnderVensterbeheerder() { return qEnvironmentVariable(kBeheerderVar) == QLatin1String(kMetBeheerder); }
bool ZonderVensterbeheerder() { return qEnvironmentVariable(kBeheerderVar) == QLatin1String(kZonderBeheerder); }

void OnderVensterbeheerder(int breedte, int hoogte, const char* filter, const QProcessEnvironment& extra) {
  Kindrun(breedte, hoogte, filter, extra, true);
}
void ZonderVensterbeheerder(int breedte, int hoogte, const char* filter, int tests) {
  Kindrun(breedte, hoogte, filter, {}, false, tests);
}

namespace {

void Kindrun(int breedte, int hoogte, const char* filter, const QProcessEnvironment& extra, bool metBeheerder,
             int tests) {
  for (const char* nodig : {"Xvfb", "openbox", "xdotool"}) {
    if (!metBeheerder && std::string(nodig) == "openbox") continue;
    ASSERT_FALSE(QStandardPaths::findExecutable(nodig).isEmpty()) << nodig << " is not installed";
  }
  // A display of its own, by number: several tests start a server at once,
  // and servers that search for a free number (-displayfd alone) can meet on
  // one. A number from the process id; the next when its lock is another
  // server's, which then ends at once. The server writes the number once it
  // takes connections.
  QProcess x;
  x.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  std::string nummer;
  for (int poging = 0; poging < 100 && nummer.empty(); ++poging) {
    int pijp[2];
    ASSERT_EQ(pipe(pijp), 0);
    const int kandidaat = 200 + (static_cast<int>(getpid()) * 7 + poging) % 30000;
    x.start(QStringLiteral("Xvfb"), {QStringLiteral(":%1").arg(kandidaat), "-displayfd", QString::number(pijp[1]),
                                     "-screen", "0", QStringLiteral("%1x%2x24").arg(breedte).arg(hoogte), "-nolisten",
                                     "tcp"});
    close(pijp[1]);
    const bool gestart = x.waitForStarted(kWachtGrensMs);
    char c;
    while (gestart && read(pijp[0], &c, 1) == 1 && c != '\n') nummer += c;
    close(pijp[0]);
    if (nummer.empty()) x.waitForFinished(kWachtGrensMs);
  }
  ASSERT_FALSE(nummer.empty()) << "Xvfb gave no display";
  // Ended, never killed, whatever fails below: a killed server leaves its
  // lock and socket behind.
  QProcess beheerder;
  struct TStop {
    QProcess& p;
    ~TStop() {
      if (p.state() == QProcess::NotRunning) return;
      p.terminate();
      if (!p.waitForFinished(5000)) p.kill();
      p.waitForFinished(5000);
    }
  } stopX{x}, stopBeheerder{beheerder};
  const QString display = QString::fromStdString(":" + nummer);
  QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
  omgeving.insert("DISPLAY", display);
  const auto xdotool = [&](const QStringList& argumenten) {
    QProcess p;
    p.setProcessEnvironment(omgeving);
    p.start(QStringLiteral("xdotool"), argumenten);
    const bool gelukt = p.waitForFinished(kWachtGrensMs) && p.exitCode() == 0;
    return gelukt ? std::optional(p.readAllStandardOutput().trimmed()) : std::nullopt;
  };
  // Under load a server that has written its number can still turn a first
  // client away: it is there once it answers one.
  ASSERT_TRUE(QTest::qWaitFor([&] { return xdotool({"getdisplaygeometry"}).has_value(); }, kWachtGrensMs))
      << "the X server on " << display.toStdString() << " does not answer";
  if (metBeheerder) {
    // The window manager is the system's: its own configuration and theme.
    QProcessEnvironment systeem = omgeving;
    systeem.insert("XDG_CONFIG_DIRS", "/etc/xdg");
    systeem.insert("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
    beheerder.setProcessEnvironment(systeem);
    beheerder.setProcessChannelMode(QProcess::MergedChannels);
    std::string beheerderUitvoer;
    int starts = 0;
    bool opgegeven = false;
    // The window manager is there once it answers for the desktops; a start
    // under load can take long, and one that could not open the display is
    // started again.
    const bool klaarVoorVensters = QTest::qWaitFor(
        [&] {
          if (beheerder.state() == QProcess::NotRunning) {
            beheerderUitvoer += beheerder.readAll().toStdString();
            if (starts == 5) return opgegeven = true;
            ++starts;
            beheerder.start(QStringLiteral("openbox"), {"--sm-disable"});
            if (!beheerder.waitForStarted(kWachtGrensMs)) return opgegeven = true;
          }
          return xdotool({"get_desktop"}).has_value();
        },
        kWachtGrensMs);
    ASSERT_TRUE(klaarVoorVensters && !opgegeven) << "openbox did not start on " << display.toStdString() << " (" << starts
                                   << " starts): " << beheerderUitvoer << beheerder.readAll().toStdString();
    // The first key from xdotool switches the server to its test keyboard, and
    // the window manager, told that the keyboard map changed, lets go of its key
    // bindings and takes them again: a key pressed meanwhile (the Alt+F4 of the
    // child) is lost. So that first key goes now, and the window manager has
    // taken its bindings again once it has handled a request sent after it: it
    // handles them in order.
    ASSERT_TRUE(xdotool({"key", "shift"}));
    for (const char* bureaublad : {"1", "0"}) {
      xdotool({"set_desktop", bureaublad});
      ASSERT_TRUE(QTest::qWaitFor([&] { return xdotool({"get_desktop"}) == bureaublad; }, kWachtGrensMs))
          << "openbox did not move to desktop " << bureaublad;
    }
  }
  omgeving.insert("QT_QPA_PLATFORM", "xcb");
  omgeving.insert(kBeheerderVar, metBeheerder ? kMetBeheerder : kZonderBeheerder);
  omgeving.insert(extra);
  // The desktop's message bus library keeps a buffer for the process's life.
  omgeving.insert("ASAN_OPTIONS", omgeving.value("ASAN_OPTIONS") + ":detect_leaks=0");
  QProcess kind;
  kind.setProcessEnvironment(omgeving);
  kind.setProcessChannelMode(QProcess::MergedChannels);
  kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  const bool klaar = kind.waitForFinished(kKindRunGrensMs);
  const std::string uitvoer = kind.readAll().toStdString();
  ASSERT_TRUE(klaar) << uitvoer;
  EXPECT_EQ(kind.exitCode(), 0) << uitvoer;
  EXPECT_NE(uitvoer.find("[  PASSED  ] " + std::to_string(tests) + " test"), std::string::npos) << uitvoer;
}

}  // namespace
}  // namespace vyn::test
