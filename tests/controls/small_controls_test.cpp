/*
 * Drives the small Qt controls with real key, focus and mouse events, and checks both what each
 * widget shows and what reaches the bound variables and the form. Controls bound through a
 * FakeForm report to it as messages kept in berichten, which Aantal counts by message number.
 * Forms are shown and made active with ToonActief before any test that moves the focus. The last
 * test saves a picture of a form holding each kind of control.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include <QAction>
#include <QApplication>
#include <QEnterEvent>
#include <QInputMethodEvent>
#include <QLineEdit>
#include <QSignalSpy>
#include <QHBoxLayout>
#include <QVBoxLayout>

#include "binding/binding_fakes.h"
#include "controls/input_window.h"
#include "controls/control_fixture.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/buttons.h"
#include "tools/controls/check_box.h"
#include "tools/controls/list_box.h"
#include "tools/controls/memo.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/palette.h"
#include "tools/controls/panel.h"
#include "tools/controls/spin_edit.h"
#include "tools/text/value_record.h"

using namespace vyn;
using namespace vyn::test;

namespace {

// Counts every recorded message of one kind since the form was made, so expected values in the
// tables are running totals.
int Aantal(const FakeForm& form, std::uint32_t msg) {
  return static_cast<int>(std::count_if(form.berichten.begin(), form.berichten.end(),
                                        [msg](const auto& b) { return b.second.Msg == msg; }));
}

}  // namespace

TEST(VynCheckBox, EveryKeyThatChangesTheStateReadsBack) {
  Logboek log;
  FakeForm form(log);
  test::InvoerVenster venster(form);
  TVynCheckBox box(&venster);
  // A new check box starts 100x18; the picture test checks that a layout may still widen it.
  EXPECT_EQ(box.size(), QSize(100, 18));
  Integer x = 0;
  KoppelCheckBox(form.lijst, box, x);
  form.lijst.ToonAlleWaarden();
  EXPECT_FALSE(box.isChecked());

  struct Stap {
    const char* naam;
    int key;
    const char* tekst;
    bool checked;
    Integer x;
    int berichten;  // 1428 so far
  };
  // Each step's berichten is cumulative, and a VM_WAARDEGEWIJZIGD is added only when the state
  // changes. A second "j" while checked adds none, and "N" after delete adds none because the box
  // is already unchecked. The bound x follows the box as 1 or 0. With Control held, the x key
  // leaves the box as it was.
  const Stap stappen[] = {
      {"j", Qt::Key_J, "j", true, 1, 1},
      {"j again", Qt::Key_J, "j", true, 1, 1},
      {"x", Qt::Key_X, "x", false, 0, 2},
      {"space", Qt::Key_Space, " ", true, 1, 3},
      {"delete", Qt::Key_Delete, "", false, 0, 4},
      {"N", Qt::Key_N, "N", false, 0, 4},
      {"!", Qt::Key_Exclam, "!", true, 1, 5},
      {"Ctrl+x", Qt::Key_X, "x", true, 1, 5},
  };
  for (const auto& s : stappen) {
    // Only the step named Ctrl+x carries the Control modifier; every other step is a plain key
    // with its character as text.
    const Qt::KeyboardModifiers mods = std::string(s.naam) == "Ctrl+x" ? Qt::ControlModifier : Qt::NoModifier;
    QTest::sendKeyEvent(QTest::Click, &box, static_cast<Qt::Key>(s.key), QString::fromLatin1(s.tekst), mods);
    EXPECT_EQ(box.isChecked(), s.checked) << s.naam;
    EXPECT_EQ(x, s.x) << s.naam;
    EXPECT_EQ(Aantal(form, VM_WAARDEGEWIJZIGD), s.berichten) << s.naam;
  }
}

// SetWaarde takes the state from the record whatever the box showed before: "J" in a val1KarStr
// record unchecks a checked box. GetWaarde writes back in the kind last pushed, here val1KarStr
// with "j".
TEST(VynCheckBox, PushedTextsAndTheKindReadBack) {
  TVynCheckBox box;
  TWaardeRec r;
  r.Soort = TvalType::val1KarStr;
  r.Tekst = "J";
  box.setChecked(true);
  box.SetWaarde(r);
  EXPECT_FALSE(box.isChecked());
  r.Tekst = "j";
  box.SetWaarde(r);
  EXPECT_TRUE(box.isChecked());
  TWaardeRec uit;
  box.GetWaarde(uit);
  EXPECT_EQ(uit.Tekst, "j");
  EXPECT_EQ(uit.Soort, TvalType::val1KarStr);
}

// The enabled state has two inputs: the wanted state from SetEnabled and the read-only switch.
// While read-only holds, the widget is disabled and SetEnabled only records the wish, which
// returns when the switch is lifted. SetNegeerAlleenLezen makes the switch ineffective, both for
// the one already set and for later ones.
TEST(VynCheckBox, ReadOnlySwitchKeepsTheWantedState) {
  TVynCheckBox box;
  box.ZetAlleenLezen(true);
  EXPECT_FALSE(box.isEnabled());
  box.SetEnabled(true);  // ignored while read-only
  EXPECT_FALSE(box.isEnabled());
  box.ZetAlleenLezen(false);
  EXPECT_TRUE(box.isEnabled());
  box.SetEnabled(false);
  box.ZetAlleenLezen(true);
  box.ZetAlleenLezen(false);
  EXPECT_FALSE(box.isEnabled());  // back to what was last asked
  box.SetEnabled(true);

  box.ZetAlleenLezen(true);
  box.SetNegeerAlleenLezen(true);  // lifts the active switch
  EXPECT_TRUE(box.isEnabled());
  EXPECT_FALSE(box.AlleenLezenActief());
  box.ZetAlleenLezen(true);
  EXPECT_TRUE(box.isEnabled());

  // On a Vyn surface the window colour becomes KleurVlak.
  box.SetStaatOpVynVlak(true);
  EXPECT_EQ(box.palette().color(QPalette::Window), KleurNaarQColor(KleurVlak));
  EXPECT_EQ(KleurVlak, 0xE0E0E0);
}

namespace {

// Three focusable widgets in a column, with the check box between two line edits, so a move can be
// seen going forward to c or backward to a. form is declared first, so it exists when a, b and c
// are created with it as parent.
struct DrieForm {
  DrieForm() {
    auto* l = new QVBoxLayout(&form);
    l->addWidget(a);
    l->addWidget(b);
    l->addWidget(c);
  }
  test::InvoerVenster form;
  QLineEdit* a = new QLineEdit(&form);
  TVynCheckBox* b = new TVynCheckBox("B", &form);
  QLineEdit* c = new QLineEdit(&form);
};

}  // namespace

// Return moves forward, but through a posted event, so the focus changes only after processEvents.
// Up and the back tab move back at once. VerlaatRichting records the direction of the last leave
// and is reset to vrGeen when a control is entered.
TEST(VynCheckBox, EnterAndArrowsMoveTheFocusWithTheirDirection) {
  DrieForm f;
  ASSERT_TRUE(ToonActief(f.form));
  f.b->setFocus();
  QTest::keyClick(f.b, Qt::Key_Return);
  EXPECT_TRUE(f.b->hasFocus());  // posted: after the current message
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.c->hasFocus());
  EXPECT_EQ(f.form.staat.VerlaatRichting, vrVooruit);

  f.b->setFocus();
  EXPECT_EQ(f.form.staat.VerlaatRichting, vrGeen);  // entering resets it
  QTest::keyClick(f.b, Qt::Key_Up);
  EXPECT_TRUE(f.a->hasFocus());
  EXPECT_EQ(f.form.staat.VerlaatRichting, vrTerug);

  f.b->setFocus();
  QTest::keyClick(f.b, Qt::Key_Backtab, Qt::ShiftModifier);  // as X sends it
  EXPECT_TRUE(f.a->hasFocus());
  EXPECT_EQ(f.form.staat.VerlaatRichting, vrTerug);
  f.b->setFocus();
  QTest::keyClick(f.b, Qt::Key_Tab);
  EXPECT_TRUE(f.c->hasFocus());
  EXPECT_EQ(f.form.staat.VerlaatRichting, vrVooruit);
}

// Unlike the check box, Return on a button clicks it rather than moving on, while Tab and Up move
// the focus at once. Entering the button sends one VM_CONTROLBETREDEN carrying the button and
// resets the leave direction. Alt+Right neither moves nor sets a direction.
TEST(VynButton, MovesTheFocusAtOnceAndAnnouncesItself) {
  Logboek log;
  FakeForm fake(log);
  test::InvoerVenster form(fake);
  auto* l = new QVBoxLayout(&form);
  auto* d = new TVynButton("D", &form);
  auto* e = new QLineEdit(&form);
  l->addWidget(d);
  l->addWidget(e);
  ASSERT_TRUE(ToonActief(form));
  int klikken = 0;
  QObject::connect(d, &QPushButton::clicked, [&] { ++klikken; });

  e->setFocus();
  form.staat.VerlaatRichting = vrTerug;
  d->setFocus();
  EXPECT_EQ(form.staat.VerlaatRichting, vrGeen);
  ASSERT_EQ(Aantal(fake, VM_CONTROLBETREDEN), 1);
  // Converted through QWidget*, so the compared address is that of the QWidget base.
  EXPECT_EQ(fake.berichten.back().second.WParam, reinterpret_cast<std::uintptr_t>(static_cast<QWidget*>(d)));

  QTest::keyClick(d, Qt::Key_Right, Qt::AltModifier);
  EXPECT_TRUE(d->hasFocus());
  EXPECT_EQ(form.staat.VerlaatRichting, vrGeen);

  QTest::keyClick(d, Qt::Key_Return);
  EXPECT_EQ(klikken, 1);

  QTest::keyClick(d, Qt::Key_Tab);
  EXPECT_TRUE(e->hasFocus());
  EXPECT_EQ(form.staat.VerlaatRichting, vrVooruit);

  d->setFocus();
  QTest::keyClick(d, Qt::Key_Up);
  EXPECT_TRUE(e->hasFocus());  // backward from the first goes round
  EXPECT_EQ(form.staat.VerlaatRichting, vrTerug);
}

// The caption is classified when the button is first shown, not when it is made: before show the
// glyph is still gsNotSet. " cancel " then becomes "Annuleren" with gsCancel. A bkHelp button gets
// gsHelp and an icon, and keeps its help context.
TEST(VynBitBtn, ClassifiesItselfBeforeTheFirstShow) {
  QWidget form;
  auto* knop = new TVynBitBtn(" cancel ", &form);
  auto* hulp = new TVynBitBtn("Hulp", &form);
  hulp->SetKind(TBitBtnKind::bkHelp);
  hulp->SetHelpContext(789);
  EXPECT_EQ(knop->GlyphSoort(), TVynGlyphSoort::gsNotSet);
  form.show();
  EXPECT_EQ(knop->text(), "Annuleren");
  EXPECT_EQ(knop->GlyphSoort(), TVynGlyphSoort::gsCancel);
  EXPECT_EQ(hulp->GlyphSoort(), TVynGlyphSoort::gsHelp);
  EXPECT_FALSE(hulp->icon().isNull());
  EXPECT_EQ(hulp->HelpContext(), 789);
}

// The bound text is written only when the focus leaves the memo after its text changed. A leave
// with no change sends nothing. Typing "d" at the end and leaving gives one VM_WAARDEGEWIJZIGD and
// tekst "abcd".
TEST(VynMemo, ReadsBackOnlyALeaveWithAChangedText) {
  Logboek log;
  FakeForm fake(log);
  test::InvoerVenster form(fake);
  auto* l = new QVBoxLayout(&form);
  auto* memo = new TVynMemo(&form);
  auto* ander = new QLineEdit(&form);
  l->addWidget(memo);
  l->addWidget(ander);
  std::string tekst = "abc";
  fake.lijst.Voegtoe(TvalType::valTekst, TTekstVar(tekst, 255), 0, 0, fake.lijst.Gebruikt(), memo);
  memo->ZetKoppelNummer(1);
  fake.lijst.ToonAlleWaarden();
  EXPECT_EQ(memo->toPlainText(), "abc");
  ASSERT_TRUE(ToonActief(form));

  memo->setFocus();
  ander->setFocus();
  EXPECT_EQ(Aantal(fake, VM_WAARDEGEWIJZIGD), 0);

  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_End, Qt::ControlModifier);
  QTest::keyClick(memo, Qt::Key_D);
  ander->setFocus();
  EXPECT_EQ(Aantal(fake, VM_WAARDEGEWIJZIGD), 1);
  EXPECT_EQ(tekst, "abcd");

  // Another window taking over is no leave.
  memo->setFocus();
  QTest::keyClick(memo, Qt::Key_E);
  // The pending "e" must stay unwritten when another window becomes active.
  QWidget anderVenster;
  ASSERT_TRUE(ToonActief(anderVenster));
  EXPECT_EQ(Aantal(fake, VM_WAARDEGEWIJZIGD), 1);
  EXPECT_EQ(tekst, "abcd");
}

// Text is held as Windows-1252. A character outside that set is dropped, whether typed or
// committed through the input method, while € is kept as byte 0x80. Text() gives CR LF breaks
// although the editor holds two blocks. GetWaarde returns at most 255 characters.
TEST(VynMemo, KeepsToWindows1252AndCrLf) {
  TVynMemo memo;
  TWaardeRec r;
  r.Soort = TvalType::valTekst;
  r.Tekst = "abcd";
  memo.SetWaarde(r);
  memo.moveCursor(QTextCursor::End);
  QTest::sendKeyEvent(QTest::Click, &memo, Qt::Key_unknown, QString::fromUtf8("Ω"), Qt::NoModifier);
  EXPECT_EQ(memo.Text(), "abcd");
  QInputMethodEvent im;
  im.setCommitString(QString::fromUtf8("eΩ€"));
  QCoreApplication::sendEvent(&memo, &im);
  EXPECT_EQ(memo.Text(), "abcde\x80");

  memo.SetText("een\r\ntwee");
  EXPECT_EQ(memo.blockCount(), 2);
  EXPECT_EQ(memo.Text(), "een\r\ntwee");

  memo.SetText(std::string(300, 'x'));
  TWaardeRec uit;
  memo.GetWaarde(uit);
  EXPECT_EQ(uit.Soort, TvalType::valTekst);
  EXPECT_EQ(uit.Tekst.size(), 255u);
}

namespace {

// Records the keys that reach the parent, so the test can see which keys the list box passes on
// instead of handling.
class KeyOuder : public QWidget {
 public:
  std::vector<int> keys;

 protected:
  void keyPressEvent(QKeyEvent* e) override { keys.push_back(e->key()); }
};

}  // namespace

// Down moves within the list, PageDown and '!' go to the parent, and Return counts as one double
// click. The row therefore ends at 1 and the parent sees exactly PageDown then '!'.
TEST(VynListBox, PageKeysGoToTheParentAndEnterIsADoubleClick) {
  KeyOuder ouder;
  auto* l = new QVBoxLayout(&ouder);
  auto* lijst = new TVynListBox(&ouder);
  l->addWidget(lijst);
  lijst->addItems({"een", "twee", "drie"});
  ASSERT_TRUE(ToonActief(ouder));
  lijst->SetFocus();
  EXPECT_EQ(lijst->currentRow(), 0);
  EXPECT_TRUE(lijst->item(0)->isSelected());

  QSignalSpy dubbel(lijst, &TVynListBox::DblClick);
  QTest::keyClick(lijst, Qt::Key_Down);
  QTest::keyClick(lijst, Qt::Key_PageDown);
  QTest::keyClick(lijst, '!');
  QTest::keyClick(lijst, Qt::Key_Return);
  EXPECT_EQ(ouder.keys, (std::vector<int>{Qt::Key_PageDown, Qt::Key_Exclam}));
  EXPECT_EQ(lijst->currentRow(), 1);
  EXPECT_EQ(dubbel.count(), 1);
}

// The green background makes unpainted pixels differ from every grey. The expected greys are the
// first nine rows of the gradient in the VerloopVulling test, from 0xC0C0C0 down toward 0x808080.
TEST(VynPanel, GradientRowsBelowTheTopRow) {
  QWidget achter;
  achter.setStyleSheet("background: #00ff00");
  auto* p = new TVynPanel(&achter);
  p->SetBevelOuter(TPanelBevel::bvNone);
  p->setGeometry(0, 0, 20, 10);
  p->SetColorLow(0x404040);
  EXPECT_EQ(p->Color(), 0x808080);
  p->SetColorLow(0x808080);
  EXPECT_EQ(p->Color(), 0xA0A0A0);
  p->SetGradient(true);
  achter.resize(20, 10);
  const QImage beeld = achter.grab().toImage();
  // Rows 1..10 of an inner rectangle 10 high; row 10 lies outside the panel.
  const int grijs[] = {186, 179, 173, 166, 160, 154, 147, 141, 134};
  for (int i = 0; i < 9; ++i) EXPECT_EQ(beeld.pixelColor(5, 1 + i), QColor(grijs[i], grijs[i], grijs[i])) << i;
  EXPECT_NE(beeld.pixelColor(5, 0), QColor(192, 192, 192));  // row Top is not painted
  EXPECT_NE(beeld.pixelColor(19, 5), QColor(160, 160, 160));  // nor the last column
}

// The spin edit with range 5..5 refuses any other digit and refills its text when emptied, so it
// never goes blank. On the second spin edit, Right and Left step the value by one. Up leaves the
// value as it is and, once the event queue runs, moves the focus back to the previous control with
// direction vrTerug.
TEST(VynSpinEdit, NeverEmptyAndLeavesWithUpAndDown) {
  test::InvoerVenster form;
  auto* l = new QVBoxLayout(&form);
  auto* voor = new QLineEdit(&form);
  auto* vast = new TVynSpinEdit(&form);
  auto* spin = new TVynSpinEdit(&form);
  l->addWidget(voor);
  l->addWidget(vast);
  l->addWidget(spin);
  vast->setRange(5, 5);
  spin->setRange(0, 10);
  spin->setValue(5);
  ASSERT_TRUE(ToonActief(form));

  vast->setFocus();
  QTest::keyClick(vast, Qt::Key_7);
  EXPECT_EQ(vast->text(), "5");
  vast->selectAll();
  QTest::keyClick(vast, Qt::Key_Backspace);
  EXPECT_EQ(vast->text(), "5");
  EXPECT_EQ(vast->value(), 5);

  spin->setFocus();
  // Keys go where the platform sends them: to the focus widget.
  QWidget* doel = QApplication::focusWidget();
  QTest::keyClick(doel, Qt::Key_Right);
  EXPECT_EQ(spin->value(), 6);
  QTest::keyClick(doel, Qt::Key_Left);
  EXPECT_EQ(spin->value(), 5);
  QTest::keyClick(doel, Qt::Key_Up);
  EXPECT_EQ(spin->value(), 5);
  QCoreApplication::processEvents();
  EXPECT_EQ(FocusControl(&form), vast);
  EXPECT_EQ(form.staat.VerlaatRichting, vrTerug);
}

// The mouse callbacks get the button as sender. Setting an action does not give a captionless
// button the action's text, not even when that text changes later. A button that already has a
// caption follows the action's text.
TEST(VynSpeedButton, ReportsTheMouseAndKeepsAnEmptyCaption) {
  TVynSpeedButton knop;
  std::vector<std::string> gebeurd;
  knop.OnMouseEnter = [&](QObject* s) { gebeurd.push_back(s == &knop ? "in" : "?"); };
  knop.OnMouseLeave = [&](QObject* s) { gebeurd.push_back(s == &knop ? "uit" : "?"); };
  QEnterEvent in(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
  QCoreApplication::sendEvent(&knop, &in);
  QEvent uit(QEvent::Leave);
  QCoreApplication::sendEvent(&knop, &uit);
  EXPECT_EQ(gebeurd, (std::vector<std::string>{"in", "uit"}));

  QAction actie("Opslaan");
  knop.ZetActie(&actie);
  EXPECT_TRUE(knop.text().isEmpty());
  actie.setText("Anders");
  EXPECT_TRUE(knop.text().isEmpty());
  TVynSpeedButton metTekst;
  metTekst.setText("x");
  metTekst.ZetActie(&actie);
  EXPECT_EQ(metTekst.text(), "Anders");
}

// Builds one form holding each kind of control and saves a PNG beside the test binary for viewing.
// The only checks are that the check box is at least as wide as its size hint and that the cancel
// button got its Dutch caption.
TEST(KleineControls, PictureOfAFormWithEveryControl) {
  QWidget form;
  form.resize(360, 330);
  auto* l = new QVBoxLayout(&form);
  auto* box = new TVynCheckBox("Schenking in contanten");
  auto* memo = new TVynMemo;
  memo->SetText("Eerste regel\r\nTweede regel");
  auto* lijst = new TVynListBox;
  lijst->addItems({"Ontvanger", "Schenker"});
  auto* knoppen = new QWidget;
  auto* kl = new QHBoxLayout(knoppen);
  auto* ok = new TVynBitBtn("OK");
  ok->SetKind(TBitBtnKind::bkOK);
  auto* annuleer = new TVynBitBtn("cancel");
  annuleer->SetKind(TBitBtnKind::bkCancel);
  kl->addWidget(ok);
  kl->addWidget(annuleer);
  kl->addWidget(new TVynButton("Berekenen"));
  auto* paneel = new TVynPanel;
  paneel->SetCaption("Schenking 2021");
  paneel->SetGradient(true);
  paneel->setMinimumHeight(30);
  auto* spin = new TVynSpinEdit;
  spin->setRange(0, 10);
  // Widgets made without a parent are reparented to the form when the layout adds them, so the
  // form owns and deletes them.
  for (QWidget* w : std::initializer_list<QWidget*>{paneel, box, memo, lijst, spin, knoppen}) l->addWidget(w);
  ASSERT_TRUE(ToonActief(form));
  // A check box made 100 wide keeps its caption readable once a layout sizes it.
  EXPECT_GE(box->width(), box->sizeHint().width());
  form.grab().save(QCoreApplication::applicationDirPath() + "/small_controls.png");
  EXPECT_EQ(annuleer->text(), "Annuleren");
}
