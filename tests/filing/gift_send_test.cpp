#include <gtest/gtest.h>

#include <fcntl.h>
#include <grp.h>
#include <sched.h>
#include <sys/mount.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <functional>
#include <map>
#include <memory>
#include <regex>
#include <set>

#include "app/return/return_fields.h"
#include "app/filing/gift_send.h"
#include "app/return/aangifte.h"
#include "platform/mounts.h"
#include "platform/sending_module.h"
#include "sending/sending_fixture.h"
#include "support/child_process.h"
#include "support/fake_clock.h"
#include "support/gift_return.h"
#include "support/layer_steps.h"
#include "support/odd_files.h"
#include "tools/sending/pending_deletions.h"
#include "tools/sending/send_file.h"
#include "tools/settings/settings.h"
#include "tools/text/strings.h"

using namespace vyn;
using namespace vyn::filing;

namespace {

class GiftSend : public test::SendingTest {
 protected:
  void SetUp() override {
    SendingTest::SetUp();
    test::VulR1(aangifte);
    Module();
    Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n");
    aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = 6;
    verzend = T("zoru") + "/Verzenden/EDIfact/";
    wachtlijst = T("zoru") + "/Status/Waiting.bpi";
  }
  void TearDown() override { SendingTest::TearDown(); }
  TStatusRecord Record(int i) {
    const std::string bytes = test::ReadFileBytes(wachtlijst);
    TStatusRecord r;
    std::memcpy(r.Data(), bytes.data() + 753 * i, 753);
    return r;
  }
  int32_t Teller() { return aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset); }
  // Hands the return over (run 7), then again (run 8) in a child in which
  // blokkeer (run there first) keeps the first message's note from being
  // written. The second fails with the reason in Dutch, naming the folder
  // concerned, and the Waiting list
  // is exactly as the first left it, its message there; false when blokkeer
  // could not do its part.
  bool TweedeZonderNotitie(const std::function<bool()>& blokkeer, const std::string& reden) {
    TXbrl_Schenking eerste;
    EXPECT_TRUE(eerste.MaakVerzendbestand(aangifte, nullptr)) << eerste.Melding;
    const std::string eerder = verzend + "SchBel2021_12345678207.xbrl";
    const std::string lijst = test::ReadFileBytes(wachtlijst), bericht = test::ReadFileBytes(eerder);
    EXPECT_EQ(Record(0).BerichtID(), "SchBel2021_12345678207");
    const test::TKindUitkomst kind = test::InKindProces([&] {
      if (!blokkeer()) ::_exit(100);
      TXbrl_Schenking tweede;
      const bool ok = tweede.MaakVerzendbestand(aangifte, nullptr);
      return (ok ? "1" : "0") + tweede.Melding;
    });
    if (kind.exitcode == 100) return false;
    EXPECT_EQ(kind.exitcode, 0);
    const std::string melding = kind.uit.empty() ? std::string() : kind.uit.substr(1);
    EXPECT_EQ(kind.uit.substr(0, 1), "0") << "handed over: " << melding;
    const std::string map = VerwijdernotitieMap();
    EXPECT_NE(melding.find("kan de te verwijderen verzendbestanden niet noteren in " + map + ": " + reden + ": " +
                           map.substr(0, map.size() - 1)),
              std::string::npos)
        << melding;
    EXPECT_EQ(test::ReadFileBytes(wachtlijst), lijst) << "the list is not as it was";
    EXPECT_EQ(test::ReadFileBytes(eerder), bericht);
    EXPECT_FALSE(std::filesystem::exists(verzend + "SchBel2021_12345678208.xbrl")) << "a message without its record";
    EXPECT_EQ(test::ReadFileBytes(T("zoru/Status/Waiting.inf"))[0], 0) << "the lock is released";
    return true;
  }

  TAangifte aangifte;
  test::ScopedFakeKlok klok{EncodeDate(2021, 6, 15) + 0.5};
  test::ScopedFakePresenter box;
  std::string verzend, wachtlijst;
};

}  // namespace

TEST_F(GiftSend, HandsTheMessageOverWithItsRecord) {
  TXbrl_Schenking s;
  std::vector<std::string> meldingen;
  ASSERT_TRUE(s.MaakVerzendbestand(aangifte, &meldingen));
  EXPECT_TRUE(meldingen.empty());
  EXPECT_TRUE(box->getoond.empty());
  EXPECT_EQ(Teller(), 7);
  const std::string bestand = verzend + "SchBel2021_12345678207.xbrl";
  ASSERT_TRUE(std::filesystem::exists(bestand));
  EXPECT_EQ(test::ReadFileBytes(bestand), s.Instantie + "\r\n");
  ASSERT_EQ(test::ReadFileBytes(wachtlijst).size(), 753u);
  const TStatusRecord r0 = Record(0);
  const uint8_t* b = r0.Data();
  EXPECT_EQ(b[276], 1);
  EXPECT_EQ(LeesInt32(b + 277), 7);
  EXPECT_EQ(LeesInt32(b + 541), 203);
  EXPECT_EQ(LeesInt32(b + 575), 2021);
  EXPECT_EQ(LeesInt32(b + 579), 40);
  EXPECT_EQ(LeesInt32(b + 583), 10);
  EXPECT_EQ(LeesShortString(b + 687, 1), "d");
  EXPECT_EQ(LeesShortString(b + 659, 22), "SchBel2021_12345678207");
  EXPECT_EQ(Record(0).FiNummer(), "123456782");
  EXPECT_EQ(Record(0).BelastingNummer(), "123456782");
  EXPECT_EQ(Record(0).Naam(), "J. Jansen");
  EXPECT_EQ(Record(0).AanmaakDatum(), "15062021");

  // The next hand-over replaces the record and removes the earlier message.
  TXbrl_Schenking t;
  ASSERT_TRUE(t.MaakVerzendbestand(aangifte, &meldingen));
  EXPECT_FALSE(std::filesystem::exists(bestand));
  EXPECT_TRUE(std::filesystem::exists(verzend + "SchBel2021_12345678208.xbrl"));
  ASSERT_EQ(test::ReadFileBytes(wachtlijst).size(), 753u);
  EXPECT_EQ(Record(0).Runnummer(), 8);
}

TEST_F(GiftSend, NothingGoesOutForAnEmptyOrBrokenMessage) {
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Herroepbaar) = "x";
  TXbrl_Schenking s;
  std::vector<std::string> meldingen;
  EXPECT_FALSE(s.MaakVerzendbestand(aangifte, &meldingen));
  EXPECT_EQ(meldingen, std::vector<std::string>{"TXbrlBase.WriteJN met waarde = [x]"});
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Herroepbaar) = "n";
  aangifte.AangifteTeksten.Tekst(Teksten::DatumSchenking) = "0106202";
  meldingen.clear();
  EXPECT_FALSE(s.MaakVerzendbestand(aangifte, &meldingen));
  EXPECT_EQ(meldingen, std::vector<std::string>{"MakeXBRLDate: Fout VynDatum format niet ddmmyyyy maar 0106202"});
  EXPECT_EQ(Teller(), 6);
  EXPECT_FALSE(std::filesystem::exists(verzend));
  EXPECT_TRUE(box->getoond.empty());

  TVerzendRecord leeg;
  std::string melding;
  EXPECT_FALSE(ZetInZendaal(leeg, {"  "}, nullptr, melding));
  EXPECT_EQ(melding, "Fout bij plaatsen in Zendaal:\r\nVerzendbestand niet gevuld");
}

