// The page widget in a window of its own: notebook, tab set and tree adapters,
// the screen keys through the key preview, printing the form, its messages.
#include <QApplication>
#include <QDir>
#include <QBoxLayout>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QStackedWidget>
#include <QTest>
#include <gtest/gtest.h>

#include "support/fake_presenter.h"
#include "tools/controls/screen_print.h"
#include "tools/controls/widget_helpers.h"
#include "tools/forms/page_form.h"

namespace vyn {
namespace {

// A test screen with either one line edit (no pages) or a notebook with two line edits on each
// named page. Velden holds the first and second edit of each page, in page order.
class TestScherm : public TVynSubFormVenster {
 public:
  explicit TestScherm(const std::vector<std::string>& paginas, std::vector<TTocRec> toc = {})
      : eigenToc_(std::move(toc)) {
    auto* laag = new QVBoxLayout(this);
    // With no pages the single edit stands as both first and second field, and no notebook is
    // made.
    if (paginas.empty()) {
      auto* e = new QLineEdit(this);
      Velden.push_back({e, e});
      laag->addWidget(e);
      return;
    }
    auto* nb = new TVynNb(this);
    laag->addWidget(nb);
    for (const auto& p : paginas) {
      TPage* pagina = nb->VoegPaginaToe(p);
      auto* pl = new QVBoxLayout(pagina);
      auto* e1 = new QLineEdit(pagina);
      auto* e2 = new QLineEdit(pagina);
      pl->addWidget(e1);
      pl->addWidget(e2);
      pl->addStretch();
      Velden.push_back({e1, e2});
    }
  }
  std::vector<std::pair<QLineEdit*, QLineEdit*>> Velden;
  // Answers MagPaginaVerlaten, so a test can refuse a page change.
  bool magVerlaten = true;
  // Counts the calls to CalcLabelTerugroep.
  int terugroep = 0;

  bool MagPaginaVerlaten() override { return magVerlaten; }
  std::int32_t CalcLabelTerugroep(void* label, std::uint16_t w, std::uint8_t b) override {
    ++terugroep;
    // Returns w + b for a non-null label and -1 for a null one; 40 and 2 give 42 below.
    return label ? w + b : -1;
  }
  void BouwTocRecords() override {
    // Without its own records the screen builds its contents list the standard way.
    if (eigenToc_.empty()) return TVynSubForm::BouwTocRecords();
    TocLijst.clear();
    // Each given record is added through AddTocRec, so the tree follows the levels and pages the
    // test chose.
    for (auto r : eigenToc_) AddTocRec(TocLijst, r);
  }

 private:
  std::vector<TTocRec> eigenToc_;
};

// Builds one contents record from a description, a tree level and a page index.
TTocRec Rec(const std::string& oms, int niveau, int pagina) {
  TTocRec r;
  r.Omschrijving = oms;
  r.TocNiveau = niveau;
  r.Pagina = pagina;
  return r;
}

// Draws the printed page into an image.
class BeeldPrinter : public IPrinterDienst {
 public:
  // A 1000 by 1000 paint target. The test reads its pixels to see what was printed.
  QImage beeld{1000, 1000, QImage::Format_RGB32};
  // Pre-filled white, so any pixel the print did not reach reads as white.
  BeeldPrinter() { beeld.fill(Qt::white); }
  std::string Naam() override { return "Beeld"; }
  QPaintDevice& Apparaat() override { return beeld; }
};

// A main window in miniature: tab set above, tree left, page area right.
class PaginaVenster : public ::testing::Test {
 protected:
  // Builds a tab set above a fixed-width tree and a stacked page area, then ties both to the
  // navigation through their adapters.
  void SetUp() override {
    auto* laag = new QVBoxLayout(&venster);
    tabset = new TNbTabset(&venster);
    laag->addWidget(tabset);
    auto* midden = new QHBoxLayout;
    boomView = new TVynTreeView(&venster);
    boomView->setFixedWidth(150);
    gebied = new QStackedWidget(&venster);
    midden->addWidget(boomView);
    midden->addWidget(gebied, 1);
    laag->addLayout(midden, 1);
    // The tab adapter gets the navigation, so a tab the user picks can ask the page to change.
    tabAdapter = std::make_unique<TTabSetAdapter>(tabset, nav);
    boomAdapter = std::make_unique<TBoomAdapter>(boomView);
    nav.TabSet = tabAdapter.get();
    nav.Boom = boomAdapter.get();
    venster.resize(900, 600);
  }
  void TearDown() override {
    // The screens are destroyed through the navigation while the window and stack they sit in
    // still exist.
    nav.VernietigSubForms();
  }
  TestScherm* Maak(const std::string& naam, std::vector<std::string> paginas, std::vector<TTocRec> toc = {}) {
    // Registers a factory that builds a TestScherm inside the stacked area.
    nav.RegistreerSubForm(naam, [paginas, toc]() { return std::make_unique<TestScherm>(paginas, toc); }, gebied);
    // Creates the last registered screen. The cast holds because this fixture's factory only ever
    // makes TestScherm.
    return static_cast<TestScherm*>(nav.SubForms[nav.CreateSubForm(nav.SubFormRegistratie.back().first)].second);
  }
  void Toon() {
    venster.show();
    QApplication::setActiveWindow(&venster);
    // Key events are only checked once the window is really active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&venster));
  }
  // Focus into a field and let the posted focus requests of the cycle settle first.
  void Focus(QWidget* w) {
    QCoreApplication::processEvents();
    w->setFocus(Qt::OtherFocusReason);
    QCoreApplication::processEvents();
    // Fails the test if something in the pending events took the focus away.
    ASSERT_EQ(QApplication::focusWidget(), w);
  }
  static void Herhaald(int toets, Qt::KeyboardModifiers mods = Qt::NoModifier, const QString& tekst = {}) {
    // A press marked as auto-repeat is sent straight to the focus widget with no release, as a
    // held key would be.
    QKeyEvent e(QEvent::KeyPress, toets, mods, tekst, true);
    QApplication::sendEvent(QApplication::focusWidget(), &e);
  }

