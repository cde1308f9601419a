/*
 * Tests for the message box TMeldingDialoog and ToonMelding. They cover the Qt presenter inside a
 * real modal loop, button order and default button, titles and icons, help, what Escape and the
 * close button answer, and letter keys that press a button. klikStraks answers a box that blocks
 * the test: it queues a zero timer that runs inside the box's own event loop. The timer records
 * the title and text and clicks the named button, or ends the box with -1. Presenters swapped in
 * are restored after use.
 */
#include "tools/controls/message_dialog.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

#include "platform/codepage.h"

using namespace vyn;
using namespace vyn::literals;

namespace {
// Clicks a button of the modal box once the box runs its own event loop.
void klikStraks(const QString& knopTekst, QString* titel, QString* tekst) {
  // A zero-delay single shot runs only when an event loop next processes events. Because
  // ToonMelding blocks, that loop is the box's own.
  QTimer::singleShot(0, [=]() {
    // Never leave the box open: that would block the test run.
    TMeldingDialoog* d = nullptr;
    // Takes the visible top-level TMeldingDialoog, and the last one found wins.
    for (QWidget* w : QApplication::topLevelWidgets())
      if (auto* m = qobject_cast<TMeldingDialoog*>(w); m && m->isVisible()) d = m;
    if (!d) {
      ADD_FAILURE() << "no message box shown";
      return;
    }
    EXPECT_EQ(QApplication::activeModalWidget(), d);
    *titel = d->windowTitle();
    *tekst = d->findChild<QLabel*>(QStringLiteral("tekst"))->text();
    // Button texts are compared with their & mnemonic, so callers must pass "&Nee" and not "Nee".
    for (auto* k : d->findChildren<QPushButton*>())
      if (k->text() == knopTekst) {
        QTest::mouseClick(k, Qt::LeftButton);
        return;
      }
    d->done(-1);
  });
}
}  // namespace

TEST(MeldingDialoog, YesNoQuestionAnsweredNo) {
  // The Qt presenter is installed so that ToonMelding opens a real box, and the previous presenter
  // is kept for restoring.
  auto oud = ZetMeldingPresenter(std::make_shared<QtMeldingPresenter>());
  QString titel, tekst;
  klikStraks(QStringLiteral("&Nee"), &titel, &tekst);
  int r = ToonMelding("Wilt u de wijzigingen in één keer opslaan?"_w, TMsgDlgType::mtConfirmation, mbYesNo, 0);
  ZetMeldingPresenter(oud);
  // The No answer of a yes/no confirmation comes back as 7, under the title "Bevestigen".
  EXPECT_EQ(r, 7);
  EXPECT_EQ(titel, QStringLiteral("Bevestigen"));
  EXPECT_EQ(tekst, QString::fromUtf8("Wilt u de wijzigingen in één keer opslaan?"));
}

TEST(MeldingDialoog, ButtonsInOrderHelpStaysOpenEscapeNeverConsents) {
  int helpGevraagd = 0;
  // Buttons are passed as help, cancel, no and yes, yet shown as yes, no, cancel and help. The
  // "\n\r" pair in the text becomes a single line break.
  TMeldingDialoog d("Regel 1\n\rRegel 2", TMsgDlgType::mtWarning, mbHelp | mbCancel | mbNo | mbYes, 77,
                    [&](int ctx) { helpGevraagd = ctx; });
  QStringList volgorde;
  for (auto* k : d.findChildren<QPushButton*>()) volgorde << k->text();
  EXPECT_EQ(volgorde, (QStringList{"&Ja", "&Nee", "Annuleren", "&Help"}));
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Waarschuwing"));
  EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("tekst"))->text(), QStringLiteral("Regel 1\nRegel 2"));
  EXPECT_TRUE(d.Knop(mbYes)->isDefault());

  d.show();
  ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
  // Help hands the context 77 to the callback and leaves the box open. Escape then answers
  // mrCancel because a Cancel button exists.
  QTest::mouseClick(d.Knop(mbHelp), Qt::LeftButton);
  EXPECT_EQ(helpGevraagd, 77);
  EXPECT_TRUE(d.isVisible());
  QTest::keyClick(&d, Qt::Key_Escape);
  EXPECT_FALSE(d.isVisible());
  EXPECT_EQ(d.result(), mrCancel);

  TMeldingDialoog jaNee("?", TMsgDlgType::mtConfirmation, mbYesNo, 0);
  jaNee.show();
  // Closing a yes/no box by its window button answers mrNo.
  jaNee.close();  // the window's close button
  EXPECT_EQ(jaNee.result(), mrNo);

  // Without Cancel or No, escaping a box that can abort aborts: its caller
  // knows only its three answers.
  TMeldingDialoog vraag("?", TMsgDlgType::mtWarning, mbAbortRetryIgnore, 0);
  vraag.show();
  QTest::keyClick(&vraag, Qt::Key_Escape);
  EXPECT_EQ(vraag.result(), mrAbort);
}

