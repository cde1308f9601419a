#include <gtest/gtest.h>

#include "app/printouts/printouts.h"
#include "app/return/return_data.h"
#include "printouts/printout_support.h"
#include "support/fake_presenter.h"

namespace vyn {
namespace {

using test::Woorden;

class EarlierGiftsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    test::ZetBeginStaat();
    WisAangifte();
    route = std::make_shared<test::TOpnameRoute>();
    ZetUitvoerRoute(SoortPdf, route);
    UitvoerSoort = SoortPdf;
  }
  void TearDown() override {
    WisAangifte();
    test::ZetBeginStaat();
  }
  static void Zet(int slot, const std::string& omschrijving, const std::string& datum, int waarde, int belasting) {
    auto r = EerdereSchenkingen.Record(slot);
    r.Omschrijving1() = omschrijving;
    r.SchenkDatum() = datum;
    r.Waarde() = waarde;
    r.GehevenBelasting() = belasting;
  }
  // The visible lines after the page heading, empty lines left out.
  std::vector<test::TRegel> Regels() {
    DrukHistorie();
    std::vector<test::TRegel> uit;
    for (const auto& r : test::AlleRegels(test::LeesPaginas(*route, static_cast<int>(MargeTekst.size()))))
      if (!r.tekst.empty()) uit.push_back(r);
    return uit;
  }
  std::shared_ptr<test::TOpnameRoute> route;
  test::ScopedFakePresenter melding;
};

TEST_F(EarlierGiftsTest, PresentRecordsPrintInSlotOrderWithTheirColumns) {
  Zet(1, "Geld", "15032020", 10000, 0);
  Zet(2, "Leeg", "", 5000, 0);
  Zet(3, "Schenking auto", "01022021", 20000, 1339);
  const auto r = Regels();
  ASSERT_EQ(r.size(), 5u);
  EXPECT_EQ(r[0].tekst, "Lijst van eerder gedane schenkingen");
  EXPECT_EQ(Woorden(r[1].tekst), "Schenking Datum Waarde Belast");
  EXPECT_EQ(r[2].tekst.find_first_not_of('-'), std::string::npos);
  EXPECT_EQ(Woorden(r[3].tekst), "Geld 15-03-2020 \x80 10.000 \x80 0");
  EXPECT_EQ(Woorden(r[4].tekst), "Schenking auto 01-02-2021 \x80 20.000 \x80 1.339");
  const auto* datum = r[4].Veld("01-02-2021");
  ASSERT_NE(datum, nullptr);
  EXPECT_EQ(datum->begin, 41);
  EXPECT_EQ(r[4].Veld("20.000")->eind, 65);
  EXPECT_EQ(r[4].Veld("1.339")->eind, 77);
  // The headings stand over their columns; nothing passes the rule's end.
  EXPECT_EQ(r[1].Veld("Datum")->begin, 41);
  EXPECT_EQ(r[1].Veld("Waarde")->eind, 65);
  EXPECT_EQ(r[1].Veld("Belast")->eind, 77);
  EXPECT_EQ(r[2].tekst.size(), 77u);
  EXPECT_EQ(AfdrukModus, 'i');
}

TEST_F(EarlierGiftsTest, WithoutRecordsOnlyTitleHeaderAndRule) {
  Zet(4, "Alleen omschrijving", "", 0, 0);
  EXPECT_EQ(Regels().size(), 3u);
}

}  // namespace
}  // namespace vyn
