// The combo box and the radio group on screen: keys, focus and read-back.
#include <gtest/gtest.h>

#include <algorithm>

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenu>
#include <QSignalSpy>
#include <QVBoxLayout>

#include "binding/binding_fakes.h"
#include "controls/input_window.h"
#include "controls/control_fixture.h"
#include "support/fake_clock.h"
#include "support/fake_toolkit_services.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/toolkit_state.h"
#include "tools/controls/combo_box.h"
#include "tools/controls/message_layer.h"
#include "tools/controls/radio_group.h"

using namespace vyn;
using namespace vyn::test;

namespace {

int Aantal(const FakeForm& form, std::uint32_t msg) {
  return static_cast<int>(std::count_if(form.berichten.begin(), form.berichten.end(),
                                        [msg](const auto& b) { return b.second.Msg == msg; }));
}

// A form of [line edit, the control, line edit], shown and active.
template <class C>
struct DrieForm {
  DrieForm() { Leg(); }
  // The window of a fake form: it is the current form of the window's input.
  explicit DrieForm(test::FakeForm& fake) : form(fake) { Leg(); }
  void Leg() {
    auto* l = new QVBoxLayout(&form);
    l->addWidget(voor);
    l->addWidget(control);
    l->addWidget(na);
  }
  test::InvoerVenster form;
  QLineEdit* voor = new QLineEdit(&form);
  C* control = new C(&form);
  QLineEdit* na = new QLineEdit(&form);
};

}  // namespace

// A shown form with a focused box of four fruits, a fixed clock and the services
// that count the beeps: where type-ahead is tried.
class VynComboBoxTypeAhead : public ::testing::Test {
 protected:
  void SetUp() override {
    box->SetItemTeksten({"Appel", "Nectarine", "Nee", "Peer"});
    ASSERT_TRUE(ToonActief(f.form));
    box->setFocus();
  }
  const TDateTime start = EncodeDate(2021, 6, 1) + EncodeTime(9, 0, 0, 0);
  ScopedFakeKlok klok{start};
  ScopedDiensten diensten;
  DrieForm<TVynComboBox> f;
  TVynComboBox* box = f.control;
};

TEST_F(VynComboBoxTypeAhead, TypeAheadInAReadOnlyBox) {
  QSignalSpy changes(box, &TVynCustomComboBox::Changed);

  QTest::keyClick(box, Qt::Key_N);
  klok.zet(start + 1.0 / 86400);
  QTest::keyClick(box, Qt::Key_E);
  EXPECT_EQ(box->Text(), "Nectarine");
  EXPECT_EQ(diensten.Piepjes(), 0);
  klok.zet(start + 5.0 / 86400);
  QTest::keyClick(box, Qt::Key_X);
  EXPECT_EQ(box->Text(), "Peer");
  EXPECT_EQ(diensten.Piepjes(), 1);
  EXPECT_EQ(changes.count(), 3);

  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->Text(), "");
  EXPECT_EQ(box->ItemIndex(), -1);
  EXPECT_EQ(changes.count(), 4);

  box->SetMustBeSelected(true);
  box->SetItemIndex(2);
  changes.clear();
  QTest::keyClick(box, Qt::Key_Backspace);
  EXPECT_EQ(box->ItemIndex(), 2);
  EXPECT_EQ(changes.count(), 0);

  // Left and Right only beep in a read-only box.
  QTest::keyClick(box, Qt::Key_Right);
  EXPECT_EQ(box->ItemIndex(), 2);
  EXPECT_EQ(diensten.Piepjes(), 2);
}

