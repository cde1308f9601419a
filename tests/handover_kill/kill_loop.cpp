// Kills hand-overs at random moments and looks at what the next hand-over
// leaves. Not part of the test run (its moments are random and it takes a
// minute or two); run it by hand from the test build:
//
//   ./tests/handover_kill_loop     (VYN_DODINGEN=300 for more kills, VYN_ZAAD=7 for other moments,
//                                   VYN_ZONDER_EERDER=1: the module takes the waiting messages every
//                                   round, so that a hand-over seldom has an earlier message to replace)
//
// Each round forks a child that hands messages of two returns over without
// end, as fast as it can, and kills it with SIGKILL after a random pause of
// up to three hand-overs. The parent then makes one hand-over itself (the
// next one of that area) and counts, in the send area and the status folder:
// leftovers (messages written aside, backups, list saves, notes of deletions), records without
// their message, torn messages, and messages without a record. Every tenth
// round the stand-in module takes the waiting messages, as it would.
#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <set>
#include <thread>

#include "app/filing/gift_send.h"
#include "app/return/aangifte.h"
#include "app/return/return_fields.h"
#include "platform/mounts.h"
#include "platform/sending_module.h"
#include "sending/sending_fixture.h"
#include "support/fake_clock.h"
#include "support/gift_return.h"
#include "tools/sending/pending_deletions.h"
#include "tools/sending/send_file.h"

using namespace vyn;
using namespace vyn::filing;

namespace {

class KillLoop : public test::SendingTest {
 protected:
  void SetUp() override {
    SendingTest::SetUp();
    Module();
    Lokaal("[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n");
    verzend = T("zoru") + "/Verzenden/EDIfact/";
    status = T("zoru") + "/Status/";
  }
  // The return of recipient i (0 or 1) with its saved counter.
  void Aangifte(TAangifte& a, int i) {
    test::VulR1(a);
    if (i == 1) a.AangifteTeksten.Tekst(Teksten::SofiOntvanger) = "111111110";
    a.AangifteBedragen.Bedrag(VerzendtellerOffset) = Teller(i);
  }
  std::string TellerNaam(int i) { return T("teller" + std::to_string(i)); }
  int Teller(int i) {
    std::FILE* f = std::fopen(TellerNaam(i).c_str(), "r");
    int n = 0;
    if (f) {
      if (std::fscanf(f, "%d", &n) != 1) n = 0;
      std::fclose(f);
    }
    return n;
  }
  // As the return file would be saved after a hand-over: whole or not at all.
  void BewaarTeller(int i, int n) {
    const std::string tijdelijk = TellerNaam(i) + ".nieuw";
    std::FILE* f = std::fopen(tijdelijk.c_str(), "w");
    if (!f) return;
    std::fprintf(f, "%d", n % 90);  // ids stay within the record's 22 characters
    std::fclose(f);
    std::rename(tijdelijk.c_str(), TellerNaam(i).c_str());
  }
  // The questions of the window that hands over.
  TLijstVragen vragen;
  bool HandOver(int i, std::string* melding = nullptr) {
    TAangifte a;
    Aangifte(a, i);
    TXbrl_Schenking s;
    s.Vragen = vragen;
    const bool ok = s.MaakVerzendbestand(a, nullptr);
    if (ok) BewaarTeller(i, a.AangifteBedragen.Bedrag(VerzendtellerOffset));
    if (melding) *melding = s.Melding;
    return ok;
  }
  static std::vector<std::string> Namen(const std::string& map) {
    std::vector<std::string> namen;
    if (DIR* d = ::opendir(map.c_str())) {
      while (const dirent* e = ::readdir(d))
        if (std::string n = e->d_name; n != "." && n != "..") namen.push_back(n);
      ::closedir(d);
    }
    return namen;
  }
  static bool EindigtOp(const std::string& s, const std::string& eind) {
    return s.size() >= eind.size() && s.compare(s.size() - eind.size(), eind.size(), eind) == 0;
  }
  // The ids of the records in a list (Waiting or Processing).
  std::vector<std::string> Ids(const std::string& lijst = "Waiting") {
    std::vector<std::string> ids;
    if (!std::filesystem::exists(status + lijst + ".bpi")) return ids;
    const std::string bytes = test::ReadFileBytes(status + lijst + ".bpi");
    for (size_t p = 0; p + 753 <= bytes.size(); p += 753) {
      TStatusRecord r;
      std::memcpy(r.Data(), bytes.data() + p, 753);
      ids.push_back(r.BerichtID());
    }
    return ids;
  }

  std::string verzend, status;
  test::ScopedFakePresenter box;
};

}  // namespace

