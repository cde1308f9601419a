// The "Waarschuwingen" dialog on the offscreen platform: buttons per mode,
// Esc, the title-bar close, a link, printing and the height.
#include "app/return/return_fields.h"
#include "app/screens/checks_dialog.h"

#include <filesystem>

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QDir>
#include <QTest>

#include "app/printouts/print_dialog.h"
#include "checks/checks_fixture.h"
#include "support/test_env.h"
#include "tools/forms/main_form.h"
#include "tools/text/strings.h"
#include "screens/screens_fixture.h"
#include "support/fake_clock.h"
#include "support/fake_presenter.h"
#include "tools/controls/buttons.h"
#include "tools/controls/check_list.h"
#include "tools/controls/print_strings.h"
#include "tools/forms/page_navigation.h"
#include "tools/paint/screen.h"

namespace vyn::test {
namespace {

// Test printer that appends everything written to it to `tekst`, so a test can search the printed
// output; Open and Sluit do nothing.
class NepPrinter : public ITekstPrinter {
 public:
  void Open(const std::string&, int) override {}
  void Schrijf(std::string_view t) override { tekst += t; }
  void Sluit() override {}
  std::string tekst;
};

class NepNavigatie : public TPaginaNavigatie {
 public:
  void GaNaarTocTekst(const std::string& t) override { gevraagd.push_back(t); }
  std::vector<std::string> gevraagd;
};

class ChecksDialoogTest : public ChecksTest {
 protected:
  // Clears the return and prepares screen settings before the head is created, then shows the head
  // with the recording navigation attached, so every dialog opened later has a visible owner.
  void SetUp() override {
    ChecksTest::SetUp();
    Aangifte().Wis();
    Aangifte().Berekening.BorRentedragend = false;
    BepaalSchermKlasse();
    hoofd = std::make_unique<TestHoofd>();
    hoofd->navigatie = &navigatie;
    hoofd->show();
  }
  void TearDown() override {
    // The head is destroyed before the base fixture tears down, so its windows are gone before the
    // checks fixture's own cleanup runs.
    hoofd.reset();
    ChecksTest::TearDown();
  }
  // Opens the dialog in the mode (none: without a parameter) and lets `doe` act on it;
  // its outcome is in `uitkomst` afterwards.
  int Open(int modus, const std::function<void(TdlgSchLetOp&)>& doe, bool metParameter = true) {
    // The callback receives whatever modal dialog appears; the reference cast throws std::bad_cast
    // if it is not the checks dialog.
    ScopedModaal modaal([&](QDialog& d) { doe(dynamic_cast<TdlgSchLetOp&>(d)); });
    // The outcome starts value-initialised from `{}`; the dialog fills it in through the pointer
    // it receives.
    TLetOpParameter p{modus, &Aangifte(), {}};
    QPointer<TdlgSchLetOp> dlg;
    // With metParameter false the dialog receives a null pointer, so it cannot reach `p` and
    // `p.Uitkomst` keeps its initial value.
    const int uitslag = hoofd->DoeModaleDialoogMetParameter(dlg, metParameter ? &p : nullptr);
    // A null QPointer after the call shows that the dialog was deleted when it closed.
    EXPECT_TRUE(dlg.isNull());
    // The outcome is copied into the fixture because `p` is destroyed when Open returns.
    uitkomst = p.Uitkomst;
    return uitslag;
  }
  TLetOpUitkomst uitkomst;
  // Builds a return that, once calculated, yields the warning the tests call rule 51; the send
  // test relies on it making FoutGevonden true.
  static void MetRegel51() {
    SchoneAangifte();
    Antw(Antwoorden::WoningStudie, "w");
    Bedrag(Bedragen::VrijstellingGrens1, 60000);
    BerekenAangifte(Aangifte());
  }
  static void Esc() {
    // The key goes to the focused widget; Verwerk then processes events so the dialog reacts
    // before the test goes on.
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
    Verwerk();
  }
  static void Bewaar(QWidget& w, const char* naam) {
    // Screenshots go into a relative "screens" directory, which is created first if it does not
    // exist.
    QDir().mkpath("screens");
    w.grab().save(QString("screens/") + naam);
  }

