/*
 * Tests the helpers that walk a form's child widgets and act on those that implement a given
 * interface: codes in captions, grid border style, overwrite mode, read-only, and enabling or
 * showing a list of objects. The walks do not enter the same containers. Code replacement reaches
 * widgets on a panel or a notebook page but not inside a group box. Border style reaches a group
 * box but not a TVynPanel. Overwrite mode reaches a TVynPanel but not a group box. Read-only stops
 * at a card box and does not enter its grid.
 */
#include "tools/controls/control_walkers.h"

#include <gtest/gtest.h>

#include <QAction>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QTimer>

#include "tools/controls/check_box.h"
#include "tools/controls/panel.h"
#include "tools/controls/tab_strip.h"
#include "tools/core/errors.h"

using namespace vyn;

namespace {

// One table row: the caption as given and the text expected after replacement.
struct Cases {
  const char* tekst;
  const char* uit;
};

// A form that gives "X" for the code "Q" only.
struct FormMetQ : ICodeTekstBron {
  // Only 'Q' gets a text of its own; every other code falls back to the base source's answer.
  std::string GeefCodeTekst(char c) override { return c == 'Q' ? "X" : ICodeTekstBron::GeefCodeTekst(c); }
};

TEST(CaptionCodes, YearsAndFormCodes) {
  FormMetQ form;
  const Cases gevallen[] = {
      {"Datum schenking (in ###+)", "Datum schenking (in 2021)"},
      {"###-###+", "20192021"},
      {"####A", "2020A"},
      {"###2", "2022"},
      {"abc###", "abc###"},
      {"###.###.###", "###.###.###"},
      {"a###Qb", "aXb"},
      {"###Z", "###Z"},
      {"", ""},
  };
  // The table shows that "###" followed by "+", "-", "#" or "2" becomes a number, that each suffix
  // gives its own value, and that "###Q" takes the form's text. A bare "###" at the end, a dotted
  // run and an unknown suffix such as "Z" stay as they are.
  for (const Cases& g : gevallen) {
    SCOPED_TRACE(g.tekst);
    EXPECT_EQ(VervangCodesInTekst(g.tekst, &form), g.uit);
  }
  std::string uit;
  // With a null source the overload that writes into an out string leaves even the form code
  // "###Q" untouched.
  VervangCodesInTekst("a###Qb", nullptr, uit);
  EXPECT_EQ(uit, "a###Qb");
}

// Stand-ins for the label and the typed grid until those land.
class CodeLabel : public QLabel, public IVynCodeTeksten {
 public:
  CodeLabel(const QString& t, QWidget* p) : QLabel(t, p) {}
  // Runs the given replacer over the label's current text and shows the result, so the tests can
  // read back whether a walk reached this label.
  void VervangCodes(const TCodeVervanger& v) override {
    setText(QString::fromStdString(v(text().toStdString())));
  }
};

// Each override only records what it was given, so the tests can tell which walks reached which
// grid.
class NepGrid : public QWidget, public IVynGridSchakelaar {
 public:
  using QWidget::QWidget;
  void ZetAlleenLezen(bool aan) override { alleenLezen = aan; }
  void SetOverwriteMode(bool aan) override { overschrijven = aan; }
  void SetBorderStyle(TBorderStyle s) override { rand = s; }
  void SetActief(bool aan) override { actief = aan; }
  void VervangKopCodes(const TCodeVervanger& v) override { kop = v(kop); }
  bool alleenLezen = false, overschrijven = false, actief = true;
  TBorderStyle rand = TBorderStyle::bsNone;
  std::string kop = "Jaar ###+";
};

class NepDoos : public QWidget, public IVynKaartDoos {
 public:
  // The card box owns a grid that can be reached only through Grid(); this lets the test check
  // whether a walk enters it.
  explicit NepDoos(QWidget* p) : QWidget(p), grid(new NepGrid(this)) {}
  void ZetAlleenLezen(bool aan) override { alleenLezen = aan; }
  IVynGridSchakelaar* Grid() override { return grid; }
  NepGrid* grid;
  bool alleenLezen = false;
};

// The form itself is the code source; the walk hands it to the widgets it reaches.
class FormWidget : public QWidget, public ICodeTekstBron {};

TEST(ControlWalkers, WalkTheContainersOfTheirTable) {
  FormWidget form;
  auto* groep = new QGroupBox(&form);
  auto* inGroep = new CodeLabel("###+", groep);
  auto* nb = new TVynNb(&form);
  TPage* pagina = nb->VoegPaginaToe("Pagina");
  auto* paneel = new TPanel(pagina);
  auto* opPaneel = new CodeLabel("###+", paneel);
  auto* gridOpPagina = new NepGrid(pagina);
  auto* vynPaneel = new TVynPanel(&form);
  auto* gridOpVynPaneel = new NepGrid(vynPaneel);
  auto* gridInGroep = new NepGrid(groep);
  auto* doos = new NepDoos(pagina);
  auto* vinkje = new TVynCheckBox(pagina);
  auto* negeer = new TVynCheckBox(pagina);
  negeer->SetNegeerAlleenLezen(true);

  // Only the label on the panel and the grid on the page are replaced; the label and grid inside
  // the group box keep "###+".
  VervangCodesInControls(&form);
  EXPECT_EQ(inGroep->text(), "###+");
  EXPECT_EQ(opPaneel->text(), "2021");
  EXPECT_EQ(gridOpPagina->kop, "Jaar 2021");
  EXPECT_EQ(gridInGroep->kop, "Jaar ###+");

  // The grid inside the group box and the card box's grid get the style, but the grid on the
  // TVynPanel does not.
  ZetGridBorderStyle(&form, TBorderStyle::bsSingle);
  EXPECT_EQ(gridOpPagina->rand, TBorderStyle::bsSingle);
  EXPECT_EQ(gridInGroep->rand, TBorderStyle::bsSingle);
  EXPECT_EQ(gridOpVynPaneel->rand, TBorderStyle::bsNone);
  EXPECT_EQ(doos->grid->rand, TBorderStyle::bsSingle);

  // The reverse of the border walk: the TVynPanel grid is reached and the group-box grid is not.
  ZetOverwriteMode(&form, true);
  EXPECT_TRUE(gridOpVynPaneel->overschrijven);
  EXPECT_TRUE(gridOpPagina->overschrijven);
  EXPECT_FALSE(gridInGroep->overschrijven);
  EXPECT_TRUE(doos->grid->overschrijven);

  // A check box with NegeerAlleenLezen stays writable. The card box becomes read-only itself, but
  // its grid is left as it was.
  ZetAlleenLezen(&form, true);
  EXPECT_TRUE(gridOpPagina->alleenLezen);
  EXPECT_TRUE(doos->alleenLezen);
  EXPECT_FALSE(doos->grid->alleenLezen);  // the card box is not walked into
  EXPECT_TRUE(vinkje->AlleenLezenActief());
  EXPECT_FALSE(negeer->AlleenLezenActief());
}

TEST(ControlWalkers, ZetControlsEnabledAndVisible) {
  QWidget form;
  auto* grid = new NepGrid(&form);
  auto* knop = new QPushButton(&form);
  QAction actie(nullptr);
  QTimer timer;
  // The list is handled in order until an unsupported object is found. The grid, button and action
  // are already changed when the exception names the QTimer's class. A grid is switched through
  // SetActief, so its widget stays enabled.
  try {
    ZetControlsEnabled(false, {grid, knop, &actie, &timer});
    ADD_FAILURE() << "no error";
  } catch (const EVynFouten& e) {
    EXPECT_STREQ(e.what(), "QTimer is niet gedefinieerd in ZetControlsEnabled");
  }
  EXPECT_FALSE(grid->actief);
  EXPECT_TRUE(grid->isEnabled());
  EXPECT_FALSE(knop->isEnabled());
  EXPECT_FALSE(actie.isEnabled());
  // Hiding works on plain widgets and on grids alike.
  ZetControlsVisible(false, {knop, grid});
  EXPECT_FALSE(knop->isVisibleTo(&form));
  EXPECT_FALSE(grid->isVisibleTo(&form));
}

}  // namespace
