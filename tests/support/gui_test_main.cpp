#include <QApplication>
#include <cstdlib>
#include <gtest/gtest.h>

#include "support/test_env.h"

int main(int argc, char** argv) {
  // GUI tests never need a real display.
  setenv("QT_QPA_PLATFORM", "offscreen", 1);
  vyn::test::InstallTempSettingsRoot();
  QApplication app(argc, argv);
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