TEST_F(KillLoop, KilledHandOversLeaveNothingTheNextOneDoesNotClear) {
  const char* gevraagd = std::getenv("VYN_DODINGEN");
  const int dodingen = gevraagd ? std::max(1, std::atoi(gevraagd)) : 220;
  int vastgezet = 0;  // locks the next hand-over had to release by force
  vragen.InGebruik = [&](const std::string&) {
    ++vastgezet;
    return mrIgnore;
  };
  // One hand-over's length, for the pauses.
  const auto begin = std::chrono::steady_clock::now();
  for (int i = 0; i < 6; ++i) ASSERT_TRUE(HandOver(i % 2));
  const auto duur = (std::chrono::steady_clock::now() - begin) / 6;
  std::printf("one hand-over: %lld us\n",
              static_cast<long long>(std::chrono::duration_cast<std::chrono::microseconds>(duur).count()));

  // A whole message ends as a message handed over just now ends: its root's closing line.
  std::string slot;
  for (const std::string& n : Namen(verzend))
    if (EindigtOp(n, ".xbrl")) {
      const std::string inhoud = test::ReadFileBytes(verzend + n);
      slot = inhoud.substr(inhoud.rfind('\n', inhoud.size() - 3) + 1);
    }
  ASSERT_FALSE(slot.empty());
  std::printf("a whole message ends with: %s", slot.c_str());

  const char* zonder = std::getenv("VYN_ZONDER_EERDER");
  const bool zonderEerder = zonder && *zonder && std::string(zonder) != "0";
  const char* zaad = std::getenv("VYN_ZAAD");
  std::mt19937 toeval(zaad ? static_cast<unsigned>(std::atoi(zaad)) : 20211231u);
  std::uniform_int_distribution<long long> pauze(0, 3 * std::chrono::duration_cast<std::chrono::microseconds>(duur).count());
  std::set<std::string> verweesd;
  int achtergelaten = 0;  // leftovers a kill left, before the next hand-over
  int gedood = 0, vanzelf = 0, volgendeMislukt = 0, resten = 0, zonderBericht = 0, gescheurd = 0, zonderRecord = 0,
      modulePassen = 0;
  for (int ronde = 0; ronde < dodingen; ++ronde) {
    const pid_t kind = ::fork();
    ASSERT_GE(kind, 0);
    if (kind == 0) {
      vragen.InGebruik = nullptr;
      for (int i = 0;; i = 1 - i) HandOver(i);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(pauze(toeval)));
    ::kill(kind, SIGKILL);
    int st = 0;
    ASSERT_EQ(::waitpid(kind, &st, 0), kind);
    if (WIFSIGNALED(st) && WTERMSIG(st) == SIGKILL)
      ++gedood;
    else
      ++vanzelf;

    // What the kill left, for the figures.
    for (const std::string& n : Namen(verzend))
      if (EindigtOp(n, ".tmp") || EindigtOp(n, ".oud")) ++achtergelaten;

    // The next hand-over of the area.
    std::string melding;
    if (!HandOver(ronde % 2, &melding)) {
      ++volgendeMislukt;
      std::printf("round %d: next hand-over failed: %s\n", ronde, melding.c_str());
    }

    // What stands in the send area and the status folder now.
    const std::vector<std::string> ids = Ids();
    // The module's pass leaves its records in the Processing list: with the
    // counters going round, an earlier message's id there names a new one.
    const std::vector<std::string> verwerkt = Ids("Processing");
    const std::set<std::string> berichten = [&] {
      std::set<std::string> b;
      for (const std::string& n : Namen(verzend))
        if (EindigtOp(n, ".xbrl")) b.insert(n.substr(0, n.size() - 5));
      return b;
    }();
    for (const std::string& n : Namen(verzend))
      if (EindigtOp(n, ".tmp") || EindigtOp(n, ".oud")) {
        ++resten;
        std::printf("round %d: leftover %s\n", ronde, n.c_str());
      }
    for (const std::string& n : Namen(status))
      if (EindigtOp(n, ".opslaan")) {
        ++resten;
        std::printf("round %d: leftover %s\n", ronde, n.c_str());
      }
    // What the next hand-over carried out, its note went with.
    for (const std::string& n : Namen(platform::SysteemPad(VerwijdernotitieMap()))) {
      ++resten;
      std::printf("round %d: leftover note %s\n", ronde, n.c_str());
    }
    for (const std::string& id : ids)
      if (!berichten.count(id)) {
        ++zonderBericht;
        std::printf("round %d: record %s without its message\n", ronde, id.c_str());
      }
    for (const std::string& id : berichten) {
      const std::string inhoud = test::ReadFileBytes(verzend + id + ".xbrl");
      if (inhoud.rfind("<?xml", 0) != 0 || !EindigtOp(inhoud, slot)) {
        ++gescheurd;
        std::printf("round %d: torn message %s (%zu bytes)\n", ronde, id.c_str(), inhoud.size());
      }
      // Every message here is this account's: the next hand-over, of either
      // return, leaves none that no record names.
      if (std::find(ids.begin(), ids.end(), id) == ids.end() &&
          std::find(verwerkt.begin(), verwerkt.end(), id) == verwerkt.end() && verweesd.insert(id).second) {
        ++zonderRecord;
        std::printf("round %d: message %s without a record\n", ronde, id.c_str());
      }
    }
    if ((zonderEerder || ronde % 10 == 9) && zendaal::VerwerkUitbak(zendaal::MappenVan(T("zoru"))) >= 0) ++modulePassen;
  }
  std::printf(
      "kills: %d (ended by itself: %d), leftovers they left: %d, next hand-overs failed: %d, locks released by force: "
      "%d, module passes: %d\n"
      "after the next hand-over: leftovers %d, records without message %d, torn messages %d, "
      "stale messages without record %d\n",
      gedood, vanzelf, achtergelaten, volgendeMislukt, vastgezet, modulePassen, resten, zonderBericht, gescheurd, zonderRecord);
  EXPECT_EQ(vanzelf, 0);
  EXPECT_EQ(volgendeMislukt, 0);
  EXPECT_EQ(resten, 0);
  EXPECT_EQ(zonderBericht, 0);
  EXPECT_EQ(gescheurd, 0);
  EXPECT_EQ(zonderRecord, 0) << "a replaced message stayed behind";
}
