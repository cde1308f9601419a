#include "tools/sending/send_file.h"

#include <gtest/gtest.h>

#include "sending_fixture.h"
#include "tools/settings/storage_folders.h"

using namespace vyn;

namespace {
class SendFile : public test::SendingTest {};
}  // namespace

// Whether the areas can take a message: the reader's message is the reason when there is
// no send area, and a remark when a separate send area can be used all the same.
TEST_F(SendFile, CheckZendaalGivesTheRemarkOrTheReason) {
  HoofdForm();
  std::filesystem::create_directories(T("uit"));
  std::string geenData;
  OKdir("", geenData, false, false);
  const std::string leesMelding = "Opslaggebied gegevens Zendaalmodule:\r\n\r\n" + geenData;
  struct Geval {
    const char* wat;
    std::string instellingen;
    bool gelukt;
    std::string tekst;  // the remark or the reason
  };
  const Geval gevallen[] = {
      {"all in order", "[Zoru]\r\nZoru_DIR=" + T("zoru") + "\r\n", true, ""},
      {"no data area", "", false, leesMelding},
      {"no data area, own send area", "[Zoru]\r\nUit_dir=" + T("uit") + "\r\n", true, leesMelding},
  };
  Module();
  test::ScopedFakePresenter boxen;
  for (const Geval& g : gevallen) {
    SCOPED_TRACE(g.wat);
    Zendaal() = TZendaalStaat{};
    Lokaal(g.instellingen + "[Donavo2021]\r\nStartZendaal=0\r\n");
    const TUitkomstMet<std::string> u = CheckZendaal();
    ASSERT_EQ(u.Gelukt(), g.gelukt) << u.Reden();
    EXPECT_EQ(u.Gelukt() ? u.Waarde() : u.Reden(), g.tekst);
  }
  EXPECT_TRUE(boxen->getoond.empty());
}

TEST_F(SendFile, WhatTheUserIsToldAfterAHandOver) {
  EXPECT_EQ(MeldZetInZendaal("", true), "");
  EXPECT_EQ(MeldZetInZendaal("opmerking", true), "Verzending in Zendaal geplaatst.\r\nopmerking");
  EXPECT_EQ(MeldZetInZendaal("reden", false), "Fout in ZetInZendaal\r\nreden");
  EXPECT_EQ(MeldZetInZendaal("", false), "Fout in ZetInZendaal\r\n");
}
