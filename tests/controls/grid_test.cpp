#include "tools/controls/grid.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>
#include <functional>
#include <set>

#include "tools/binding/toolkit_state.h"
#include "tools/paint/screen.h"

namespace vyn {
namespace {

// A small grid: read-only columns by set, edit texts per cell, SetEditText recorded.
class ProefGrid : public TVynDrawGrid {
 public:
  using TVynDrawGrid::TVynDrawGrid;
  std::set<Integer> alleenLezen;
  std::map<std::pair<Integer, Integer>, std::string> teksten;
  std::vector<std::string> gezet;
  Integer limiet = 0;
  QColor tekstPen;

  bool IsKolomAlleenLezen(Integer k) override { return alleenLezen.count(k) > 0; }
  std::string GetEditText(Integer k, Integer r) override { return teksten[{k, r}]; }
  void SetEditText(Integer k, Integer r, const std::string& t) override {
    gezet.push_back(t);
    teksten[{k, r}] = t;
  }
  Integer GetEditLimit() override { return limiet; }
  void DrawCell(Integer, Integer, const TRect&, TGridDrawState) override { tekstPen = Canvas()->pen().color(); }
};

QRgb Pixel(const QImage& img, int x, int y) { return img.pixel(x, y) & 0xFFFFFF; }
constexpr QRgb Rood = 0xFF0000;
constexpr QRgb LichtGrijs = 0xF6F6F6;

class GridWidget : public ::testing::Test {
 protected:
  void SetUp() override {
    BepaalSchermKlasse();
    ouder.resize(200, 100);
    QPalette pal = ouder.palette();
    pal.setColor(QPalette::Window, Qt::white);
    ouder.setPalette(pal);
  }
  QWidget ouder;
};

TEST_F(GridWidget, PaintsReadOnlyColumnsFramesAndLines) {
  auto* g = new ProefGrid(&ouder);
  g->SetKolomCount(3);
  for (Integer i = 0; i < 3; ++i) g->SetColWidths(i, 30);
  g->alleenLezen.insert(1);
  g->SetBorderColor(0x0000FF);
  g->setGeometry(20, 30, 93, 18);
  ouder.show();
  ASSERT_NE(g->Border(), nullptr);
  EXPECT_EQ(g->Border()->objectName(), "BorderOf" + g->objectName());
  EXPECT_EQ(g->Border()->geometry(), QRect(19, 29, 92, 17));

  QImage beeld = ouder.grab().toImage();
  const QPoint o(20, 30);
  EXPECT_EQ(Pixel(beeld, o.x() + 45, o.y() + 8), LichtGrijs);
  EXPECT_EQ(Pixel(beeld, o.x() + 45, o.y() + 17), LichtGrijs);
  for (QPoint p : {QPoint(15, 17), QPoint(75, 17), QPoint(30, 8), QPoint(61, 8)})
    EXPECT_EQ(Pixel(beeld, o.x() + p.x(), o.y() + p.y()), Rood) << p.x() << "," << p.y();
  // The frame just above the grid.
  EXPECT_EQ(Pixel(beeld, o.x() + 45, o.y() - 1), LichtGrijs);
  EXPECT_EQ(Pixel(beeld, o.x() + 15, o.y() - 1), Rood);
  EXPECT_EQ(g->tekstPen, KleurNaarQColor(clWindowText));
  beeld.save(QStringLiteral("grid_frame.png"));

  g->SetActief(false);
  beeld = ouder.grab().toImage();
  EXPECT_EQ(Pixel(beeld, o.x() + 15, o.y() + 8), LichtGrijs);
  EXPECT_EQ(g->tekstPen, KleurNaarQColor(clGrayText));
  EXPECT_FALSE(g->KanInvoer());
}

TEST_F(GridWidget, FrameFollowsMovesVisibilityAndParent) {
  auto* g = new ProefGrid(&ouder);
  g->setGeometry(10, 10, 93, 18);
  ouder.show();
  TGridBorder* rand = g->Border();
  ASSERT_NE(rand, nullptr);
  g->move(40, 50);
  EXPECT_EQ(rand->pos(), QPoint(39, 49));
  g->SetEind(500);
  EXPECT_EQ(g->x(), 500 - 93);
  g->hide();
  EXPECT_FALSE(rand->isVisible());
  g->show();
  EXPECT_TRUE(rand->isVisible());
  g->SetBorderVisible(false);
  g->hide();
  g->show();
  EXPECT_FALSE(rand->isVisible());
  QWidget ander(&ouder);
  g->setParent(&ander);
  EXPECT_EQ(rand->parentWidget(), &ander);
}

TEST_F(GridWidget, EndMovesTheGrid) {
  auto* g = new ProefGrid(&ouder);
  g->setGeometry(0, 0, 200, 18);
  g->SetEind(500);
  EXPECT_EQ(g->x(), 300);
  EXPECT_EQ(g->width(), 200);
  EXPECT_EQ(g->Eind(), 500);
}

TEST_F(GridWidget, SmallScreenGetsLowerRowsAndASmallerFont) {
  SchermKlasse = 0;
  auto* g = new ProefGrid(&ouder);
  ouder.show();
  BepaalSchermKlasse();
  EXPECT_EQ(g->DefaultRowHeight(), 15);
  EXPECT_EQ(g->font().family(), "MS Sans Serif");
  EXPECT_EQ(g->font().pointSize(), 8);
}

class GridEditor : public GridWidget {
 protected:
  void SetUp() override {
    GridWidget::SetUp();
    auto* laag = new QVBoxLayout(&ouder);
    voor = new QLineEdit(&ouder);
    g = new ProefGrid(&ouder);
    g->setFixedSize(93, 18);
    g->SetOptions(g->Options() | goEditing | goAlwaysShowEditor);
    g->teksten[{0, 0}] = "1.234";
    laag->addWidget(voor);
    laag->addWidget(g);
    ouder.show();
    QApplication::setActiveWindow(&ouder);
    voor->setFocus();
  }
  QLineEdit* voor = nullptr;
  ProefGrid* g = nullptr;
};

// The value selected, as the desktop's grids load a cell: what is typed replaces it.
TEST_F(GridEditor, LoadsWithItsTextSelectedAndWritesOnlyUserEdits) {
  g->setFocus(Qt::TabFocusReason);
  TVynInplaceEdit* e = g->InplaceEditor();
  ASSERT_NE(e, nullptr);
  EXPECT_TRUE(e->hasFocus());
  EXPECT_EQ(e->text(), "1.234");
  EXPECT_EQ(e->selectedText(), "1.234");
  EXPECT_TRUE(g->gezet.empty());

  QTest::keyClicks(e, "5");
  ASSERT_EQ(g->gezet.size(), 1u);
  EXPECT_EQ(g->gezet[0], "5");

  // Loading another text is no edit.
  g->HideEdit();
  g->teksten[{0, 0}] = "7";
  g->gezet.clear();
  g->UpdateEdit();
  EXPECT_EQ(e->text(), "7");
  EXPECT_TRUE(g->gezet.empty());
}

TEST_F(GridEditor, OverwriteModeSelectsAllAndLimitMinusOneLocks) {
  g->SetOverwriteMode(true);
  g->limiet = -1;
  g->setFocus(Qt::TabFocusReason);
  TVynInplaceEdit* e = g->InplaceEditor();
  ASSERT_NE(e, nullptr);
  EXPECT_EQ(e->selectedText(), "1.234");
  EXPECT_FALSE(g->CanEditModify());
  QTest::keyClicks(e, "9");
  EXPECT_EQ(e->text(), "1.234");
  EXPECT_TRUE(g->gezet.empty());
}

TEST_F(GridEditor, CharacterTypedOnTheGridGoesToTheEditor) {
  g->SetOptions(goEditing | StandaardGridOptions);
  g->HideEditor();
  g->setFocus(Qt::TabFocusReason);
  EXPECT_EQ(g->InplaceEditor(), nullptr);
  QTest::keyClick(g, Qt::Key_8, Qt::NoModifier);
  ASSERT_NE(g->InplaceEditor(), nullptr);
  EXPECT_EQ(g->InplaceEditor()->text(), "8");  // the value replaced
}


// A grid on a page of its own, as on a screen's notebook, in an active
// window; its editor is open on the first of two cells with a key typed.
struct TGridOpPagina {
  TGridOpPagina() {
    BepaalSchermKlasse();
    venster.resize(200, 100);
    auto* laag = new QVBoxLayout(&venster);
    auto* voor = new QLineEdit(&venster);
    pagina = new QWidget(&venster);
    g = new ProefGrid(pagina);
    g->SetKolomCount(2);
    for (Integer i = 0; i < 2; ++i) g->SetColWidths(i, 30);
    g->setGeometry(2, 2, 63, 18);
    g->SetOptions(g->Options() | goEditing | goAlwaysShowEditor);
    g->teksten[{0, 0}] = "J.";
    g->teksten[{1, 0}] = "Jansen";
    laag->addWidget(voor);
    laag->addWidget(pagina);
    venster.show();
    QApplication::setActiveWindow(&venster);
    g->setFocus(Qt::TabFocusReason);
    e = g->InplaceEditor();
    if (!e || !e->hasFocus()) {
      ADD_FAILURE() << "the editor did not open with the focus";
      return;
    }
    QTest::keyClicks(e, "K");
  }
  // A window in front of the form's (a message box): the form's window is no longer active.
  void DialoogErvoor() {
    dialoog.show();
    QApplication::setActiveWindow(&dialoog);
  }
  void DialoogWeg() {
    dialoog.hide();
    QApplication::setActiveWindow(&venster);
    QCoreApplication::processEvents();
  }
  // An editor that is shown holds its grid's current cell and shows that cell's text.
  void GeenVreemdeEditor() {
    if (!e->isVisible()) return;
    EXPECT_EQ(g->EditorKolom(), g->Col());
    EXPECT_EQ(e->Tekst(), (g->teksten[{g->Col(), g->Row()}]));
  }
  QWidget venster;
  QWidget dialoog;
  QWidget* pagina = nullptr;
  ProefGrid* g = nullptr;
  TVynInplaceEdit* e = nullptr;
};

// However the page goes, the editor goes with it: its text is written back,
// the grid holds no cell for it, and it does not come back with the page.
TEST(GridOpPagina, AnEditorWhosePageGoesIsClosedAndStaysClosed) {
  const struct {
    const char* naam;
    std::function<void(TGridOpPagina&)> weg;
  } wegen[] = {
      {"the page is hidden while the editor has the focus", [](TGridOpPagina& t) { t.pagina->hide(); }},
      {"the page is hidden behind a dialog",
       [](TGridOpPagina& t) {
         t.DialoogErvoor();
         t.pagina->hide();
       }},
      {"the grid closes the editor while its page is hidden",
       [](TGridOpPagina& t) {
         t.DialoogErvoor();
         t.pagina->hide();
         t.g->HideEdit();
       }},
  };
  for (const auto& w : wegen) {
    SCOPED_TRACE(w.naam);
    TGridOpPagina t;
    ASSERT_NE(t.e, nullptr);
    w.weg(t);
    EXPECT_TRUE(t.e->isHidden());
    EXPECT_EQ(t.g->EditorKolom(), -1);
    EXPECT_EQ((t.g->teksten[{0, 0}]), "K");
    // The page again, the window in front again, the cell changed meanwhile.
    t.g->teksten[{0, 0}] = "Z.";
    t.pagina->show();
    t.DialoogWeg();
    t.GeenVreemdeEditor();
  }
}

// Moving the current cell of a grid whose window is behind a dialog: the
// editor cannot follow (only the grid with the focus shows one), so it does
// not stay on the screen with the previous cell's text.
TEST(GridOpPagina, AGridBehindADialogShowsNoEditorOfAnotherCell) {
  TGridOpPagina t;
  ASSERT_NE(t.e, nullptr);
  t.DialoogErvoor();
  t.g->SetCol(1);
  EXPECT_EQ(t.g->Col(), 1);
  EXPECT_EQ((t.g->teksten[{0, 0}]), "K");
  EXPECT_FALSE(t.e->isVisible() && t.g->EditorKolom() == -1) << "an editor the grid holds no cell for";
  t.GeenVreemdeEditor();
  // In front again: the editor opens on the new cell.
  t.DialoogWeg();
  t.GeenVreemdeEditor();
  EXPECT_TRUE(t.e->isVisible());
}

}  // namespace
}  // namespace vyn
