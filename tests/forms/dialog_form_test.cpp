// The dialog base and the main form's dialog starter on the offscreen platform.
#include "tools/forms/dialog_form.h"

#include <gtest/gtest.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPainter>
#include <QTest>
#include <QVBoxLayout>

#include "tools/binding/toolkit_state.h"
#include "tools/core/errors.h"
#include "tools/controls/dialog_service.h"
#include "tools/controls/toolkit_services.h"

using namespace vyn;

namespace {

// A date cell: "31022021" is refused on commit, which keeps the user in the cell.
class DatumCel : public QLineEdit, public IKolomGridControl {
 public:
  using QLineEdit::QLineEdit;
  void RondEditAf() override {
    ++commits;
    const bool goed = text() != "31022021";
    if (TInvoerStaat* staat = InvoerStaatVan(this)) staat->WaardeTeruggelezen = goed;
    if (!goed) setFocus();
  }
  void ZetWaarde(Integer, Integer, const TWaardeRec&) override {}
  void HaalWaarde(Integer, Integer, TWaardeRec&) override {}
  Integer VeldNummer(Integer, Integer) const override { return 0; }
  TvalType KolomType(Integer) const override { return TvalType::valDatumEE; }
  void ZetItemOffset(Integer) override {}
  bool KanInvoer() const override { return true; }
  void PostBericht(const TBericht&) override {}
  bool IsEnabled() const override { return isEnabled(); }
  void ZetEnabled(bool aan) override { setEnabled(aan); }
  void ZetFocus() override { setFocus(); }
  void ZetTabOrder(Integer) override {}
  int commits = 0;
};

// A grid that answers EM_CANUNDO from its undo list.
class UndoGrid : public QLineEdit, public IBerichtOntvanger {
 public:
  using QLineEdit::QLineEdit;
  void Bericht(TBericht& b) override {
    if (b.Msg == 198 && b.LParam) *reinterpret_cast<std::uint16_t*>(b.LParam) = undoLijst > 0 ? 1 : 0;
  }
  int undoLijst = 0;
};

class DlgA : public TVynDlgForm {
  Q_OBJECT
 public:
  explicit DlgA(QWidget* eigenaar) : TVynDlgForm(eigenaar) {
    setWindowTitle("A");
    auto* l = new QVBoxLayout(this);
    l->addWidget(new QLabel("Datum", this));
    cel = new DatumCel(this);
    tekst = new QLineEdit(this);
    l->addWidget(cel);
    l->addWidget(tekst);
    resize(300, 200);
    ++gemaakt;
  }
  ~DlgA() override { ++vernietigd; }
  void initialiseer(void* p) override { ontvangen = p; }
  // Its sums cannot be held: the rebuild fails.
  void Koppelen() override {
    TVynDlgForm::Koppelen();
    if (kapot) throw EIntOverflow("Bedrag buiten het bereik van een geheel getal");
  }
  bool kapot = false;
  DatumCel* cel;
  QLineEdit* tekst;
  void* ontvangen = nullptr;  // the parameter at the first show
  static inline int gemaakt = 0;
  static inline int vernietigd = 0;
};

class DlgB : public DlgA {
  Q_OBJECT
 public:
  using DlgA::DlgA;
};

class Groot : public TVynDlgForm {
  Q_OBJECT
 public:
  explicit Groot(QWidget* eigenaar) : TVynDlgForm(eigenaar) { resize(700, 500); }
};

// The main window with its dialog side; the scripted screen values come from `scherm`.
class TestHoofd : public QWidget, public TVynDialoogHoofd, public IBerichtOntvanger {
 public:
  TestHoofd() {
    QFont f("Liberation Sans");
    f.setPointSize(9);
    setFont(f);
    resize(800, 600);
  }
  QWidget* HoofdVenster() override { return this; }
  bool HeeftHuidigeSubForm() override { return true; }
  bool MagPaginaVerlaten() override { return magVerlaten; }
  void ZetTabSetEnabled(bool aan) override { tabsAan = aan; }
  void ZetSpecialeTekst(const std::string& t) override { speciaal = t; }
  void SubFormNaDialoog() override { ++naDialoog; }
  void ZetWachtCursor(bool aan) override { wachtCursor.push_back(aan); }
  TDialoogScherm DialoogScherm() override {
    TDialoogScherm s = scherm;
    s.HeeftHoofdForm = true;
    return s;
  }
  void Bericht(TBericht& b) override {
    if (b.Msg == VM_ACTIEVERHOOFDFORM_TEST) ActiveerHuidigeForm();
  }
  static constexpr std::uint32_t VM_ACTIEVERHOOFDFORM_TEST = VM_ACTIVEERHOOFDFORM;

