/*
 * Tests for the widget helpers: a per-form redraw lock with a nesting count, a depth-first search
 * for a child of a given class, text width and size-difference measuring, and primary-screen class
 * and resolution queries.
 */
#include "tools/controls/widget_helpers.h"

#include <gtest/gtest.h>

#include <QFont>
#include <QFontMetrics>
#include <QFrame>
#include <QGuiApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include "tools/paint/screen.h"
#include "tools/binding/toolkit_state.h"

using namespace vyn;

// Only the form that took the slot first holds it. A second Begin on a nests, but Begin on b while
// a holds it leaves b drawing, and Eind on b does nothing. a redraws again only after as many Eind
// calls as Begin calls, and then the count is back to 0.
TEST(SchermSlotQt, SwitchesRedrawingOffAndOn) {
  QWidget a, b;
  BeginSchermSlot(&a);
  BeginSchermSlot(&a);
  BeginSchermSlot(&b);
  EXPECT_FALSE(a.updatesEnabled());
  EXPECT_TRUE(b.updatesEnabled());
  EindSchermSlot(&a);
  EindSchermSlot(&b);
  EXPECT_FALSE(a.updatesEnabled());
  EindSchermSlot(&a);
  EXPECT_TRUE(a.updatesEnabled());
  EXPECT_EQ(HuidigSchermSlot().Telling(), 0);
}

// A form destroyed while it holds the slot drops the count to 0, so the next form can lock and
// unlock normally.
TEST(SchermSlotQt, AFormThatDiesWhileLockedFreesTheLock) {
  {
    QWidget weg;
    BeginSchermSlot(&weg);
    EXPECT_EQ(HuidigSchermSlot().Telling(), 1);
  }
  EXPECT_EQ(HuidigSchermSlot().Telling(), 0);
  QWidget b;
  BeginSchermSlot(&b);
  EXPECT_FALSE(b.updatesEnabled());
  EindSchermSlot(&b);
  EXPECT_TRUE(b.updatesEnabled());
}

// The order is depth-first in child-creation order, so deleting diep makes the next match the
// later direct child ondiep.
TEST(ZoekControlVanKlasse, DepthFirstInChildOrder) {
  QWidget form;
  auto* paneel = new QFrame(&form);
  auto* diep = new QLineEdit(paneel);
  auto* knop = new QPushButton(&form);
  auto* ondiep = new QLineEdit(&form);
  // The edit inside the first panel comes before the later direct child.
  EXPECT_EQ(ZoekControlVanKlasse<QLineEdit>(&form), diep);
  // Matching is by cast, so a QPushButton is found as QAbstractButton; a null root gives nullptr.
  EXPECT_EQ(ZoekControlVanKlasse<QAbstractButton>(&form), knop);  // a derived class counts
  EXPECT_EQ(ZoekControlVanKlasse<QFrame>(&form), paneel);
  EXPECT_EQ(ZoekControlVanKlasse<QLabel>(&form), nullptr);
  EXPECT_EQ(ZoekControlVanKlasse<QLineEdit>(nullptr), nullptr);
  delete diep;
  EXPECT_EQ(ZoekControlVanKlasse<QLineEdit>(&form), ondiep);
}

TEST(MaxTekstPixels, WidestLineInTheFont) {
  QFont font("Liberation Sans", 10);
  const QFontMetrics fm(font);
  EXPECT_EQ(MaxTekstPixels({}, font), 0);
  EXPECT_EQ(MaxTekstPixels({"kort", "een langere regel", "mid"}, font), fm.horizontalAdvance("een langere regel"));
  QFont schuin = font;
  schuin.setItalic(true);
  // As the expected value shows, an italic font is measured with one space appended to the text.
  EXPECT_EQ(MaxTekstPixels({"abc"}, schuin), QFontMetrics(schuin).horizontalAdvance("abc "));
  std::int32_t dh = 0, dw = 0;
  // Example: growing from 1 line to 3 lines at a line height of 14 gives dh = (3-1)*14 = 28, and
  // dw is the widest new line minus the widest old one.
  BerekenGrootteVerschil(dh, dw, {"a"}, 14, font, {"a", "bbbbbbbb", "c"});
  EXPECT_EQ(dh, 28);
  EXPECT_EQ(dw, fm.horizontalAdvance("bbbbbbbb") - fm.horizontalAdvance("a"));
}

TEST(Scherm, ClassAndResolutionOfThePrimaryScreen) {
  QScreen* s = QGuiApplication::primaryScreen();
  ASSERT_NE(s, nullptr);
  BepaalSchermKlasse();
  EXPECT_EQ(SchermKlasse, SchermKlasseVoor(s->size().width(), s->size().height()));
  const std::string res = std::to_string(s->size().width()) + "x" + std::to_string(s->size().height());
  EXPECT_EQ(SchermResolutieTekst(), res);
  EXPECT_TRUE(IsSchermResolutie(res));
  // The resolution check is an exact match on "WxH", so a trailing space fails it.
  EXPECT_FALSE(IsSchermResolutie(res + " "));
  EXPECT_GE(StandaardFontGrootte(), 1);
}