  // The printing test expects the date line derived from this fixed clock value.
  ScopedFakeKlok klok{44348.5};  // 1 June 2021, noon
  // Collects shown messages; the no-parameter test expects at least one.
  ScopedFakePresenter meldingen;
  NepNavigatie navigatie;
  std::unique_ptr<TestHoofd> hoofd;
};

TEST_F(ChecksDialoogTest, SendingWithAnErrorIsBlockedHoweverTheDialogCloses) {
  MetRegel51();
  struct Geval {
    const char* naam;
    std::function<void(TdlgSchLetOp&)> sluit;
  };
  // Four ways to close the dialog; each must leave Afbreken and FoutGevonden true and MagVerzenden
  // false.
  const Geval gevallen[] = {
      {"Esc", [](TdlgSchLetOp&) { Esc(); }},
      {"Annuleren", [](TdlgSchLetOp& d) { d.bbCancel->click(); }},
      {"Sluiten", [](TdlgSchLetOp& d) { d.bbTerug->click(); }},
      {"title bar", [](TdlgSchLetOp& d) { d.close(); }},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.naam);
    bool gesloten = false;
    Open(LetOpVerzenden, [&](TdlgSchLetOp& d) {
      EXPECT_EQ(d.windowTitle(), "Waarschuwingen");
      EXPECT_EQ(d.bbOk->text(), "Verzenden");
      EXPECT_TRUE(d.bbOk->isVisible());
      // When an error is found, Verzenden is shown but disabled, so none of these exits can send.
      EXPECT_FALSE(d.bbOk->isEnabled());
      EXPECT_TRUE(d.bbCancel->isVisible());
      EXPECT_EQ(d.bbTerug->text(), "Sluiten");
      EXPECT_EQ(d.sbPrint->text(), "Afdrukken");
      EXPECT_EQ(d.bbTerug->geometry(), QRect(400, 8, 96, 25));
      g.sluit(d);
      Verwerk();
      // Visibility is read inside the callback, after events are processed and while `d` still
      // exists.
      gesloten = !d.isVisible();
    });
    EXPECT_TRUE(gesloten);
    EXPECT_TRUE(uitkomst.Afbreken);
    EXPECT_FALSE(uitkomst.MagVerzenden);
    EXPECT_TRUE(uitkomst.FoutGevonden);
  }
}

// On a small screen the dialog is made smaller; every button stays inside it.
TEST_F(ChecksDialoogTest, OnASmallScreenEveryButtonFits) {
  class KleinHoofd : public TestHoofd {
   public:
    TDialoogScherm DialoogScherm() override {
      TDialoogScherm s = TestHoofd::DialoogScherm();
      s.KleinScherm = true;
      return s;
    }
  };
  hoofd.reset();  // before the new one makes itself the active head
  hoofd = std::make_unique<KleinHoofd>();
  hoofd->show();
  SchoneAangifte();
  BerekenAangifte(Aangifte());
  for (int modus : {LetOpTonen, LetOpAfdrukken, LetOpVerzenden}) {
    SCOPED_TRACE(modus);
    Open(modus, [&](TdlgSchLetOp& d) {
      // 526 is the width the dialog has on a normal screen (see TheHeightFollowsTheMessages), so a
      // smaller width shows it shrank.
      EXPECT_LT(d.width(), 526);
      for (QWidget* k : std::initializer_list<QWidget*>{d.bbOk, d.bbCancel, d.sbPrint, d.bbTerug}) {
        // Hidden buttons are skipped because their position does not matter.
        if (!k->isVisible()) continue;
        EXPECT_LE(k->geometry().right(), d.width()) << k->objectName().toStdString();
        EXPECT_GE(k->x(), 0) << k->objectName().toStdString();
      }
      // Sluiten stays clear of Afdrukken.
      if (modus == LetOpVerzenden) {
        // Sluiten must start to the right of where Afdrukken ends.
        EXPECT_GT(d.bbTerug->x(), d.sbPrint->geometry().right());
      }
      d.bbTerug->click();
    });
  }
}

TEST_F(ChecksDialoogTest, SendingACleanReturnWithOk) {
  SchoneAangifte();
  BerekenAangifte(Aangifte());
  const int uitslag = Open(LetOpVerzenden, [&](TdlgSchLetOp& d) {
    EXPECT_TRUE(d.bbOk->isEnabled());
    // One message: the total line, severity 2, no link.
    ASSERT_EQ(d.VynCheckList1->Aantal(), 1);
    EXPECT_EQ(d.VynCheckList1->Item(0).Kind, 2);
    EXPECT_EQ(d.VynCheckList1->Item(0).Text, "Totaal te betalen schenkbelasting:           4.339");
    EXPECT_EQ(d.VynCheckList1->Item(0).Image->toolTip(), "Waarschuwing");
    d.bbOk->click();
  });
  // Only the Verzenden button accepts the dialog; the outcome then allows sending.
  EXPECT_EQ(uitslag, QDialog::Accepted);
  EXPECT_FALSE(uitkomst.Afbreken);
  EXPECT_TRUE(uitkomst.MagVerzenden);
}

TEST_F(ChecksDialoogTest, BeforePrintingEscGoesOnAndTheTitleBarStops) {
  MetRegel51();
  Open(LetOpAfdrukken, [&](TdlgSchLetOp& d) {
    EXPECT_FALSE(d.bbOk->isVisible());
    EXPECT_FALSE(d.bbCancel->isVisible());
    EXPECT_EQ(d.bbTerug->text(), "Verder met afdrukken aangifte");
    EXPECT_EQ(d.bbTerug->width(), 200);
    // Before printing, the 200-wide Terug button ends 10 pixels short of the list's right edge,
    // matching the 10-pixel left margin of sbPrint.
    EXPECT_EQ(d.bbTerug->x(), d.VynCheckList1->width() - 210);
    EXPECT_EQ(d.sbPrint->text(), "Waarschuwingen afdrukken");
    EXPECT_EQ(d.sbPrint->geometry(), QRect(10, 8, 200, 25));
    // The warning of rule 51 carries its own icon and hint.
    ASSERT_GE(d.VynCheckList1->Aantal(), 1);
    EXPECT_EQ(d.VynCheckList1->Item(0).Kind, 8);
    EXPECT_EQ(d.VynCheckList1->Item(0).Image->toolTip(), "Waarschuwing");
    Bewaar(d, "waarschuwingen_afdrukken.png");
    Esc();
  });
  // In print mode Esc means "go on printing", so it does not set Afbreken, while the title-bar
  // close below does.
  EXPECT_FALSE(uitkomst.Afbreken);

  Open(LetOpAfdrukken, [&](TdlgSchLetOp& d) { d.close(); });
  EXPECT_TRUE(uitkomst.Afbreken);

  Open(LetOpTonen, [&](TdlgSchLetOp& d) {
    EXPECT_FALSE(d.bbOk->isVisible());
    EXPECT_EQ(d.bbTerug->text(), "Sluiten");
    Esc();
  });
  // In show mode Esc stops, as any other exit there does.
  EXPECT_TRUE(uitkomst.Afbreken);
}

TEST_F(ChecksDialoogTest, ALinkGoesToItsPageAndStopsThePrint) {
  SchoneAangifte();
  Tekst(Teksten::OntvVoorletters, "");
  Tekst(Teksten::OntvAchternaam, "");
  BerekenAangifte(Aangifte());
  bool gesloten = false;
  const int uitslag = Open(LetOpAfdrukken, [&](TdlgSchLetOp& d) {
    ASSERT_GE(d.VynCheckList1->Aantal(), 1);
    TCheckLabel* link = d.VynCheckList1->Item(0).TextLabel;
    // Clicking at (5, 5) lands inside the first message's label, which carries the link.
    QTest::mouseClick(link, Qt::LeftButton, {}, QPoint(5, 5));
    Verwerk();
    gesloten = !d.isVisible();
  });
  EXPECT_TRUE(gesloten);
  // Following a link rejects the dialog, asks the navigation for the recipient page and stops the
  // print.
  EXPECT_EQ(uitslag, QDialog::Rejected);
  EXPECT_EQ(navigatie.gevraagd, std::vector<std::string>{"Personalia\\Ontvanger"});
  EXPECT_TRUE(uitkomst.Afbreken);
}

TEST_F(ChecksDialoogTest, WithoutAParameterNothingRunsAndTheCallerStops) {
  MetRegel51();
  Open(
      LetOpTonen,
      [&](TdlgSchLetOp& d) {
        // Without a parameter the list stays empty; the dialog still opens and can be closed.
        EXPECT_EQ(d.VynCheckList1->Aantal(), 0);
        d.bbTerug->click();
      },
      false);
  EXPECT_TRUE(uitkomst.Afbreken);
  // The dialog reports the missing parameter through the presenter.
  EXPECT_FALSE(meldingen->getoond.empty());
}

TEST_F(ChecksDialoogTest, PrintingPutsTheDateFirst) {
  MetRegel51();
  auto printer = std::make_shared<NepPrinter>();
  // ZetTekstPrinter returns the previous printer, which is put back after the dialog so later
  // tests do not write into this fake.
  auto oud = ZetTekstPrinter(printer);
  Open(LetOpTonen, [&](TdlgSchLetOp& d) {
    d.sbPrint->click();
    d.bbTerug->click();
  });
  ZetTekstPrinter(oud);
  const auto datum = printer->tekst.find("Datum afdruk: 01-06-2021");
  ASSERT_NE(datum, std::string::npos) << printer->tekst;
  // The date line must come before the first warning line that starts with "! Bij".
  EXPECT_LT(datum, printer->tekst.find("! Bij"));
  EXPECT_NE(printer->tekst.find("! Bij eenmalige vrijstelling"), std::string::npos);
}

TEST_F(ChecksDialoogTest, TheHeightFollowsTheMessages) {
  SchoneAangifte();
  BerekenAangifte(Aangifte());
  Open(LetOpTonen, [&](TdlgSchLetOp& d) {
    // `buiten` is the part of the height outside the list's viewport; the dialog height must equal
    // the list's full content height plus that part.
    const int buiten = d.height() - d.VynCheckList1->viewport()->height();
    EXPECT_EQ(d.height(), d.VynCheckList1->TotaleHoogte() + buiten);
    EXPECT_LT(d.height(), 443);
    EXPECT_EQ(d.width(), 526);
    // A manual resize to 600 does not stick: after events are processed the height again follows
    // the messages.
    d.resize(526, 600);
    Verwerk();
    EXPECT_EQ(d.height(), d.VynCheckList1->TotaleHoogte() + buiten);
    Bewaar(d, "waarschuwingen_tonen.png");
  });
}

}  // namespace
}  // namespace vyn::test

