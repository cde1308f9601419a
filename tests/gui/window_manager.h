#pragma once
// A child run of this test program on a private X server of a given size
// under a real window manager (openbox), for what only a window manager shows.
//
//   TEST_F(Iets, OnderBeheerder) { if (!test::OnderVensterbeheerder()) GTEST_SKIP(); ... }
//   TEST(Iets, Start) { test::OnderVensterbeheerder(1024, 768, "Iets.OnderBeheerder"); }
//   (and ZonderVensterbeheerder() the same on a server without one)
#include <QProcessEnvironment>

namespace vyn::test {

// Bounds that only guard against a hang: what they wait for comes within
// moments on an idle machine and can take minutes on a loaded one. A wait
// for a window, a key or the window manager, in the child run or before it:
inline constexpr int kWachtGrensMs = 2 * 60 * 1000;
// A whole child run, of this program on its own screen or under the window
// manager. The tests that start one have a ctest timeout that leaves room for
// two such runs (VYN_KINDRUN_TIMEOUT in tests/CMakeLists.txt).
inline constexpr int kKindRunGrensMs = 8 * 60 * 1000;

// True in the child run.
bool OnderVensterbeheerder();
// Runs the one test `filter` in such a child, with `extra` in its environment;
// fails when it does not pass.
void OnderVensterbeheerder(int breedte, int hoogte, const char* filter, const QProcessEnvironment& extra = {});

// The same on a private X server without any window manager: windows get no
// frame, and nothing keeps a dialog above its owner.
// `tests`: how many tests `filter` selects, each of which must pass.
bool ZonderVensterbeheerder();
void ZonderVensterbeheerder(int breedte, int hoogte, const char* filter, int tests = 1);

}  // namespace vyn::test
