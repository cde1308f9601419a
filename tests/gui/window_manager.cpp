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
}  // namespace

bool OnderVensterbeheerder() { return !qEnvironmentVariable(kBeheerderVar).isEmpty(); }

void OnderVensterbeheerder(int breedte, int hoogte, const char* filter, const QProcessEnvironment& extra) {
  for (const char* nodig : {"Xvfb", "openbox", "xdotool"})
    ASSERT_FALSE(QStandardPaths::findExecutable(nodig).isEmpty()) << nodig << " is not installed";
  // Xvfb picks a free display and writes its number.
  int pijp[2];
  ASSERT_EQ(pipe(pijp), 0);
  QProcess x;
  x.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  x.start(QStringLiteral("Xvfb"), {"-displayfd", QString::number(pijp[1]), "-screen", "0",
                                   QStringLiteral("%1x%2x24").arg(breedte).arg(hoogte), "-nolisten", "tcp"});
  close(pijp[1]);
  ASSERT_TRUE(x.waitForStarted(kWachtGrensMs));
  std::string nummer;
  char c;
  while (read(pijp[0], &c, 1) == 1 && c != '\n') nummer += c;
  close(pijp[0]);
  ASSERT_FALSE(nummer.empty()) << "Xvfb gave no display";
  const QString display = QString::fromStdString(":" + nummer);
  QProcessEnvironment omgeving = QProcessEnvironment::systemEnvironment();
  omgeving.insert("DISPLAY", display);
  QProcess beheerder;
  // The window manager is the system's: its own configuration and theme.
  QProcessEnvironment systeem = omgeving;
  systeem.insert("XDG_CONFIG_DIRS", "/etc/xdg");
  systeem.insert("XDG_DATA_DIRS", "/usr/local/share:/usr/share");
  beheerder.setProcessEnvironment(systeem);
  beheerder.setProcessChannelMode(QProcess::MergedChannels);
  beheerder.start(QStringLiteral("openbox"), {"--sm-disable"});
  ASSERT_TRUE(beheerder.waitForStarted(kWachtGrensMs));
  const auto xdotool = [&](const QStringList& argumenten) {
    QProcess p;
    p.setProcessEnvironment(omgeving);
    p.start(QStringLiteral("xdotool"), argumenten);
    const bool gelukt = p.waitForFinished(kWachtGrensMs) && p.exitCode() == 0;
    return gelukt ? std::optional(p.readAllStandardOutput().trimmed()) : std::nullopt;
  };
  // The window manager is there once it answers for the desktops; a start
  // under load can take long.
  const bool klaarVoorVensters = QTest::qWaitFor([&] { return xdotool({"get_desktop"}).has_value(); }, kWachtGrensMs);
  ASSERT_TRUE(klaarVoorVensters) << "openbox did not start: " << beheerder.readAll().toStdString();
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
  omgeving.insert("QT_QPA_PLATFORM", "xcb");
  omgeving.insert(kBeheerderVar, "1");
  omgeving.insert(extra);
  // The desktop's message bus library keeps a buffer for the process's life.
  omgeving.insert("ASAN_OPTIONS", omgeving.value("ASAN_OPTIONS") + ":detect_leaks=0");
  QProcess kind;
  kind.setProcessEnvironment(omgeving);
  kind.setProcessChannelMode(QProcess::MergedChannels);
  kind.start(QCoreApplication::applicationFilePath(), {QStringLiteral("--gtest_filter=") + filter});
  const bool klaar = kind.waitForFinished(kKindRunGrensMs);
  const std::string uitvoer = kind.readAll().toStdString();
  beheerder.terminate();
  beheerder.waitForFinished(5000);
  x.terminate();
  x.waitForFinished(5000);
  ASSERT_TRUE(klaar) << uitvoer;
  EXPECT_EQ(kind.exitCode(), 0) << uitvoer;
  EXPECT_NE(uitvoer.find("[  PASSED  ] 1 test"), std::string::npos) << uitvoer;
}

}  // namespace vyn::test