namespace vyn::test {
namespace {

// The print dialog with the real checks dialog: Esc there lets the return form print.
TEST_F(ChecksDialoogTest, ThePrintDialogAsksTheChecksFirst) {
  MetRegel51();
  TempDir teksten;
  TAfdrukHulp hulp;
  // The print dialog builds the real checks dialog through this hook; the text folder is a
  // temporary directory and the bare file name is "Jansen", so the PDF gets the name checked at
  // the end.
  hulp.MaakLetOpDialoog = [](QWidget* eigenaar) -> TVynDlgForm* { return new TdlgSchLetOp(eigenaar); };
  hulp.TekstMap = [&] { return MaakMapPad(teksten.path().string()); };
  hulp.KaleBestandsnaam = [] { return std::string("Jansen"); };
  int letOp = 0;
  // One handler serves both modal dialogs: the print dialog ticks the return and starts the PDF,
  // and the checks dialog it opens is counted and left with Esc.
  ScopedModaal modaal([&](QDialog& d) {
    if (auto* a = dynamic_cast<TAfdrukDlg*>(&d)) {
      a->cbAangifte->setChecked(true);
      a->sbPDF->click();
    } else if (auto* l = dynamic_cast<TdlgSchLetOp*>(&d)) {
      ++letOp;
      EXPECT_EQ(l->bbTerug->text(), "Verder met afdrukken aangifte");
      Esc();
    }
  });
  QPointer<TAfdrukDlg> dlg;
  hoofd->DoeModaleDialoogMetParameter(
      dlgdetail::Variabele(dlg),
      [&hulp](QWidget* eigenaar) -> TVynDlgForm* { return new TAfdrukDlg(eigenaar, Aangifte(), hulp); }, nullptr);
  // The checks dialog appeared exactly once, and the PDF exists, so Esc let the return be printed.
  EXPECT_EQ(letOp, 1);
  EXPECT_TRUE(std::filesystem::exists(teksten.file("Jansen Aangiftebiljet.pdf")));
}

}  // namespace
}  // namespace vyn::test