TEST(VynComboBox, BoundBoxReadsBackWhenLeftAndMovesLikeTab) {
  Logboek log;
  FakeForm fake(log);
  DrieForm<TVynComboBox> f(fake);
  auto* box = f.control;
  box->setObjectName("cbAntwoord");
  box->SetHetType(TvalType::valJN);
  box->SetItemTeksten({"Ja", "Nee"});
  std::string antwoord = "n";
  KoppelComboBox(fake.lijst, *box, TTekstVar(antwoord, 1));
  fake.lijst.ToonAlleWaarden();
  EXPECT_EQ(box->Text(), "Nee");
  ASSERT_TRUE(ToonActief(f.form));

  f.voor->setFocus();
  box->setFocus();
  EXPECT_EQ(Aantal(fake, VM_CONTROLBETREDEN), 1);
  QTest::keyClick(box, Qt::Key_J);
  EXPECT_EQ(antwoord, "n");  // read back only when left
  QTest::keyClick(box, Qt::Key_Return);
  EXPECT_EQ(f.form.focusWidget(), f.na);
  EXPECT_EQ(f.form.staat.VerlaatRichting, vrVooruit);
  EXPECT_EQ(antwoord, "j");
  EXPECT_EQ(Aantal(fake, VM_WAARDEGEWIJZIGD), 1);
  // The type-ahead dropped the list down; the offscreen platform leaves no
  // window active once it has gone.
  ASSERT_TRUE(ToonActief(f.form));

  box->setFocus();
  QTest::keyClick(box, Qt::Key_Return, Qt::ShiftModifier);
  EXPECT_TRUE(f.voor->hasFocus());
  EXPECT_EQ(f.form.staat.VerlaatRichting, vrTerug);

  box->setFocus();
  QTest::keyClick(box, Qt::Key_Down);
  EXPECT_TRUE(box->hasFocus());  // posted
  QCoreApplication::processEvents();
  EXPECT_EQ(f.form.focusWidget(), f.na);
  EXPECT_EQ(box->Text(), "Ja");  // Down leaves, it does not choose

  // A record of the wrong kind is refused with the box's name.
  TWaardeRec r;
  r.Soort = TvalType::valInt;
  EXPECT_NO_THROW(box->SetWaarde(r));  // a one-letter box takes any kind of the box
  auto* index = new TVynComboBox(&f.form);
  index->setObjectName("cbIndex");
  index->SetHetType(TvalType::valPosInt);
  r.Soort = TvalType::valTekst;
  EXPECT_THROW(index->SetWaarde(r), EvalError);
}

TEST(VynComboBox, EditableBoxKeepsItsHistory) {
  DrieForm<TVynComboBox> f;
  auto* box = f.control;
  box->SetAlleenLezen(false);
  box->SetGeschiedenisOpslaan(true);
  box->SetItemTeksten({"Zeeland"});
  ASSERT_TRUE(ToonActief(f.form));

  box->setFocus();
  box->setEditText("Utrecht");
  f.na->setFocus();
  EXPECT_EQ(box->ItemTeksten(), (std::vector<std::string>{"Utrecht", "Zeeland"}));
  EXPECT_EQ(box->ItemIndex(), 0);

  box->setFocus();
  box->setEditText(" Zeeland ");
  f.na->setFocus();
  EXPECT_EQ(box->count(), 2);
}

TEST(VynComboBox, ReadOnlySwitchAndContextMenu) {
  TVynComboBox box;
  box.ZetAlleenLezen(true);
  box.SetEnabled(true);
  EXPECT_FALSE(box.isEnabled());
  box.ZetAlleenLezen(false);
  EXPECT_TRUE(box.isEnabled());
  box.SetEnabled(false);
  box.ZetAlleenLezen(true);
  box.ZetAlleenLezen(false);
  EXPECT_FALSE(box.isEnabled());

  TVynComboBox leesBox;
  TVynComboBox vrij;
  leesBox.SetItemTeksten({"a", "b"});
  std::unique_ptr<QMenu> menu(leesBox.MaakContextMenu());
  QStringList teksten;
  for (QAction* a : menu->actions()) teksten << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(teksten, (QStringList{"Ongedaan maken", "-", "Kopieer"}));

  vrij.SetAlleenLezen(false);
  menu.reset(vrij.MaakContextMenu());
  teksten.clear();
  for (QAction* a : menu->actions()) teksten << (a->isSeparator() ? "-" : a->text());
  EXPECT_EQ(teksten, (QStringList{"Ongedaan maken", "-", "Kopieer", "Plak", "Knip"}));
}

