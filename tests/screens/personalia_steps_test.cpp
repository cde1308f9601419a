// The personal-data screen's steps on the return, without widgets.
#include "app/return/return_fields.h"
#include "app/screens/personalia_steps.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "app/return/office_file.h"
#include "app/return/reference_tables.h"
#include "app/return/aangifte.h"
#include "app/screens/change_announcement.h"
#include "app/return/return_data.h"
#include "app/return/return_file.h"
#include "support/fake_presenter.h"
#include "support/test_env.h"
#include "tools/binding/toolkit_state.h"
#include "tools/forms/sub_form.h"

namespace vyn {
namespace {

using test::ScopedFakePresenter;
using test::TempDir;

class PersonaliaStappen : public ::testing::Test {
 protected:
  TAangifte aangifte;
  // Wis before each test gives every test a blank return, since cases write into the shared
  // record.
  void SetUp() override { aangifte.Wis(); }
  // Gives a writable reference to text slot k of the return, used both to set input and to read
  // the result.
  TShortStringRef T(int k) { return aangifte.AangifteTeksten.Tekst(k); }
};

// Dates are DDMMYYYY. A date before 2021 becomes 01012021, one after it becomes 31122021, and a
// date inside 2021 or an empty one stays as entered.
TEST_F(PersonaliaStappen, GiftDateIsKeptInsideTheTaxYear) {
  struct Geval {
    const char* ingevoerd;
    const char* verwacht;
  };
  const Geval gevallen[] = {
      {"15062020", "01012021"}, {"31122020", "01012021"}, {"01012021", "01012021"}, {"15062021", "15062021"},
      {"31122021", "31122021"}, {"05012022", "31122021"}, {"", ""},
  };
  // Both the recipient's and the donor's page apply the clamp; the loop runs the same cases on
  // each.
  for (int pagina : {pgOntvanger, pgSchenker}) {
    for (const Geval& g : gevallen) {
      T(Teksten::DatumSchenking) = g.ingevoerd;
      PersonaliaVoorBijwerken(pagina, aangifte);
      EXPECT_EQ(T(Teksten::DatumSchenking).Waarde(), g.verwacht) << g.ingevoerd << " page " << pagina;
    }
  }
  // Other pages leave the date alone.
  T(Teksten::DatumSchenking) = "05012022";
  // The contact page leaves an out-of-year date as it is.
  PersonaliaVoorBijwerken(pgContactpersoon, aangifte);
  EXPECT_EQ(T(Teksten::DatumSchenking).Waarde(), "05012022");
}

TEST_F(PersonaliaStappen, PostcodesAreUpperCasedWithoutBlanksOnTheirOwnPage) {
  struct Geval {
    int pagina, slot;
    const char* ingevoerd;
    const char* verwacht;
  };
  // Each case pairs a page with the text slot the step rewrites on that page. Blanks and hyphens
  // are dropped and letters are upper-cased, so "D-10115" becomes "D10115".
  const Geval gevallen[] = {
      {pgOntvanger, 69, "1234ab", "1234AB"},       {pgSchenker, 77, "1234 ab", "1234AB"},
      {pgContactpersoon, 57, "1234 ab", "1234AB"}, {pgContactpersoon, 57, "SW1A 1AA", "SW1A1AA"},
      {pgContactpersoon, 57, "D-10115", "D10115"}, {pgContactpersoon, 57, "", ""},
  };
  for (const Geval& g : gevallen) {
    T(g.slot) = g.ingevoerd;
    PersonaliaVoorBijwerken(g.pagina, aangifte);
    EXPECT_EQ(T(g.slot).Waarde(), g.verwacht) << g.ingevoerd;
  }
  // Non-letters and non-digits go as well: the accented byte and the space are dropped, leaving
  // "T12A".
  EXPECT_EQ(NormPostcode("\xE9t 12-a"), "T12A");
  // The recipient's page does not touch the contact's postcode.
  T(Teksten::CorrPostcode) = "1234 ab";
  PersonaliaVoorBijwerken(pgOntvanger, aangifte);
  EXPECT_EQ(T(Teksten::CorrPostcode).Waarde(), "1234 ab");
}

// The name is filled in by the step before the cycle (Voor). The code is upper-cased only by the
// step after it (Na), so a lower-case code is still looked up correctly.
TEST_F(PersonaliaStappen, CountryCodeFillsAnEmptyCountryNameAndIsNormalisedAfterTheCycle) {
  // The recipient's code and name through a cycle and the start of the next one.
  struct Geval {
    const char* code;
    const char* naam;
    const char* naamVoor;
    const char* codeNa;
    const char* naamDaarna;
  };
  // Columns are: the code typed, the name typed, the name after Voor, the code after Na, and the
  // name after the next Voor.
  const Geval gevallen[] = {
      // nld: the name at once, the code upper-cased after the cycle.
      {"nld", "", "Nederland", "NLD", "Nederland"},
      // nl: the name of NLD at once, as the cell is left; NLD after the cycle.
      {"nl", "", "Nederland", "NLD", "Nederland"},
      // A name already there stays.
      {"NLD", "Holland", "Holland", "NLD", "Holland"},
  };
  for (const Geval& g : gevallen) {
    aangifte.Wis();
    T(Teksten::LandcodeOntvanger) = g.code;
    T(Teksten::LandOntvanger) = g.naam;
    PersonaliaVoorBijwerken(pgOntvanger, aangifte);
    EXPECT_EQ(T(Teksten::LandOntvanger).Waarde(), g.naamVoor) << g.code;
    PersonaliaNaBijwerken(pgOntvanger, aangifte);
    EXPECT_EQ(T(Teksten::LandcodeOntvanger).Waarde(), g.codeNa) << g.code;
    // A second Voor with the normalised code must leave the name as it already is.
    PersonaliaVoorBijwerken(pgOntvanger, aangifte);
    EXPECT_EQ(T(Teksten::LandOntvanger).Waarde(), g.naamDaarna) << g.code;
  }

  // The donor's and the contact's pairs, each on its own page.
  aangifte.Wis();
  T(Teksten::LandcodeSchenker) = "ned";
  T(Teksten::CorrLandcode) = "bel";
  // The donor page fills in only the donor's pair; the contact's name stays empty until its own
  // page runs.
  PersonaliaVoorBijwerken(pgSchenker, aangifte);
  PersonaliaNaBijwerken(pgSchenker, aangifte);
  EXPECT_EQ(T(Teksten::LandcodeSchenker).Waarde(), "NLD");
  EXPECT_EQ(T(Teksten::CorrLand).Waarde(), "");
  PersonaliaVoorBijwerken(pgContactpersoon, aangifte);
  // The contact's name comes from the same table lookup as LandNaam.
  EXPECT_EQ(T(Teksten::CorrLand).Waarde(), LandNaam("BEL"));
  EXPECT_FALSE(T(Teksten::CorrLand).IsLeeg());
  // The contact's code is not normalised.
  PersonaliaNaBijwerken(pgContactpersoon, aangifte);
  // Na on the contact page leaves this code in lower case.
  EXPECT_EQ(T(Teksten::CorrLandcode).Waarde(), "bel");
}

TEST_F(PersonaliaStappen, AgeLabelsFollowTheBirthDatesAndTheGiftDate) {
  T(Teksten::GebDatOntvanger) = "15081990";
  T(Teksten::DatumSchenking) = "01062021";
  T(Teksten::GebDatPartnerOntvanger) = "02021985";
  aangifte.AangifteBedragen.Bedrag(Bedragen::LeeftijdOntvanger) = 30;
  aangifte.AangifteBedragen.Bedrag(Bedragen::LeeftijdPartnerOntvanger) = 36;
  // The labels show the ages stored in the amounts, not ages worked out from the dates.
  TPersonaliaWeergave w = PersonaliaNaBijwerken(pgOntvanger, aangifte);
  EXPECT_TRUE(w.Leeftijd3Zichtbaar);
  EXPECT_EQ(w.Leeftijd3, "Leeftijd = 30");
  EXPECT_TRUE(w.Leeftijd4Zichtbaar);
  EXPECT_EQ(w.Leeftijd4, "Leeftijd = 36");
  EXPECT_TRUE(w.RelatieLabelsActief);

  aangifte.AangifteBedragen.Bedrag(Bedragen::LeeftijdOntvanger) = 0;
  // An age of 0 next to a known birth date adds a hint that the gift date is missing.
  EXPECT_EQ(PersonaliaNaBijwerken(pgOntvanger, aangifte).Leeftijd3, "Leeftijd = 0  Datum schenking onbekend ?");

  T(Teksten::GebDatOntvanger) = "";
  T(Teksten::GebDatPartnerOntvanger) = "";
  // Without birth dates both age labels are hidden and the relation labels are turned off.
  w = PersonaliaNaBijwerken(pgOntvanger, aangifte);
  EXPECT_FALSE(w.Leeftijd3Zichtbaar);
  EXPECT_FALSE(w.Leeftijd4Zichtbaar);
  EXPECT_FALSE(w.RelatieLabelsActief);
}

TEST_F(PersonaliaStappen, PartnerTariffQuestionOnlyForOtherOrFormerPartnerWithABirthDate) {
  struct Geval {
    const char* geboren;
    const char* relatie;
    bool zichtbaar;
  };
  // The question shows only for "ex-partner" or "OVERIG" together with a birth date; a child, an
  // empty relation or a missing date hides it.
  const Geval gevallen[] = {
      {"15081990", "ex-partner", true}, {"15081990", "OVERIG", true}, {"15081990", "KIND", false},
      {"", "OVERIG", false},            {"15081990", "", false},
  };
  for (const Geval& g : gevallen) {
    T(Teksten::GebDatOntvanger) = g.geboren;
    T(Teksten::Verwantschap) = g.relatie;
    EXPECT_EQ(PersonaliaNaBijwerken(pgOntvanger, aangifte).PartnerTariefZichtbaar, g.zichtbaar) << g.relatie;
  }
}

TEST_F(PersonaliaStappen, NumberLabelsAndEnabledLabelsPerPage) {
  // Recipient: the own number always checked, the partner's only when filled.
  T(Teksten::SofiOntvanger) = "123456782";
  // The test treats 123456782 as passing the number check and 123456789 as failing it.
  TPersonaliaWeergave w = PersonaliaNaBijwerken(pgOntvanger, aangifte);
  EXPECT_FALSE(w.FoutSofi3);
  EXPECT_FALSE(w.FoutSofi4);
  T(Teksten::SofiOntvanger) = "123456789";
  T(Teksten::SofiPartnerOntvanger) = "123456789";
  w = PersonaliaNaBijwerken(pgOntvanger, aangifte);
  EXPECT_TRUE(w.FoutSofi3);
  EXPECT_TRUE(w.FoutSofi4);
  T(Teksten::SofiOntvanger) = "";
  // The recipient's own number is checked even when empty, so an empty one is flagged.
  EXPECT_TRUE(PersonaliaNaBijwerken(pgOntvanger, aangifte).FoutSofi3);

  // Donor.
  T(Teksten::SofiSchenker) = "111222333";
  T(Teksten::SofiPartnerSchenker) = "";
  // An empty partner number is not flagged. The partner block stays off until the partner has a
  // name.
  w = PersonaliaNaBijwerken(pgSchenker, aangifte);
  EXPECT_FALSE(w.FoutSofi1);
  EXPECT_FALSE(w.FoutSofi2);
  EXPECT_FALSE(w.PartnerSchenkerActief);
  T(Teksten::NaamPartnerSchenker) = "A. de Vries";
  // Once a partner name is present, a five-digit number is flagged.
  T(Teksten::SofiPartnerSchenker) = "12345";
  w = PersonaliaNaBijwerken(pgSchenker, aangifte);
  EXPECT_TRUE(w.FoutSofi2);
  EXPECT_TRUE(w.PartnerSchenkerActief);

  // Deed and contact follow their answers.
  EXPECT_FALSE(PersonaliaNaBijwerken(pgAkte, aangifte).AkteLabelsActief);
  // The deed labels turn on only when the deed question is answered "j".
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AkteOpgemaakt) = "j";
  EXPECT_TRUE(PersonaliaNaBijwerken(pgAkte, aangifte).AkteLabelsActief);
  // Contact labels are on only when the assessment is not sent to the recipient.
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AanslagNaarOntvanger) = "j";
  EXPECT_FALSE(PersonaliaNaBijwerken(pgContactpersoon, aangifte).ContactLabelsActief);
  aangifte.AangifteAntwoorden.Antwoord(Antwoorden::AanslagNaarOntvanger) = "n";
  EXPECT_TRUE(PersonaliaNaBijwerken(pgContactpersoon, aangifte).ContactLabelsActief);
}