// The record and the counter belong to the return handed over, not to another one.
TEST_F(GiftSend, CountsAndNamesTheReturnItIsGiven) {
  auto anderePtr = std::make_unique<TAangifte>();
  TAangifte& ander = *anderePtr;
  test::VulR1(ander);
  ander.AangifteTeksten.Tekst(Teksten::SofiOntvanger) = "111111110";
  ander.AangifteTeksten.Tekst(Teksten::OntvAchternaam) = "Pietersen";
  ander.AangifteBedragen.Bedrag(VerzendtellerOffset) = 40;
  TXbrl_Schenking s;
  ASSERT_TRUE(s.MaakVerzendbestand(aangifte, nullptr));
  EXPECT_EQ(Teller(), 7);
  EXPECT_EQ(ander.AangifteBedragen.Bedrag(VerzendtellerOffset), 40);
  EXPECT_TRUE(std::filesystem::exists(verzend + "SchBel2021_12345678207.xbrl"));
  const TStatusRecord r = Record(0);
  EXPECT_EQ(r.Naam(), "J. Jansen");
  EXPECT_EQ(r.Achternaam(), "Jansen");
  EXPECT_EQ(r.FiNummer(), "123456782");
}

namespace {

// The returns of one child from both parents: one file each, one recipient.
struct TOuder {
  const char* bestand;
  const char* donor;
};
constexpr TOuder Moeder{"moeder.D21I", "111222333"}, Vader{"vader.D21I", "100000009"};

// The messages in a folder, by name, with their text.
std::map<std::string, std::string> BerichtenMetTekst(const std::string& map) {
  std::map<std::string, std::string> uit;
  std::error_code fout;
  for (const auto& e : std::filesystem::directory_iterator(map, fout))
    uit[e.path().filename().string()] = test::ReadFileBytes(e.path());
  return uit;
}

}  // namespace

// An office files one return per donor: a child with gifts from both parents
// has two returns, two files, for one recipient. Each handed over once, in
// either order, also when the module took the first before the second was
// handed over: both messages reach the module's Verzonden, each under an id of
// its own and with its own donor, and nothing is left in the outbox.
TEST_F(GiftSend, TwoReturnsOfOneRecipientBothReachTheModule) {
  const zendaal::TModuleMappen module = zendaal::MappenVan(T("zoru"));
  struct Geval {
    const char* wat;
    TOuder eerste, tweede;
    bool eersteVerzonden;  // the module takes the first before the second is handed over
  };
  const Geval gevallen[] = {{"mother, then father", Moeder, Vader, false},
                            {"father, then mother", Vader, Moeder, false},
                            {"mother sent before the father is handed over", Moeder, Vader, true}};
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    for (const std::string& m : {T("zoru/Verzenden"), T("zoru/Status"), T("zoru/Verzonden")})
      std::filesystem::remove_all(m);
    std::string reden;
    for (const bool eerste : {true, false}) {
      const TOuder& ouder = eerste ? g.eerste : g.tweede;
      auto a = std::make_unique<TAangifte>();
      test::VulR1(*a);
      a->AangifteTeksten.Tekst(Teksten::SofiSchenker) = ouder.donor;
      TXbrl_Schenking s;
      s.Bestandsnaam = ouder.bestand;
      ASSERT_TRUE(s.MaakVerzendbestand(*a, nullptr)) << s.Melding;
      EXPECT_EQ(s.Melding, "") << "a clean hand-over says nothing";
      if (g.eersteVerzonden && eerste) ASSERT_EQ(zendaal::VerwerkUitbak(module, &reden), 1) << reden;
    }
    EXPECT_EQ(BerichtenMetTekst(verzend).size(), g.eersteVerzonden ? 1u : 2u) << "both wait, or the second";
    EXPECT_EQ(zendaal::VerwerkUitbak(module, &reden), g.eersteVerzonden ? 1 : 2) << reden;
    EXPECT_EQ(reden, "") << "a message left in the outbox";
    EXPECT_TRUE(BerichtenMetTekst(verzend).empty());
    const std::map<std::string, std::string> verzonden = BerichtenMetTekst(T("zoru/Verzonden"));
    ASSERT_EQ(verzonden.size(), 2u) << testing::PrintToString(verzonden);
    std::set<std::string> donors;
    for (const auto& [naam, bericht] : verzonden) {
      EXPECT_TRUE(std::regex_match(naam, std::regex("SchBel2021_123456782[0-9]{2}\\.xbrl"))) << naam;
      for (const TOuder& ouder : {Moeder, Vader})
        if (bericht.find(std::string(">") + ouder.donor + "<") != std::string::npos) donors.insert(ouder.donor);
    }
    EXPECT_EQ(donors, (std::set<std::string>{Moeder.donor, Vader.donor}));
  }
}

// The mother's return handed over again replaces its own waiting message
// and record, never the father's; once the module has taken hers, a new
// hand-over of hers replaces nothing of what was sent.
TEST_F(GiftSend, AReturnHandedOverAgainReplacesOnlyItsOwnWaitingMessage) {
  const zendaal::TModuleMappen module = zendaal::MappenVan(T("zoru"));
  auto moeder = std::make_unique<TAangifte>(), vader = std::make_unique<TAangifte>();
  for (auto [a, ouder] : {std::pair{moeder.get(), &Moeder}, std::pair{vader.get(), &Vader}}) {
    test::VulR1(*a);
    a->AangifteTeksten.Tekst(Teksten::SofiSchenker) = ouder->donor;
  }
  auto geefOver = [&](TAangifte& a, const TOuder& ouder) {
    TXbrl_Schenking s;
    s.Bestandsnaam = ouder.bestand;
    EXPECT_TRUE(s.MaakVerzendbestand(a, nullptr)) << s.Melding;
    return "SchBel2021_123456782" + VulLinks(std::to_string(a.AangifteBedragen.Bedrag(VerzendtellerOffset)), '0', 2);
  };
  auto wachtend = [&] {
    std::map<std::string, std::string> ids;  // id -> return file
    for (std::size_t i = 0; i < test::ReadFileBytes(wachtlijst).size() / 753; ++i)
      ids[Record(static_cast<int>(i)).BerichtID()] = Record(static_cast<int>(i)).Bestandsnaam();
    return ids;
  };
  const std::string m1 = geefOver(*moeder, Moeder), v1 = geefOver(*vader, Vader);
  EXPECT_NE(m1, v1);
  const std::string m2 = geefOver(*moeder, Moeder);
  EXPECT_EQ(wachtend(), (std::map<std::string, std::string>{{v1, Vader.bestand}, {m2, Moeder.bestand}}));
  EXPECT_FALSE(std::filesystem::exists(verzend + m1 + ".xbrl")) << "her earlier message goes";
  EXPECT_NE(test::ReadFileBytes(verzend + v1 + ".xbrl").find(Vader.donor), std::string::npos) << "his stays as it was";
  EXPECT_NE(test::ReadFileBytes(verzend + m2 + ".xbrl").find(Moeder.donor), std::string::npos);

  std::string reden;
  ASSERT_EQ(zendaal::VerwerkUitbak(module, &reden), 2) << reden;
  const std::string m3 = geefOver(*moeder, Moeder);
  EXPECT_EQ(wachtend(), (std::map<std::string, std::string>{{m3, Moeder.bestand}}));
  ASSERT_EQ(zendaal::VerwerkUitbak(module, &reden), 1) << reden;
  EXPECT_EQ(reden, "");
  std::set<std::string> verzonden;
  for (const auto& [naam, bericht] : BerichtenMetTekst(T("zoru/Verzonden"))) verzonden.insert(naam);
  EXPECT_EQ(verzonden, (std::set<std::string>{v1 + ".xbrl", m2 + ".xbrl", m3 + ".xbrl"}));
}

