/*
 * Table tests for the date helpers in tools/text/dates: checking and rewriting typed dates and
 * periods, day numbers, keys, text in words, and TDateTime conversion both ways. Functions that
 * depend on today run under ScopedFakeKlok.
 */
#include "tools/text/dates.h"

#include <gtest/gtest.h>

#include <stdexcept>

#include "support/fake_clock.h"
#include "tools/core/errors.h"

using namespace vyn;

namespace {

struct Geval {
  const char* in;
  const char* uit;
};

// DatumWinOk rewrites its argument in place. This helper passes in a copy, returns the possibly
// rewritten text, and reports the verdict through ok when one is given.
std::string datumWin(std::string s, TvalType soort, bool* ok = nullptr) {
  const bool r = DatumWinOk(s, soort);
  if (ok) *ok = r;
  return s;
}

}  // namespace

TEST(DatumWinOk, AcceptsTheTypedFormsOfOneDate) {
  // Each input is 1 May 2021 typed another way, with different separators, blanks, and 6 or 8
  // digits. valDatum writes a two-digit year, valDatumEE a four-digit one.
  for (const char* in : {"1-5-21", "01052021", "0105 21", "1.5.2021", "010521", " 1 / 5 / 2021 "}) {
    SCOPED_TRACE(in);
    bool ok = false;
    EXPECT_EQ(datumWin(in, TvalType::valDatum, &ok), "01/05/21");
    EXPECT_TRUE(ok);
    EXPECT_EQ(datumWin(in, TvalType::valDatumEE, &ok), "01/05/2021");
    EXPECT_TRUE(ok);
  }
}

TEST(DatumWinOk, TwoDigitYearsTurnAtThirty) {
  EXPECT_EQ(datumWin("3/2/29", TvalType::valDatumEE), "03/02/2029");
  // With valDatumEE, year 29 becomes 2029 and year 30 becomes 1930; valDatum keeps the two digits
  // as typed.
  EXPECT_EQ(datumWin("3/2/30", TvalType::valDatumEE), "03/02/1930");
  EXPECT_EQ(datumWin("3/2/29", TvalType::valDatum), "03/02/29");
  EXPECT_EQ(datumWin("3/2/30", TvalType::valDatum), "03/02/30");
  // 29 February needs the full year: 2000 is a leap year, 1900 is not.
  EXPECT_EQ(datumWin("29022000", TvalType::valDatum), "29/02/00");
  EXPECT_EQ(datumWin("29-2-00", TvalType::valDatumEE), "29/02/2000");
}

TEST(DatumWinOk, RefusesAndLeavesTheTextAlone) {
  // Refused inputs include 31 February, month 13, no year, empty text, letters, three-digit parts,
  // day 0, 29 February 1900, a one-digit year and five bare digits.
  for (const char* in : {"31/2/21", "1/13/21", "12/5", "", "abc", "123/4/21", "1/123/21", "0/5/21", "29021900",
                         "1/5/0", "12345"}) {
    SCOPED_TRACE(in);
    for (TvalType soort : {TvalType::valDatum, TvalType::valDatumEE}) {
      // ok starts true so the test can see that the call sets it to false.
      bool ok = true;
      EXPECT_EQ(datumWin(in, soort, &ok), in);
      EXPECT_FALSE(ok);
    }
  }
}

TEST(DatumWinOk, OtherKindsAreAProgrammingError) {
  std::string s = "01052021";
  // Any kind other than the two date kinds throws logic_error.
  EXPECT_THROW(DatumWinOk(s, TvalType::valTekst), std::logic_error);
}

