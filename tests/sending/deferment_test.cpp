#include <gtest/gtest.h>
#include <sys/stat.h>

#include "sending_fixture.h"
#include "tools/core/byte_fields.h"
#include "tools/files/lock_files.h"
#include "tools/sending/deferment.h"
#include "tools/text/dates.h"

using namespace vyn;

namespace {

class Deferment : public test::SendingTest {
 protected:
  void SetUp() override {
    SendingTest::SetUp();
    HoofdForm();
    std::filesystem::create_directories(T("zoru/Status"));
    std::filesystem::create_directories(T("uit"));
    Zendaal().DataMap = T("zoru") + "/";
    Lokaal("[Kestra2021Classic]\r\nDir_Uitstel=" + T("uit") + "\r\n");
    lijst = T("zoru/Status/Processing.bpi");
    uitschat = T("uit/UitSchat.20");
  }
  // Three client records; the second one is "123.456.782".
  void Administratie() {
    std::string b(3 * UitstelRecordGrootte, '\0');
    const char* nummers[] = {"111222333", "123.456.782", "999888777"};
    for (int i = 0; i < 3; ++i)
      SchrijfShortString(reinterpret_cast<uint8_t*>(b.data()) + i * UitstelRecordGrootte + UitstelFiNummerOfs, 15,
                         nummers[i]);
    test::WriteFileBytes(uitschat, b);
  }
  void Lijst(int32_t programID, uint8_t status) {
    TStatusRecord r;
    r.ProgramID() = programID;
    r.Status() = status;
    r.FiNummer() = "123456782";
    r.UitstelDatum() = "15032021";
    test::WriteFileBytes(lijst, std::string(reinterpret_cast<const char*>(r.Data()), TStatusRecord::Grootte));
  }
  const uint8_t* record(const std::string& b, int nr) const {
    return reinterpret_cast<const uint8_t*>(b.data()) + (nr - 1) * UitstelRecordGrootte;
  }
  std::string lijst, uitschat;
  test::ScopedFakePresenter box;
};

// A run's outcome as the tests compare it: the reason when it failed.
std::string Uitkomst(const TUitkomstMet<bool>& u) { return u ? (u.Waarde() ? "bijgewerkt" : "niets") : u.Reden(); }

TEST_F(Deferment, WithoutAdministrationTheListIsLeftAlone) {
  Lijst(192, 8);
  const std::string voor = test::ReadFileBytes(lijst);
  EXPECT_EQ(Uitkomst(VerwerkVerwerklijst(verwerker)), "niets");
  EXPECT_EQ(test::ReadFileBytes(lijst), voor);
  EXPECT_FALSE(std::filesystem::exists(T("zoru/Status/Processing.inf")));
}

TEST_F(Deferment, AGiftRecordIsDroppedAndTheEmptyListDeletedWithItsLock) {
  Administratie();
  const std::string voor = test::ReadFileBytes(uitschat);
  Lijst(203, 3);
  EXPECT_EQ(Uitkomst(VerwerkVerwerklijst(verwerker)), "niets");
  EXPECT_EQ(test::ReadFileBytes(uitschat), voor);
  EXPECT_FALSE(std::filesystem::exists(lijst));
  EXPECT_FALSE(std::filesystem::exists(T("zoru/Status/Processing.inf")));
  EXPECT_TRUE(box->getoond.empty());
}

TEST_F(Deferment, ProcessedMessagesReachTheClientRecord) {
  struct Geval {
    int32_t programID;
    uint8_t status;
    bool bijgewerkt;
  };
  for (const Geval g : {Geval{192, 8, true}, Geval{201, 10, true}, Geval{192, 12, false}}) {
    SCOPED_TRACE(g.programID * 100 + g.status);
    Administratie();
    const std::string voor = test::ReadFileBytes(uitschat);
    Lijst(g.programID, g.status);
    EXPECT_EQ(Uitkomst(VerwerkVerwerklijst(verwerker)), g.bijgewerkt ? "bijgewerkt" : "niets");
    const std::string na = test::ReadFileBytes(uitschat);
    ASSERT_EQ(na.size(), voor.size());
    EXPECT_EQ(std::string(na.data(), UitstelRecordGrootte), std::string(voor.data(), UitstelRecordGrootte));
    EXPECT_EQ(na.substr(2 * UitstelRecordGrootte), voor.substr(2 * UitstelRecordGrootte));
    const uint8_t* r = record(na, 2);
    if (g.programID == 192 && g.bijgewerkt) {
      EXPECT_EQ(LeesShortString(r + 2327, 8), "15032021");
      EXPECT_EQ(r[2327], 8);
      EXPECT_EQ(LeesInt32(r + 3631), 153841);
      EXPECT_EQ(LeesInt32(r + 3631), DagNummer("15032021"));
      EXPECT_EQ(LeesInt32(r + 3619), 1);
    } else if (g.programID == 201) {
      EXPECT_EQ(LeesShortString(r + 27542, 8), "15032021");
      EXPECT_EQ(LeesInt32(r + 20946), 3);
      EXPECT_EQ(LeesInt32(r + 3619), 1);
    } else {
      EXPECT_EQ(na, voor);
    }
    // Done records leave the list (and the list goes); a status-12 record stays.
    EXPECT_EQ(std::filesystem::exists(lijst), !g.bijgewerkt);
    // The client's registration is gone again: another user can take it.
    EXPECT_EQ(MeldGebruikerAan(uitschat, 2), lockGelukt);
    EXPECT_EQ(MeldGebruikerAf(uitschat, 2), lockGelukt);
    std::filesystem::remove(lijst);
    std::filesystem::remove(T("zoru/Status/Processing.inf"));
  }
  EXPECT_TRUE(box->getoond.empty());
}

// The folder setting is read for each run: a run after the user chose
// another folder brings the list into the administration there.
TEST_F(Deferment, EachRunFollowsTheFolderSetting) {
  Administratie();
  Lijst(192, 8);
  EXPECT_EQ(Uitkomst(VerwerkVerwerklijst(verwerker)), "bijgewerkt");
  const std::string eerste = test::ReadFileBytes(uitschat);
  std::filesystem::create_directories(T("ander"));
  Lokaal("[Kestra2021Classic]\r\nDir_Uitstel=" + T("ander") + "\r\n");
  uitschat = T("ander/UitSchat.20");
  Administratie();
  Lijst(201, 10);
  EXPECT_EQ(Uitkomst(VerwerkVerwerklijst(verwerker)), "bijgewerkt");
  EXPECT_EQ(LeesShortString(record(test::ReadFileBytes(uitschat), 2) + UitstelDatumVAOfs, 8), "15032021");
  EXPECT_EQ(test::ReadFileBytes(T("uit/UitSchat.20")), eerste);
}

// The year is the program's: a message of a year the program was not told
// about reaches no client record.
TEST_F(Deferment, OnlyMessagesOfTheProgramsTaxYearReachTheClientRecord) {
  for (const int jaar : {2022, 0}) {
    SCOPED_TRACE(jaar);
    verwerker.BelastingJaar = jaar;
    Administratie();
    const std::string voor = test::ReadFileBytes(uitschat);
    Lijst(192, 8);
    EXPECT_EQ(Uitkomst(VerwerkVerwerklijst(verwerker)), "niets");
    EXPECT_EQ(test::ReadFileBytes(uitschat), voor);
  }
}

TEST_F(Deferment, AClientRecordInUseKeepsTheMessageForLater) {
  Administratie();
  const std::string voor = test::ReadFileBytes(uitschat);
  Lijst(192, 8);
  ASSERT_EQ(MeldGebruikerAan(uitschat, 2), lockGelukt);
  EXPECT_EQ(Uitkomst(VerwerkVerwerklijst(verwerker)), "niets");
  EXPECT_EQ(test::ReadFileBytes(uitschat), voor);
  const std::string blijft = test::ReadFileBytes(lijst);
  ASSERT_EQ(blijft.size(), 753u);
  EXPECT_EQ(static_cast<uint8_t>(blijft[276]), 8);
  EXPECT_EQ(LeesInt32(reinterpret_cast<const uint8_t*>(blijft.data()) + 541), 192);
  EXPECT_EQ(MeldGebruikerAf(uitschat, 2), lockGelukt);
}

TEST_F(Deferment, AnUnknownClientIsDroppedAndAFailedOpenNeverCreatesTheFile) {
  Administratie();
  Lijst(192, 8);
  TStatusRecord r;
  r.ProgramID() = 192;
  r.Status() = 8;
  r.FiNummer() = "555444333";
  bool weg = false;
  EXPECT_EQ(Uitkomst(WerkUitstelBij(r, weg, verwerker.BelastingJaar, uitschat)), "niets");
  EXPECT_TRUE(weg);
  // A file that cannot be opened for writing is reported, never replaced by an empty one.
  std::filesystem::permissions(uitschat, std::filesystem::perms::owner_read);
  if (::access(uitschat.c_str(), W_OK) != 0) {
    const std::string voor = test::ReadFileBytes(uitschat);
    const TUitkomstMet<int> uitkomst = WerkUitstelBijIB(uitschat, "123456782", "15032021");
    ASSERT_FALSE(uitkomst);
    EXPECT_NE(uitkomst.Reden().find("Fout 5: Toegang geweigerd"), std::string::npos) << uitkomst.Reden();
    EXPECT_TRUE(box->getoond.empty());
    EXPECT_EQ(test::ReadFileBytes(uitschat), voor);
  }
}

// An administration that is no regular file cannot be written: the run fails with
// the reason naming it, the record stays for the next run, and nothing is shown
// from here.
TEST_F(Deferment, AFileErrorIsTheRunsReasonAndTheRecordStays) {
  ASSERT_EQ(::mkfifo(uitschat.c_str(), 0644), 0);
  Lijst(192, 8);
  const std::string reden = Uitkomst(VerwerkVerwerklijst(verwerker));
  EXPECT_EQ(reden.rfind("Fout bij verwerken statuslijst:\n\rUitstel-/schattingsbestand -->> Het opgegeven bestand "
                        "is geen gewoon bestand.",
                        0),
            0u)
      << reden;
  EXPECT_NE(reden.find("Controleer " + uitschat), std::string::npos) << reden;
  const std::string blijft = test::ReadFileBytes(lijst);
  ASSERT_EQ(blijft.size(), 753u);
  EXPECT_EQ(LeesInt32(reinterpret_cast<const uint8_t*>(blijft.data()) + 541), 192);
  EXPECT_EQ(test::ReadFileBytes(T("zoru/Status/Processing.inf"))[0], 0) << "the list's lock is released";
  EXPECT_TRUE(box->getoond.empty());
}

// The client record's registration beside the administration cannot be
// made (a link stands at its guard's name, and is never followed): the run
// fails with the reason in Dutch, naming the file.
TEST_F(Deferment, ARegistrationThatCannotBeMadeIsToldInDutch) {
  Administratie();
  Lijst(192, 8);
  std::filesystem::create_symlink(T("weg/x"), uitschat + "!");
  const std::string reden = Uitkomst(VerwerkVerwerklijst(verwerker));
  EXPECT_NE(reden.find("LockEnLeesUitfileRecord (2): Kan bestand niet openen: " + uitschat +
                       "!: Het opgegeven bestand is een symbolische koppeling."),
            std::string::npos)
      << reden;
  EXPECT_EQ(test::ReadFileBytes(lijst).size(), 753u) << "the record stays for the next run";
}

// Folders are held in Windows-1252; the administration, its lock files and the
// Processing list are found under the folders' UTF-8 names.
TEST_F(Deferment, AccentedFoldersAreFound) {
  struct Geval {
    const char* data;
    const char* uitstel;
  };
  for (const Geval g : {Geval{"Aangiften Zoë", "uit"}, Geval{"zoru", "Uitstel Zoë"}, Geval{"Büro", "Büro/uit"}}) {
    SCOPED_TRACE(std::string(g.data) + " " + g.uitstel);
    std::filesystem::create_directories(T(g.data) + "/Status");
    std::filesystem::create_directories(T(g.uitstel));
    Zendaal().DataMap = W(g.data) + "/";
    Lokaal("[Kestra2021Classic]\r\nDir_Uitstel=" + W(g.uitstel) + "\r\n");
    lijst = T(g.data) + "/Status/Processing.bpi";
    uitschat = T(g.uitstel) + "/UitSchat.20";
    Administratie();
    Lijst(192, 8);
    EXPECT_EQ(Uitkomst(VerwerkVerwerklijst(verwerker)), "bijgewerkt");
    const std::string na = test::ReadFileBytes(uitschat);
    ASSERT_EQ(na.size(), 3u * UitstelRecordGrootte);
    EXPECT_EQ(LeesShortString(record(na, 2) + UitstelDatumIBOfs, 8), "15032021");
    EXPECT_FALSE(std::filesystem::exists(lijst));
    EXPECT_TRUE(std::filesystem::exists(uitschat + "#"));
  }
  EXPECT_TRUE(box->getoond.empty());
}

}  // namespace
