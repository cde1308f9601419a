/*
 * Turns a ProgramID into a year, a display name and answers to class questions, using only
 * constant tables, with no shared state, so calls may come in any order. Names come from a linear
 * search of one id-to-name table. Years come from a table of id ranges, then a list of ids that
 * get 0, then a formula. Class tests either match an explicit list or take every tenth id from a
 * start, plus extra ids. BerichtID relies on IsNieuwProgramID to decide whether a record's message
 * id is taken at all.
 */
#include "tools/sending/program_ids.h"

#include <algorithm>
#include <initializer_list>
#include <utility>

#include "tools/sending/status_record.h"

namespace vyn {

namespace {

// One row of the name table; naam points at a string literal, so a row owns nothing.
struct Naam {
  int32_t id;
  const char* naam;
};

// Keyed by id, with gaps (27 to 29, 59, 88, 151 to 153 and others are absent); names repeat, e.g.
// "Best.EKA's" for 3, 7, 13 and 23.
const Naam Namen[] = {
    {0, "IB 2001"},
    {1, "IB 2001 O"},
    {2, "VpB 2001"},
    {3, "Best.EKA's"},
    {4, "IB 2002"},
    {5, "IB 2002 O"},
    {6, "VpB 2002"},
    {7, "Best.EKA's"},
    {8, "VIA's"},
    {9, "UZGB"},
    {10, "IB 2003"},
    {11, "IB 2003 W"},
    {12, "VpB 2003"},
    {13, "Best.EKA's"},
    {14, "OB 2004"},
    {15, "ICL 2004"},
    {16, "Loon 2004"},
    {17, "EKA status"},
    {18, "EKA's"},
    {19, "Bericht"},
    {20, "IB 2004"},
    {21, "IB 2004 W"},
    {22, "VpB 2004"},
    {23, "Best.EKA's"},
    {24, "OB 2005"},
    {25, "ICL 2005"},
    {26, "Loon 2005"},
    {30, "IB 2005"},
    {31, "IB 2005 W"},
    {32, "VpB 2005"},
    {33, "SBA's"},
    {34, "OB 2006"},
    {35, "ICL 2006"},
    {36, "Loon 2006"},
    {37, "SBU's"},
    {40, "IB 2006"},
    {41, "IB 2006 W"},
    {42, "VpB 2006"},
    {43, "Aanvr.SBA's"},
    {44, "OB 2007"},
    {45, "ICL 2007"},
    {46, "Loon 2007"},
    {50, "IB 2007"},
    {51, "IB 2007 W"},
    {52, "VpB 2007"},
    {53, "Intr.SBA's"},
    {54, "OB 2008"},
    {55, "ICL 2008"},
    {56, "Loon 2008"},
    {57, "Uitstel 2007"},
    {58, "Schatting 07/08"},
    {60, "IB 2008"},
    {61, "IB 2008 W"},
    {62, "VpB 2008"},
    {63, "Act.VIA"},
    {64, "OB 2009"},
    {65, "ICL 2009"},
    {66, "Loon 2009"},
    {67, "Uitstel 2008"},
    {68, "Schatting"},
    {69, "VA 2009"},
    {70, "IB 2009"},
    {71, "IB 2009 W"},
    {72, "VpB 2009"},
    {73, "VA 2009 nw"},
    {74, "OB 2010"},
    {75, "ICP 2010"},
    {76, "Loon 2010"},
    {77, "Uitstel 2009"},
    {78, "SO VpB 09/10"},
    {79, "VA 2010"},
    {80, "IB 2010"},
    {81, "Toeslagen 2011"},
    {82, "VpB 2010"},
    {83, "VA 2010 nw"},
    {84, "OB 2011"},
    {85, "ICP 2011"},
    {86, "Loon 2011"},
    {87, "Uitstel 2010"},
    {89, "VA 2011"},
    {90, "IB 2011"},
    {91, "Toeslagen 2012"},
    {92, "VpB 2011"},
    {93, "Aanvr.VIA"},
    {94, "OB 2012"},
    {95, "ICP 2012"},
    {96, "Loon 2012"},
    {97, "Uitstel 2011"},
    {98, "Aanw.ps 2011"},
    {99, "VA 2012"},
    {100, "IB 2012"},
    {101, "Toeslagen 2013"},
    {102, "VpB 2012"},
    {103, "Ann.VIA"},
    {104, "OB 2013"},
    {105, "ICP 2013"},
    {106, "Loon 2013"},
    {107, "Uitstel 2012"},
    {108, "Aanw.ps 2012"},
    {109, "VA 2013"},
    {110, "IB 2013"},
    {111, "Toeslagen 2014"},
    {112, "VpB 2013"},
    {113, "VIA ophalen"},
    {114, "OB 2014"},
    {115, "ICP 2014"},
    {116, "Loon 2014"},
    {117, "Uitstel 2013"},
    {118, "Aanw.ps 2013"},
    {119, "VA 2014"},
    {120, "IB 2014"},
    {121, "Toeslagen 2015"},
    {122, "VpB 2014"},
    {123, "OBSUP 2015"},
    {124, "OB 2015"},
    {125, "ICP 2015"},
    {126, "Loon 2015"},
    {127, "Uitstel 2014"},
    {128, "Aanw.ps 2014"},
    {129, "VA 2015"},
    {130, "IB 2015"},
    {131, "Toeslagen 2016"},
    {132, "VpB 2015"},
    {133, "OBSUP 2016"},
    {134, "OB 2016"},
    {135, "ICP 2016"},
    {136, "Loon 2016"},
    {137, "Uitstel 2015"},
    {138, "Aanw.ps 2015"},
    {139, "VA 2016"},
    {140, "IB 2016"},
    {141, "Toeslagen 2017"},
    {142, "VpB 2016"},
    {143, "OBSUP 2017"},
    {144, "OB 2017"},
    {145, "ICP 2017"},
    {146, "Loon 2017"},
    {147, "Uitstel 2016"},
    {148, "Aanw.ps 2016"},
    {149, "VA 2017"},
    {150, "OBSUP -2014"},
    {154, "Erven 2017"},
    {155, "Schenken 2017"},
    {156, "Erven 2018"},
    {157, "Schenken 2018"},
    {158, "Erven 2019"},
    {159, "Schenken 2019"},
    {160, "IB 2017"},
    {161, "Toeslagen 2018"},
    {162, "VpB 2017"},
    {163, "OBSUP 2018"},
    {164, "OB 2018"},
    {165, "ICP 2018"},
    {166, "Loon 2018"},
    {167, "Uitstel 2017"},
    {168, "Aanw.ps 2017"},
    {169, "VA 2018"},
    {170, "IB 2018"},
    {171, "Toeslagen 2019"},
    {172, "VpB 2018"},
    {173, "OBSUP 2019"},
    {174, "OB 2019"},
    {175, "ICP 2019"},
    {176, "Loon 2019"},
    {177, "Uitstel 2018"},
    {178, "Aanw.ps 2018"},
    {179, "VA 2019"},
    {180, "IB 2019"},
    {181, "Toeslagen 2020"},
    {182, "VpB 2019"},
    {183, "OBSUP 2020"},
    {184, "OB 2020"},
    {185, "ICP 2020"},
    {186, "Loon 2020"},
    {187, "Uitstel 2019"},
    {188, "Aanw.ps 2019"},
    {189, "VA 2020"},
    {190, "Erven 2020"},
    {191, "Schenken 2020"},
    {192, "IB 2020"},
    {193, "Toeslagen 2021"},
    {194, "VpB 2020"},
    {195, "OBSUP 2021"},
    {196, "OB 2021"},
    {197, "ICP 2021"},
    {198, "Loon 2021"},
    {199, "Uitstel 2020"},
    {200, "Aanw.ps 2020"},
    {201, "VA 2021"},
    {202, "Erven 2021"},
    {203, "Schenken 2021"},
    {204, "IB 2021"},
    {205, "Toeslagen 2022"},
    {206, "VpB 2021"},
    {207, "OBSUP 2022"},
    {208, "OB 2022"},
    {209, "ICP 2022"},
    {210, "Loon 2022"},
    {211, "Uitstel 2021"},
    {212, "Aanw.ps 2021"},
    {213, "VA 2022"},
    {214, "Erven 2022"},
    {215, "Schenken 2022"}
};

// Linear search over a short literal list given at each call.
bool inLijst(int32_t id, std::initializer_list<int32_t> lijst) {
  return std::find(lijst.begin(), lijst.end(), id) != lijst.end();
}

// Every tenth number from `van` to `tot`, or one of the extra numbers.
bool perTien(int32_t id, int32_t van, int32_t tot, std::initializer_list<int32_t> extra) {
  // The range check runs first, so (id - van) is never negative when % is taken; with van 14 and
  // tot 144, 74 gives 60 % 10 == 0 (true), while 154 lies past tot and counts only if extra lists
  // it.
  return (id >= van && id <= tot && (id - van) % 10 == 0) || inLijst(id, extra);
}

}  // namespace

int32_t ProgramIDNaarJaar(int32_t id) {
  const struct {
    int32_t van, tot, jaar;
  } reeksen[] = {{0, 2, 2002},      {4, 6, 2003},      {10, 12, 2004},    {14, 16, 2004},    {20, 22, 2005},
                 {24, 26, 2005},    {30, 32, 2006},    {34, 36, 2006},    {40, 42, 2007},    {44, 46, 2007},
                 {50, 52, 2008},    {54, 58, 2008},    {60, 62, 2009},    {64, 69, 2009},    {70, 79, 2010},
                 {80, 87, 2011},    {89, 89, 2011},    {90, 92, 2012},    {94, 99, 2012},    {100, 102, 2013},
                 {104, 109, 2013},  {110, 112, 2014},  {114, 119, 2014},  {150, 150, 2014},  {120, 129, 2015},
                 {130, 139, 2016},  {152, 153, 2016},  {140, 149, 2017},  {154, 155, 2017},  {156, 157, 2018},
                 {160, 169, 2018},  {158, 159, 2019},  {170, 179, 2019},  {180, 191, 2020},  {192, 203, 2021},
                 {204, 215, 2022}};
  // No two ranges overlap, so the first match is the only match; e.g. 65 lies in {64, 69} and
  // gives 2009, while an id in no range falls through.
  for (const auto& r : reeksen)
    if (id >= r.van && id <= r.tot) return r.jaar;
  // Ids outside every range that get no year: 0, e.g. 33 and 103 (between {100, 102} and {104,
  // 109}).
  if (inLijst(id, {8, 9, 13, 17, 18, 19, 23, 33, 37, 53, 59, 63, 103})) return 0;
  // Every other id: integer division by ten, so 43 gives 4 + 2003 = 2007, 3 gives 2003 and 220
  // gives 2025.
  return id / 10 + 2003;
}

// Scans Namen for the first row with this id; an id in a gap or past 215 gives "Onbekend". tekst
// is overwritten either way.
void ProgramIDNaarSoortNaam(int32_t id, std::string& tekst) {
  for (const auto& n : Namen)
    if (n.id == id) {
      tekst = n.naam;
      return;
    }
  tekst = "Onbekend";
}

std::string ProgramIDNaarSoortNaam(int32_t id) {
  std::string t;
  ProgramIDNaarSoortNaam(id, t);
  return t;
}

// An explicit list because the pattern shifts: pairs per ten (0, 1, then 4, 5, then 10, 11 up to
// 70, 71), single ids from 80, and 192 and 204 after 180, since 190 and 191 are Erven and Schenken
// in Namen.
bool IsIBProgramID(int32_t id) {
  return inLijst(id, {0, 1, 4, 5, 10, 11, 20, 21, 30, 31, 40, 41, 50, 51, 60, 61, 70, 71, 80, 90, 100, 110, 120, 130,
                      140, 160, 170, 180, 192, 204});
}
bool IsVpBProgramID(int32_t id) {
  return inLijst(id, {2, 6, 12, 22, 32, 42, 52, 62, 72, 82, 92, 102, 112, 122, 132, 142, 162, 172, 182, 194, 206});
}
bool IsIBofVpBProgramID(int32_t id) { return IsIBProgramID(id) || IsVpBProgramID(id); }
// OB, ICP and Loon take every tenth id from 14, 15 and 16 up to 144, 145 and 146; after 184, 185
// and 186 the step changes (196, 208), so later ids are given as extras.
bool IsOBProgramID(int32_t id) { return perTien(id, 14, 144, {164, 174, 184, 196, 208}); }
bool IsICPProgramID(int32_t id) { return perTien(id, 15, 145, {165, 175, 185, 197, 209}); }
bool IsLoonProgramID(int32_t id) { return perTien(id, 16, 146, {166, 176, 186, 198, 210}); }
bool IsOBSUPProgramID(int32_t id) { return inLijst(id, {123, 133, 143, 150, 163, 173, 183, 195, 207}); }
bool IsVAProgramID(int32_t id) {
  return inLijst(id, {69, 79, 89, 99, 109, 119, 129, 139, 149, 169, 179, 189, 201, 213});
}
bool IsVAnwProgramID(int32_t id) { return inLijst(id, {73, 83}); }
bool IsSchattingProgramID(int32_t id) { return inLijst(id, {58, 68, 78}); }
// The only ids counted as old are 0 to 7 and 10 to 16; any negative id counts as new.
bool IsNieuwProgramID(int32_t id) { return id == 8 || id == 9 || id >= 17 || id < 0; }

void BerichtID(const TStatusRecord& rec, std::string& tekst) {
  // For an old id tekst is set empty, not left as it was.
  tekst = IsNieuwProgramID(rec.ProgramID()) ? rec.BerichtID() : std::string();
}

}  // namespace vyn
