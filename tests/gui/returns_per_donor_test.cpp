// One recipient, several returns: an office files a return per donor, and
// "Opslaan als" under another name makes another return. Sent through the
// window's own command, each keeps its message; the stand-in module takes
// them all.
#include <QTest>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/filing/gift_send.h"
#include "app/return/return_fields.h"
#include "app/return/return_file.h"
#include "app/screens/checks_dialog.h"
#include "gui/gui_fixture.h"
#include "platform/codepage.h"
#include "platform/sending_module.h"
#include "screens/screens_fixture.h"
#include "support/fake_file_chooser.h"
#include "support/gift_return.h"
#include "tools/controls/buttons.h"
#include "tools/sending/status_record.h"
#include "tools/sending/storage_areas.h"

namespace vyn {
namespace {

class AangiftePerSchenker : public test::GuiTest {
 protected:
  // The stand-in installed but not started by the window: the test takes
  // the outbox with the module's own pass when it wants.
  void SetUp() override {
    ASSERT_NO_FATAL_FAILURE(MetStandInModule());
    ZetInstelling("StartZendaal", "0");
  }
  // A return of the recipient from the mother, never handed over, saved as naam (no extension).
  void SchrijfMoeder(const std::string& naam) {
    auto a = std::make_unique<TAangifte>();
    test::VulR1(*a);
    a->AangifteTeksten.Tekst(Teksten::CorrTelefoon) = "030-1234567";
    ASSERT_TRUE(SchrijfAangifte(*a, cp::vanUtf8(naam), ""));
  }
  // "Verzenden > Verzendbestand aanmaken", the checks left with "Verzenden" and
  // the overview of the waiting returns closed. What the user was told besides.
  std::vector<std::string> Verstuur(TfSchMain& h) {
    const std::size_t van = meldingen->getoond.size();
    {
      test::ScopedModaal modaal([&](QDialog& d) {
        if (auto* letOp = dynamic_cast<TdlgSchLetOp*>(&d)) {
          QTest::mouseClick(letOp->bbOk, Qt::LeftButton);
          Verwerk();
        } else {
          d.reject();
        }
      });
      h.Verzendbestandaanmaken1Click();
    }
    std::vector<std::string> gezegd;
    for (std::size_t i = van; i < meldingen->getoond.size(); ++i) gezegd.push_back(meldingen->getoond[i].tekst);
    return gezegd;
  }
  // The Waiting list: message id -> the return file its record names.
  static std::map<std::string, std::string> Wachtend() {
    std::map<std::string, std::string> ids;
    const std::string pad = cp::naarUtf8(WachtlijstNaam());
    if (!std::filesystem::exists(pad)) return ids;
    const std::string bytes = test::ReadFileBytes(pad);
    for (std::size_t p = 0; p + TStatusRecord::Grootte <= bytes.size(); p += TStatusRecord::Grootte) {
      TStatusRecord r;
      std::memcpy(r.Data(), bytes.data() + p, TStatusRecord::Grootte);
      const TStatusRecord& c = r;
      ids[c.BerichtID()] = c.Bestandsnaam();
    }
    return ids;
  }
  static std::string Id(int n) { return "SchBel2021_123456782" + std::string(n < 10 ? "0" : "") + std::to_string(n); }
};

// A copy saved under another name (beside the first return, or under the
// same name in another folder) while the first return's message waits, then
// sent: the first return's message stays, the copy's gets an id of its own.
// The first return sent again replaces only its own; the module takes the
// copy's and the first return's last message.
TEST_F(AangiftePerSchenker, ACopySavedUnderAnotherNameIsAnotherReturn) {
  test::TijdelijkeKiezer kiezer;
  const std::string origineel = map.file("moeder");
  struct Geval {
    const char* wat;
    std::string kopie;  // without extension
  };
  std::filesystem::create_directories(map.file("archief"));
  const Geval gevallen[] = {{"a new name beside it", map.file("moeder-kopie")},
                            {"the same name in another folder", map.file("archief/moeder")}};
  TfSchMain& h = Maak();
  ASSERT_FALSE(h.ZendaalGeactiveerd);
  const std::string data = cp::naarUtf8(HaalZendaalDataMap());
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    for (const char* m : {"Verzenden/EDIfact", "Status", "Verzonden"}) std::filesystem::remove_all(data + m);
    std::filesystem::create_directories(data + "Verzenden/EDIfact");
    ASSERT_NO_FATAL_FAILURE(SchrijfMoeder(origineel));
    ASSERT_TRUE(h.OpenBestand(cp::vanUtf8(origineel)));
    EXPECT_EQ(Verstuur(h), std::vector<std::string>{});
    EXPECT_EQ(Wachtend(), (std::map<std::string, std::string>{{Id(1), "moeder.D21I"}}));

    kiezer->antwoorden = {cp::vanUtf8(g.kopie + ".D21I")};
    ASSERT_TRUE(h.OpslaanAls());
    EXPECT_EQ(h.Document.HuidigBestand(), cp::vanUtf8(g.kopie));
    EXPECT_EQ(Verstuur(h), std::vector<std::string>{});
    const std::string kopieNaam = std::filesystem::path(g.kopie).filename().string() + ".D21I";
    EXPECT_EQ(Wachtend(), (std::map<std::string, std::string>{{Id(1), "moeder.D21I"}, {Id(2), kopieNaam}}))
        << "the copy replaced the first return's message";

    // The first return again: its own waiting message is replaced, the copy's stays.
    ASSERT_TRUE(h.OpenBestand(cp::vanUtf8(origineel)));
    EXPECT_EQ(Verstuur(h), std::vector<std::string>{});
    EXPECT_EQ(Wachtend(), (std::map<std::string, std::string>{{Id(2), kopieNaam}, {Id(3), "moeder.D21I"}}));

    std::string reden;
    EXPECT_EQ(zendaal::VerwerkUitbak(zendaal::MappenVan(data), &reden), 2) << reden;
    EXPECT_EQ(reden, "");
    std::vector<std::string> verzonden;
    for (const auto& e : std::filesystem::directory_iterator(data + "Verzonden"))
      verzonden.push_back(e.path().filename().string());
    std::sort(verzonden.begin(), verzonden.end());
    EXPECT_EQ(verzonden, (std::vector<std::string>{Id(2) + ".xbrl", Id(3) + ".xbrl"}));
  }
  ASSERT_TRUE(Sluit());
}

// A save under another name that fails leaves the return its own: its
// next hand-over still replaces its waiting message.
TEST_F(AangiftePerSchenker, AFailedSaveUnderAnotherNameLeavesTheReturnItsOwn) {
  test::TijdelijkeKiezer kiezer;
  const std::string origineel = map.file("moeder");
  ASSERT_NO_FATAL_FAILURE(SchrijfMoeder(origineel));
  TfSchMain& h = Maak();
  ASSERT_TRUE(h.OpenBestand(cp::vanUtf8(origineel)));
  EXPECT_EQ(Verstuur(h), std::vector<std::string>{});

  // A file where the folder of the copy would be: the save fails, the chooser
  // is asked again and cancelled.
  test::WriteFileBytes(map.file("geen-map"), "");
  kiezer->antwoorden = {cp::vanUtf8(map.file("geen-map/kopie.D21I")), std::nullopt};
  meldingen->getoond.clear();
  EXPECT_FALSE(h.OpslaanAls());
  EXPECT_FALSE(meldingen->getoond.empty()) << "the failed save is told";
  EXPECT_EQ(h.Document.HuidigBestand(), cp::vanUtf8(origineel));
  EXPECT_EQ(h.Aangifte().AangifteBedragen.Bedrag(filing::BerichtVanOrigineelOffset), 0);

  EXPECT_EQ(Verstuur(h), std::vector<std::string>{});
  EXPECT_EQ(Wachtend(), (std::map<std::string, std::string>{{Id(2), "moeder.D21I"}}));
  ASSERT_TRUE(Sluit());
}

}  // namespace
}  // namespace vyn
