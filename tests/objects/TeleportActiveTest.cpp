/*
 * Builds teleport gates from tweened lamps and a beam, steps a simulated world, and checks when
 * the open and close calls arrive. GateKit assembles a gate, then logs each side callback with its
 * time since OpenSide and whether the beam was on. One parameterised test covers the timing of
 * different lamp rows; the others cover reopening, callback choice, the gate prefab and the beam's
 * own tweens. Expected times are sums of tween durations, so changing a duration in a setup
 * changes the numbers checked after it.
 */
#include <gtest/gtest.h>

#include "core/App.h"
#include "core/MgrAudio.h"
#include "objects/TeleportActive.h"
#include "objects/TeleportLight.h"
#include "platform/data/Prefab.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// A gate built as its template would be: lamps with an alpha and a colour tween each,
// and a beam that is off.
struct GateKit {
  explicit GateKit(TestWorld& w) : world(w) {}

  // The two rows may differ in length: the longer one sets the number of lamps, and the
  // lower-numbered lamps carry both tweens. Durations are in seconds.
  TeleportActive* Make(const std::vector<float>& alphaDurations, size_t colourCount) {
    GameObject* gateObj = world.CreateGameObject("Gate");
    // Inactive while it is being built, so the component wakes with its rows and beam already in
    // place.
    gateObj->SetActive(false);
    gate = gateObj->AddComponent<TeleportActive>();
    for (size_t i = 0; i < std::max(alphaDurations.size(), colourCount); ++i) {
      GameObject* lamp = world.CreateGameObject("Lamp_" + std::to_string(i), &gateObj->transform());
      if (i < alphaDurations.size()) {
        auto* a = lamp->AddComponent<TweenAlpha>();
        a->duration = alphaDurations[i];
        a->ignoreTimeScale = false;
        a->from = 0.2f;
        a->SetEnabled(false);
        gate->lightTweenA.push_back(a);
      }
      if (i < colourCount) {
        auto* c = lamp->AddComponent<TweenColor>();
        c->duration = i < alphaDurations.size() ? alphaDurations[i] : 0.2f;
        c->ignoreTimeScale = false;
        c->SetEnabled(false);
        gate->lightTweenC.push_back(c);
      }
    }
    beam = world.CreateGameObject("Light", &gateObj->transform());
    beam->SetActive(false);
    gate->lightPart = beam;
    gateObj->SetActive(true);
    world.StepFrames(1);  // Start checks the rows
    return gate;
  }

  // Moves the zero point for Now, so entries logged by a later opening count from that opening.
  // The callbacks capture this, so the kit must stay alive and in place while the world steps.
  void OpenSide(bool player, bool up) {
    start = world.time().time;
    gate->OpenSideGate([this](bool p, bool u) { opens.push_back({Now(), p, u, beam->activeSelf()}); },
                       [this](bool p) { closes.push_back({Now(), p, false, beam->activeSelf()}); }, player, up);
  }
  double Now() const { return world.time().time - start; }

  struct Call {
    double at;
    // The close callback is given no direction, so moveUp is just false in the close log.
    bool isPlayer, moveUp, beamOn;
  };
  TestWorld& world;
  TeleportActive* gate = nullptr;
  GameObject* beam = nullptr;
  double start = 0;
  std::vector<Call> opens, closes;
};

// One row setup: alpha holds each lamp's duration, open and close are seconds from the OpenSide
// call, and complains says whether Start must log an error.
struct GateCase {
  const char* name;
  std::vector<float> alpha;
  size_t colours;
  double open, close;
  bool complains;
};

class GateTimingTest : public ::testing::TestWithParam<GateCase> {};

