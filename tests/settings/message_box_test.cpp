#include "tools/settings/message_box.h"

#include <gtest/gtest.h>

#include "support/fake_presenter.h"

using namespace vyn;

TEST(MessageBox, DismissedBoxNeverReadsAsConsent) {
  EXPECT_EQ(AfbreekResultaat(mbYesNoCancel), mrCancel);
  EXPECT_EQ(AfbreekResultaat(mbYesNo), mrNo);
  EXPECT_EQ(AfbreekResultaat(mbOK | mbIgnore), mrOk);
  EXPECT_EQ(AfbreekResultaat(mbAbortRetryIgnore), mrAbort);
  EXPECT_EQ(AfbreekResultaat(mbAbortRetryIgnore | mbCancel), mrCancel);
}

TEST(MessageBox, PresenterGetsTheCall) {
  test::ScopedFakePresenter fake;
  fake->antwoorden.push_back(mrYes);
  EXPECT_EQ(ToonMelding("Doorgaan?", TMsgDlgType::mtConfirmation, mbYesNo, 12), mrYes);
  ASSERT_EQ(fake->getoond.size(), 1u);
  EXPECT_EQ(fake->getoond[0].tekst, "Doorgaan?");
  EXPECT_EQ(fake->getoond[0].helpContext, 12);
  EXPECT_EQ(DebugMelding("x"), "x");
}
