// The output end of the main road on a return opened from its file: the three
// printouts to PDF through the print dialog, and the message handed to the
// stand-in sending module.
#include <filesystem>

#include "app/return/return_fields.h"
#include "app/filing/gift_send.h"
#include "app/return/aangifte.h"
#include "app/return/return_data.h"
#include "app/return/return_file.h"
#include "app/screens/program_start.h"
#include "gui/gui_fixture.h"
#include "gui/main_road_output.h"
#include "platform/codepage.h"
#include "screens/screens_fixture.h"
#include "support/fake_file_chooser.h"
#include "support/gift_return.h"
#include "tools/forms/main_form.h"

namespace vyn {
namespace {

class HoofdWegUitvoer : public test::GuiTest {
 protected:
  HoofdWegUitvoer() { ProgrammaVersieTekst = "1.6.1"; }

  // A saved return: one gift of 100.000 in money to a child, and two earlier
  // gifts of other years (slot 3 before slot 1 in date, to show slot order).
  std::string SchrijfJansen() {
    test::VulR1(aangifte);
    aangifte.AangifteBedragen.Bedrag(Bedragen::Geld) = 100000;
    aangifte.AangifteTeksten.Tekst(Teksten::CorrTelefoon) = "030-1234567";  // a contact to send with
    aangifte.AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Jansen-Bront\xeb";  // a name beyond ASCII, in the printouts and the message
    const auto eerder = [this](int slot, const char* oms, const char* datum, int32_t waarde, int32_t belast) {
      TEerdereSchenkingRef r = aangifte.EerdereSchenkingen.Record(slot);
      r.Omschrijving1() = oms;
      r.SchenkDatum() = datum;
      r.Waarde() = waarde;
      r.GehevenBelasting() = belast;
      r.SoortVrijstelling() = "n";
      r.VoorRekeningVan() = "o";
      r.SchenkerOfEcht() = "s";
      r.Slot() = static_cast<uint8_t>(slot);
    };
    eerder(1, "Schenking contant", "15032019", 20000, 1339);
    eerder(3, "Aandelen Jansen BV", "01021998", 8000, 0);
    const std::string naam = cp::vanUtf8(map.file("jansen"));
    const TUitkomst geschreven = SchrijfAangifte(aangifte, naam, "");
    EXPECT_TRUE(geschreven) << geschreven.Reden();
    aangifte.Wis();
    return naam;
  }

  test::TijdelijkeKiezer kiezer;
};

TEST_F(HoofdWegUitvoer, PrintsToPdfAndSends) {
  const std::string teksten = map.file("teksten");
  std::filesystem::create_directories(teksten);
  ZetInstelling("Dir_Teksten", cp::vanUtf8(teksten + "/"));
  ASSERT_NO_FATAL_FAILURE(MetStandInModule());
  const std::string naam = SchrijfJansen();

  TfSchMain& h = Maak();
  // Ctrl+O with the file chooser answering.
  kiezer->antwoorden.push_back(naam + ".D21I");
  QTest::keyClick(&h, Qt::Key_O, Qt::ControlModifier);
  test::Verwerk();
  ASSERT_EQ(h.Document.HuidigBestand(), naam);
  ASSERT_EQ(aangifte.AangifteBedragen.Bedrag(Bedragen::Geld), 100000);
  EXPECT_TRUE(meldingen->getoond.empty());

  test::TUitvoerVerwachting v;
  v.ontvanger = "Jansen-Bront\xeb";
  v.eerdereSchenkingen = {"Schenking contant", "Aandelen Jansen BV"};
  test::TPdfUitvoer pdf;
  ASSERT_NO_FATAL_FAILURE(test::DrukAfNaarPdf(h, *meldingen, v, &pdf));
  EXPECT_TRUE(std::filesystem::path(pdf.aangifte).parent_path() == teksten) << pdf.aangifte;
  // The earlier gifts with their dates, values and tax.
  EXPECT_NE(pdf.historieTekst.find("15-03-2019"), std::string::npos) << pdf.historieTekst;
  EXPECT_NE(pdf.historieTekst.find("20.000"), std::string::npos) << pdf.historieTekst;
  EXPECT_NE(pdf.historieTekst.find("1.339"), std::string::npos) << pdf.historieTekst;

  test::TVerzonden verzonden;
  ASSERT_NO_FATAL_FAILURE(test::VerzendAangifte(h, *meldingen, v, &verzonden));
  EXPECT_EQ(std::filesystem::path(verzonden.bestand).filename(), "SchBel2021_12345678201.xbrl");
  // The message carries names without accents.
  EXPECT_NE(verzonden.bericht.find(">Jansen-Bronte</bd-i-ext1:RecipientSurname>"), std::string::npos);
  // Closing asks nothing, and the raised counter is in the file: the next
  // message of this return gets a new id.
  const std::size_t gemeld = meldingen->getoond.size();
  ASSERT_TRUE(Sluit());
  EXPECT_EQ(meldingen->getoond.size(), gemeld);
  aangifte.Wis();
  ASSERT_TRUE(LeesAangifte(aangifte, naam, "", true).Gelukt());
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(filing::VerzendtellerOffset), 1);
}

}  // namespace
}  // namespace vyn