// The id is chosen free, then looked at again under the Waiting list's lock.
// When whether it is free cannot be told, or when another message takes it
// meanwhile (another hand-over's record, or the module's taking a message of
// that id), nothing goes in: the user is told why, in Dutch, the message is
// taken out again and the counter stays.
TEST_F(GiftSend, AnIdThatCannotBeToldFreeOrIsTakenMeanwhileIsNoHandOver) {
  const std::string id = "SchBel2021_12345678207";
  const std::string ander = std::string(reinterpret_cast<const char*>(AangifteRecord(3, id).Data()), 753);
  struct Geval {
    const char* wat;
    std::function<void()> meanwhile;  // while the message is placed
    std::string reden;
  };
  const Geval gevallen[] = {
      {"a look at its name fails", nullptr, "Kan niet nagaan of het kenmerk " + id + " vrij is: "},
      {"another hand-over's record goes in", [&] { test::WriteFileBytes(wachtlijst, ander); },
       "Het kenmerk " + id + " is al in gebruik voor een ander bericht (" + wachtlijst + ")."},
      {"the module takes a message of the id",
       [&] {
         test::WriteFileBytes(T("zoru/Status/Processing.bpi"), ander);
         std::filesystem::create_directories(T("zoru/Verzonden"));
         test::WriteFileBytes(T("zoru/Verzonden/") + id + ".xbrl", "<xbrl>verzonden</xbrl>");
       },
       "Het kenmerk " + id + " is al in gebruik voor een ander bericht (" + T("zoru/Status/Processing.bpi") + ")."},
      {"the module's Verzonden alone holds it",
       [&] {
         std::filesystem::create_directories(T("zoru/Verzonden"));
         test::WriteFileBytes(T("zoru/Verzonden/") + id + ".xbrl", "<xbrl>verzonden</xbrl>");
       },
       "Het kenmerk " + id + " is al in gebruik voor een ander bericht (" + T("zoru/Verzonden/") + id + ".xbrl)."},
  };
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    for (const std::string& m : {T("zoru/Verzenden"), T("zoru/Status"), T("zoru/Verzonden")})
      std::filesystem::remove_all(m);
    std::filesystem::create_directories(verzend);
    std::filesystem::create_directories(T("zoru/Status"));
    TXbrl_Schenking s;
    {
      const test::TStapFout stapFout([&](std::string_view stap, const std::string&, std::string_view naam) {
        return !g.meanwhile && stap == "kijk" && naam == id + ".xbrl" ? EIO : 0;
      });
      const test::TStappen stappen([&](std::string_view stap, const std::string&, std::string_view naam) {
        if (g.meanwhile && stap == "hernoem" && naam.starts_with(id + ".xbrl.")) g.meanwhile();
      });
      EXPECT_FALSE(s.MaakVerzendbestand(aangifte, nullptr));
    }
    EXPECT_EQ(s.Melding.rfind("Fout in ZetInZendaal\r\n", 0), 0u) << s.Melding;
    EXPECT_NE(s.Melding.find(g.reden), std::string::npos) << s.Melding;
    EXPECT_EQ(Teller(), 6);
    EXPECT_TRUE(BerichtenMetTekst(verzend).empty()) << "the message is taken out again";
    if (std::filesystem::exists(wachtlijst)) EXPECT_EQ(test::ReadFileBytes(wachtlijst), g.meanwhile ? ander : "");
  }
}

TEST_F(GiftSend, IdsThatCannotNameAFileStop) {
  aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = 99;
  TXbrl_Schenking s;
  EXPECT_FALSE(s.MaakVerzendbestand(aangifte, nullptr));
  EXPECT_EQ(s.Melding, "Fout in ZetInZendaal\r\nBericht identificatie te lang (SchBel2021_123456782100)");
  EXPECT_TRUE(box->getoond.empty()) << "the send command shows it";
  EXPECT_EQ(Teller(), 99);
  EXPECT_FALSE(std::filesystem::exists(wachtlijst));
  EXPECT_TRUE(!std::filesystem::exists(verzend) || std::filesystem::is_empty(verzend));

  TVerzendRecord rec;
  rec.BerichtID = "../../x";
  rec.ProgramID = 203;
  rec.verzendStatus = 100;
  std::string melding;
  EXPECT_FALSE(ZetInZendaal(rec, {"<x/>"}, nullptr, melding));
  EXPECT_EQ(melding, "Bericht identificatie niet Ok (../../x)");

  rec.BerichtID = "met spatie";  // odd but harmless: handed over with a remark
  EXPECT_TRUE(ZetInZendaal(rec, {"<x/>"}, nullptr, melding));
  EXPECT_EQ(melding, "Bericht identificatie niet Ok (met spatie)");
}

TEST_F(GiftSend, ForeignIdsInTheListDeleteNothingOutside) {
  std::filesystem::create_directories(T("zoru/Status"));
  test::WriteFileBytes(T("x.xbrl"), "buiten");
  test::WriteFileBytes(T("zoru/x.xbrl"), "buiten");
  TStatusRecord vreemd;
  vreemd.FiNummer() = "123456782";
  vreemd.ProgramID() = 203;
  vreemd.Periode() = 40;
  vreemd.Jaar() = 2021;
  vreemd.Soort() = 10;
  vreemd.Runnummer() = 1;
  vreemd.BerichtID() = "../../x";
  test::WriteFileBytes(wachtlijst, std::string(reinterpret_cast<const char*>(vreemd.Data()), 753));
  TXbrl_Schenking s;
  ASSERT_TRUE(s.MaakVerzendbestand(aangifte, nullptr));
  EXPECT_TRUE(std::filesystem::exists(T("x.xbrl")));
  EXPECT_TRUE(std::filesystem::exists(T("zoru/x.xbrl")));
  // It names no message of this return: it stays beside the new record.
  ASSERT_EQ(test::ReadFileBytes(wachtlijst).size(), 2 * 753u);
  EXPECT_EQ(Record(0).BerichtID(), "../../x");
  EXPECT_EQ(Record(1).BerichtID(), "SchBel2021_12345678207");
}

TEST_F(GiftSend, FindingsFollowASuccessfulHandOver) {
  aangifte.AangifteTeksten.Tekst(Teksten::Verwantschap) = "1a0";  // no relation name: code 199, fine
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = "c";
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AkteOpgemaakt) = "j";
  aangifte.AangifteTeksten.Tekst(Teksten::Notarisnummer) = "1234567";
  TXbrl_Schenking s;
  std::vector<std::string> meldingen;
  ASSERT_TRUE(s.MaakVerzendbestand(aangifte, &meldingen));
  EXPECT_EQ(s.Melding,
            "Verzending in Zendaal geplaatst.\r\nBij Notaris protocolnummer: Tekst lengte van [01234567] is niet 6");
  EXPECT_TRUE(box->getoond.empty()) << "the send command shows it";
  EXPECT_EQ(meldingen.size(), 1u);
}

// The explanation of another exemption is typed in three rows of 65 characters; with the
// amount asked it can outgrow the element's 200 characters. Such a message is refused by the
// receiving side, so nothing is handed over and the message names the field to shorten.
TEST_F(GiftSend, AValueBeyondItsTypeIsNotHandedOver) {
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::Vrijstellingscode) = "r";
  aangifte.AangifteBedragen.Bedrag(Bedragen::Vrijstelling) = 5000;
  aangifte.AangifteRegels.Regel(1) = std::string(65, 'A');
  aangifte.AangifteRegels.Regel(2) = std::string(65, 'B');
  aangifte.AangifteRegels.Regel(3) = std::string(65, 'C');
  TXbrl_Schenking s;
  std::vector<std::string> meldingen;
  EXPECT_FALSE(s.MaakVerzendbestand(aangifte, &meldingen));
  const std::string tekst = std::string(65, 'A') + std::string(65, 'B') + std::string(65, 'C') +
                            "Gevraagde vrijstelling: EUR 5.000";
  ASSERT_EQ(tekst.size(), 228u);
  EXPECT_EQ(meldingen, std::vector<std::string>{"Andere vrijstelling: Tekst " + tekst +
                                                " moet worden afgekort tot bijv. " + tekst.substr(0, 200)});
  EXPECT_TRUE(s.Melding.empty()) << "no hand-over, no success report";
  EXPECT_EQ(Teller(), 6);
  EXPECT_FALSE(std::filesystem::exists(verzend) && !std::filesystem::is_empty(verzend));
  EXPECT_FALSE(std::filesystem::exists(wachtlijst));

  // At 200 characters it goes out.
  aangifte.AangifteRegels.Regel(3) = std::string(37, 'C');
  meldingen.clear();
  ASSERT_TRUE(s.MaakVerzendbestand(aangifte, &meldingen));
  EXPECT_TRUE(meldingen.empty());
  EXPECT_NE(s.Instantie.find(">" + std::string(65, 'A') + std::string(65, 'B') + std::string(37, 'C') +
                             "Gevraagde vrijstelling: EUR 5.000<"),
            std::string::npos);
  EXPECT_EQ(Teller(), 7);
  EXPECT_TRUE(std::filesystem::exists(verzend + "SchBel2021_12345678207.xbrl"));
  EXPECT_EQ(test::ReadFileBytes(wachtlijst).size(), 753u);
}

