/*
 * Test main: private settings root first, then googletest.
 */
#include <gtest/gtest.h>

#include "support/test_env.h"

int main(int argc, char** argv) {
  vyn::test::InstallTempSettingsRoot();
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
