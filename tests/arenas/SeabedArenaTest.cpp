// The seabed match arenas from their templates: the octopus's bursts and their timing, the
// shared clams and fish that appear and start with the round and go on after it, the hands
// that go limp and the paws that stop pushing when the round ends, the cuttlefish that
// appears with the round, and which arenas start the music.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <type_traits>

#include "arenas/SeabedArena1.h"
#include "arenas/SeabedArena2.h"
#include "arenas/SeabedArena3.h"
#include "core/App.h"
#include "core/MgrAudio.h"
#include "core/MgrData.h"
#include "match/FightSceneManager.h"
#include "match/PropManager.h"
#include "objects/BubbleShake.h"
#include "platform/audio/AudioSource.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/tween/TweenPath.h"
#include "arenas/ArenaTestKit.h"
#include "support/Sounds.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// One arena from its template at the origin, set up as the match does; its fish get the laps
// the match scene gives them.
class SeabedArenaFixture : public ArenaTest {
 protected:
  // Returns null when the template can't be set up, so callers assert on the result before using
  // it. The arena type and the name must belong together: the type picks the class, the name picks
  // the template.
  template <class Arena>
  Arena* Load(const char* name) {
    auto* arena = SetUpArena<Arena>(std::string("Prefabs/Seabed/") + name);
    if (!arena) return nullptr;
    // Chosen at compile time because the other arena types need not have a bubble member; a plain
    // if would have to compile for them too.
    if constexpr (std::is_same_v<Arena, SeabedArena1>) arena->bubble->propBase = propBase;  // as the scene sets it
    // The laps keep the height the template gives a fish and replace just the x range: one at y =
    // 2 swims between (-12, 2) and (12, 2).
    for (const auto& f : arena->fishMoves) {
      f->from = {-12, f->transform().position().y};
      f->to = {12, f->transform().position().y};
    }
    return arena;
  }
  // Counts direct children whose name begins with the given text, since rfind from position 0 can
  // match nowhere else. Objects already marked for destruction are left out although they still
  // hang under the parent.
  int Under(GameObject* parent, const char* name) {
    int n = 0;
    for (Transform* t : parent->transform().children())
      if (t->gameObject().name.rfind(name, 0) == 0 && !t->gameObject().IsDestroying()) ++n;
    return n;
  }
  // Tells clam bubbles from the octopus's by their place in the hierarchy: a clam's has no parent,
  // while the octopus's burst goes under propBase and is counted with Under.
  int ClamBubbles() {
    int n = 0;
    for (BubbleShake* b : world.FindObjectsOfType<BubbleShake>())
      if (b->gameObject().name.rfind("Bubble", 0) == 0 && b->transform().parent() == nullptr) ++n;
    return n;
  }
  // Tests the flag before stepping, so a paw already swinging costs no time. It stops on the first
  // swinging frame, which lets a caller end the round in the middle of a push; false means the
  // time ran out.
  bool StepUntilSwinging(PawOrgan* paw, double seconds) {
    for (double t = 0; t < seconds && !paw->swinging; t += TestWorld::kFrame) world.StepFrames(1);
    return paw->swinging;
  }
  // Every fish shows and swims (its x changes).
  void ExpectFishSwimming(const std::vector<Ref<FishMove>>& fish) {
    std::vector<float> xs;
    for (const auto& f : fish) xs.push_back(f->transform().position().x);
    // This moves the whole world on by half a second, so callers must count it in their own
    // timing.
    world.StepSeconds(0.5);
    for (size_t i = 0; i < fish.size(); ++i) {
      EXPECT_TRUE(fish[i]->gameObject().activeInHierarchy());
      EXPECT_NE(fish[i]->transform().position().x, xs[i]) << fish[i]->gameObject().name;
    }
  }

};