TEST_F(GiftSend, AFailedListWriteIsNoHandOver) {
  // A list that cannot be replaced: a folder holding a file comes to stand in
  // its place while the message is placed.
  TXbrl_Schenking s;
  {
    const test::TStappen stappen([&](std::string_view stap, const std::string&, std::string_view naam) {
      if (stap != "hernoem" || !naam.starts_with("SchBel2021_") || std::filesystem::exists(wachtlijst)) return;
      std::filesystem::create_directories(wachtlijst);
      test::WriteFileBytes(wachtlijst + "/blok", "x");
    });
    EXPECT_FALSE(s.MaakVerzendbestand(aangifte, nullptr));
  }
  EXPECT_EQ(Teller(), 6);
  // The list's own reason is told with it.
  const std::string& tekst = s.Melding;
  EXPECT_EQ(tekst.rfind("Fout in ZetInZendaal\r\nKon Statusrec niet in Statuslijst zetten\r\nReadLijst(" + wachtlijst + "): ", 0),
            0u)
      << tekst;
  EXPECT_EQ(test::ReadFileBytes(T("zoru/Status/Waiting.inf"))[0], 0) << "the lock is released";
  EXPECT_TRUE(!std::filesystem::exists(verzend) || std::filesystem::is_empty(verzend)) << "no message without its record";
}

// A return sent, then not saved: the next send cannot take the same id, held
// by the message waiting. When the next cannot go either, the message waiting
// stays as it was.
TEST_F(GiftSend, AFailedHandOverKeepsTheEarlierMessageOfItsId) {
  TXbrl_Schenking eerste;
  ASSERT_TRUE(eerste.MaakVerzendbestand(aangifte, nullptr));
  const std::string bestand = verzend + "SchBel2021_12345678207.xbrl";
  const std::string oud = test::ReadFileBytes(bestand);
  aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = 6;
  aangifte.AangifteBedragen.Bedrag(Bedragen::Geld) = 30000;
  std::filesystem::remove(wachtlijst);
  std::filesystem::create_directories(wachtlijst);
  test::WriteFileBytes(wachtlijst + "/blok", "x");
  TXbrl_Schenking tweede;
  EXPECT_FALSE(tweede.MaakVerzendbestand(aangifte, nullptr));
  EXPECT_NE(tweede.Instantie + "\r\n", oud);
  EXPECT_EQ(test::ReadFileBytes(bestand), oud);
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(verzend)) namen.push_back(e.path().filename().string());
  EXPECT_EQ(namen, std::vector<std::string>{"SchBel2021_12345678207.xbrl"});
}

// A hand-over that cannot note the earlier message it replaces fails and
// leaves the list as it read it: here a file stands where the notes go.
TEST_F(GiftSend, ANoteThatCannotBeWrittenLeavesTheListAsItWas) {
  const std::string notities = platform::SysteemPad(VerwijdernotitieMap());
  ASSERT_TRUE(TweedeZonderNotitie(
      [&] {
        std::filesystem::remove_all(notities);
        test::WriteFileBytes(notities.substr(0, notities.size() - 1), "in de weg");
        return true;
      },
      "Een deel van het pad is geen map"));
}

// The same on a full disk: the note's open fails with ENOSPC.
TEST_F(GiftSend, ANoteOnAFullDiskLeavesTheListAsItWas) {
  const std::string notities = platform::SysteemPad(VerwijdernotitieMap());
  const bool gedaan = TweedeZonderNotitie(
      [&] {
        // A file system of one inode, its root, mounted where the notes go, in the child only.
        std::filesystem::create_directories(notities);
        if (::unshare(CLONE_NEWNS) != 0 || ::mount(nullptr, "/", nullptr, MS_REC | MS_PRIVATE, nullptr) != 0 ||
            ::mount("vol", notities.c_str(), "tmpfs", 0, "size=16k,nr_inodes=1,mode=0700") != 0)
          return false;
        // The settings folder is held as judged at the start, in the mounts
        // of then: a start in the new ones sees the full file system.
        InitInstellingenStaat();
        return true;
      },
      "Er is onvoldoende ruimte op de schijf");
  if (!gedaan) GTEST_SKIP() << "mounting a full file system needs root";
}

// Folders are held in Windows-1252: the message and its record land under the
// areas' UTF-8 names, and the next hand-over removes the earlier message there.
TEST_F(GiftSend, AccentedAreasGetTheMessageAndItsRecord) {
  struct Geval {
    const char* data;
    const char* uit;
    const char* verzend;
    const char* lijst;
  };
  for (const Geval g : {Geval{"Aangiften Zoë", "", "Aangiften Zoë/Verzenden/EDIfact/", "Aangiften Zoë/Status/Waiting.bpi"},
                        Geval{"zoru", "Büro/uit", "Büro/uit/", "Büro/uit/Waiting2.bpi"}}) {
    SCOPED_TRACE(g.data);
    Module(g.data);
    std::string ini = "[Zoru]\r\nZoru_DIR=" + W(g.data) + "\r\n";
    if (*g.uit) {
      std::filesystem::create_directories(T(g.uit));
      ini += "Uit_dir=" + W(g.uit) + "\r\n";
    }
    Lokaal(ini);
    aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = 6;
    TXbrl_Schenking s, t;
    ASSERT_TRUE(s.MaakVerzendbestand(aangifte, nullptr));
    ASSERT_TRUE(t.MaakVerzendbestand(aangifte, nullptr));
    EXPECT_FALSE(std::filesystem::exists(T(g.verzend) + "SchBel2021_12345678207.xbrl"));
    EXPECT_EQ(test::ReadFileBytes(T(g.verzend) + "SchBel2021_12345678208.xbrl"), t.Instantie + "\r\n");
    wachtlijst = T(g.lijst);
    ASSERT_EQ(test::ReadFileBytes(wachtlijst).size(), 753u);
    EXPECT_EQ(Record(0).Runnummer(), 8);
  }
  EXPECT_TRUE(box->getoond.empty());
}

// Names in the outbox prepared in advance: a link at the name the message
// was once written aside under, a link at the message's own name. The message
// is written under a new name of its own and lands as a plain file; no link
// is written through, no file is made outside the outbox.
TEST_F(GiftSend, LinksInTheOutboxAreNeverWrittenThrough) {
  std::filesystem::create_directories(verzend);
  const std::string id = "SchBel2021_12345678207";
  test::WriteFileBytes(T("doelwit"), "van een ander");
  std::filesystem::create_symlink(T("doelwit"), verzend + id + ".xbrl.tmp");
  std::filesystem::create_symlink(T("nergens/nieuw"), verzend + id + ".xbrl.tmp2");
  std::filesystem::create_directories(T("nergens"));
  TXbrl_Schenking s;
  ASSERT_TRUE(s.MaakVerzendbestand(aangifte, nullptr)) << s.Melding;
  EXPECT_EQ(test::ReadFileBytes(T("doelwit")), "van een ander");
  EXPECT_TRUE(std::filesystem::is_empty(T("nergens")));
  const std::filesystem::path bericht = verzend + id + ".xbrl";
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(bericht)));
  EXPECT_EQ(test::ReadFileBytes(bericht.string()), s.Instantie + "\r\n");

  // A link at the name the counter gives (nothing else holds the id) holds
  // the id all the same: the message takes the next one, and the link and
  // what it leads to stay as they were.
  std::filesystem::remove(bericht);
  std::filesystem::remove(wachtlijst);
  std::filesystem::create_symlink(T("doelwit"), bericht);
  aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = 6;
  TXbrl_Schenking t;
  ASSERT_TRUE(t.MaakVerzendbestand(aangifte, nullptr)) << t.Melding;
  EXPECT_EQ(test::ReadFileBytes(T("doelwit")), "van een ander");
  EXPECT_TRUE(std::filesystem::is_symlink(bericht));
  const std::filesystem::path volgende = verzend + "SchBel2021_12345678208.xbrl";
  EXPECT_TRUE(std::filesystem::is_regular_file(std::filesystem::symlink_status(volgende)));
  EXPECT_EQ(test::ReadFileBytes(volgende.string()), t.Instantie + "\r\n");
}

