// The checks over a full return: what F7, printing and sending run before they show anything.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "app/checks/checks.h"
#include "app/return/aangifte.h"
#include "app/return/computation.h"
#include "app/return/return_data.h"

namespace {

using namespace vyn;

// Every asset group, an estate, a periodic benefit, a business part with the relief, a gift on
// paper and twenty earlier gifts, with enough faults that most rules add a message.
void VulAangifte(TAangifte& aangifte) {
  // Clears the return first so that only the values set below are present.
  aangifte.Wis();
  auto& t = aangifte.AangifteTeksten;
  const char* teksten[][2] = {
      {"4", "15052021"},  {"2", "123456782"},   {"3", "12041955"},   {"22", "111222333"}, {"23", "03071990"},
      {"29", "22111991"}, {"30", "KIND"},       {"63", "J."},        {"65", "Jansen"},    {"66", "Dorpsstraat"},
      {"67", "1"},        {"69", "1234AB"},     {"70", "Ons Dorp"},  {"71", "P."},        {"73", "Jansen"},
      {"74", "Laan"},     {"75", "3"},          {"77", "1234AB"},    {"78", "Ons Dorp"},  {"1", "jan@"},
      {"59", "1234567"},  {"53", "123457"},     {"5", "deu"},        {"54", "Hauptstr"},  {"55", "5"},
      {"58", "Berlin"},   {"45", "20052021"},   {"90", "123"},       {"46", "1234"},      {"79", "01052021"},
      {"80", "01012030"}, {"100", "111222333"}, {"102", "123"},      {"101", ""},         {"60", "Bakkerij BV"},
      {"62", "bv"},       {"121", "01012020"},  {"122", "01012019"}, {"140", "xx"},       {"119", "01012020"},
      {"136", ""},        {"131", "Molenweg"},  {"135", "Ons Dorp"},
  };
  // Table keys are text and parsed with stoi, so each row names the index it fills; an empty
  // string clears that field.
  for (const auto& r : teksten) t.Tekst(std::stoi(r[0])) = r[1];
  auto& a = aangifte.AangifteAntwoorden;
  const char* antwoorden[][2] = {{"12", "c"}, {"16", "w"}, {"15", "j"}, {"1", "n"},  {"5", "j"},  {"6", "j"},
                                 {"8", "j"},  {"21", "l"}, {"17", "j"}, {"20", "j"}, {"18", "j"}, {"19", "j"}};
  // Answers are set by index in the same way.
  for (const auto& r : antwoorden) a.Antwoord(std::stoi(r[0])) = r[1];
  auto& b = aangifte.AangifteBedragen;
  const int32_t bedragen[][2] = {{40, 85000},   {228, 7500},  {264, 320000}, {296, 1500},  {308, 1200},
                                 {312, 36000},  {392, 8000},  {408, 60000},  {268, 15000}, {420, 90000},
                                 {424, 60000},  {428, 50000}, {432, 30000},  {444, 40000}, {184, 2500},
                                 {284, 250000}, {288, 0},     {316, 100},    {320, 200},   {68, 1}};
  // Amounts are written by index; 0 is written explicitly for one of them.
  for (const auto& r : bedragen) b.Bedrag(r[0]) = r[1];
  // Group g gets 10000 times g, from 10000 for group 1 to 50000 for group 5.
  for (int g = 1; g <= 5; ++g) aangifte.VermogensGroepen.Waarde(g) = 10000 * g;
  aangifte.VermogensGroepen.Regel(1, 1) = "Hauptstrasse";
  aangifte.VermogensGroepen.Regel(1, 7) = "Flur 3";
  aangifte.VermogensGroepen.Regel(1, 8) = "DEU";
  aangifte.VermogensGroepen.Regel(2, 6) = "aandelen";
  aangifte.VermogensGroepen.Regel(4, 7) = "BV";
  auto& d = aangifte.BedrijfsopvolgingData;
  const int32_t bor[][2] = {{0, 250000},  {4, 1250000}, {32, 40000}, {36, 3},      {40, 2},
                            {44, 100000}, {88, 900000}, {96, 950000}, {68, 5000}, {72, 10000},
                            {104, 300000}, {152, 500}};
  for (const auto& r : bor) d.Bedrag(r[0]) = r[1];
  // Dates are built as day, month and year; record 1 gives "20" "05" "2002", that is "20052002",
  // and record 2 gives "10052003", with the value rising by 1000 per record from 6000.
  for (int r = 1; r <= TEerdereSchenkingen::AantalRecords; ++r) {
    auto rec = aangifte.EerdereSchenkingen.Record(r);
    rec.SchenkDatum() = (r % 2 ? "20" : "10") + std::string("05") + std::to_string(2001 + r);
    rec.Waarde() = 5000 + 1000 * r;
  }
  // Computes once before timing, so the checks see derived amounts and the loop measures only the
  // checks.
  BerekenAangifte(aangifte);
}

void BM_ControleerAangifte(benchmark::State& state) {
  auto eigen = std::make_unique<TAangifte>();
  TAangifte& aangifte = *eigen;
  VulAangifte(aangifte);
  size_t aantal = 0;
  for (auto _ : state) {
    // The checks run with LetOpTonen and the fixed date "01062021"; the message count of the last
    // run is reported as a counter.
    auto m = ControleerAangifte(aangifte, LetOpTonen, "01062021");
    aantal = m.size();
    // Keeps the message list from being optimised away.
    benchmark::DoNotOptimize(m.data());
  }
  state.counters["meldingen"] = static_cast<double>(aantal);
}
BENCHMARK(BM_ControleerAangifte)->Unit(benchmark::kMicrosecond);

}  // namespace
