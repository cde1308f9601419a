/*
 * Exercises TVynUpdate: building the update-page address, its property rules, opening web links,
 * the check-update dialog and filling explanation texts. Each test builds its own TVynUpdate. The
 * fixture's opener_ records every address passed to it, so tests check what would have been opened
 * without launching anything. ScopedDialogen catches each shown dialog and runs the test's
 * callback on it in place of a user.
 */
#include <gtest/gtest.h>

#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <QUrl>

#include "forms/forms_fixture.h"
#include "support/fake_opener.h"
#include "support/report_recorder.h"
#include "support/test_env.h"
#include "tools/core/errors.h"
#include "tools/files/files.h"
#include "tools/services/update_check.h"

using namespace vyn;

namespace {

class UpdateTest : public ::testing::Test {
 protected:
  // Records each address handed over in geopend and returns antwoord, so a test can make opening
  // fail.
  test::TijdelijkeOpener opener_;
};

// Query path that follows the website in every update address; the product, version and module
// parameters are appended to it.
const std::string kPad = "/Default.asp?pagetype=service&doc=/service/SoftwareUpdate.asp";

}  // namespace

TEST_F(UpdateTest, UpdateAddressCarriesProductVersionAndModule) {
  TVynUpdate u;
  u.ProdIDStr = "KX21";
  u.Versie = "v2021.1.3";
  u.ModuleID = 3;
  // The version keeps only its digits and dots, so "v2021.1.3" becomes "2021.1.3"; a nonzero
  // ModuleID adds the ModuleID parameter.
  EXPECT_EQ(u.UpdateAdres(), std::string(MakerWebsite) + kPad + "&ProdID=KX21&Versie=2021.1.3&ModuleID=3");
  u.ModuleID = 0;
  // With ModuleID 0 the ModuleID parameter is left out entirely.
  EXPECT_EQ(u.UpdateAdres(), std::string(MakerWebsite) + kPad + "&ProdID=KX21&Versie=2021.1.3");
  u.ProdIDStr.clear();
  u.ProdID = 17;
  u.Versie = "versie 2021.1.3 (build 7)";
  // With ProdIDStr empty, the numeric ProdID 17 is used. Only the digits and dots of "versie
  // 2021.1.3 (build 7)" remain, so the build number runs on to give "2021.1.37".
  EXPECT_EQ(u.UpdateAdres(), std::string(MakerWebsite) + kPad + "&ProdID=17&Versie=2021.1.37");
}

TEST_F(UpdateTest, PropertyRules) {
  TVynUpdate u;
  EXPECT_EQ(u.Website(), MakerWebsite);
  u.ZetWebsite("https://elders.nl");
  EXPECT_EQ(u.Website(), "https://elders.nl");
  // A blank website falls back to the maker's site rather than being stored.
  u.ZetWebsite("   ");
  EXPECT_EQ(u.Website(), MakerWebsite);
  u.ZetModuleName("  Schenkingsaangifte ");
  EXPECT_EQ(u.ModuleName(), "Schenkingsaangifte");
  // Without a main form nothing fills an empty version or product name in.
  try {
    u.GetVersie();
    ADD_FAILURE();
  } catch (const EVynFouten& e) {
    EXPECT_STREQ(e.what(), "VynUpdate.Versie heeft geen waarde!");
  }
  u.Versie = "geen cijfers";
  // A version with no digits is rejected just like an empty one.
  EXPECT_THROW(u.GetVersie(), EVynFouten);
  try {
    u.GetProductNaam();
    ADD_FAILURE();
  } catch (const EVynFouten& e) {
    EXPECT_STREQ(e.what(), "VynUpdate.Productnaam heeft geen waarde!");
  }
  u.ProductNaam = "Zidazeze zuzavurazizevar 2021";
  EXPECT_EQ(u.GetProductNaam(), "Zidazeze zuzavurazizevar 2021");
}

TEST_F(UpdateTest, WebLinksOpenWithTheDefaultProgram) {
  TVynUpdate u;
  EXPECT_TRUE(u.OpenWebsite());
  EXPECT_TRUE(u.OpenProfessional());
  // "http" is refused before the opener is asked: it never appears in geopend below.
  EXPECT_FALSE(u.OpenURL("http"));
  opener_->antwoord = false;
  // The opener refuses here, so OpenURL reports false even though the address was passed on.
  EXPECT_FALSE(u.OpenURL("https://www.brevito.nl/x"));
  EXPECT_EQ(opener_->geopend, std::vector<std::string>({std::string(MakerWebsite), std::string(VantoralWebsite),
                                                       "https://www.brevito.nl/x"}));
}