  test::ScopedFakePresenter meldingen;
  QWidget venster;
  TNbTabset* tabset = nullptr;
  TVynTreeView* boomView = nullptr;
  QStackedWidget* gebied = nullptr;
  std::unique_ptr<TTabSetAdapter> tabAdapter;
  std::unique_ptr<TBoomAdapter> boomAdapter;
  TPaginaNavigatie nav;
};

TEST_F(PaginaVenster, NotebookTabSetAndTreeFollowThePage) {
  // The underscore stays in the raw name and page list but is shown as a space to the navigation
  // and the tree.
  TestScherm* sf = Maak("Mijn_scherm", {"_Algemeen", "Details"});
  Toon();
  ASSERT_EQ(sf->NotebookVenster(), sf->findChild<TVynNb*>());
  EXPECT_EQ(sf->Paginas, (std::vector<std::string>{"_Algemeen", "Details"}));
  EXPECT_EQ(sf->parentWidget(), gebied);
  ASSERT_TRUE(nav.GaNaarSubForm("Mijn scherm", "", 0));
  EXPECT_EQ(gebied->currentWidget(), sf);
  EXPECT_TRUE(sf->isVisible());
  // On the first page the tab set is hidden and lists only the second page's title.
  EXPECT_EQ(tabset->Tabs().Regels(), std::vector<std::string>{"Details"});
  EXPECT_TRUE(tabset->isHidden());
  EXPECT_EQ(sf->NotebookVenster()->currentIndex(), 0);
  ASSERT_NE(boomView->Selected, nullptr);
  EXPECT_EQ(boomView->Selected->Text2, "\\Mijn scherm\\Algemeen");

  sf->VolgendePagina();
  EXPECT_EQ(sf->HuidigePagina, 1);
  EXPECT_EQ(sf->NotebookVenster()->currentIndex(), 1);
  EXPECT_EQ(sf->LaatsteControl(), sf->NotebookVenster()->widget(1));
  // From page 1 on, the tab set is visible and sits on its first tab.
  EXPECT_FALSE(tabset->isHidden());
  EXPECT_EQ(tabset->TabIndex(), 0);
  EXPECT_EQ(boomView->Selected->Text2, "\\Mijn scherm\\Details");
  // The tree node for the page is marked always shown.
  EXPECT_TRUE(TVynTreeViewBasis::DataVan(boomView->Selected).AlwaysShown);
  EXPECT_EQ(sf->UpdateStatus(), TUpdateStatus::Klaar);

  QDir().mkpath("screens");
  // The window is saved as an image under a screens folder made in the working folder.
  venster.grab().save("screens/page_form_window.png");
}

TEST_F(PaginaVenster, PageKeysThroughTheKeyPreview) {
  TestScherm* a = Maak("A", {"Een", "Twee"});
  TestScherm* b = Maak("B", {"Eerste", "Tweede", "Derde"});
  Toon();
  ASSERT_TRUE(nav.GaNaarSubForm("A", "", 0));
  Focus(a->Velden[0].first);
  // PgDn moves from page 0 to page 1 of A.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  EXPECT_EQ(a->HuidigePagina, 1);
  // From the last page of A, PgDn moves to B at its first page and hides A.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageDown);
  EXPECT_EQ(nav.HuidigeSubForm, b);
  EXPECT_EQ(b->HuidigePagina, 0);
  EXPECT_EQ(gebied->currentWidget(), b);
  EXPECT_FALSE(a->isVisible());

  // A held PgDn moves nothing; a held letter goes on typing in its field.
  Focus(b->Velden[0].first);
  // A held PgDn is ignored: the page stays the same and the update state is still Klaar.
  Herhaald(Qt::Key_PageDown);
  EXPECT_EQ(b->HuidigePagina, 0);
  EXPECT_EQ(b->UpdateStatus(), TUpdateStatus::Klaar);
  QTest::keyClick(b->Velden[0].first, Qt::Key_A);
  // A held letter is not caught by the preview, so "a" then a repeated "a" give "aa".
  Herhaald(Qt::Key_A, Qt::NoModifier, "a");
  EXPECT_EQ(b->Velden[0].first->text(), "aa");

  // Alt+Left goes back in the history: page A "Twee".
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Left, Qt::AltModifier);
  EXPECT_EQ(nav.HuidigeSubForm, a);
  EXPECT_EQ(a->HuidigePagina, 1);
  // After the screen change there may be no focus widget, so the key goes to the window instead.
  QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : &venster, Qt::Key_Right,
                  Qt::AltModifier);
  EXPECT_EQ(nav.HuidigeSubForm, b);