TEST(PeriodeWinOk, RewritesAndRefuses) {
  struct P {
    const char* in;
    bool ok;
    const char* uit;  // rewritten text, or the error kind's text as "0"/"1"
  };
  // Error "1" is only for an end before the start (10/5-1/3). Every other refusal gives "0": a
  // single date, 31 April, month 13, stray digits, empty text or day 0. 29/2 is accepted because a
  // period has no year.
  const P gevallen[] = {
      {"1/3-10/5", true, "01/03-10/05"},  {"01013112", true, "01/01-31/12"}, {"0101 3112", true, "01/01-31/12"},
      {"1/1-31/12", true, "01/01-31/12"}, {"29/2-1/3", true, "29/02-01/03"}, {"5/5-5/5", true, "05/05-05/05"},
      {"1/1-3112", true, "01/01-31/12"},  {"10/5-1/3", false, "1"},          {"1/1", false, "0"},
      {"31/4-1/5", false, "0"},           {"1/1-1/13", false, "0"},         {"1 1 1 3112", false, "0"},
      {"1 01013112", false, "0"},         {"123-4-5-6", false, "0"},        {"", false, "0"},
      {"0/1-1/1", false, "0"},
  };
  for (const auto& g : gevallen) {
    SCOPED_TRACE(g.in);
    std::string s = g.in;
    // fout starts at 9, so a refusal that leaves it unset matches neither 0 nor 1.
    std::uint8_t fout = 9;
    EXPECT_EQ(PeriodeWinOk(s, fout), g.ok);
    if (g.ok) {
      EXPECT_EQ(s, g.uit);
    } else {
      EXPECT_EQ(s, g.in);
      EXPECT_EQ(fout, g.uit[0] - '0');
    }
  }
}

TEST(DatumOk, ChecksEveryPart) {
  // Both DDMMYY and DDMMYYYY are accepted, including year 00 and year 0100.
  for (const char* ok : {"290200", "29022000", "31122021", "010100", "30042021", "01010100"}) {
    EXPECT_TRUE(DatumOk(ok)) << ok;
  }
  // A sign or a blank inside a part is no date (it would give a garbage day number).
  for (const char* fout : {"29021900", "31042021", "00012021", "0105", "01002021", "32012021", "01132021",
                           "01010021", "01010001", "-1-121", "+10521", " 10521", "01 521", "0105202 ", "290221", "1x0521",
                           "0105211"}) {
    EXPECT_FALSE(DatumOk(fout)) << fout;
  }
}

TEST(DagNummer, CountsFromTheFirstOf1600) {
  // Day 0 is 1 January 1600. 29 February 1600 is day 59 (31+28), so 1600 counts as a leap year. 1
  // January 2000 is 146097, the days in 400 Gregorian years (400*365+97).
  EXPECT_EQ(DagNummer("01011600"), 0);
  EXPECT_EQ(DagNummer("29021600"), 59);
  EXPECT_EQ(DagNummer("01031600"), 60);
  EXPECT_EQ(DagNummer("01012000"), 146097);
  EXPECT_EQ(DagNummer("31122021") - DagNummer("01012021"), 364);
  EXPECT_EQ(DagNummer("01032024") - DagNummer("28022024"), 2);
  // Its own century: 00-19 is this century, 20-99 the last one.
  EXPECT_EQ(DagNummer("010120"), DagNummer("01011920"));
  EXPECT_EQ(DagNummer("010119"), DagNummer("01012019"));
  // Invalid input gives 0, the same number as 1 January 1600.
  for (const char* fout : {"", "0101", "31022021", "-1-121", "0101202"}) EXPECT_EQ(DagNummer(fout), 0) << fout;
}

TEST(DatumVoluit, WritesTheDateInWords) {
  // Here 85 means 1985 and 79 means 2079. An unknown month "xx" gives an empty month name, which
  // leaves two spaces.
  const Geval gevallen[] = {{"050321", "5 maart 2021"},      {"05031979", "5 maart 1979"},
                            {"050385", "5 maart 1985"},      {"050379", "5 maart 2079"},
                            {"25122021", "25 december 2021"}, {"01xx2021", "1  2021"}};
  for (const auto& g : gevallen) EXPECT_EQ(DatumVoluit(g.in), g.uit) << g.in;
  EXPECT_EQ(MaandNaam("0113"), "januari");
  // Month 14 throws out_of_range rather than giving an empty name.
  EXPECT_THROW(DatumVoluit("01142021"), std::out_of_range);
  EXPECT_THROW(MaandNaam("01-1"), std::out_of_range);
}