TEST(VynComboBox, UndoGoesBackToTheChoiceAtEntry) {
  DrieForm<TVynComboBox> f;
  auto* box = f.control;
  box->SetItemTeksten({"Arial", "Courier", "Times"});
  box->SetItemIndex(1);
  ASSERT_TRUE(ToonActief(f.form));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_T);
  EXPECT_EQ(box->ItemIndex(), 2);
  std::unique_ptr<QMenu> menu(box->MaakContextMenu());
  QAction* ongedaan = menu->actions().at(0);
  ASSERT_TRUE(ongedaan->isEnabled());
  ongedaan->trigger();
  EXPECT_EQ(box->ItemIndex(), 1);
}

// A key as the user types it while the list is down: it goes to the list.
void ToetsInLijst(TVynComboBox& box, Qt::Key k, Qt::KeyboardModifiers m = Qt::NoModifier) {
  QWidget* lijst = box.view();
  ASSERT_TRUE(lijst->isVisible());
  QTest::keyClick(lijst, k, m);
}

TEST_F(VynComboBoxTypeAhead, TypeAheadDropsTheListDownAndSearchesOnInIt) {

  QTest::keyClick(box, Qt::Key_N);
  ASSERT_TRUE(box->view()->isVisible());
  EXPECT_EQ(box->Text(), "Nectarine");
  EXPECT_EQ(box->view()->currentIndex().row(), 1);
  // The next letters reach the search, not the list's own.
  ToetsInLijst(*box, Qt::Key_E);
  ToetsInLijst(*box, Qt::Key_E);
  EXPECT_EQ(box->Text(), "Nee");
  EXPECT_EQ(box->view()->currentIndex().row(), 2);
  EXPECT_TRUE(box->view()->isVisible());
  EXPECT_EQ(diensten.Piepjes(), 0);
  // Enter in the list moves on like Tab, with the choice kept.
  ToetsInLijst(*box, Qt::Key_Return);
  EXPECT_FALSE(box->view()->isVisible());
  EXPECT_EQ(box->ItemIndex(), 2);
  EXPECT_EQ(f.form.focusWidget(), f.na);
}

TEST(VynComboBox, MenuShortcutsWorkOnTheFocusedBox) {
  const TDateTime start = EncodeDate(2021, 6, 1) + EncodeTime(9, 0, 0, 0);
  ScopedFakeKlok klok(start);
  ScopedDiensten diensten;
  auto klembord = std::make_shared<NepKlembord>();
  auto oudKlembord = KlembordDienst().Zet(klembord);
  DrieForm<TVynComboBox> f;
  // The window's own Ctrl+Z and Ctrl+C (as the main menu has them) do not take the box's keys.
  int venster = 0;
  for (auto toets : {Qt::Key_Z, Qt::Key_C}) {
    auto* a = new QAction(&f.form);
    a->setShortcut(QKeySequence(Qt::CTRL | toets));
    a->setShortcutContext(Qt::WindowShortcut);
    f.form.addAction(a);
    QObject::connect(a, &QAction::triggered, [&venster] { ++venster; });
  }
  auto* box = f.control;
  box->SetItemTeksten({"Arial", "Courier", "Times"});
  box->SetItemIndex(1);
  ASSERT_TRUE(ToonActief(f.form));
  box->setFocus();
  QTest::keyClick(box, Qt::Key_T);
  EXPECT_EQ(box->ItemIndex(), 2);
  QTest::keyClick(box->view(), Qt::Key_Z, Qt::ControlModifier);  // while the list is down
  EXPECT_EQ(box->ItemIndex(), 1);
  box->hidePopup();
  klok.zet(start + 5.0 / 86400);  // a new search
  QTest::keyClick(box, Qt::Key_T);
  box->hidePopup();
  QTest::keyClick(box, Qt::Key_Z, Qt::ControlModifier);
  EXPECT_EQ(box->ItemIndex(), 1);
  // "Kopieer" is off without a selection: Ctrl+C copies nothing.
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(klembord->inhoud, "");
  EXPECT_EQ(venster, 0);

  // Shift+Right selects the whole text and goes on to the platform (which
  // passes it up); Ctrl+C then copies it. Plain Right only beeps.
  QKeyEvent shiftRechts(QEvent::KeyPress, Qt::Key_Right, Qt::ShiftModifier);
  QApplication::sendEvent(box, &shiftRechts);
  EXPECT_FALSE(shiftRechts.isAccepted());
  EXPECT_TRUE(box->TekstGeselecteerd());
  EXPECT_EQ(diensten.Piepjes(), 0);
  QTest::keyClick(box, Qt::Key_C, Qt::ControlModifier);
  EXPECT_EQ(klembord->inhoud, "Courier");
  QKeyEvent shiftLinks(QEvent::KeyPress, Qt::Key_Left, Qt::ShiftModifier);
  QApplication::sendEvent(box, &shiftLinks);
  EXPECT_FALSE(shiftLinks.isAccepted());
  EXPECT_FALSE(box->TekstGeselecteerd());
  QKeyEvent rechts(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier);
  QApplication::sendEvent(box, &rechts);
  EXPECT_TRUE(rechts.isAccepted());
  EXPECT_EQ(diensten.Piepjes(), 1);
  EXPECT_EQ(box->ItemIndex(), 1);
  KlembordDienst().Zet(oudKlembord);
}