  // Alt+PgUp: the previous screen at its last page.
  Focus(b->Velden[0].first);
  // A has two pages, so its last page is index 1.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_PageUp, Qt::AltModifier);
  EXPECT_EQ(nav.HuidigeSubForm, a);
  EXPECT_EQ(a->HuidigePagina, 1);
}

TEST_F(PaginaVenster, CtrlTabChangesTheTabNotTheFocus) {
  TestScherm* sf = Maak("S", {"Een", "Twee", "Drie"});
  Toon();
  ASSERT_TRUE(nav.GaNaarSubForm("S", "", 0));
  Focus(sf->Velden[0].first);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab, Qt::ControlModifier);
  // Ctrl+Tab moves the tab set and the page together.
  EXPECT_EQ(tabset->TabIndex(), 1);
  EXPECT_EQ(sf->HuidigePagina, 1);
  // Qt did not also move on to the next field of the page left behind.
  EXPECT_NE(QApplication::focusWidget(), sf->Velden[0].second);

  Focus(sf->Velden[1].first);
  // Ctrl+Shift+Backtab goes back one tab.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ControlModifier | Qt::ShiftModifier);
  EXPECT_EQ(tabset->TabIndex(), 0);
  EXPECT_EQ(sf->HuidigePagina, 0);
  EXPECT_NE(QApplication::focusWidget(), sf->Velden[1].second);

  // The page form itself holding the focus: its event() takes Ctrl+Tab.
  sf->setFocusPolicy(Qt::StrongFocus);
  Focus(sf);
  QTest::keyClick(sf, Qt::Key_Tab, Qt::ControlModifier);
  EXPECT_EQ(sf->HuidigePagina, 1);
}

TEST_F(PaginaVenster, ATabChosenByTheUserAsksThePage) {
  TestScherm* sf = Maak("S", {"Een", "Twee", "Drie"});
  Toon();
  ASSERT_TRUE(nav.GaNaarSubForm("S", "", 0));
  // Marked as the user's choice, the tab change first asks the page whether it may be left. The
  // flag is set again before the second change.
  tabset->ClickedByUser = true;
  tabset->SetTabIndex(2);
  EXPECT_EQ(sf->HuidigePagina, 2);
  EXPECT_EQ(sf->UpdateStatus(), TUpdateStatus::Klaar);

  sf->magVerlaten = false;
  tabset->ClickedByUser = true;
  tabset->SetTabIndex(0);
  // The page refused to be left, so the tab set goes back to tab 2.
  EXPECT_EQ(tabset->TabIndex(), 2);
  EXPECT_EQ(sf->HuidigePagina, 2);
  EXPECT_EQ(sf->UpdateStatus(), TUpdateStatus::Klaar);
}