  bool magVerlaten = true;
  bool tabsAan = true;
  std::string speciaal;
  int naDialoog = 0;
  std::vector<bool> wachtCursor;
  TDialoogScherm scherm{true, "Liberation Sans", 9, false, 96, true, 760, 586};
};

// The offscreen platform activates a window only when asked.
void Activeer(QWidget* w) {
  w->activateWindow();
  QApplication::setActiveWindow(w);
  QApplication::processEvents();
}

class DialoogTest : public ::testing::Test {
 protected:
  void SetUp() override {
    hoofd = std::make_unique<TestHoofd>();
    hoofd->show();
  }
  void TearDown() override {
    DialoogDienst().Zet(nullptr);
    hoofd.reset();
  }
  template <class F>
  void Dienst(F f) {
    dienst = std::make_shared<TNepDialoogDienst>(f);
    DialoogDienst().Zet(dienst);
  }
  std::unique_ptr<TestHoofd> hoofd;
  std::shared_ptr<TNepDialoogDienst> dienst;
};

TEST(DialoogMaten, GrootteEnLettertypeNaarScherm) {
  struct Geval {
    TDialoogScherm scherm;
    int breedte, hoogte;
    std::string font;
    int grootte;
  };
  const Geval gevallen[] = {
      // 120 ppi on 1280 x 1024: (700 + 1) x sqrt(1.25), (500 + 1) x sqrt(1.25); the large-font minimum 865 x 660.
      {{true, "Arial", 9, false, 120, true, 865, 660}, 784, 560, "Arial", 8},
      // Small screen at 96 ppi: 84 %, then 640 x 480, "MS Sans Serif" 8.
      {{true, "Arial", 9, true, 96, true, 760, 586}, 640, 480, "MS Sans Serif", 8},
      // 96 ppi, large screen: the main form's font, capped at its minimum size.
      {{true, "Arial", 9, false, 96, true, 650, 586}, 650, 500, "Arial", 9},
      // Not in the normal state: no scaling by resolution.
      {{false, "", 8, false, 120, false, 760, 586}, 700, 500, "Ontwerp", 7},
  };
  for (const Geval& g : gevallen) {
    const TDialoogMaten m = BerekenDialoogMaten({700, 500, "Ontwerp", 7}, g.scherm);
    EXPECT_EQ(m.Breedte, g.breedte);
    EXPECT_EQ(m.Hoogte, g.hoogte);
    EXPECT_EQ(m.FontNaam, g.font);
    EXPECT_EQ(m.FontGrootte, g.grootte);
  }
  // A smaller design on a small screen keeps its 84 %.
  const TDialoogMaten klein = BerekenDialoogMaten({500, 300, "x", 9}, {true, "Arial", 9, true, 96, true, 760, 586});
  EXPECT_EQ(klein.Breedte, 420);
  EXPECT_EQ(klein.Hoogte, 252);
}

TEST_F(DialoogTest, DialoogVanGrootteZevenhonderdBijHonderdtwintigPpi) {
  hoofd->scherm = {true, "Liberation Sans", 9, false, 120, true, 865, 660};
  QPointer<Groot> dlg;
  ASSERT_TRUE(hoofd->Activeerdialoog(dlg, false));
  ASSERT_TRUE(dlg);
  EXPECT_EQ(dlg->size(), QSize(784, 560));
  EXPECT_EQ(dlg->font().pointSize(), 8);
  EXPECT_EQ(dlg->parentWidget(), hoofd.get());  // an owned window
}

TEST(SchaalOpPaginaTest, PastInTachtigProcent) {
  EXPECT_DOUBLE_EQ(SchaalOpPagina(2000, 3000, 1000, 100, 500), 1.6);
  EXPECT_DOUBLE_EQ(SchaalOpPagina(2000, 3000, 1000, 25, 500), 0.8);
}

TEST(DrukBitmapAfTest, GecentreerdEnFout) {
  QImage pagina(400, 300, QImage::Format_RGB32);
  pagina.fill(Qt::white);
  QImage bitmap(50, 20, QImage::Format_RGB32);
  bitmap.fill(Qt::black);
  {
    QPainter p(&pagina);
    DrukBitmapAf(p, bitmap, -1, 10, 2.0);  // 100 x 40, centred horizontally at 150
  }
  EXPECT_EQ(pagina.pixelColor(150, 10), QColor(Qt::black));
  EXPECT_EQ(pagina.pixelColor(249, 49), QColor(Qt::black));
  EXPECT_EQ(pagina.pixelColor(149, 10), QColor(Qt::white));
  EXPECT_EQ(pagina.pixelColor(250, 10), QColor(Qt::white));
  QPainter p(&pagina);
  EXPECT_THROW(DrukBitmapAf(p, QImage(), 0, 0, 1.0), EVynFouten);
  EXPECT_THROW(DrukBitmapAf(p, bitmap, 0, 0, 0.01), EVynFouten);
}

TEST_F(DialoogTest, ModaleKindDialoogVanUitModelozeDialoog) {
  QPointer<DlgA> a;
  ASSERT_TRUE(hoofd->Activeerdialoog(a, false));
  ASSERT_TRUE(a);
  Activeer(a);
  EXPECT_EQ(hoofd->ActieveDialoog.data(), a.data());
  EXPECT_FALSE(hoofd->tabsAan);
  EXPECT_EQ(hoofd->speciaal, "Esc - sluit venster");

  QPointer<DlgB> b;
  QPointer<DlgB> tweede;
  bool tijdens = false;
  int tweedeUitslag = -1;
  Dienst([&](QDialog& d) {
    EXPECT_EQ(&d, b.data());  // the caller's pointer is filled while B is open
    EXPECT_EQ(a->KindDialoog.data(), b.data());
    EXPECT_EQ(hoofd->ActieveDialoog.data(), a.data());
    tijdens = true;
    const int voor = DlgA::gemaakt;
    tweedeUitslag = a->DoeModaleDialoog(tweede);
    EXPECT_EQ(DlgA::gemaakt, voor);  // nothing made
    EXPECT_FALSE(a->Activeerdialoog(tweede, false));
  });
  const int vernietigd = DlgA::vernietigd;
  a->DoeModaleDialoog(b);
  EXPECT_TRUE(tijdens);
  EXPECT_EQ(tweedeUitslag, 0);
  EXPECT_FALSE(tweede);
  EXPECT_FALSE(b);  // destroyed, the pointer reset
  EXPECT_EQ(DlgA::vernietigd, vernietigd + 1);
  EXPECT_FALSE(a->KindDialoog);  // A has the activation back
  EXPECT_TRUE(a->isVisible());
  EXPECT_EQ(hoofd->ActieveDialoog.data(), a.data());
}

TEST_F(DialoogTest, EscapeMetOngeldigeDatumBlijftOpen) {
  QPointer<DlgA> a;
  ASSERT_TRUE(hoofd->Activeerdialoog(a, false));
  Activeer(a);
  a->cel->setFocus();
  a->cel->setText("31022021");
  QTest::keyClick(a->cel, Qt::Key_Escape);
  EXPECT_TRUE(a->isVisible());
  EXPECT_TRUE(a->cel->hasFocus());
  EXPECT_FALSE(hoofd->tabsAan);
  // The title bar's close and a click into the main window are refused alike.
  EXPECT_FALSE(a->close());
  hoofd->SluitActieveDialoog();
  EXPECT_TRUE(a->isVisible());
  EXPECT_EQ(hoofd->ActieveDialoog.data(), a.data());

  a->cel->setText("28022021");
  QTest::keyClick(a->cel, Qt::Key_Escape);
  QApplication::processEvents();  // message 1440 to the main form
  EXPECT_FALSE(a->isVisible());
  EXPECT_TRUE(hoofd->tabsAan);
  EXPECT_EQ(hoofd->speciaal, "");
  EXPECT_FALSE(hoofd->ActieveDialoog);
  EXPECT_GE(hoofd->naDialoog, 1);
  EXPECT_TRUE(a);  // a kept dialog stays in its variable
}

// An error while the dialog is built again on its activation goes to the
// application's handler like any error of an event; the dialog goes on.
TEST_F(DialoogTest, EenFoutBijHetOpnieuwOpbouwenBereiktDeHandler) {
  QPointer<DlgA> a;
  ASSERT_TRUE(hoofd->Activeerdialoog(a, false));
  Activeer(a);
  std::vector<std::string> fouten;
  const TExceptionHandler oud = ZetHandleException([&](std::exception_ptr f) {
    try {
      std::rethrow_exception(f);
    } catch (const EIntOverflow& e) {
      fouten.push_back(e.what());
    } catch (...) {
      fouten.push_back("(andere fout)");
    }
  });
  a->kapot = true;
  Activeer(hoofd.get());
  Activeer(a);
  EXPECT_EQ(fouten, std::vector<std::string>{"Bedrag buiten het bereik van een geheel getal"});
  // Still a dialog of the main window, built again once its sums can be held.
  EXPECT_TRUE(a->isVisible());
  EXPECT_EQ(hoofd->ActieveDialoog.data(), a.data());
  a->kapot = false;
  Activeer(hoofd.get());
  Activeer(a);
  ZetHandleException(oud);
  EXPECT_EQ(fouten.size(), 1u);
}

TEST_F(DialoogTest, KlikInHoofdvensterSluitActieveDialoog) {
  QPointer<DlgA> a;
  ASSERT_TRUE(hoofd->Activeerdialoog(a, false));
  Activeer(a);
  hoofd->ZetActieveDialoog(a);
  EXPECT_FALSE(hoofd->tabsAan);
  EXPECT_EQ(hoofd->speciaal, "Esc - sluit venster");
  // Message 1440: the main window was activated.
  PostBericht(hoofd.get(), VM_ACTIVEERHOOFDFORM);
  QApplication::processEvents();
  EXPECT_FALSE(a->isVisible());
  EXPECT_FALSE(hoofd->ActieveDialoog);
  EXPECT_TRUE(hoofd->tabsAan);

  // Started again: the same instance with a new start parameter.
  DlgA* eerste = a.data();
  int param = 5;
  ASSERT_TRUE(hoofd->ActiveerdialoogMetParameter(a, &param, false));
  EXPECT_EQ(a.data(), eerste);
  EXPECT_EQ(a->StartParameter, &param);
  EXPECT_TRUE(a->CorrectGestart);
  EXPECT_EQ(a->Opener.data(), hoofd.get());
}

TEST_F(DialoogTest, GeenDialoogAlsPaginaNietVerlatenMag) {
  hoofd->magVerlaten = false;
  QPointer<DlgA> a;
  const int voor = DlgA::gemaakt;
  EXPECT_EQ(hoofd->DoeModaleDialoog(a), 0);
  EXPECT_FALSE(hoofd->Activeerdialoog(a, false));
  EXPECT_EQ(DlgA::gemaakt, voor);
  EXPECT_FALSE(a);
}

TEST_F(DialoogTest, ModaleDialoogWordtAltijdOpgeruimd) {
  QPointer<DlgA> a;
  Dienst([&](QDialog& d) {
    EXPECT_TRUE(a);
    EXPECT_TRUE(static_cast<DlgA&>(d).Modaal);
    d.accept();
  });
  EXPECT_EQ(hoofd->DoeModaleDialoog(a), QDialog::Accepted);
  EXPECT_FALSE(a);
  EXPECT_EQ(hoofd->wachtCursor, (std::vector<bool>{true, false}));
  EXPECT_TRUE(hoofd->tabsAan);  // the closed modal dialog is no active dialog

  // An exception while it runs leaves no instance behind.
  const int vernietigd = DlgA::vernietigd;
  Dienst([&](QDialog&) { throw EVynFouten("kapot"); });
  EXPECT_THROW(hoofd->DoeModaleDialoog(a), EVynFouten);
  EXPECT_FALSE(a);
  EXPECT_EQ(DlgA::vernietigd, vernietigd + 1);
}

TEST_F(DialoogTest, ModaleStartersGevenDeParameterAanDeEersteTonen) {
  int param = 7, kindParam = 8;
  void* bijA = nullptr;
  void* bijB = nullptr;
  QPointer<DlgA> a;
  QPointer<DlgB> b;
  Dienst([&](QDialog& d) {
    if (auto* kind = dynamic_cast<DlgB*>(&d)) {
      bijB = kind->ontvangen;
      return;
    }
    auto& dlgA = static_cast<DlgA&>(d);
    bijA = dlgA.ontvangen;
    dlgA.DoeModaleDialoogMetParameter(b, &kindParam);
  });
  hoofd->DoeModaleDialoogMetParameter(a, &param);
  EXPECT_EQ(bijA, &param);
  EXPECT_EQ(bijB, &kindParam);
}

TEST_F(DialoogTest, KanOngedaanMakenAlleenInGrid) {
  QLineEdit edit(hoofd.get());
  UndoGrid grid(hoofd.get());
  edit.show();
  grid.show();
  hoofd->activateWindow();
  QApplication::processEvents();
  edit.setFocus();
  QTest::keyClicks(&edit, "abc");
  ASSERT_TRUE(edit.isUndoAvailable());
  EXPECT_FALSE(hoofd->KanOngedaanMaken());
  grid.setFocus();
  EXPECT_FALSE(hoofd->KanOngedaanMaken());
  grid.undoLijst = 1;  // one edit
  EXPECT_TRUE(hoofd->KanOngedaanMaken());

  // The edit commands on an ordinary edit control.
  edit.setFocus();
  hoofd->OngedaanMaken();
  EXPECT_EQ(edit.text(), "");
}

}  // namespace

#include "dialog_form_test.moc"