// A link at the Waiting list's name, placed by whoever shares the area: a
// symbolic one fails the hand-over with a reason naming the list, the message
// goes out again and what the link leads to stays as it was. So does a hard
// link: a second name of a file elsewhere, whose bytes would go into the list.
TEST_F(GiftSend, ALinkAtTheWaitingListsNameFailsTheHandOver) {
  std::filesystem::create_directories(T("zoru/Status"));
  std::filesystem::create_directories(T("nergens"));
  const std::string doelwit = T("doelwit"), nergens = T("nergens/nieuw");
  const std::string bericht = verzend + "SchBel2021_12345678207.xbrl";
  for (const test::TLijstKoppeling& g : test::LijstKoppelingen()) {
    if (g.verwerk || g.eigenUit) continue;
    SCOPED_TRACE(g.wat);
    std::filesystem::remove(wachtlijst);
    std::filesystem::remove(doelwit);
    std::filesystem::remove(bericht);
    test::WriteFileBytes(doelwit, "van een ander\n");
    ::chmod(doelwit.c_str(), 0444);
    test::MaakKoppeling(g.soort, doelwit, nergens, wachtlijst);
    aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = 6;
    TXbrl_Schenking s;
    const bool ok = s.MaakVerzendbestand(aangifte, nullptr);
    EXPECT_FALSE(ok);
    EXPECT_NE(s.Melding.find(wachtlijst), std::string::npos) << s.Melding;
    if (g.soort == test::TKoppelSoort::Hard) {
      EXPECT_NE(s.Melding.find("harde koppeling"), std::string::npos) << s.Melding;
      EXPECT_TRUE(std::filesystem::equivalent(wachtlijst, doelwit));
    } else {
      EXPECT_NE(s.Melding.find("symbolische koppeling"), std::string::npos) << s.Melding;
      EXPECT_TRUE(std::filesystem::is_symlink(wachtlijst));
    }
    EXPECT_FALSE(std::filesystem::exists(bericht)) << "a message without its record";
    EXPECT_EQ(test::ReadFileBytes(doelwit), "van een ander\n");
    struct stat st {};
    ASSERT_EQ(::stat(doelwit.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0444u) << "the file the link leads to was made writable";
    EXPECT_FALSE(std::filesystem::exists(nergens)) << "nothing made where a link leads";
  }
}

// A record stands in the list only when its message stands in the outbox: the
// message is placed first, so a hand-over stopped on its way leaves at most a
// message without a record; a message that cannot be placed adds no record.
TEST_F(GiftSend, ARecordIsInTheListOnlyWithItsMessage) {
  const std::string id = "SchBel2021_12345678207";
  // The message's name is taken after its id was chosen (another hand-over's
  // message, just placed): nothing is placed over it, no record added.
  TXbrl_Schenking s;
  {
    const test::TStappen stappen([&](std::string_view stap, const std::string&, std::string_view naam) {
      if (stap == "hernoem" && naam.starts_with(id + ".xbrl.") && !std::filesystem::exists(verzend + id + ".xbrl"))
        test::WriteFileBytes(verzend + id + ".xbrl", "<xbrl>van een ander</xbrl>");
    });
    EXPECT_FALSE(s.MaakVerzendbestand(aangifte, nullptr));
  }
  EXPECT_TRUE(!std::filesystem::exists(wachtlijst) || test::ReadFileBytes(wachtlijst).empty())
      << "a record without its message";
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(verzend)) namen.push_back(e.path().filename().string());
  EXPECT_EQ(namen, std::vector<std::string>{id + ".xbrl"}) << "nothing written aside is left";
  EXPECT_EQ(test::ReadFileBytes(verzend + id + ".xbrl"), "<xbrl>van een ander</xbrl>");
  EXPECT_NE(s.Melding.find("Het kenmerk " + id + " is al in gebruik"), std::string::npos) << s.Melding;
  EXPECT_EQ(Teller(), 6);
  std::filesystem::remove_all(verzend + id + ".xbrl");

  // When the list is reached, the message is in the outbox already. The list
  // is busy and the user gives up: the message is taken out again.
  std::filesystem::create_directories(T("zoru/Status"));
  test::WriteFileBytes(wachtlijst, "");
  std::string lock(5, '\0');
  lock[0] = 1;
  test::WriteFileBytes(T("zoru/Status/Waiting.inf"), lock);
  bool berichtEr = false;
  TXbrl_Schenking t;
  t.Vragen.InGebruik = [&](const std::string&) {
    berichtEr = std::filesystem::is_regular_file(verzend + id + ".xbrl");
    return mrAbort;
  };
  EXPECT_FALSE(t.MaakVerzendbestand(aangifte, nullptr));
  EXPECT_TRUE(berichtEr) << "the record was to go in before its message";
  EXPECT_FALSE(std::filesystem::exists(verzend + id + ".xbrl"));
  EXPECT_EQ(test::ReadFileBytes(wachtlijst), "");
}


// Records come from other programs too. Only a record naming the return's
// own earlier message (the one of its counter) is replaced, and its message
// goes only when no other record names it. A record with this return's
// fields naming another id, the id the counter would give next, or another
// return's message stays, and so does what it names.
TEST_F(GiftSend, AReplacedRecordsMessageGoesOnlyWhenNothingElseNamesIt) {
  auto rec = [](const std::string& fi, int32_t run, const std::string& id) {
    TStatusRecord r;
    r.FiNummer() = fi;
    r.ProgramID() = 203;
    r.Periode() = 40;
    r.Jaar() = 2021;
    r.Soort() = 10;
    r.Status() = 1;
    r.Runnummer() = run;
    r.BerichtID() = id;
    return std::string(reinterpret_cast<const char*>(r.Data()), 753);
  };
  const std::string eigen = "SchBel2021_12345678203", vanB = "SchBel2021_11111111003";
  struct Geval {
    const char* wat;
    int32_t teller;                   // the return's counter
    std::string lijst;                // the Waiting list before
    std::string verwerk;              // the Processing list the module is at
    std::vector<std::string> blijft;  // messages that must stay besides the new one
    std::vector<std::string> gaat;    // messages that must go
    std::vector<std::string> ids;     // the list's ids after, the new one last
  };
  const Geval gevallen[] = {
      {"a record of this return names the id the counter gives", 6, rec("123456782", 99, "SchBel2021_12345678207"),
       "", {}, {}, {"SchBel2021_12345678207", "SchBel2021_12345678208"}},
      {"records of this return and another name another return's message", 2,
       rec("123456782", 3, vanB) + rec("111111110", 3, vanB), "", {vanB}, {}, {vanB, vanB, eigen}},
      {"another return's message, named in the Processing list", 2, rec("123456782", 3, vanB),
       rec("111111110", 3, vanB), {vanB}, {}, {vanB, eigen}},
      {"a record of this return names an id not its own", 6, rec("123456782", 3, eigen), "", {eigen}, {},
       {eigen, "SchBel2021_12345678207"}},
      {"its own message, named by nothing else", 3, rec("123456782", 3, eigen), "", {}, {eigen},
       {"SchBel2021_12345678204"}},
  };
  std::filesystem::create_directories(T("zoru/Status"));
  std::filesystem::create_directories(verzend);
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    for (const auto& e : std::filesystem::directory_iterator(verzend)) std::filesystem::remove(e.path());
    test::WriteFileBytes(wachtlijst, g.lijst);
    test::WriteFileBytes(T("zoru/Status/Processing.bpi"), g.verwerk);
    // Placed by a hand-over of ours for this return: only what a record of
    // the return's own earlier message names may go.
    for (const std::vector<std::string>* ids : {&g.blijft, &g.gaat})
      for (const std::string& id : *ids) {
        test::WriteFileBytes(verzend + id + ".xbrl", "<xbrl/>");
        TStatusRecord geplaatst;
        const std::string bytes = rec("123456782", 3, id);
        std::memcpy(geplaatst.Data(), bytes.data(), 753);
        Geplaatst(geplaatst, verzend + id + ".xbrl");
      }
    aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = g.teller;
    TXbrl_Schenking s;
    ASSERT_TRUE(s.MaakVerzendbestand(aangifte, nullptr)) << s.Melding;
    const std::string nieuw = g.ids.back();
    ASSERT_TRUE(std::filesystem::exists(verzend + nieuw + ".xbrl")) << "the message just placed stays";
    EXPECT_EQ(test::ReadFileBytes(verzend + nieuw + ".xbrl"), s.Instantie + "\r\n");
    for (const std::string& id : g.blijft) EXPECT_TRUE(std::filesystem::exists(verzend + id + ".xbrl")) << id;
    for (const std::string& id : g.gaat) EXPECT_FALSE(std::filesystem::exists(verzend + id + ".xbrl")) << id;
    std::vector<std::string> ids;
    for (size_t i = 0; i < test::ReadFileBytes(wachtlijst).size() / 753; ++i)
      ids.push_back(Record(static_cast<int>(i)).BerichtID());
    EXPECT_EQ(ids, g.ids);
  }
}