TEST_P(GateTimingTest, OpensAfterTheFourthLampAndClosesAfterTwoBlinks) {
  const GateCase& c = GetParam();
  TestWorld world;
  GateKit kit(world);
  kit.Make(c.alpha, c.colours);
  EXPECT_EQ(world.CountLines(LogType::Error, "TeleportActive on 'Gate'") > 0, c.complains);
  kit.OpenSide(true, true);
  // Half a second past the expected close leaves room for a stray second call, which the size
  // checks would catch.
  world.StepSeconds(c.close + 0.5);
  ASSERT_EQ(kit.opens.size(), 1u);
  ASSERT_EQ(kit.closes.size(), 1u);
  // The tolerance is far below one frame at 60 a second, so a call even one frame late fails.
  EXPECT_NEAR(kit.opens[0].at, c.open, 0.002);
  EXPECT_NEAR(kit.closes[0].at, c.close, 0.002);
  EXPECT_TRUE(kit.opens[0].isPlayer && kit.opens[0].moveUp);
  EXPECT_TRUE(kit.closes[0].isPlayer);
  EXPECT_TRUE(kit.opens[0].beamOn) << "the beam shows before the open call";
  EXPECT_FALSE(kit.closes[0].beamOn) << "and is off again at the close call";
  EXPECT_FALSE(kit.beam->activeSelf());
}