TEST(VynRadioGroup, BoundYesNoGroupReadsBackAClick) {
  Logboek log;
  FakeForm fake(log);
  test::InvoerVenster form(fake);
  auto* groep = new TVynRadioGroup(&form);
  groep->SetSoortgroep(TSoortGroep::sgNeeJa);
  std::string antwoord = "j";
  KoppelRadioGroepKar(fake.lijst, *groep, TTekstVar(antwoord, 1));
  fake.lijst.ToonAlleWaarden();
  ASSERT_EQ(groep->KnopAantal(), 2);
  EXPECT_TRUE(groep->Knop(1)->isChecked());
  EXPECT_FALSE(groep->Knop(0)->isChecked());
  ASSERT_TRUE(ToonActief(form));

  QTest::mouseClick(groep->Knop(0), Qt::LeftButton);
  EXPECT_EQ(antwoord, "n");
  EXPECT_EQ(Aantal(fake, VM_WAARDEGEWIJZIGD), 1);
  EXPECT_TRUE(groep->Knop(0)->isChecked());
  EXPECT_FALSE(groep->Knop(1)->isChecked());
  QTest::mouseClick(groep->Knop(0), Qt::LeftButton);  // a checked button stays checked
  EXPECT_TRUE(groep->Knop(0)->isChecked());
  EXPECT_EQ(Aantal(fake, VM_WAARDEGEWIJZIGD), 1);

  // Typing a code chooses its button.
  QTest::keyClick(groep->Knop(0), Qt::Key_J);
  EXPECT_EQ(antwoord, "j");
  EXPECT_TRUE(groep->Knop(1)->hasFocus());
  EXPECT_GE(Aantal(fake, VM_CONTROLBETREDEN), 1);

  groep->SetEnabledChars("n");
  EXPECT_FALSE(groep->Knop(1)->isEnabled());
  EXPECT_FALSE(groep->Knop(1)->isChecked());
  EXPECT_EQ(antwoord, "j");
}