TEST_F(UpdateTest, CheckUpdateExplainsAndOpensTheUpdatePage) {
  TVynUpdate u;
  u.ProdIDStr = "KX21";
  u.Versie = "2021.1.3";
  u.ModuleID = 3;
  int na = 0;
  u.OnAfterCheckUpdate = [&](TVynUpdate&) { ++na; };
  QString titel, tekst;
  test::ScopedDialogen dialogen([&](QDialog& d) {
    auto& dlg = dynamic_cast<TDlgUpdate&>(d);
    titel = dlg.windowTitle();
    tekst = dlg.REUpdate->toPlainText();
    EXPECT_TRUE(dlg.REUpdate->isReadOnly());
    EXPECT_EQ(dlg.Versie, "2021.1.3");
    // The dialog is resized before the click so the button can be hit. Clicking sbCheckUpdate
    // opens the update page through opener_, which the last check verifies.
    dlg.resize(520, 330);
    QTest::mouseClick(dlg.sbCheckUpdate, Qt::LeftButton);
  });
  u.CheckUpdate();
  EXPECT_EQ(dialogen.Getoond(), 1);
  EXPECT_EQ(na, 1);
  EXPECT_EQ(titel, "Online updatecheck");
  EXPECT_TRUE(tekst.startsWith("Om snel te achterhalen of er een nieuwe update van dit programma beschikbaar is,"))
      << tekst.toStdString();
  EXPECT_TRUE(tekst.contains("U blijkt over de nieuwste versie te beschikken. U hoeft dan verder niets te doen."));
  EXPECT_EQ(opener_->geopend,
            std::vector<std::string>({std::string(MakerWebsite) + kPad + "&ProdID=KX21&Versie=2021.1.3&ModuleID=3"}));
}

TEST_F(UpdateTest, AnUpdatePageWithoutVersionIsAReasonTheDialogShows) {
  TVynUpdate u;
  u.ProdIDStr = "KX21";
  test::ScopedReportRecorder rapport;
  // With no version set, opening fails; the reason is returned instead of being reported or shown.
  const TUitkomst geopend = u.OpenUpdatePagina();
  EXPECT_EQ(geopend.Reden(), "Fout in CheckUpdate:\r\nVynUpdate.Versie heeft geen waarde!");
  EXPECT_TRUE(rapport->rapporten.empty());
  EXPECT_TRUE(opener_->geopend.empty());
  // The dialog's button shows it.
  QTest::mouseClick(u.Dialoog().sbCheckUpdate, Qt::LeftButton);
  ASSERT_EQ(rapport->rapporten.size(), 1u);
  EXPECT_EQ(rapport->rapporten[0].Tekst, geopend.Reden());
  EXPECT_TRUE(opener_->geopend.empty());
}

TEST_F(UpdateTest, DisabledOrRefusedCheckShowsNothing) {
  TVynUpdate u;
  u.Versie = "2021.1.3";
  test::ScopedDialogen dialogen([](QDialog&) {});
  // A disabled helper shows no dialog. An OnBeforeCheckUpdate handler that clears door also
  // cancels the check.
  u.Enabled = false;
  u.CheckUpdate();
  u.Enabled = true;
  u.OnBeforeCheckUpdate = [](TVynUpdate&, bool& door) { door = false; };
  u.CheckUpdate();
  EXPECT_EQ(dialogen.Getoond(), 0);
}

TEST_F(UpdateTest, ExplanationCodes) {
  TVynUpdate u;
  u.ProductNaam = "Zidazeze";
  const std::string rtf = "{\\rtf1\\ansi Voor ~01 in ~02~99.\\par}";
  u.VulUitleg(rtf, *u.Dialoog().REUpdate);
  // In REUpdate, ~01 is dropped because it becomes empty. ~02 becomes 2021 and ~99 becomes empty.
  EXPECT_EQ(u.Dialoog().REUpdate->toPlainText().trimmed(), "Voor  in 2021.");
  u.VulUitleg(rtf, *u.Dialoog().REEmailAlert);
  // In REEmailAlert, ~01 takes the product name, giving "Voor Zidazeze in 2021.".
  EXPECT_EQ(u.Dialoog().REEmailAlert->toPlainText().trimmed(), "Voor Zidazeze in 2021.");
}

// A text that is no RTF is shown as it stands, its codes replaced and its line breaks kept.
TEST_F(UpdateTest, PlainTextExplanationIsShownAsText) {
  TVynUpdate u;
  u.ProductNaam = "Zidazeze";
  const struct {
    std::string tekst;
    const char* getoond;
  } gevallen[] = {
      {"Voor ~01 in ~02.\r\nTweede regel {met haken}", "Voor Zidazeze in 2021.\nTweede regel {met haken}"},
      {"Cr\xE8me br\xFB" "l\xE9" "e", "Cr\u00e8me br\u00fbl\u00e9e"},
  };
  // Each case goes into the same editor, so every fill must replace the previous text.
  for (const auto& g : gevallen) {
    u.VulUitleg(g.tekst, *u.Dialoog().REEmailAlert);
    EXPECT_EQ(u.Dialoog().REEmailAlert->toPlainText().toStdString(), g.getoond);
  }
}