// Open is the sum of the first four durations; close is the sum of the whole row plus four times
// the first, two for each blink. UnevenLamps: 0.3 + 3 x 0.1 = 0.6 to open, then 0.7 + 4 x 0.3 =
// 1.9 to close.
INSTANTIATE_TEST_SUITE_P(
    Rows, GateTimingTest,
    ::testing::Values(GateCase{"SixLamps", std::vector<float>(6, 0.2f), 6, 0.8, 2.0, false},
                      // A short row still opens, after its last lamp.
                      GateCase{"ThreeLamps", std::vector<float>(3, 0.2f), 3, 0.6, 1.4, true},
                      // The blinks keep the first lamp's pace.
                      GateCase{"UnevenLamps", {0.3f, 0.1f, 0.1f, 0.1f, 0.1f}, 5, 0.6, 1.9, false},
                      // More alpha than colour tweens: only the lamps that have both.
                      GateCase{"MismatchedRows", std::vector<float>(6, 0.2f), 4, 0.8, 1.6, true},
                      GateCase{"NoLamps", {}, 0, 0.0, 0.0, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TeleportActiveTest, ReopeningAbandonsTheRunningSequence) {
  TestWorld world;
  GateKit kit(world);
  TeleportActive* gate = kit.Make(std::vector<float>(6, 0.2f), 6);
  kit.OpenSide(false, true);
  // Stops inside the third lamp (0.4 to 0.6 s), before the first run's open call is due at 0.8 s.
  world.StepSeconds(0.5);
  int secondOpen = 0, secondClose = 0;
  double reopenedAt = world.time().time;
  double openAt = 0, closeAt = 0;
  gate->OpenSideGate(
      [&](bool p, bool u) {
        ++secondOpen;
        openAt = world.time().time - reopenedAt;
        EXPECT_TRUE(p);
        EXPECT_FALSE(u);
      },
      [&](bool) {
        ++secondClose;
        closeAt = world.time().time - reopenedAt;
      },
      true, false);
  EXPECT_TRUE(App::GetAudio()->IsPlaying("transmit_out"));
  // Long enough for both runs: the abandoned one would have opened 0.3 s and closed 1.5 s from
  // here.
  world.StepSeconds(3);
  EXPECT_TRUE(kit.opens.empty() && kit.closes.empty()) << "the abandoned run calls nothing";
  EXPECT_EQ(secondOpen, 1);
  EXPECT_EQ(secondClose, 1);
  EXPECT_NEAR(openAt, 0.8, 0.002);
  EXPECT_NEAR(closeAt, 2.0, 0.002);
  // The first lamp was replayed from its start: it ended lit, like the rest.
  EXPECT_FALSE(gate->lightTweenA[0]->enabled());
  EXPECT_FLOAT_EQ(gate->lightTweenA[0]->tweenFactor(), 1.0f);
}

TEST(TeleportActiveTest, AnOpenCallbackMayReopenTheGate) {
  TestWorld world;
  GateKit kit(world);
  TeleportActive* gate = kit.Make(std::vector<float>(4, 0.1f), 4);
  int opens = 0, closes = 0;
  std::function<void()> open = [&] {
    // Only the first call reopens; without the count each run would start another. The runs open
    // at 0.4 and 0.8 s, and the second closes at 1.2 s.
    if (++opens == 1) gate->OpenEndGate(open, [&] { ++closes; });
  };
  gate->OpenEndGate(open, [&] { ++closes; });
  EXPECT_TRUE(App::GetAudio()->IsPlaying("transmit_in"));
  world.StepSeconds(2.5);
  EXPECT_EQ(opens, 2);
  EXPECT_EQ(closes, 1) << "the run that reopened stops at once";
}

TEST(TeleportActiveTest, StoredSideCallbacksWinOverTheEndPair) {
  TestWorld world;
  GateKit kit(world);
  TeleportActive* gate = kit.Make(std::vector<float>(4, 0.05f), 4);
  kit.OpenSide(true, false);
  // The side run closes at 0.2 + 4 x 0.05 = 0.4 s, so it is over before the end gate opens.
  world.StepSeconds(1);
  int endCalls = 0;
  gate->OpenEndGate([&] { ++endCalls; }, [&] { ++endCalls; });
  world.StepSeconds(1);
  EXPECT_EQ(endCalls, 0);
  EXPECT_EQ(kit.opens.size(), 2u);
  EXPECT_EQ(kit.closes.size(), 2u);
}

TEST(TeleportActiveTest, TheShippedGateLightsItsLampsAndShowsItsBeam) {
  TestWorld world;
  auto prefab = world.Assets().Load<Prefab>("Prefabs/Arena/Gate");
  ASSERT_NE(prefab, nullptr);
  GameObject* gateObj = world.Instantiate(*prefab);
  auto* gate = gateObj->GetComponent<TeleportActive>();
  ASSERT_NE(gate, nullptr);
  world.StepFrames(1);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
  // The open time expected below is four durations, which needs at least four lamps.
  ASSERT_GE(gate->LampCount(), 4);
  ASSERT_TRUE(gate->lightPart);
  EXPECT_FALSE(gate->lightPart->activeSelf());
  // The expected times take the first lamp's duration for the whole row.
  const float d = gate->lightTweenA[0]->duration;
  // Starting at -1 makes a call that never comes fail the time checks.
  double opened = -1, closed = -1, start = world.time().time;
  bool beamAtOpen = false;
  gate->OpenSideGate(
      [&](bool, bool) {
        opened = world.time().time - start;
        beamAtOpen = gate->lightPart->activeSelf();
      },
      [&](bool) { closed = world.time().time - start; }, true, true);
  world.StepSeconds(0.5 * d);
  EXPECT_TRUE(gate->lightTweenA[0]->enabled()) << "the first lamp lights at once";
  // With the half duration above, this ends 1.5 durations after the expected close.
  world.StepSeconds((gate->LampCount() + 5) * d);
  EXPECT_NEAR(opened, 4 * d, 0.02);
  EXPECT_NEAR(closed, (gate->LampCount() + 4) * d, 0.02);
  EXPECT_TRUE(beamAtOpen);
  EXPECT_FALSE(gate->lightPart->activeSelf());
}

TEST(TeleportLightTest, ReplaysItsTweensEachTimeItIsShown) {
  TestWorld world;
  GameObject* beam = world.CreateGameObject("Light");
  beam->SetActive(false);
  auto* glow = beam->AddComponent<TweenAlpha>();
  glow->duration = 0.5f;
  glow->ignoreTimeScale = false;
  auto* light = beam->AddComponent<TeleportLight>();
  light->lightTweens.push_back(glow);
  beam->SetActive(true);
  world.StepSeconds(1);
  EXPECT_FALSE(glow->enabled()) << "a one-shot tween ends";
  // Nothing is stepped between hiding and the checks, so the restart has to happen on activation
  // itself.
  beam->SetActive(false);
  beam->SetActive(true);
  EXPECT_TRUE(glow->enabled());
  EXPECT_FLOAT_EQ(glow->tweenFactor(), 0.0f);
  world.StepSeconds(0.25);
  // 0.25 s of 0.5 s is half way; one frame is about 0.033 of the factor, so the tolerance allows
  // one frame of offset.
  EXPECT_NEAR(glow->tweenFactor(), 0.5f, 0.05f);
}

}  // namespace
}  // namespace dino::test
