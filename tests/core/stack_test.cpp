/*
 * Tests for TVynStack, whose byte size sets its capacity at size/4 entries, and which throws
 * EVynFouten with fixed texts on overflow, underflow and bad indexes.
 */
#include <gtest/gtest.h>

#include <string>

#include "tools/core/stack.h"

using namespace vyn;

namespace {

template <typename F>
std::string FoutTekst(F&& f) {
  try {
    f();
  } catch (const EVynFouten& e) {
    return e.what();
  }
  return "geen fout";
}

}  // namespace

// 4096 bytes hold 1024 entries, so the 1025th Push fails and the Count is left unchanged.
TEST(Stack, HoldsCapacityOver4EntriesAndGuardsBothEnds) {
  TVynStack s(4096);
  for (int i = 0; i < 1024; ++i) s.Push(i * 3);
  EXPECT_EQ(FoutTekst([&] { s.Push(1); }), "Stack overflow");
  EXPECT_EQ(s.Count(), 1024);
  EXPECT_EQ(s.Top(), 1023 * 3);
  EXPECT_EQ(s.Items(0), 0);
  EXPECT_EQ(s.Items(1023), 1023 * 3);
  EXPECT_EQ(FoutTekst([&] { s.Items(1024); }), "Invalid index (1024)");
  EXPECT_EQ(FoutTekst([&] { s.Items(-1); }), "Invalid index (-1)");
  EXPECT_EQ(s.Pop(), 1023 * 3);
  EXPECT_EQ(s.Pop(), 1022 * 3);
  s.Clear();
  EXPECT_EQ(FoutTekst([&] { s.Pop(); }), "Stack underflow");
  EXPECT_EQ(FoutTekst([&] { s.Top(); }), "Stack underflow");

  // 7/4 rounds down to a single entry, and 3 bytes hold no entries at all.
  TVynStack klein(7);  // room for one entry
  klein.Push(5);
  EXPECT_THROW(klein.Push(6), EVynStackError);
  EXPECT_THROW(TVynStack(3).Push(1), EVynStackError);
  // A negative size throws already when the stack is constructed, before any Push.
  EXPECT_EQ(FoutTekst([] { TVynStack(-4); }), "Not enough memory to create stack");
}