TEST_F(PaginaVenster, EscapeGoesUpOneLevel) {
  TestScherm* sf = Maak("E", {"Een", "Twee", "Drie"},
                        {Rec("E", 1, -1), Rec("Een", 2, 0), Rec("Twee", 3, 1), Rec("Drie", 3, 2)});
  Toon();
  ASSERT_TRUE(nav.GaNaarSubForm("E", "", 2));
  Focus(sf->Velden[2].first);
  // From "Drie" (page 2), Escape goes to its parent "Een", which is page 0.
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
  EXPECT_EQ(sf->HuidigePagina, 0);
  EXPECT_EQ(boomView->Selected->Text2, "\\E\\Een");
}

TEST_F(PaginaVenster, SetFocusWithoutBoundControlsGoesToTheSink) {
  TestScherm* sf = Maak("S", {"Een"});
  Toon();
  ASSERT_TRUE(nav.GaNaarSubForm("S", "", 0));
  QCoreApplication::processEvents();
  tabset->setFocusPolicy(Qt::StrongFocus);
  // The tab set holds the focus first, so the move to the sink button is visible.
  tabset->setFocus();
  sf->SetFocus();
  // With no field bound to data, the form's focus goes to its dummy button.
  EXPECT_EQ(QApplication::focusWidget(), sf->DummyKnop());
}

TEST_F(PaginaVenster, DoApplicationActivateShowsTheForm) {
  TestScherm* sf = Maak("S", {"Een"});
  Toon();
  ASSERT_TRUE(nav.GaNaarSubForm("S", "", 0));
  // The form is hidden by hand; activation must show it again without any message.
  sf->hide();
  sf->DoApplicationActivate();
  EXPECT_TRUE(sf->isVisible());
  EXPECT_TRUE(meldingen->getoond.empty());
}

TEST_F(PaginaVenster, DrukFormAfFillsAtMostFourFifthsOfThePage) {
  TestScherm* sf = Maak("S", {});
  ASSERT_TRUE(nav.GaNaarSubForm("S", "", 0));
  sf->ZetFormKleur(0x0000FF);  // red as a TColor
  sf->setFixedSize(400, 300);
  auto printer = std::make_shared<BeeldPrinter>();
  // The image printer replaces the print service for this call only, and the old one is put back
  // straight after.
  auto oud = ZetPrinterDienst(printer);
  sf->DrukFormAf();
  ZetPrinterDienst(oud);
  // Scale min(800/300, 800/400) = 2: 800 x 600 from the top left.
  EXPECT_EQ(printer->beeld.pixelColor(5, 5), QColor(Qt::red));
  // Inside the 800 by 600 area, next to its far corner.
  EXPECT_EQ(printer->beeld.pixelColor(795, 595), QColor(Qt::red));
  // Past 800 across or 600 down, the page stays white.
  EXPECT_EQ(printer->beeld.pixelColor(810, 10), QColor(Qt::white));
  EXPECT_EQ(printer->beeld.pixelColor(10, 610), QColor(Qt::white));
}

TEST_F(PaginaVenster, MessagesForTheScreenLockAndTheLabelCallback) {
  TestScherm* sf = Maak("S", {});
  // Starts a screen lock. The VM_EINDSCHERMSLOT message sent to the form must end it again.
  BeginSchermSlot(sf);
  ASSERT_EQ(HuidigSchermSlot().Telling(), 1);
  TBericht eind{VM_EINDSCHERMSLOT, 0, 0, 0};
  sf->Bericht(eind);
  EXPECT_EQ(HuidigSchermSlot().Telling(), 0);

  int label = 0;
  // Label pointer, 40 and 2. The form returns 40 + 2 = 42 through the message result.
  TCalcLabelTerugroepRec rec{&label, 40, 2};
  // The record's address travels in the message's third field as an integer.
  TBericht vraag{VM_CALCLABELTERUGROEP, 0, reinterpret_cast<std::intptr_t>(&rec), 0};
  sf->Bericht(vraag);
  EXPECT_EQ(vraag.Result, 42);
  // The message reaches the form's override exactly once.
  EXPECT_EQ(sf->terugroep, 1);
}

}  // namespace
}  // namespace vyn
