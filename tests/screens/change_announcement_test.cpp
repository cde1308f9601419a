// A window's listening to its return: a change the user made through a binding,
// or one announced by code, marks the document changed and sends the current
// form its value-changed message, once; the listening ends with its owner.
#include <gtest/gtest.h>

#include <vector>

#include "app/return/aangifte.h"
#include "app/screens/change_announcement.h"
#include "tools/binding/binding_list.h"
#include "tools/binding/messages.h"
#include "tools/binding/toolkit_state.h"

using namespace vyn;

namespace {

class Formulier : public IBerichtOntvanger {
 public:
  std::vector<TBericht> berichten;
  void Bericht(TBericht& b) override { berichten.push_back(b); }
};

class Wijzigingen : public ::testing::Test {
 protected:
  void SetUp() override {
    GegevensGewijzigd = false;
    GewijzigdSindsCyclus = false;
    HuidigForm = &form;
  }
  void TearDown() override {
    HuidigForm = nullptr;
    GegevensGewijzigd = false;
    GewijzigdSindsCyclus = true;
  }
  // Tests make their own return: nothing here computes.
  TAangifte aangifte;
  Formulier form;
};

TEST_F(Wijzigingen, ABindingsChangeAndACodesChangeReachTheCycleOnceThroughTheReturn) {
  TWijzigingsMelding melding(aangifte);
  int gehoord = 0;
  aangifte.Luister([&] { ++gehoord; });
  struct Geval {
    const char* wat;
    void (*doe)(TAangifte&);
    std::intptr_t lParam;
  };
  const Geval gevallen[] = {
      {"a bound value changed", [](TAangifte&) { WaardeGewijzigdMelder(7); }, 7 << 16},
      {"a change made by code", [](TAangifte& a) { a.Gewijzigd(); }, 0},
  };
  for (const Geval& g : gevallen) {
    form.berichten.clear();
    GegevensGewijzigd = GewijzigdSindsCyclus = false;
    gehoord = 0;
    ASSERT_TRUE(WaardeGewijzigdMelder) << g.wat;
    g.doe(aangifte);
    EXPECT_EQ(gehoord, 1) << g.wat;
    ASSERT_EQ(form.berichten.size(), 1u) << g.wat;
    EXPECT_EQ(form.berichten[0].Msg, VM_WAARDEGEWIJZIGD) << g.wat;
    EXPECT_EQ(form.berichten[0].LParam, g.lParam) << g.wat;
    EXPECT_TRUE(GegevensGewijzigd) << g.wat;
    EXPECT_TRUE(GewijzigdSindsCyclus) << g.wat;
  }
}

TEST_F(Wijzigingen, TheListeningEndsWithItsOwnerAndTheEarlierOneComesBack) {
  int eerder = 0;
  WaardeGewijzigdMelder = [&](std::int32_t) { ++eerder; };
  {
    TWijzigingsMelding melding(aangifte);
    WaardeGewijzigdMelder(3);
    EXPECT_EQ(eerder, 0);
    EXPECT_EQ(form.berichten.size(), 1u);
  }
  form.berichten.clear();
  GegevensGewijzigd = false;
  aangifte.Gewijzigd();
  EXPECT_TRUE(form.berichten.empty());
  EXPECT_FALSE(GegevensGewijzigd);
  WaardeGewijzigdMelder(3);
  EXPECT_EQ(eerder, 1);
  WaardeGewijzigdMelder = nullptr;
}

}  // namespace