// The steps add up to 3.5, 3.65, 4.35 and 7.95 s after the start. With bursts at 3.6 and 7.2 s,
// the last two looks both come 0.75 s after a burst began.
TEST_F(SeabedArenaFixture, TheOctopusSpitsItsFirstBurst3Point6sAfterTheStartThenEvery3Point6s) {
  auto* arena = Load<SeabedArena1>("SeabedArena1");
  ASSERT_NE(arena, nullptr);
  arena->SetArenaRunning(true);
  world.StepSeconds(3.5);
  EXPECT_EQ(CountSoundsLike(world, "octopus_spit_bubbles_"), 0);
  EXPECT_EQ(Under(propBase, "Bubble"), 0);
  EXPECT_EQ(arena->octopusAnim->State()->GetCurrent(0)->Name(), "tupaopao") << "spitting from 3 s";
  world.StepSeconds(0.15);
  EXPECT_EQ(CountSoundsLike(world, "octopus_spit_bubbles_"), 1) << "one of the four takes";
  world.StepSeconds(0.7);
  const int first = Under(propBase, "Bubble");
  EXPECT_GE(first, 4) << "the burst goes to the prop root, four to six bubbles";
  EXPECT_LE(first, 6);
  EXPECT_EQ(arena->octopusAnim->State()->GetCurrent(0)->Name(), "daiji") << "idle again once it has spat";
  world.StepSeconds(3.6);
  // A second burst of four to six need not outnumber the first by itself, so this relies on
  // earlier bubbles still being there.
  EXPECT_GT(Under(propBase, "Bubble"), first) << "the next burst 3.6 s later";
}

TEST_F(SeabedArenaFixture, ClamsAndFishStartWithTheRoundAndGoOnAfterItOnlyThePropsStop) {
  auto* arena = Load<SeabedArena1>("SeabedArena1");
  ASSERT_NE(arena, nullptr);
  for (const auto& f : arena->fishMoves) EXPECT_FALSE(f->gameObject().activeSelf()) << "hidden until the round";
  // Time passes before the start so that a clam running on its own would give itself away; a count
  // taken at once would be zero either way.
  world.StepSeconds(3);
  EXPECT_EQ(ClamBubbles(), 0) << "the clams wait for the round";

  arena->SetArenaRunning(true);
  ExpectFishSwimming(arena->fishMoves);
  world.StepSeconds(1.5);
  EXPECT_GT(ClamBubbles(), 0);
  PropManager* props = arena->GetComponent<PropManager>();
  EXPECT_TRUE(props->IsSpawning());

  // The round ends 2 s in: 0.5 s spent watching the fish and 1.5 s after that. The octopus's first
  // burst, due at 3.6 s, has not come yet.
  arena->SetArenaRunning(false);
  EXPECT_FALSE(props->IsSpawning());
  EXPECT_TRUE(arena->IsRoutineRunning("OctopusLoop")) << "the octopus goes on";
  ExpectFishSwimming(arena->fishMoves);
  // Counted 2.5 s after the start and again at 6.5 s, so the burst at 3.6 s falls between the two
  // and must come from a loop that outlived the round.
  const int bubbles = Under(propBase, "Bubble");
  world.StepSeconds(4);
  EXPECT_GT(Under(propBase, "Bubble"), bubbles);
}

TEST_F(SeabedArenaFixture, OpeningArenaOneStartsTheSeabedMusicAndPutsItsPawsUpright) {
  auto* arena = Load<SeabedArena1>("SeabedArena1");
  ASSERT_NE(arena, nullptr);
  // The template has to hold the paws tilted, or finding them at zero after the opening would
  // prove nothing.
  for (const auto& p : arena->paws) EXPECT_NE(p->transform().localEulerAngles().z, 0);
  // OpenArena is a routine, so it has to be started and given a frame before its effects can be
  // checked.
  arena->StartRoutine(arena->OpenArena(0), "OpenArena");
  world.StepFrames(1);
  MgrAudio* audio = App::GetAudio();
  for (const char* clip : {"bgm_level_3&4", "level_3_background"}) {
    AudioSource* source = audio->GetSource(clip);
    ASSERT_NE(source, nullptr) << clip;
    EXPECT_TRUE(source->loop) << clip;
  }
  for (const auto& p : arena->paws) EXPECT_FLOAT_EQ(p->transform().localEulerAngles().z, 0);
}