// The message is placed before its record goes in. When it is gone by the
// time the list is taken, the record does not go in and the hand-over fails.
TEST_F(GiftSend, NoSuccessWhenTheMessageIsGoneBeforeItsRecordGoesIn) {
  const std::string id = "SchBel2021_12345678207";
  std::filesystem::create_directories(T("zoru/Status"));
  test::WriteFileBytes(wachtlijst, "");
  std::string lock(5, '\0');
  lock[0] = 1;
  test::WriteFileBytes(T("zoru/Status/Waiting.inf"), lock);
  // While the hand-over waits for the list, somebody takes the message away.
  TXbrl_Schenking s;
  s.Vragen.InGebruik = [&](const std::string&) {
    std::filesystem::remove(verzend + id + ".xbrl");
    return mrIgnore;
  };
  EXPECT_FALSE(s.MaakVerzendbestand(aangifte, nullptr));
  EXPECT_NE(s.Melding.find(id), std::string::npos) << s.Melding;
  EXPECT_EQ(Teller(), 6);
  EXPECT_EQ(test::ReadFileBytes(wachtlijst), "") << "a record without its message";
  EXPECT_EQ(test::ReadFileBytes(T("zoru/Status/Waiting.inf"))[0], 0) << "the lock is released";
}

// Another account's message stands at the name the counter gives: readable
// or not, in a sticky outbox or not. It is never replaced or copied: the
// hand-over takes the next id, and the other account's message stays as it is.
TEST_F(GiftSend, AnotherAccountsMessageAtTheNameTheCounterGivesStays) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
  const std::string id = "SchBel2021_12345678207", bericht = verzend + id + ".xbrl";
  std::filesystem::create_directories(verzend);
  std::filesystem::create_directories(T("zoru/Status"));
  // The other account reaches the areas for the test's length, with settings of its own.
  const test::TDoorgangVoorAnderen doorgang;
  const std::string thuis = ThuisVoor(test::AnderAccount);
  for (const char* map : {"zoru", "zoru/Verzenden", "zoru/Verzenden/EDIfact", "zoru/Status"}) ::chmod(T(map).c_str(), 0777);
  struct Geval {
    const char* wat;
    mode_t modus;
    bool kleverig;  // a sticky outbox of root's
  };
  for (const Geval g : {Geval{"readable", 0644, false}, Geval{"unreadable", 0600, false},
                        Geval{"readable, in a sticky outbox", 0644, true}}) {
    SCOPED_TRACE(g.wat);
    ::chmod(verzend.c_str(), g.kleverig ? 01777 : 0777);
    for (const auto& e : std::filesystem::directory_iterator(verzend)) std::filesystem::remove(e.path());
    std::filesystem::remove(wachtlijst);
    std::filesystem::remove(T("zoru/Status/Waiting.inf"));
    test::WriteFileBytes(bericht, "<xbrl>van een ander</xbrl>");
    ASSERT_EQ(::chown(bericht.c_str(), 54322, 54322), 0);
    ASSERT_EQ(::chmod(bericht.c_str(), g.modus), 0);
    const test::TKindUitkomst kind = test::InKindProces([&] {
      if (!test::WordAnderAccount()) ::_exit(100);
      GebruikThuis(thuis);
      TXbrl_Schenking s;
      const bool ok = s.MaakVerzendbestand(aangifte, nullptr);
      return (ok ? "1" : "0") + s.Melding;
    });
    ASSERT_EQ(kind.exitcode, 0);
    ASSERT_FALSE(kind.uit.empty());
    EXPECT_EQ(kind.uit[0], '1') << kind.uit.substr(1);
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(verzend)) namen.push_back(e.path().filename().string());
    std::sort(namen.begin(), namen.end());
    EXPECT_EQ(namen, (std::vector<std::string>{id + ".xbrl", "SchBel2021_12345678208.xbrl"}))
        << "nothing aside or copied is left";
    EXPECT_EQ(test::ReadFileBytes(bericht), "<xbrl>van een ander</xbrl>");
    ASSERT_EQ(test::ReadFileBytes(wachtlijst).size(), 753u);
    EXPECT_EQ(Record(0).BerichtID(), "SchBel2021_12345678208");
  }
}

// A hand-over stopped on its way (the program killed) leaves a message
// written aside or the backup of an earlier one. The next hand-over in the
// area removes such leftovers of ours by their exact names; nothing else, no
// link, and nothing a hand-over still running holds.
TEST_F(GiftSend, LeftoversOfAStoppedHandOverGoWithTheNext) {
  std::filesystem::create_directories(verzend);
  test::WriteFileBytes(T("doelwit"), "van een ander");
  const std::vector<std::string> gaan = {"SchBel2021_12345678205.xbrl.0123456789abcdef.tmp",
                                         "SchBel2021_12345678205.xbrl.fedcba9876543210.oud",
                                         "Ander_bericht.xbrl.00000000000000ff.tmp"};
  const std::vector<std::string> blijven = {"SchBel2021_12345678205.xbrl.tmp",       "notities.txt",
                                            "SchBel2021_12345678205.xbrl.0123.tmp",  "X.xbrl.0123456789ABCDEF.tmp",
                                            "X.xbrl.0123456789abcdef.tmp.txt",       ".X.xbrl.0123456789abcdef.tmp",
                                            "SchBel2021_12345678205.xbrl"};
  for (const std::string& n : gaan) test::WriteFileBytes(verzend + n, "<xbrl>oud</xbrl>");
  for (const std::string& n : blijven) test::WriteFileBytes(verzend + n, "<xbrl>oud</xbrl>");
  const std::string link = "Link.xbrl.1111111111111111.tmp", map = "Map.xbrl.2222222222222222.oud",
                    bezig = "Bezig.xbrl.3333333333333333.tmp";
  std::filesystem::create_symlink(T("doelwit"), verzend + link);
  std::filesystem::create_directories(verzend + map);
  // Another hand-over, still writing its message aside, holds it.
  test::WriteFileBytes(verzend + bezig, "<xbrl>in de maak</xbrl>");
  const int fd = ::open((verzend + bezig).c_str(), O_RDWR);
  ASSERT_GE(fd, 0);
  struct flock fl {};
  fl.l_type = F_WRLCK;
  fl.l_whence = SEEK_SET;
  ASSERT_EQ(::fcntl(fd, F_OFD_SETLK, &fl), 0);

  TXbrl_Schenking s;
  ASSERT_TRUE(s.MaakVerzendbestand(aangifte, nullptr)) << s.Melding;
  ::close(fd);
  for (const std::string& n : gaan) EXPECT_FALSE(std::filesystem::exists(verzend + n)) << n;
  for (const std::string& n : blijven) EXPECT_TRUE(std::filesystem::exists(verzend + n)) << n;
  EXPECT_TRUE(std::filesystem::is_symlink(verzend + link));
  EXPECT_EQ(test::ReadFileBytes(T("doelwit")), "van een ander");
  EXPECT_TRUE(std::filesystem::is_directory(verzend + map));
  EXPECT_EQ(test::ReadFileBytes(verzend + bezig), "<xbrl>in de maak</xbrl>");
  EXPECT_TRUE(std::filesystem::exists(verzend + "SchBel2021_12345678207.xbrl"));
}

