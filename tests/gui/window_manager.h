#pragma once
// A child run of this test program on a private X server of a given size
// under a real window manager (openbox), for what only a window manager shows.
//
//   TEST_F(Iets, OnderBeheerder) { if (!test::OnderVensterbeheerder()) GTEST_SKIP(); ... }
//   TEST(Iets, Start) { test::OnderVensterbeheerder(1024, 768, "Iets.OnderBeheerder"); }
#include <QProcessEnvironment>

namespace vyn::test {

// True in the child run.
bool OnderVensterbeheerder();
// Runs the one test `filter` in such a child, with `extra` in its environment;
// fails when it does not pass.
void OnderVensterbeheerder(int breedte, int hoogte, const char* filter, const QProcessEnvironment& extra = {});

}  // namespace vyn::test