// mtCustom shows the application name as the title and no "pictogram" label. mtError is titled
// "Fout" with an icon. With OK and Ignore, OK is the default button and Escape answers mrOk.
TEST(MeldingDialoog, CustomKindShowsTheApplicationTitleAndNoIcon) {
  QApplication::setApplicationName(QStringLiteral("Donavo2021"));
  TMeldingDialoog d("x", TMsgDlgType::mtCustom, mbOK, 0);
  EXPECT_EQ(d.windowTitle(), QStringLiteral("Donavo2021"));
  EXPECT_EQ(d.findChild<QLabel*>(QStringLiteral("pictogram")), nullptr);
  TMeldingDialoog f("x", TMsgDlgType::mtError, mbOK | mbIgnore, 0);
  EXPECT_EQ(f.windowTitle(), QStringLiteral("Fout"));
  EXPECT_NE(f.findChild<QLabel*>(QStringLiteral("pictogram")), nullptr);
  EXPECT_TRUE(f.Knop(mbOK)->isDefault());
  f.show();
  QTest::keyClick(&f, Qt::Key_Escape);
  EXPECT_EQ(f.result(), mrOk);
}

// Each row gives buttons, key and modifiers. Shift is ignored, Control is not, and a letter that
// matches no shown button leaves the box open.
TEST(MeldingDialoog, DeLetterVanEenKnopDruktHemIn) {
  // The key goes where the keyboard is: the default button.
  struct Geval {
    TMsgDlgButtons knoppen;
    Qt::Key toets;
    Qt::KeyboardModifiers mod;
    int uitkomst;  // -1: the box stays open
  } gevallen[] = {
      {mbYesNo, Qt::Key_J, Qt::NoModifier, mrYes},
      {mbYesNo, Qt::Key_N, Qt::NoModifier, mrNo},
      {mbYesNo, Qt::Key_N, Qt::ShiftModifier, mrNo},
      {mbYesNo | mbCancel, Qt::Key_N, Qt::NoModifier, mrNo},
      {mbAbort | mbRetry | mbIgnore, Qt::Key_B, Qt::NoModifier, mrAbort},
      {mbAbort | mbRetry | mbIgnore, Qt::Key_O, Qt::NoModifier, mrRetry},
      {mbAbort | mbRetry | mbIgnore, Qt::Key_N, Qt::NoModifier, mrIgnore},
      {mbYesNo, Qt::Key_X, Qt::NoModifier, -1},   // no button of that letter
      {mbYesNo, Qt::Key_N, Qt::ControlModifier, -1},
      {mbOK, Qt::Key_J, Qt::NoModifier, -1},
  };
  for (const Geval& g : gevallen) {
    // The trace names the key and the button mask of the failing row.
    SCOPED_TRACE(QKeySequence(g.toets | g.mod).toString().toStdString() + " on " + std::to_string(g.knoppen));
    TMeldingDialoog d("?", TMsgDlgType::mtConfirmation, g.knoppen, 0);
    d.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&d));
    d.activateWindow();
    // Sends the key to the focused widget, or to the box itself when nothing has focus yet.
    QWidget* doel = QApplication::focusWidget() ? QApplication::focusWidget() : &d;
    QTest::keyClick(doel, g.toets, g.mod);
    if (g.uitkomst < 0) {
      EXPECT_TRUE(d.isVisible());
    } else {
      EXPECT_FALSE(d.isVisible());
      EXPECT_EQ(d.result(), g.uitkomst);
    }
  }
}