// A hand-over stopped after its list is written but before the message it
// replaced is deleted (here: at the moment its lock is let go) leaves that
// message without a record; the next hand-over of the area removes it. A
// message a record still names stays.
TEST_F(GiftSend, AMessageAStoppedHandOverWasToDeleteGoesWithTheNext) {
  TXbrl_Schenking s;
  ASSERT_TRUE(s.MaakVerzendbestand(aangifte, nullptr)) << s.Melding;  // run 7
  const test::TKindUitkomst gestopt = test::InKindProces([&] {
    StatusTijd().Stap = [](const std::string& stap) {
      if (stap == "vrij") ::_exit(42);
    };
    TXbrl_Schenking k;
    k.MaakVerzendbestand(aangifte, nullptr);  // run 8, stopped
    return std::string("niet gestopt");
  });
  ASSERT_EQ(gestopt.exitcode, 42) << gestopt.uit;
  ASSERT_EQ(Record(0).BerichtID(), "SchBel2021_12345678208");
  ASSERT_TRUE(std::filesystem::exists(verzend + "SchBel2021_12345678207.xbrl")) << "the stop left it";
  // Another return's message, named by its record, is no one's leftover.
  TAangifte ander;
  test::VulR1(ander);
  ander.AangifteTeksten.Tekst(Teksten::SofiOntvanger) = "111111110";
  TXbrl_Schenking a;
  ASSERT_TRUE(a.MaakVerzendbestand(ander, nullptr)) << a.Melding;

  aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = 8;
  ASSERT_TRUE(s.MaakVerzendbestand(aangifte, nullptr)) << s.Melding;  // run 9
  EXPECT_FALSE(std::filesystem::exists(verzend + "SchBel2021_12345678207.xbrl"));
  EXPECT_FALSE(std::filesystem::exists(verzend + "SchBel2021_12345678208.xbrl"));
  EXPECT_TRUE(std::filesystem::exists(verzend + "SchBel2021_12345678209.xbrl"));
  int berichten = 0;
  for (const auto& e : std::filesystem::directory_iterator(verzend)) {
    EXPECT_EQ(e.path().extension(), ".xbrl") << e.path() << " is left";
    ++berichten;
  }
  EXPECT_EQ(berichten, 2) << "the other return's message stays";
}

// Whoever writes the Waiting list can forge a record of this return naming
// the id of a message this account sent earlier: the module took it from
// the outbox, its record was worked off, its sending report lies in the
// report folder. Our next hand-over of the return replaces the forged
// record and deletes nothing of that return: not its report, not its message.
TEST_F(GiftSend, AForgedRecordOfASentReturnLeavesItsReport) {
  const std::string id = "SchBel2021_12345678207";
  TXbrl_Schenking s;
  ASSERT_TRUE(s.MaakVerzendbestand(aangifte, nullptr)) << s.Melding;  // run 7
  const TStatusRecord verzonden = Record(0);
  std::string reden;
  ASSERT_EQ(zendaal::VerwerkUitbak(zendaal::MappenVan(T("zoru")), &reden), 1) << reden;
  std::filesystem::remove(T("zoru/Status/Processing.bpi"));
  const std::string verslag = T("zoru/Verzendverslagen/") + id + ".pdf";
  std::filesystem::create_directories(T("zoru/Verzendverslagen"));
  test::WriteFileBytes(verslag, "%PDF verzendverslag");
  test::WriteFileBytes(wachtlijst, std::string(reinterpret_cast<const char*>(verzonden.Data()), 753));

  ASSERT_TRUE(s.MaakVerzendbestand(aangifte, nullptr)) << s.Melding;  // run 8
  EXPECT_EQ(test::ReadFileBytes(verslag), "%PDF verzendverslag");
  EXPECT_TRUE(std::filesystem::exists(T("zoru/Verzonden/") + id + ".xbrl"));
  ASSERT_EQ(test::ReadFileBytes(wachtlijst).size(), 753u);
  EXPECT_EQ(Record(0).BerichtID(), "SchBel2021_12345678208");
}

namespace {

// The files that this account's notes of deletions name.
std::set<std::string> TeVerwijderen() {
  std::set<std::string> paden;
  const std::string map = platform::SysteemPad(VerwijdernotitieMap());
  if (!std::filesystem::exists(map)) return paden;
  for (const auto& e : std::filesystem::directory_iterator(map)) {
    TTeVerwijderen t;
    if (e.is_regular_file() && LeesVerwijdernotitie(test::ReadFileBytes(e.path()), t)) paden.insert(t.Pad);
  }
  return paden;
}

}  // namespace

// A look in the send area that fails (an I/O error, a full descriptor
// table, a network share gone stale) tells nothing about what stands there.
// When it is a look at the message a replacing hand-over replaces, or at the
// outbox around it, the hand-over fails in Dutch with the reason and leaves
// the list as it was, or it goes through and the replaced message is gone or
// noted for deletion: never a message that neither a record nor a note
// names. One more hand-over and the replaced message is gone.
TEST_F(GiftSend, ALookThatFailsIsNeverTakenForNotThere) {
  const std::string oud = "SchBel2021_12345678207.xbrl";
  struct Geval {
    const char* stap;
    const char* naam;
    int fout;
  };
  // Each look at the replaced message's name, and each opening of the outbox
  // on the way to it, fails in turn.
  const Geval gevallen[] = {{"kijk", "SchBel2021_12345678207.xbrl", EIO},
                            {"kijk", "SchBel2021_12345678207.xbrl", EMFILE},
                            {"kijk", "SchBel2021_12345678207.xbrl", ESTALE},
                            {"map", "EDIfact", EMFILE}};
  for (const Geval& g : gevallen) {
    const int fout = g.fout;
    for (int moment = 0;; ++moment) {
      SCOPED_TRACE(std::string(g.stap) + " " + g.naam + ", error " + std::to_string(fout) + ", moment " +
                   std::to_string(moment));
      for (const std::string& m : {verzend, platform::SysteemPad(VerwijdernotitieMap()),
                                   platform::SysteemPad(PlaatsingenMap()), T("zoru/Status")})
        std::filesystem::remove_all(m);
      aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = 6;
      TXbrl_Schenking eerste;
      ASSERT_TRUE(eerste.MaakVerzendbestand(aangifte, nullptr)) << eerste.Melding;
      const std::string lijst = test::ReadFileBytes(wachtlijst);
      int gezien = 0;
      bool ingegrepen = false;
      TXbrl_Schenking tweede;
      bool ok = false;
      {
        const test::TStapFout stapFout([&](std::string_view stap, const std::string&, std::string_view naam) {
          if (stap != g.stap || naam != g.naam || gezien++ != moment) return 0;
          ingegrepen = true;
          return fout;
        });
        ok = tweede.MaakVerzendbestand(aangifte, nullptr);
      }
      std::string reden = platform::SysteemFoutTekst(fout);
      reden.pop_back();  // the final full stop
      if (ok) {
        EXPECT_TRUE(!std::filesystem::exists(verzend + oud) || TeVerwijderen().contains(verzend + oud))
            << "the replaced message stays without a note";
      } else {
        EXPECT_NE(tweede.Melding.find(reden), std::string::npos) << tweede.Melding;
        EXPECT_EQ(test::ReadFileBytes(wachtlijst), lijst) << "the list is not as it was";
        EXPECT_TRUE(std::filesystem::exists(verzend + oud));
      }
      std::set<std::string> genoemd;
      for (size_t i = 0; i < test::ReadFileBytes(wachtlijst).size() / 753; ++i)
        genoemd.insert(verzend + Record(static_cast<int>(i)).BerichtID().Waarde() + ".xbrl");
      const std::set<std::string> genoteerd = TeVerwijderen();
      for (const auto& e : std::filesystem::directory_iterator(verzend))
        EXPECT_TRUE(genoemd.contains(e.path().string()) || genoteerd.contains(e.path().string()))
            << e.path() << ": neither a record nor a note names it";

      TXbrl_Schenking derde;
      ASSERT_TRUE(derde.MaakVerzendbestand(aangifte, nullptr)) << derde.Melding;
      EXPECT_FALSE(std::filesystem::exists(verzend + oud)) << "after one more hand-over";
      std::vector<std::string> namen;
      for (const auto& e : std::filesystem::directory_iterator(verzend)) namen.push_back(e.path().filename().string());
      EXPECT_EQ(namen, std::vector<std::string>{Record(0).BerichtID().Waarde() + ".xbrl"});
      if (!ingegrepen || HasFailure()) break;
    }
  }
}

