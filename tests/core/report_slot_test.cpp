/*
 * Tests for the report slot, which sends notices and faults to a swappable receiver and returns
 * its answer, or a default answer when none is set.
 */
#include "tools/core/report_slot.h"

#include <gtest/gtest.h>

#include "support/report_recorder.h"

using namespace vyn;

// With no receiver, each button set gets the answer of a dismissed box: OK gives Ok, YesNo gives
// No, YesNoCancel gives Cancel and AbortRetryIgnore gives Abort.
TEST(ReportSlot, WithoutAReceiverAReportIsAnsweredAsADismissedBox) {
  auto oud = ZetRapportOntvanger(nullptr);
  struct Geval {
    TMsgDlgButtons knoppen;
    int antwoord;
  } gevallen[] = {{mbOK, mrOk}, {mbYesNo, mrNo}, {mbYesNoCancel, mrCancel}, {mbAbortRetryIgnore, mrAbort}};
  for (const auto& g : gevallen) {
    EXPECT_EQ(RapporteerMelding("x", TMsgDlgType::mtConfirmation, g.knoppen), g.antwoord) << g.knoppen;
  }
  EXPECT_EQ(RapporteerFout("x"), mrOk);
  ZetRapportOntvanger(oud);
}

// The recorder returns scripted answers. A fault is sent as mtError with mbOK and Loggen set; a
// notice keeps its type, buttons and help context, and is not logged.
TEST(ReportSlot, FaultsAreLoggedAndNoticesOnlyShown) {
  test::ScopedReportRecorder opname;
  opname->antwoorden = {mrRetry};
  EXPECT_EQ(RapporteerMelding("Opnieuw?", TMsgDlgType::mtWarning, mbAbortRetryIgnore, 12), mrRetry);
  EXPECT_EQ(RapporteerFout("Stuk", 1), mrOk);
  ASSERT_EQ(opname->rapporten.size(), 2u);
  const TRapport& melding = opname->rapporten[0];
  EXPECT_EQ(melding.Tekst, "Opnieuw?");
  EXPECT_EQ(melding.Soort, TMsgDlgType::mtWarning);
  EXPECT_EQ(melding.Knoppen, mbAbortRetryIgnore);
  EXPECT_FALSE(melding.Loggen);
  EXPECT_EQ(melding.HelpContext, 12);
  const TRapport& fout = opname->rapporten[1];
  EXPECT_EQ(fout.Tekst, "Stuk");
  EXPECT_EQ(fout.Soort, TMsgDlgType::mtError);
  EXPECT_EQ(fout.Knoppen, mbOK);
  EXPECT_TRUE(fout.Loggen);
  EXPECT_EQ(fout.Modus, 1);
}

// Each recorder puts back the receiver it replaced, so the outer one hears only reports made after
// the inner scope ends.
TEST(ReportSlot, AReceiverGivesWayToTheOneBeforeIt) {
  test::ScopedReportRecorder buiten;
  {
    test::ScopedReportRecorder binnen;
    RapporteerFout("binnen");
    EXPECT_EQ(binnen->rapporten.size(), 1u);
  }
  RapporteerFout("buiten");
  ASSERT_EQ(buiten->rapporten.size(), 1u);
  EXPECT_EQ(buiten->rapporten[0].Tekst, "buiten");
}
