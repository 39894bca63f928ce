#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <memory>

#include "support/TestWorld.h"

namespace dino::test {
namespace {

// Whatever order worlds end in, the current one is the newest still alive, and the static
// log goes to that world's log (never to one that has gone).
TEST(CurrentWorldTest, IsTheNewestLiveWorldInEveryEndingOrder) {
  std::array<int, 3> order{0, 1, 2};
  do {
    SCOPED_TRACE(testing::Message() << "ending order " << order[0] << order[1] << order[2]);
    std::array<std::unique_ptr<TestWorld>, 3> worlds;
    for (auto& w : worlds) w = std::make_unique<TestWorld>();
    EXPECT_EQ(World::Current(), worlds[2].get());
    for (int gone : order) {
      worlds[gone].reset();
      World* newest = nullptr;
      for (auto& w : worlds)
        if (w) newest = w.get();
      EXPECT_EQ(World::Current(), newest);
      if (newest) {
        EXPECT_EQ(&Log::Current(), &newest->log());
        Log::Warning("who hears this");
        EXPECT_TRUE(static_cast<TestWorld*>(newest)->HasLine(LogType::Warning, "who hears this"));
      }
    }
  } while (std::next_permutation(order.begin(), order.end()));
}

}  // namespace
}  // namespace dino::test