namespace {

// Two colleagues of one office group, whose accounts have no group of their
// own: they share the send area as a group share (root and the group,
// 2770, no sticky bit), each with settings of their own.
constexpr uid_t Collega[2] = {54321, 54322};
constexpr gid_t Kantoor = 54330;

bool WordCollega(int i) {
  const gid_t g = Kantoor;
  const uid_t u = Collega[i];
  return ::setgroups(1, &g) == 0 && ::setresgid(g, g, g) == 0 && ::setresuid(u, u, u) == 0;
}

// The messages in the outbox, by name.
std::vector<std::string> Berichten(const std::string& map) {
  std::vector<std::string> namen;
  for (const auto& e : std::filesystem::directory_iterator(map))
    if (e.path().extension() == ".xbrl") namen.push_back(e.path().filename().string());
  std::sort(namen.begin(), namen.end());
  return namen;
}

}  // namespace

// Two colleagues hand the same client's return over in turn, each from the
// file as the other saved it: each hand-over replaces the other's waiting record, and the message that record named
// (the other's) stays where it is, but the account that placed it removes it
// with its next hand-over: no client's return is left in the outbox that no
// record names. At most two messages stand there: the waiting one, and the
// one the other colleague placed and has not handed over since.
TEST_F(GiftSend, AColleaguesHandOverOfTheSameReturnLeavesOursToUs) {
  if (::geteuid() != 0) GTEST_SKIP() << "needs other accounts: runs as root";
  const test::TDoorgangVoorAnderen doorgang;
  ::chmod(dir.path().c_str(), 0711);
  for (const char* m : {"zoru", "zoru/DLL", "zoru/Verzenden", "zoru/Verzenden/EDIfact", "zoru/Status"}) {
    std::filesystem::create_directories(T(m));
    ASSERT_EQ(::chown(T(m).c_str(), 0, Kantoor), 0);
    ASSERT_EQ(::chmod(T(m).c_str(), 02770), 0);
  }
  for (const char* f : {"zoru/DLL/Zendaal.INI", "zoru/DLL/ZendaalClassic"}) {
    ASSERT_EQ(::chown(T(f).c_str(), 0, Kantoor), 0);
    ASSERT_EQ(::chmod(T(f).c_str(), 0660), 0);
  }
  const std::string instellingen[2] = {T("collega0"), T("collega1")};
  for (int i : {0, 1}) {
    std::filesystem::create_directories(instellingen[i]);
    ASSERT_EQ(::chown(instellingen[i].c_str(), Collega[i], Kantoor), 0);
    ::chmod(instellingen[i].c_str(), 0700);
  }
  // Colleague i hands the return over as its counter n stands.
  auto geefOver = [&](int i, int32_t n) {
    const test::TKindUitkomst kind = test::InKindProces([&] {
      ::setenv("XDG_DATA_HOME", instellingen[i].c_str(), 1);
      if (!WordCollega(i)) ::_exit(100);
      // The settings are the account's own; what goes into the share is
      // made for the group.
      ::umask(022);
      Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n");
      ::umask(002);
      aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = n;
      TXbrl_Schenking s;
      const bool ok = s.MaakVerzendbestand(aangifte, nullptr);
      return (ok ? "1" : "0") + s.Melding;
    });
    ASSERT_NE(kind.exitcode, 100) << "no other account";
    ASSERT_EQ(kind.exitcode, 0);
    ASSERT_EQ(kind.uit.substr(0, 1), "1") << "colleague " << i << ": " << kind.uit;
  };
  const struct {
    int collega;
    int32_t teller;
    const char* wacht;
  } beurten[] = {{0, 0, "01"}, {1, 1, "02"}, {0, 2, "03"}, {1, 3, "04"}, {0, 4, "05"}};
  for (const auto& b : beurten) {
    SCOPED_TRACE(std::string("colleague ") + std::to_string(b.collega) + " hands over " + b.wacht);
    geefOver(b.collega, b.teller);
    ASSERT_EQ(test::ReadFileBytes(wachtlijst).size(), 753u);
    EXPECT_EQ(Record(0).BerichtID(), std::string("SchBel2021_123456782") + b.wacht);
    const std::vector<std::string> berichten = Berichten(verzend);
    EXPECT_LE(berichten.size(), 2u) << testing::PrintToString(berichten);
    EXPECT_TRUE(std::filesystem::exists(verzend + "SchBel2021_123456782" + b.wacht + ".xbrl"));
  }
}

// A replacing hand-over stopped before any writing step it takes in the
// area (the program killed there): after this account's next hand-over, of
// another return, no message of ours stands in the outbox that no record
// names, and nothing a hand-over leaves aside.
TEST_F(GiftSend, AHandOverStoppedAtAnyStepLeavesNoMessageWithoutItsRecord) {
  TAangifte ander;
  test::VulR1(ander);
  ander.AangifteTeksten.Tekst(Teksten::SofiOntvanger) = "111111110";
  for (int moment = 0;; ++moment) {
    SCOPED_TRACE(moment);
    for (const std::string& m : {verzend, platform::SysteemPad(VerwijdernotitieMap()),
                                 platform::SysteemPad(PlaatsingenMap()), T("zoru/Status")})
      std::filesystem::remove_all(m);
    aangifte.AangifteBedragen.Bedrag(VerzendtellerOffset) = 6;
    ander.AangifteBedragen.Bedrag(VerzendtellerOffset) = 0;
    TXbrl_Schenking eerste;
    ASSERT_TRUE(eerste.MaakVerzendbestand(aangifte, nullptr)) << eerste.Melding;  // run 7
    const test::TKindUitkomst gestopt = test::InKindProces([&] {
      int stap = 0;
      auto misschien = [&] {
        if (stap++ == moment) ::_exit(42);
      };
      // Every step that writes: a file made, linked, opened (perhaps made), renamed or removed.
      platform::ZetGedeeldeStap([&](std::string_view soort, const std::string&, std::string_view) {
        if (soort != "kijk" && soort != "map") misschien();
      });
      StatusTijd().Stap = [&](const std::string&) { misschien(); };
      TXbrl_Schenking tweede;
      tweede.MaakVerzendbestand(aangifte, nullptr);  // run 8
      return std::string("niet gestopt");
    });
    if (gestopt.exitcode != 42) break;
    TXbrl_Schenking volgende;
    // A lock left in use by the stop is let go, as the user would.
    volgende.Vragen.InGebruik = [](const std::string&) { return mrIgnore; };
    ASSERT_TRUE(volgende.MaakVerzendbestand(ander, nullptr)) << volgende.Melding;
    std::set<std::string> genoemd;
    for (size_t i = 0; i < test::ReadFileBytes(wachtlijst).size() / 753; ++i)
      genoemd.insert(Record(static_cast<int>(i)).BerichtID().Waarde() + ".xbrl");
    for (const std::string& bericht : Berichten(verzend))
      EXPECT_TRUE(genoemd.contains(bericht)) << bericht << " is named by no record";
    for (const auto& e : std::filesystem::directory_iterator(verzend))
      EXPECT_EQ(e.path().extension(), ".xbrl") << e.path() << " is left";
    if (HasFailure()) break;
  }
}