TEST_F(PersonaliaStappen, ApvRsinIsCheckedOnlyWhenFilled) {
  struct Geval {
    const char* rsin;
    bool fout;
  };
  // An empty RSIN is never flagged. A short or failing one is.
  for (const Geval& g : {Geval{"123456789", true}, Geval{"123456782", false}, Geval{"", false}, Geval{"12", true}}) {
    aangifte.VermogensGroepen.Regel(4, 10) = g.rsin;
    EXPECT_EQ(ApvRsinFout(aangifte), g.fout) << g.rsin;
    // The Voor step on the APV page returns the same flag as ApvRsinFout.
    EXPECT_EQ(PersonaliaVoorBijwerken(pgAPV, aangifte), g.fout) << g.rsin;
  }
}

// One level-1 heading with page -1, followed by six level-2 entries on pages 0 to 5 with no page
// text.
TEST_F(PersonaliaStappen, TheFixedTableOfContents) {
  const auto& toc = PersonaliaToc();
  EXPECT_EQ(toc[0].Omschrijving, "Personalia");
  EXPECT_EQ(toc[0].TocNiveau, 1);
  EXPECT_EQ(toc[0].Pagina, -1);
  const char* teksten[] = {"Ontvanger", "Schenker", "APV", "Notari\xEBle akte", "Contactpersoon", "Ondertekening"};
  for (int i = 0; i < 6; ++i) {
    EXPECT_EQ(toc[i + 1].Omschrijving, teksten[i]);
    EXPECT_EQ(toc[i + 1].TocNiveau, 2);
    EXPECT_EQ(toc[i + 1].Pagina, i);
    EXPECT_EQ(toc[i + 1].PaginaTekst, "");
  }
}

