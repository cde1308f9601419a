#include <QDialog>
#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>

// A dialog nobody answers: the watchdog of the GUI test main closes it and
// fails the test, so the run goes on instead of hanging.
TEST(ModaalWaakhond, ClosesADialogThatNobodyAnswers) {
  QDialog dialoog;
  dialoog.setWindowTitle("Wacht");
  int uitkomst = -1;
  EXPECT_NONFATAL_FAILURE(uitkomst = dialoog.exec(), "stayed open; closed by the watchdog");
  EXPECT_EQ(uitkomst, QDialog::Rejected);
}