TEST(DatumSleutel, SortsByYearMonthDay) {
  // The day, month and year parts are reversed so that comparing strings orders dates. A text of
  // another length, such as "1-2", comes back unchanged.
  EXPECT_EQ(DatumSleutel("3112"), "1231");
  EXPECT_EQ(DatumSleutel("311221"), "211231");
  EXPECT_EQ(DatumSleutel("31122021"), "20211231");
  EXPECT_EQ(DatumSleutel("1-2"), "1-2");
  EXPECT_TRUE(DatumEerder("31122020", "01012021"));
  EXPECT_FALSE(DatumEerder("01012021", "31122020"));
  // Strictly earlier: equal dates give false.
  EXPECT_FALSE(DatumEerder("01012021", "01012021"));
  EXPECT_TRUE(DatumEerder("3101", "0102"));
}

TEST(DatumMetScheiding, PutsTheSeparatorIn) {
  EXPECT_EQ(DatumMetScheiding("050321", '-'), "05-03-21");
  EXPECT_EQ(DatumMetScheiding("05032021", '/'), "05/03/2021");
  EXPECT_EQ(DatumMetScheiding("", '-'), "");
  // A four-character date still gets a separator after the month.
  EXPECT_EQ(DatumMetScheiding("0503", '-'), "05-03-");
}

TEST(PeriodeInJaren, CountsYearsOrMonths) {
  EXPECT_EQ(PeriodeInJaren("01012020", "31122021", "j"), 2);
  EXPECT_EQ(PeriodeInJaren("01012021", "31122021", "m"), 1);
  EXPECT_EQ(PeriodeInJaren("01072021", "31122021", ""), 0.5);
  EXPECT_EQ(PeriodeInJaren("01072020", "31122021", "jaar"), 2);  // the mode is one character
  // Dates without a year also count one year here.
  EXPECT_EQ(PeriodeInJaren("0107", "3112", "j"), 1);
}

TEST(Jaar, CenturyOfTwoDigitYears) {
  // '0' to '2' give century 20; '3' and any other character give 19.
  EXPECT_EQ(EeuwVanJaar('0'), "20");
  EXPECT_EQ(EeuwVanJaar('2'), "20");
  EXPECT_EQ(EeuwVanJaar('3'), "19");
  EXPECT_EQ(EeuwVanJaar('x'), "19");
  // Only two-digit years use the century rule. Shorter input is padded with zeros, and longer
  // input keeps its first four characters.
  const Geval gevallen[] = {{"2021", "2021"}, {"29", "2029"}, {"30", "1930"}, {"", "0000"},
                            {"7", "0007"},    {"202", "0202"}, {"20215", "2021"}};
  for (const auto& g : gevallen) EXPECT_EQ(JaarVierCijfers(g.in), g.uit) << g.in;
}

TEST(Klok, TodayComesFromTheInstalledClock) {
  // The fake clock reads 1 May 2021 09:07:05. Vandaag gives DDMMYYYY, VandaagKort DDMMYY, and
  // TijdNu HHMM without seconds.
  test::ScopedFakeKlok klok(EncodeDate(2021, 5, 1) + EncodeTime(9, 7, 5, 0));
  EXPECT_EQ(Vandaag(), "01052021");
  EXPECT_EQ(VandaagKort(), "010521");
  EXPECT_EQ(TijdNu(), "0907");
  klok.zet(EncodeDate(1999, 12, 31) + EncodeTime(23, 59, 0, 0));
  EXPECT_EQ(Vandaag(), "31121999");
  EXPECT_EQ(TijdNu(), "2359");
}