TEST_F(SeabedArenaFixture, ArenasTwoAndThreeOpenWithoutStartingAnyMusic) {
  auto* second = Load<SeabedArena2>("SeabedArena2");
  auto* third = Load<SeabedArena3>("SeabedArena3");
  ASSERT_TRUE(second && third);
  second->StartRoutine(second->OpenArena(1), "OpenArena");
  third->StartRoutine(third->OpenArena(2), "OpenArena");
  world.StepFrames(1);
  // The stored indexes show that both opening routines really ran; without them the missing music
  // sources could just mean that nothing had happened.
  EXPECT_EQ(second->openIndex, 1);
  EXPECT_EQ(third->openIndex, 2);
  EXPECT_EQ(App::GetAudio()->GetSource("bgm_level_3&4"), nullptr);
  EXPECT_EQ(App::GetAudio()->GetSource("level_3_background"), nullptr);
}

TEST_F(SeabedArenaFixture, TheHandsShakeWhileTheRoundRunsAndGoLimpWhenItEnds) {
  auto* arena = Load<SeabedArena2>("SeabedArena2");
  ASSERT_NE(arena, nullptr);
  // Fatal on a mismatch, because the first hand is indexed below.
  ASSERT_EQ(arena->shakeHands.size(), 2u);
  arena->SetArenaRunning(true);
  ExpectFishSwimming(arena->fishMoves);
  // A rocking hand slows to zero at each turn, so one sample could miss the motion. The highest
  // speed over 120 frames is kept, without its sign because it turns both ways.
  float fastest = 0;
  for (int i = 0; i < 120; ++i) {
    world.StepFrames(1);
    fastest = std::max(fastest, std::abs(arena->shakeHands[0]->body->angularVelocity()));
  }
  EXPECT_GT(fastest, 20.f) << "it rocks (degrees a second)";

  // Ended mid-push: no torque from then on; the hand comes to rest.
  arena->SetArenaRunning(false);
  // Checked before another frame is stepped, so the flag and the routine must both be cleared by
  // the call that ends the round.
  for (const auto& h : arena->shakeHands) {
    EXPECT_FALSE(h->shaking);
    EXPECT_FALSE(h->IsRoutineRunning("FlipLoop"));
  }
  world.StepSeconds(4);
  EXPECT_NEAR(arena->shakeHands[0]->body->angularVelocity(), 0, 1.f);
  EXPECT_FALSE(arena->GetComponent<PropManager>()->IsSpawning());
}

TEST_F(SeabedArenaFixture, ThePawsSwingOnlyWhileTheRoundRunsAndTheCuttlefishAppearsWithIt) {
  auto* arena = Load<SeabedArena3>("SeabedArena3");
  ASSERT_NE(arena, nullptr);
  GameObject* cuttlefish = &arena->cuttlefishMove->gameObject();
  // The path is laid before the round starts, because starting it launches SwimPath at once.
  arena->transform().Find("CuttlefishPath")->gameObject().GetComponent<TweenPath>()->nodes = {{-6, 3, 0}, {0, 6, 0}, {6, 3, 0}};
  EXPECT_FALSE(cuttlefish->activeSelf());

  arena->SetArenaRunning(true);
  EXPECT_TRUE(cuttlefish->activeSelf());
  EXPECT_TRUE(arena->cuttlefishMove->IsRoutineRunning("SwimPath"));
  ExpectFishSwimming(arena->fishMoves);
  // Each paw falls from upright into its rest and swings up 5 s later.
  PawOrgan* paw = arena->pawOrgans[0].Get();
  // The wait of 9 s covers the fall and the 5 s rest before a swing, with time to spare. It must
  // succeed, or the checks after the round's end would look at a paw that was never pushed.
  ASSERT_TRUE(StepUntilSwinging(paw, 9)) << "a paw swings while the round runs";
  arena->SetArenaRunning(false);
  for (const auto& p : arena->pawOrgans) {
    EXPECT_FALSE(p->swinging) << "the push ends at once";
    EXPECT_FALSE(p->IsRoutineRunning("SwingLoop"));
  }
  // Longer than the 5 s rest, so a loop that was still alive would have had time to begin another
  // swing.
  world.StepSeconds(8);
  EXPECT_FALSE(paw->swinging);
  EXPECT_TRUE(arena->cuttlefishMove->IsRoutineRunning("SwimPath")) << "the cuttlefish goes on";
}

}  // namespace
}  // namespace dino::test