// Reading and writing the return file.
class PersonaliaBestand : public PersonaliaStappen {
 protected:
  std::string Naam(const std::string& n) const { return map_.file(n); }
  // Reports only whether the write succeeded; the file goes into the per-test temporary folder.
  bool Schrijf(const std::string& n) { return SchrijfPersonalia(aangifte, Naam(n)).Gelukt(); }
  TempDir map_;
};

TEST_F(PersonaliaBestand, ReadKeepsTheTaxOfficeAndComputes) {
  T(Teksten::GebDatOntvanger) = "15081990";
  T(Teksten::DatumSchenking) = "01062021";
  aangifte.AangifteBedragen.Bedrag(Bedragen::Belastingkantoor) = Belastingkantoren()[4].Nummer;
  ASSERT_TRUE(Schrijf("r1"));
  aangifte.Wis();
  // Reading fills in the age: from 15 Aug 1990 to 1 Jun 2021 is 30 years, since the August
  // birthday had not come yet.
  LeesPersonalia(Naam("r1"), aangifte);
  EXPECT_EQ(T(Teksten::GebDatOntvanger).Waarde(), "15081990");
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(Bedragen::Belastingkantoor), Belastingkantoren()[4].Nummer);
  // Computed on reading.
  EXPECT_EQ(aangifte.AangifteBedragen.Bedrag(Bedragen::LeeftijdOntvanger), 30);
}