TEST(VynRadioGroup, KeysLeaveOrMoveByArrangement) {
  DrieForm<TVynRadioGroup> f;
  auto* groep = f.control;
  groep->SetItems({"Een", "Twee", "Drie"});
  ASSERT_TRUE(ToonActief(f.form));

  // Horizontal: Shift+Tab (as X sends it) does nothing.
  groep->setFocus();
  QTest::keyClick(groep, Qt::Key_Backtab, Qt::ShiftModifier);
  QCoreApplication::processEvents();
  EXPECT_TRUE(groep->hasFocus());
  QTest::keyClick(groep, Qt::Key_Right);  // nothing selected: the first
  EXPECT_EQ(groep->ItemIndex(), 0);
  EXPECT_TRUE(groep->Knop(0)->hasFocus());
  QTest::keyClick(groep->Knop(0), Qt::Key_Left);  // round to the last
  EXPECT_EQ(groep->ItemIndex(), 2);
  EXPECT_TRUE(groep->Knop(2)->hasFocus());
  QTest::keyClick(groep->Knop(2), Qt::Key_Tab);
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.na->hasFocus());
  EXPECT_EQ(f.form.staat.VerlaatRichting, vrVooruit);

  // Vertical: Shift+Tab leaves backward; with WithShiftKey Ctrl+Down moves the choice.
  groep->SetArrangement(TArrangement::baVertical);
  groep->SetWithShiftKey(true);
  groep->Knop(2)->setFocus();
  QTest::keyClick(groep->Knop(2), Qt::Key_Backtab, Qt::ShiftModifier);
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.voor->hasFocus());
  EXPECT_EQ(f.form.staat.VerlaatRichting, vrTerug);

  groep->Knop(2)->setFocus();
  QTest::keyClick(groep->Knop(2), Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(groep->ItemIndex(), 0);
  QTest::keyClick(groep->Knop(0), Qt::Key_Down);
  QCoreApplication::processEvents();
  EXPECT_TRUE(f.na->hasFocus());

  groep->SetMustBeSelected(true);
  groep->SetItemIndex(2);
  groep->Knop(2)->setFocus();
  QTest::keyClick(groep->Knop(2), Qt::Key_Backspace);
  EXPECT_EQ(groep->ItemIndex(), 0);
}

TEST(VynRadioGroup, TabReachesTheCheckedButtonOrTheEmptyGroup) {
  DrieForm<TVynRadioGroup> f;
  auto* groep = f.control;
  groep->SetItems({"Een", "Twee"});
  ASSERT_TRUE(ToonActief(f.form));
  f.voor->setFocus();
  ZendVolgendeControl(f.voor, false);
  EXPECT_TRUE(groep->hasFocus());  // nothing selected: the group itself
  groep->SetItemIndex(1);
  f.voor->setFocus();
  ZendVolgendeControl(f.voor, false);
  EXPECT_TRUE(groep->Knop(1)->hasFocus());
  f.na->setFocus();
  ZendVolgendeControl(f.na, true);
  EXPECT_TRUE(groep->Knop(1)->hasFocus());
  ZendVolgendeControl(groep->Knop(1), false);
  EXPECT_TRUE(f.na->hasFocus());
}

TEST(VynRadioGroup, FitsItselfToItsCaptionsAndShowsTheFocusFrame) {
  QWidget form;
  form.resize(420, 160);
  auto* l = new QVBoxLayout(&form);
  auto* ja = new TVynRadioGroup;
  ja->SetSoortgroep(TSoortGroep::sgNeeJa);
  auto* drie = new TVynRadioGroup;
  drie->SetArrangement(TArrangement::baThreeCols);
  drie->SetItems({"Woning", "Landgoed NSW", "Overige onroerende zaak", "Geen", "Dun"});
  drie->SetBorderColor(clRed);
  l->addWidget(ja, 0, Qt::AlignLeft);
  l->addWidget(drie, 0, Qt::AlignLeft);
  ASSERT_TRUE(ToonActief(form));
  drie->setFocus();
  // Every caption fits its button.
  for (auto* g : {ja, drie}) {
    for (int i = 0; i < g->KnopAantal(); ++i) {
      EXPECT_GE(g->Knop(i)->width(), g->Knop(i)->sizeHint().width()) << i;
      EXPECT_TRUE(g->rect().contains(g->Knop(i)->geometry())) << i;
    }
  }
  const QImage beeld = form.grab().toImage();
  beeld.save(QCoreApplication::applicationDirPath() + "/radio_groups.png");
  const QPoint hoek = drie->mapTo(&form, QPoint(0, 0));
  EXPECT_EQ(beeld.pixelColor(hoek), QColor(255, 0, 0));
}
