// The red-packet gate: when it opens (cars crowding it, the cool-down), what one opening
// lets out (five to seven red-packet bubbles, spaced, after the delay, growing in), and what
// stopping the watch and the end of the round do to it.
#include <gtest/gtest.h>

#include <map>
#include <set>

#include "match/FightSceneManager.h"
#include "match/PropCell.h"
#include "match/RedPacketGate.h"
#include "platform/data/Prefab.h"
#include "support/Sounds.h"
#include "support/TestCars.h"

namespace dino::test {
namespace {

// The shipped gate at the origin, its bubbles under a prop root at the origin, the openings
// and the bubbles noted frame by frame.
class GateTest : public ::testing::Test {
 protected:
  void SetUp() override {
    FightSceneManager::SetStageOver(false);
    propBase = world.CreateGameObject("PropBase");
    GameObject* o = world.Instantiate(*world.Assets().Load<Prefab>("Prefabs/Spring/RedPacketGate"));
    gate = o->GetComponent<RedPacketGate>();
    ASSERT_NE(gate, nullptr);
    gate->propBase = propBase;
    gate->CD = 10;
    gate->startDelay = 1;
    gate->createInterval = 0.5f;
    gate->createPositionCentre = {0, 3};
    gate->createOffset = 1;
    gate->speedRange = {0, 0};  // they stay where they are made
  }
  void TearDown() override { FightSceneManager::SetStageOver(false); }

  // A car whose one collider is on the "Car" layer, held still at x.
  CarClass* Car(const std::string& name, float x) {
    CarClass* car = MakeTestCar(world, name, {x, 0});
    car->mRigid->SetGravityScale(0);
    car->transform().Find("Body")->gameObject().layer = world.Layers().NameToLayer("Car");
    return car;
  }

  void Watch() {
    gate->StartGateWatch();
    lastOpen = gate->lastOpenTime;  // the start of the watch, not an opening
  }
  // Steps `seconds`, noting when the gate opens and when each bubble appears.
  void Run(double seconds) {
    for (double t = 0; t < seconds; t += TestWorld::kFrame) {
      world.StepFrames(1);
      if (gate->lastOpenTime != lastOpen) {
        lastOpen = gate->lastOpenTime;
        openings.push_back(world.time().time);
        const auto* entry = gate->skel_gate->State()->GetCurrent(0);
        ASSERT_NE(entry, nullptr);
        EXPECT_EQ(entry->Name(), "open1");
        EXPECT_EQ(gate->skel_light->State()->GetCurrent(0)->Name(), "open1");
        EXPECT_EQ(CountSound(world, "door_open_close"), 1);
      }
      for (Transform* t : propBase->transform().children())
        if (auto* cell = t->gameObject().GetComponent<PropCell>(); cell && seen.insert(cell).second) {
          bubbles.push_back({world.time().time, cell});
          EXPECT_LT(cell->transform().localScale().x, 0.1f) << "grows in from nothing";
        }
    }
  }