TEST_F(PersonaliaBestand, AnUnreadableFileRaisesTheOpenError) {
  // The file is written with the extension and read without it. The reader adds ".D21I", and its
  // message names the full file.
  test::WriteFileBytes(Naam("kort.D21I"), "abc");
  try {
    LeesPersonalia(Naam("kort"), aangifte);
    FAIL() << "no EOpenFout";
  } catch (const EOpenFout& e) {
    // The reason names the file and what is wrong with it.
    EXPECT_EQ(std::string(e.what()), "Het bestand " + Naam("kort.D21I") +
                                         " is geen goed aangiftebestand: tekst 1 is beschadigd (langer dan 40 tekens).");
  }
  // A missing file raises the same open error as a damaged one.
  EXPECT_THROW(LeesPersonalia(Naam("bestaat-niet"), aangifte), EOpenFout);
  // Writing into a folder that does not exist fails; the folder is not created.
  EXPECT_FALSE(Schrijf("geen-map/x"));
}

// The copy buttons.
class PersonaliaKantoor : public PersonaliaStappen {
 protected:
  // The main window's listening: a change of the return marks its document changed.
  struct : TVynForm {
    // Both overrides do nothing; the form only has to exist as the target of the change report.
    void Bericht(TBericht&) override {}
    void VerwerkWijziging() override {}
  } hoofd_;
  TDocument document_;
  // Every change to the return is reported through MeldGegevensWijziging, which marks document_
  // changed. This is what the GegevensGewijzigd checks below observe.
  TAangifteLuistering luistering_{
      aangifte, [this](const TAangifteWijziging& w) { MeldGegevensWijziging(&document_, hoofd_, w.Koppeling); }};
  // The screen's bindings, pushed after the copy.
  TVarList bindingen_;
  void SetUp() override {
    PersonaliaStappen::SetUp();
    // KantoorGegevens is shared state, so it is reset before and after each test.
    KantoorGegevens = TKantoorGegevens{};
    // The contact's name is set first so the tests can see whether a copy keeps it or replaces it.
    T(Teksten::CorrVoorletters) = "J.";
    T(Teksten::CorrAchternaam) = "Jansen";
  }
  void TearDown() override {
    KantoorGegevens = TKantoorGegevens{};
    PersonaliaStappen::TearDown();
  }
  void LegKantoorNeer() {
    TKantoorGegevens kg;
    kg.KantoorNaam = "Kantoor Jansen";
    kg.Straat = "Dorpsstraat";
    kg.HuisNr = "12";
    kg.Plaats = "Ons Dorp";
    kg.TelFax = "0201234567";
    kg.KantoorBecon = "123456";
    // Only the file is written; the shared KantoorGegevens stays empty, so the copy must read the
    // file itself.
    test::WriteFileBytes(map_.file("Kant2021"), MaakKantoorTekst(kg));
  }
  TempDir map_;
  // The office folder of the window.
  std::string KantoorMap = map_.path().string() + "/";
  ScopedFakePresenter meldingen_;
};