TEST(DatumTijdTekst, FormatsDatePartsTimePartsAndQuotedText) {
  const TDateTime t = EncodeDate(2021, 5, 1) + EncodeTime(9, 7, 5, 45);
  // TDateTime counts days from 30 December 1899, with the time as a fraction of a day: 44317 is 1
  // May 2021, plus 32825.045/86400 for 9:07:05.045.
  EXPECT_EQ(t, 44317 + (9 * 3600 + 7 * 60 + 5.045) / 86400);
  const Geval gevallen[] = {{"dd-mm-yyyy hh:nn:ss", "01-05-2021 09:07:05"},
                            {"DDMMYYYY", "01052021"},
                            {"d", "1"},
                            {"M", "5"},
                            {"yy", "21"},
                            {"h:n:s", "9:7:5"},
                            {"hh:mm", "09:07"},  // m after an hour is the minute
                            {"zzz z", "045 45"},
                            {"d/m/yy", "1-5-21"},
                            {"'om' h \"uur\" x", "om 9 uur x"}};
  for (const auto& g : gevallen) EXPECT_EQ(DatumTijdTekst(g.in, t), g.uit) << g.in;
  // Values before day 1, such as 0.05 or -3, give empty text.
  EXPECT_EQ(DatumTijdTekst("dd-mm-yyyy", 0.05), "");
  EXPECT_EQ(DatumTijdTekst("dd-mm-yyyy", -3), "");
  // A moment a hair before midnight is shown as the next day.
  EXPECT_EQ(DatumTijdTekst("dd-mm-yyyy hh:nn:ss.zzz", EncodeDate(2021, 12, 31) + (86400000 - 0.2) / 86400000),
            "01-01-2022 00:00:00.000");
}

TEST(TekstNaarDatumTijd, ReadsDateAndTime) {
  // The fake clock in 2021 decides the century of six-digit dates below.
  test::ScopedFakeKlok klok(EncodeDate(2021, 6, 1));
  EXPECT_EQ(TekstNaarDatumTijd("01-05-2021", ""), 44317);
  EXPECT_EQ(TekstNaarDatumTijd("010521", "09:30"), 44317 + 9.5 / 24);
  // A time without a date is day 0 plus the fraction: 12:00 gives 0.5.
  EXPECT_EQ(TekstNaarDatumTijd("", "1200"), 0.5);
  EXPECT_EQ(TekstNaarDatumTijd("", ""), 0);
  // The comma separates milliseconds (15,250 is 15.25 s). DOUBLE_EQ allows for the rounding in
  // this sum.
  EXPECT_DOUBLE_EQ(TekstNaarDatumTijd("01052021", "09:30:15,250"),
                   44317 + (9 * 3600 + 30 * 60 + 15.25) / 86400);
  // Before day 0 the time counts away from zero.
  EXPECT_EQ(TekstNaarDatumTijd("29121899", "0600"), -1.25);
  // Six digits: this century, unless that lies more than four years ahead.
  EXPECT_EQ(TekstNaarDatumTijd("010125", ""), EncodeDate(2025, 1, 1));
  // 2026 lies more than four years after the fake 2021, so 26 gives 1926, while 25 stays 2025.
  EXPECT_EQ(TekstNaarDatumTijd("010126", ""), EncodeDate(1926, 1, 1));
}

TEST(TekstNaarDatumTijd, RefusesWithAClearError) {
  // Returns the EConvertError text, or "geen fout" when nothing is thrown.
  auto bericht = [](const std::string& d, const std::string& t) -> std::string {
    try {
      TekstNaarDatumTijd(d, t);
    } catch (const EConvertError& e) {
      return e.what();
    }
    return "geen fout";
  };
  EXPECT_EQ(bericht("0105202", ""), "ongeldige datum");
  EXPECT_EQ(bericht("01052021", "930"), "ongeldige tijd");
  EXPECT_EQ(bericht("01052021", "0930151"), "ongeldige tijd");
  // These inputs only need to throw some error, whatever its text.
  EXPECT_NE(bericht("31022021", ""), "geen fout");
  EXPECT_NE(bericht("01052021", "2400"), "geen fout");
  EXPECT_NE(bericht("00000000", ""), "geen fout");
}

TEST(EncodeDate, DayZeroAndLeapDays) {
  // Day 0 is 30 December 1899. 1900 is no leap year, so 1 March 1900 is day 61 and 29 February
  // 1900 throws.
  EXPECT_EQ(EncodeDate(1899, 12, 30), 0);
  EXPECT_EQ(EncodeDate(1900, 3, 1), 61);
  EXPECT_EQ(EncodeDate(2000, 2, 29) + 1, EncodeDate(2000, 3, 1));
  EXPECT_THROW(EncodeDate(1900, 2, 29), EConvertError);
  EXPECT_THROW(EncodeDate(0, 1, 1), EConvertError);
  EXPECT_THROW(EncodeTime(12, 60, 0, 0), EConvertError);
}
