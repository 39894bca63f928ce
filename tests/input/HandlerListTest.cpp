/*
 * Checks that a handler list can be changed from inside its own Raise: removals count at once,
 * additions only from the next Raise.
 */
#include <gtest/gtest.h>

#include "platform/input/HandlerList.h"

namespace dino::test {
namespace {

TEST(HandlerListTest, HandlersMayRemoveThemselvesAndOthersWhileRaised) {
  HandlerList<int> list;
  std::vector<std::string> calls;
  // Captured by reference, because an id is known only after Add has returned.
  HandlerList<int>::Id self = 0, later = 0;
  self = list.Add([&](int v) {
    calls.push_back("self" + std::to_string(v));
    EXPECT_TRUE(list.Remove(self));
  });
  list.Add([&](int v) {
    calls.push_back("remover" + std::to_string(v));
    list.Remove(later);
  });
  later = list.Add([&](int v) { calls.push_back("later" + std::to_string(v)); });
  // In the first raise "later" is removed before its turn, so it never runs.
  list.Raise(1);
  list.Raise(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"self1", "remover1", "remover2"}));
  EXPECT_EQ(list.Count(), 1u);
  EXPECT_FALSE(list.Remove(self));
}

TEST(HandlerListTest, HandlersAddedWhileRaisedWaitForTheNextRaise) {
  HandlerList<> list;
  int added = 0;
  list.Add([&] {
    // Enough additions to move the list's storage while it is being walked.
    for (int i = 0; i < 16; ++i) list.Add([&] { ++added; });
  });
  list.Raise();
  EXPECT_EQ(added, 0);
  list.Raise();
  // The second raise adds 16 more, but they wait again.
  EXPECT_EQ(added, 16);
}

}  // namespace
}  // namespace dino::test