  TestWorld world;
  GameObject* propBase = nullptr;
  RedPacketGate* gate = nullptr;
  float lastOpen = 0;
  std::vector<double> openings;
  std::set<PropCell*> seen;
  std::vector<std::pair<double, PropCell*>> bubbles;
};

TEST_F(GateTest, OneCarAloneNeverOpensItASecondCarDoesAndReleasesRedPackets) {
  Car("Player", 1.7f);
  Watch();
  Run(15);
  EXPECT_TRUE(openings.empty());
  EXPECT_TRUE(bubbles.empty());

  // A second car beside it, but out of reach, changes nothing.
  CarClass* enemy = Car("Enemy", 6);
  Run(2);
  EXPECT_TRUE(openings.empty());
  enemy->transform().SetPosition({-1.7f, 0, 0});
  const double arrived = world.time().time;
  Run(8);
  ASSERT_EQ(openings.size(), 1u);
  EXPECT_LE(openings[0] - arrived, 0.55);

  // Five to seven red packets, the first after the delay, then half a second apart, growing to
  // 1.5 from nothing in 1 s, spread about the centre.
  ASSERT_GE(bubbles.size(), 5u);
  ASSERT_LE(bubbles.size(), 7u);
  EXPECT_NEAR(bubbles[0].first - openings[0], 1, 0.05);
  for (size_t i = 1; i < bubbles.size(); ++i) EXPECT_NEAR(bubbles[i].first - bubbles[i - 1].first, 0.5, 0.05);
  for (auto& [at, cell] : bubbles) {
    EXPECT_EQ(cell->kind, PropType::Prop_Redpacket);
    EXPECT_EQ(cell->transform().parent(), &propBase->transform());
    const glm::vec3 p = cell->transform().localPosition();
    // (the bubble's own wobble may carry it a little further)
    EXPECT_GE(p.x, -1.3f);
    EXPECT_LE(p.x, 1.3f);
    EXPECT_GE(p.y, 2.2f);
    EXPECT_LE(p.y, 3.8f);
    EXPECT_NEAR(cell->transform().localScale().x, 1.5f, 0.1f);  // wobbling about it
  }
}

TEST_F(GateTest, ACooldownOfTenOpensItAtMostEveryTenSecondsAndNotInTheFirstTen) {
  Car("Player", 1.7f);
  Car("Enemy", -1.7f);
  const double start = world.time().time;
  Watch();
  Run(35);
  // Looks every 0.5 s; more than 10 s must have passed since the last opening (the look at
  // the tenth second may pass or not by a rounding of the clock).
  ASSERT_EQ(openings.size(), 3u);
  double last = start;
  for (double at : openings) {
    EXPECT_GE(at - last, 10 - 0.02);
    EXPECT_LE(at - last, 10.5 + 0.05);
    last = at;
  }
}

TEST_F(GateTest, EachOpeningReleasesFiveSixOrSevenDrawnAnewBeforeEveryBubble) {
  Car("Player", 1.7f);
  Car("Enemy", -1.7f);
  gate->CD = 0;  // opens at every look
  gate->startDelay = 0;
  gate->createInterval = 0;
  Watch();
  Run(40);
  ASSERT_GE(openings.size(), 70u);
  // Each opening's bubbles come in the frames that follow it, well before the next look.
  std::map<int, int> sizes;
  size_t b = 0;
  for (size_t i = 0; i < openings.size(); ++i) {
    const double next = i + 1 < openings.size() ? openings[i + 1] : 1e9;
    int n = 0;
    while (b < bubbles.size() && bubbles[b].first < next - 1e-6) ++n, ++b;
    if (i + 1 < openings.size()) ++sizes[n];
  }
  EXPECT_EQ(sizes.size(), 3u);
  double total = 0, openingsCounted = 0;
  for (auto& [n, count] : sizes) {
    EXPECT_TRUE(n >= 5 && n <= 7) << n << " bubbles, " << count << " times";
    total += n * count;
    openingsCounted += count;
  }
  // 1/3, 4/9 and 2/9 give 5.89 a time (a bound drawn once would give 6).
  EXPECT_NEAR(total / openingsCounted, 5.89, 0.4);
}

TEST_F(GateTest, StoppingTheWatchLeavesARunningReleaseButTheRoundsEndStopsOneNotYetBegun) {
  Car("Player", 1.7f);
  Car("Enemy", -1.7f);
  gate->CD = 0;
  Watch();
  Run(0.55);
  ASSERT_EQ(openings.size(), 1u);
  gate->StopGateWatch();
  EXPECT_FALSE(gate->IsWatching());
  Run(6);
  EXPECT_EQ(openings.size(), 1u);
  EXPECT_GE(bubbles.size(), 5u) << "the release that was under way ran on";
  const size_t released = bubbles.size();

  // Opened, then a car goes out before the first packet: nothing comes.
  Watch();
  Run(0.55);
  ASSERT_EQ(openings.size(), 2u);
  FightSceneManager::SetStageOver(true);
  Run(6);
  EXPECT_EQ(bubbles.size(), released);
}

TEST_F(GateTest, WithoutAPropRootItSaysSoAndLetsNothingOut) {
  Car("Player", 1.7f);
  Car("Enemy", -1.7f);
  gate->propBase.Reset();
  gate->CD = 0;
  Watch();
  Run(3);
  EXPECT_FALSE(openings.empty());
  EXPECT_TRUE(world.FindObjectsOfType<PropCell>().empty());
  EXPECT_TRUE(world.HasLine(LogType::Error, "no propBase"));
}

}  // namespace
}  // namespace dino::test
