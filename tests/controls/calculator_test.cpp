/*
 * Shows TRekenMachine modally through Toon and checks that key presses and button clicks reach its
 * engine and appear in NewLabelRekm. It also checks that Enter pastes when a target is set and
 * presses Is when none is, that the scientific setting is kept in the local INI file, and that
 * layout, captions and hints match the design. Toon swaps in a fake dialog service that runs a
 * handler on the open dialog, then puts the previous service back. SetUp writes mode 0, so every
 * test starts in simple mode.
 */
#include "tools/controls/calculator.h"

#include <gtest/gtest.h>

#include <QButtonGroup>
#include <QCheckBox>
#include <QLabel>
#include <QTest>
#include <memory>
#include <vector>

#include "controls/control_fixture.h"
#include "support/test_env.h"
#include "tools/binding/messages.h"
#include "tools/controls/buttons.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/message_layer.h"
#include "tools/settings/settings.h"

using namespace vyn;

namespace {

class Ontvanger : public QObject, public IBerichtOntvanger {
 public:
  void Bericht(TBericht& b) override { berichten.push_back(b); }
  std::vector<TBericht> berichten;
};

// Runs the dialog through a fake dialog service that lets `handelaar` act on it.
int Toon(TRekenMachine& rm, std::function<void(TRekenMachine&)> handelaar) {
  // The cast is valid because the dialog being shown is rm itself.
  auto nep = std::make_shared<TNepDialoogDienst>([&](QDialog& d) { handelaar(static_cast<TRekenMachine&>(d)); });
  // Zet returns the service it replaces, which is put back so later tests get the original
  // service.
  auto oud = DialoogDienst().Zet(nep);
  const int r = ToonModaal(rm);
  DialoogDienst().Zet(oud);
  return r;
}

void ZetModus(int waarde) {
  TKorvalisINI ini;
  // The mode is written before a TRekenMachine is built; the mode test shows a new dialog reads
  // it.
  ini.WriteInteger("RekenMachine", "Wetenschappelijk", waarde);
}

class RekenMachineTest : public ::testing::Test {
 protected:
  void SetUp() override { ZetModus(0); }
  test::ScopedDiensten diensten;
};

TEST_F(RekenMachineTest, KeysReachTheEngineAndEscapeCancels) {
  TRekenMachine rm;
  const int r = Toon(rm, [](TRekenMachine& d) {
    QTest::keyClicks(&d, "7+5=");
    EXPECT_EQ(d.NewLabelRekm->text(), "12");
    // Typing '*' into ButtonIs checks ButtonMul, and the display shows only the newest operand, 2.
    QTest::keyClicks(d.ButtonIs, "3*2");
    EXPECT_EQ(d.NewLabelRekm->text(), "2");
    EXPECT_TRUE(d.ButtonMul->isChecked());
    // Backspace on the single digit 2 leaves "0".
    QTest::keyClick(&d, Qt::Key_Backspace);
    EXPECT_EQ(d.NewLabelRekm->text(), "0");
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_EQ(r, QDialog::Rejected);
}

TEST_F(RekenMachineTest, ButtonsSendTheirCharacters) {
  TRekenMachine rm;
  Toon(rm, [](TRekenMachine& d) {
    for (QAbstractButton* k : {static_cast<QAbstractButton*>(d.Button[7]), static_cast<QAbstractButton*>(d.ButtonPlus),
                               static_cast<QAbstractButton*>(d.Button[5])})
      QTest::mouseClick(k, Qt::LeftButton);
    EXPECT_TRUE(d.ButtonPlus->isChecked());
    QTest::mouseClick(d.ButtonIs, Qt::LeftButton);
    EXPECT_EQ(d.NewLabelRekm->text(), "12");
    // After Is, the hidden NietZicht button is the checked one.
    EXPECT_TRUE(d.NietZicht->isChecked());
    QTest::mouseClick(d.ButtonSign, Qt::LeftButton);
    EXPECT_EQ(d.NewLabelRekm->text(), "-12");
    QTest::mouseClick(d.MS1, Qt::LeftButton);
    EXPECT_TRUE(d.MR1->isEnabled());
    QTest::mouseClick(d.ButtonClear, Qt::LeftButton);
    // MR1 recalls -12 even after ButtonClear, because the value was stored with MS1.
    QTest::mouseClick(d.MR1, Qt::LeftButton);
    EXPECT_EQ(d.NewLabelRekm->text(), "-12");
    QTest::mouseClick(d.ButtonClearOperand, Qt::LeftButton);
    EXPECT_EQ(d.NewLabelRekm->text(), "0");
    for (const char* c : {"1", "2"}) QTest::keyClicks(&d, c);
    QTest::mouseClick(d.ButtonKomma, Qt::LeftButton);
    QTest::mouseClick(d.Button[3], Qt::LeftButton);
    // 12,3 goes up to 13.
    QTest::mouseClick(d.ButtonKapOmhoog, Qt::LeftButton);
    EXPECT_EQ(d.NewLabelRekm->text(), "13");
    // 13 × 2,20371 = 28,64823.
    QTest::mouseClick(d.ButEtoF, Qt::LeftButton);
    EXPECT_EQ(d.NewLabelRekm->text(), "28,64823");
    // ButtonBS removes the last character: 28,64823 becomes 28,6482.
    QTest::mouseClick(d.ButtonBS, Qt::LeftButton);
    EXPECT_EQ(d.NewLabelRekm->text(), "28,6482");
  });
}

TEST_F(RekenMachineTest, PlakHandsTheResultOverAndClosesWithOk) {
  Ontvanger doel;
  TRekenMachine rm;
  // ButtonKopie stays disabled until a target is set.
  EXPECT_FALSE(rm.ButtonKopie->isEnabled());
  rm.ZetDoel(&doel);
  EXPECT_TRUE(rm.ButtonKopie->isEnabled());
  const int r = Toon(rm, [](TRekenMachine& d) {
    // With a target, focus starts on ButtonKopie, so Return pastes 1432 and accepts the dialog.
    EXPECT_EQ(d.focusWidget(), d.ButtonKopie);
    QTest::keyClicks(&d, "1000+432");
    QTest::keyClick(&d, Qt::Key_Return);
  });
  // Delivers the posted VM_REKENUITKOMST message before it is counted.
  QCoreApplication::processEvents();
  EXPECT_EQ(r, QDialog::Accepted);
  EXPECT_EQ(rm.Kern().RekenUitkomst, "1432");
  ASSERT_EQ(doel.berichten.size(), 1u);
  EXPECT_EQ(doel.berichten[0].Msg, VM_REKENUITKOMST);
}

TEST_F(RekenMachineTest, WithoutATargetEnterPressesIs) {
  TRekenMachine rm;
  const int r = Toon(rm, [](TRekenMachine& d) {
    // With no target, focus starts on ButtonIs. Enter computes 42 and the dialog stays open.
    EXPECT_EQ(d.focusWidget(), d.ButtonIs);
    QTest::keyClicks(&d, "6x7");
    QTest::keyClick(&d, Qt::Key_Enter);
    EXPECT_EQ(d.NewLabelRekm->text(), "42");
    EXPECT_TRUE(d.isVisible());
  });
  EXPECT_EQ(r, QDialog::Rejected);
}

TEST_F(RekenMachineTest, StartMetWaardeFromACell) {
  TRekenMachine rm;
  // The dialog trims the cell text, as the engine does, and checks the matching operator button.
  rm.StartMetWaarde('x', " 250 ");
  EXPECT_EQ(rm.NewLabelRekm->text(), "250");
  EXPECT_TRUE(rm.ButtonMul->isChecked());
}

TEST_F(RekenMachineTest, TheModeIsKeptInTheLocalSettings) {
  ZetModus(1);
  {
    TRekenMachine rm;
    EXPECT_TRUE(rm.Wetenschappelijk1->isChecked());
    Toon(rm, [](TRekenMachine& d) {
      QTest::keyClicks(&d, "2+3x4=");
      EXPECT_EQ(d.NewLabelRekm->text(), "14");
      QTest::keyClicks(&d, "5+");
      // Unticking discards the pending "5+", so the same keys now give the left-to-right result
      // 20.
      QTest::mouseClick(d.Wetenschappelijk1, Qt::LeftButton);  // unticks and clears
      EXPECT_EQ(d.NewLabelRekm->text(), "0");
      QTest::keyClicks(&d, "2+3x4=");
      EXPECT_EQ(d.NewLabelRekm->text(), "20");
    });
  }
  const std::string inhoud = test::ReadFileBytes(HaalLokaleIniNaam());
  // The file is searched for the section and key with CRLF line ends.
  EXPECT_NE(inhoud.find("[RekenMachine]\r\nWetenschappelijk=0\r\n"), std::string::npos) << inhoud;
}

TEST_F(RekenMachineTest, LayoutCaptionsAndHints) {
  QWidget opener;
  auto* kind = new QWidget(&opener);
  // The dialog is built with a child widget, yet its parent turns out to be that child's window,
  // opener.
  TRekenMachine rm(kind);
  EXPECT_EQ(rm.parentWidget(), &opener);
  EXPECT_EQ(rm.windowTitle(), "Calculator");
  // As designed, but wide enough for the check box's whole caption.
  EXPECT_EQ(rm.height(), 241);
  // The width may grow beyond the designed 188 so the check box caption fits.
  EXPECT_GE(rm.width(), 188);
  EXPECT_TRUE(rm.windowFlags() & Qt::Tool);
  EXPECT_EQ(rm.Panel1->geometry(), QRect(57, 6, 118, 25));
  EXPECT_EQ(rm.NewLabelRekm->geometry(), QRect(14, 4, 102, 16));
  EXPECT_EQ(rm.NewLabelRekm->text(), "0");
  EXPECT_EQ(rm.ButtonDiv->geometry(), QRect(146, 59, 30, 24));
  EXPECT_EQ(rm.Button[1]->geometry(), QRect(56, 105, 30, 24));
  EXPECT_EQ(rm.Button[9]->geometry(), QRect(116, 59, 30, 24));
  EXPECT_EQ(rm.ButFtoE->geometry(), QRect(56, 152, 60, 24));
  EXPECT_EQ(rm.ButtonKopie->geometry(), QRect(146, 176, 30, 24));
  EXPECT_EQ(rm.Wetenschappelijk1->pos(), QPoint(12, 213));
  EXPECT_GE(rm.Wetenschappelijk1->width(), rm.Wetenschappelijk1->sizeHint().width());
  EXPECT_EQ(rm.bbhelp->size(), QSize(60, 24));
  // The help button must sit to the right of the check box and still inside the dialog.
  EXPECT_GT(rm.bbhelp->x(), rm.Wetenschappelijk1->geometry().right());
  EXPECT_LE(rm.bbhelp->geometry().right(), rm.width());
  EXPECT_EQ(rm.bbhelp->Kind(), TBitBtnKind::bkHelp);
  EXPECT_FALSE(rm.MR1->isEnabled());
  EXPECT_EQ(rm.MC1->palette().color(QPalette::ButtonText), QColor(Qt::red));
  EXPECT_EQ(rm.Wetenschappelijk1->focusPolicy() & Qt::TabFocus, 0);
  // Hints separate their lines with CRLF and state the same 2,20371 rate as the engine.
  EXPECT_EQ(rm.ButFtoE->toolTip(), "Converteert huidig bedrag in Guldens naar Euro's (E)\r\nKoers = 1 / 2,20371");
  EXPECT_EQ(rm.ButEtoF->toolTip(), "Converteert huidig bedrag in Euro's naar Guldens (F)\r\nKoers = 2,20371");
  EXPECT_EQ(rm.ButtonClearOperand->toolTip(), "Wist laatste getal (Del)");
  EXPECT_EQ(rm.Wetenschappelijk1->toolTip(),
            "Toepassen simpele of wetenschappelijke rekenmethode (zie F1-Help)");
  EXPECT_EQ(rm.HelpKeyword, "Rekenmachine");
  EXPECT_EQ(rm.HelpContext, 789);
  EXPECT_TRUE(rm.Bewerkingen->exclusive());
  // The operator group is exclusive, so only one of its five buttons can be checked at a time.
  EXPECT_EQ(rm.Bewerkingen->buttons().size(), 5);
  EXPECT_FALSE(rm.NietZicht->isVisibleTo(&rm));
  rm.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&rm));
  // Saves a screenshot to calculator.png in the working directory.
  rm.grab().save("calculator.png");
  rm.hide();
}

}  // namespace
