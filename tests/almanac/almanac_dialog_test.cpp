// The topic dialog over hand-made link files.
#include "tools/services/almanac_dialog.h"

#include <gtest/gtest.h>

#include <QCheckBox>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QUrl>
#include <algorithm>

#include "screens/screens_fixture.h"
#include "almanac/almanac_fixture.h"
#include "tools/controls/base_form.h"
#include "tools/controls/buttons.h"
#include "tools/controls/list_box.h"
#include "tools/files/files.h"
#include "tools/services/pdf_reader.h"

namespace vyn {
namespace {

class AlmanakDialoogTest : public test::AlmanakOmgeving {
 protected:
  void SetUp() override {
    map.Schrijf("ese2021.vkl", TVklSchrijver::Bestand(test::Schenken()));
    // A second almanac with the same title and subtitle, and one for another program.
    TVklInhoud erven = test::Schenken();
    erven.Code = "ers2021";
    erven.Weergavenaam = "Almanak Erven";
    erven.Kleur = 0x00E0FFE0;
    erven.Onderwerpen = {test::Onderwerp("Vrijstellingen", "", "201", {"schenking", ""}),
                         test::Onderwerp("Verkrijgers", "", "202", {"", "schenking"})};
    map.Schrijf("ers2021.vkl", TVklSchrijver::Bestand(erven));
    hoofd.show();
    almanak = std::make_unique<TVynAlmanak>(&hoofd, map.Omgeving());
    // The order of the link files is the folder's; fixed here.
    std::sort(almanak->Almanakken.begin(), almanak->Almanakken.end(),
              [](const auto& a, const auto& b) { return a.first > b.first; });
  }
  void TearDown() override {
    almanak.reset();
  }
  std::vector<std::string> Regels() {
    std::vector<std::string> r;
    for (int i = 0; i < dlg()->lbVka->count(); ++i) r.push_back(dlg()->lbVka->item(i)->text().toStdString());
    return r;
  }
  TAlmanakSelectDlg* dlg() { return almanak->Dialoog(); }
  void Toon(const std::string& sleutel) {
    hoofd.invoer.NaslagOnderwerp = sleutel;
    almanak->ToonAlmanak();
    test::Verwerk();
  }

  test::TestHoofd hoofd;
  std::unique_ptr<TVynAlmanak> almanak;
};

TEST_F(AlmanakDialoogTest, TopicsOfThePageAndAllTopics) {
  Toon(" Schenking ");
  ASSERT_TRUE(dlg());
  EXPECT_TRUE(dlg()->isVisible());
  EXPECT_FALSE(dlg()->isModal());
  EXPECT_EQ(dlg()->windowTitle(), "Relevante onderwerpen in Brevito Almanak");
  // The same title and subtitle in two almanacs: one row, the first almanac's.
  EXPECT_EQ(Regels(), std::vector<std::string>{"Vrijstellingen"});
  ASSERT_EQ(dlg()->Rijen().size(), 1u);
  EXPECT_EQ(dlg()->Rijen()[0].Almanak->Code, "ese2021");
  EXPECT_EQ(dlg()->lbAlmanakName->text(), "In Almanak Schenken");
  EXPECT_TRUE(dlg()->bbVkaOk->isEnabled());
  EXPECT_FALSE(dlg()->cbOpCdRom->isEnabled());
  EXPECT_TRUE(dlg()->cbKleuren->isVisible());

  dlg()->cbAlles->click();
  EXPECT_EQ(Regels(), (std::vector<std::string>{"Tarieven (2021)", "Vrijstellingen"}));
  // Colours: each row on its almanac's colour (red in the low byte).
  dlg()->cbKleuren->click();
  EXPECT_EQ(dlg()->lbVka->item(0)->background().color(), QColor(0xE0, 0xE0, 0xFF));
  dlg()->lbVka->setCurrentRow(1);
  dlg()->grab().save("almanak_dialoog.png");
  dlg()->bbTerug->click();
  EXPECT_FALSE(dlg()->isVisible());

  // A page without a key: no rows, nothing to open.
  Toon("");
  EXPECT_TRUE(Regels().empty());
  EXPECT_FALSE(dlg()->bbVkaOk->isEnabled());
  EXPECT_EQ(dlg()->lbAlmanakName->text(), "");
}

TEST_F(AlmanakDialoogTest, ShowingATopicOpensTheOnlineAlmanac) {
  Toon("schenking");
  ASSERT_TRUE(dlg()->bbVkaOk->isEnabled());
  // Enter on the list opens the selected topic, as "&Tonen" does.
  dlg()->lbVka->setFocus();
  QTest::keyClick(dlg()->lbVka, Qt::Key_Return);
  test::Verwerk();
  ASSERT_EQ(opener->geopend.size(), 1u);
  EXPECT_EQ(opener->geopend[0], std::string(OnlineAlmanakAdres) + "/content/almanakken/schenkenerven/schenken/SE101.aspx");
  EXPECT_FALSE(dlg()->isVisible());
  // Shown again for the same page: the list is kept, the button is clicked with the mouse.
  Toon("schenking");
  EXPECT_EQ(Regels(), std::vector<std::string>{"Vrijstellingen"});
  dlg()->bbVkaOk->click();
  EXPECT_EQ(opener->geopend.size(), 2u);
}

TEST_F(AlmanakDialoogTest, TheMaxLengthCutsOnlyTheSortTitle) {
  TVklInhoud lang = test::Schenken();
  lang.Onderwerpen = {test::Onderwerp("Zeer lange titel van een onderwerp", "", "1", {"p", ""}),
                      test::Onderwerp("Zeer lange titel", "B", "2", {"p", ""})};
  map.Schrijf("lang2021.vkl", TVklSchrijver::Bestand(lang));
  almanak->Vernieuw();
  almanak->MaxLength = 10;
  Toon("p");
  // Both cut to "Zeer lange..." but with other subtitles: two rows, each title whole.
  std::vector<std::string> regels = Regels();
  std::sort(regels.begin(), regels.end());
  EXPECT_EQ(regels, (std::vector<std::string>{"Zeer lange titel (B)", "Zeer lange titel van een onderwerp"}));
}

}  // namespace
}  // namespace vyn