TEST_F(PersonaliaKantoor, AddressOnlyKeepsTheContactsNameAndPrefixesTheStreet) {
  LegKantoorNeer();
  // true copies the address only: the contact's name stays, and "p/a " is put in front of the
  // street.
  ASSERT_TRUE(KopieerUitKantoor(true, KantoorMap, aangifte, bindingen_));
  EXPECT_EQ(T(Teksten::CorrVoorletters).Waarde(), "J.");
  EXPECT_EQ(T(Teksten::CorrAchternaam).Waarde(), "Jansen");
  EXPECT_EQ(T(Teksten::CorrStraat).Waarde(), "p/a Dorpsstraat");
  EXPECT_EQ(T(Teksten::CorrHuisnr).Waarde(), "12");
  EXPECT_EQ(T(Teksten::CorrPlaats).Waarde(), "Ons Dorp");
  EXPECT_EQ(T(Teksten::CorrTelefoon).Waarde(), "0201234567");
  EXPECT_EQ(T(Teksten::CorrBecon).Waarde(), "123456");
  EXPECT_TRUE(document_.GegevensGewijzigd());
  EXPECT_TRUE(meldingen_->getoond.empty());
}

TEST_F(PersonaliaKantoor, NameAndAddressReplaceTheContactsName) {
  LegKantoorNeer();
  // false puts the office name in the surname and clears the initials and the prefix.
  ASSERT_TRUE(KopieerUitKantoor(false, KantoorMap, aangifte, bindingen_));
  EXPECT_EQ(T(Teksten::CorrVoorletters).Waarde(), "");
  EXPECT_EQ(T(Teksten::CorrVoorvoegsel).Waarde(), "");
  EXPECT_EQ(T(Teksten::CorrAchternaam).Waarde(), "Kantoor Jansen");
  EXPECT_EQ(T(Teksten::CorrStraat).Waarde(), "Dorpsstraat");
  EXPECT_TRUE(document_.GegevensGewijzigd());
}

TEST_F(PersonaliaKantoor, AFailedReadCopiesNothing) {
  const auto ongewijzigd = [this] {
    EXPECT_EQ(T(Teksten::CorrVoorletters).Waarde(), "J.");
    EXPECT_EQ(T(Teksten::CorrAchternaam).Waarde(), "Jansen");
    // These text slots must all still be empty after a failed copy.
    for (int k : {51, 53, 54, 55, 56, 57, 58, 59, 1}) EXPECT_EQ(T(k).Waarde(), "") << k;
    EXPECT_FALSE(document_.GegevensGewijzigd());
  };
  // No office file: said so, nothing copied.
  EXPECT_FALSE(KopieerUitKantoor(false, KantoorMap, aangifte, bindingen_));
  // No slot may change, and the document must not be marked changed.
  ongewijzigd();
  ASSERT_EQ(meldingen_->getoond.size(), 1u);
  EXPECT_EQ(meldingen_->getoond[0].tekst, "Er zijn geen kantoorgegevens gevonden.");

  // A broken file: the reader's report only.
  TKantoorGegevens kg;
  kg.KantoorNaam = "Kantoor Jansen";
  std::string tekst = MaakKantoorTekst(kg);
  // Line 18 is the first tax-office number.
  std::size_t pos = 0;
  for (int i = 0; i < 17; ++i) pos = tekst.find("\r\n", pos) + 2;
  // That line is replaced by "x1", which makes the file fail to read.
  tekst.replace(pos, tekst.find("\r\n", pos) - pos, "x1");
  test::WriteFileBytes(map_.file("Kant2021"), tekst);
  meldingen_->getoond.clear();
  EXPECT_FALSE(KopieerUitKantoor(true, KantoorMap, aangifte, bindingen_));
  ongewijzigd();
  ASSERT_EQ(meldingen_->getoond.size(), 1u);
  // The only message shown is the reader's own report, which starts with the office-file wording.
  EXPECT_EQ(meldingen_->getoond[0].tekst.rfind("Het kantoorbestand ", 0), 0u) << meldingen_->getoond[0].tekst;
}

}  // namespace
}  // namespace vyn
