// The crash flash hides itself once its "Crash" state has played through, and shows
// again in full each time it is re-activated.
#include <gtest/gtest.h>

#include "objects/HideCrashSelf.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

GameObject* Flash(TestWorld& world, const std::string& animation) {
  GameObject* o = world.CreateGameObject("CrashEffect");
  o->AddComponent<SpriteRenderer>();
  auto* animator = o->AddComponent<FrameAnimator>();
  animator->animation = world.Assets().Load<FrameAnimation>(animation);
  animator->SetEnabled(false);
  animator->SetEnabled(true);  // enabling starts the entry state
  o->AddComponent<HideCrashSelf>();
  return o;
}

TEST(HideCrashSelfTest, HidesAfterTheCrashPlaysThroughAndAgainAfterEachShow) {
  TestWorld world;
  GameObject* flash = Flash(world, "Animations/Effects/CrashFlash");  // Crash: 3 frames of 0.1 s
  for (int show = 0; show < 3; ++show) {
    SCOPED_TRACE(show);
    world.StepSeconds(0.25);
    EXPECT_TRUE(flash->activeSelf());
    world.StepSeconds(0.1);
    EXPECT_FALSE(flash->activeSelf());
    flash->SetActive(true);  // the next crash
  }
}

TEST(HideCrashSelfTest, OtherStatesAndAMissingAnimatorNeverHide) {
  TestWorld world;
  // Bubble enters "Idle" (a loop); its own "Crash" state hides it once played.
  GameObject* bubble = Flash(world, "Animations/RenderTest/Bubble");
  GameObject* bare = world.CreateGameObject("Bare");
  bare->AddComponent<HideCrashSelf>();
  world.StepSeconds(2);
  EXPECT_TRUE(bubble->activeSelf());
  EXPECT_TRUE(bare->activeSelf());
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no frame animator"));
  bubble->GetComponent<FrameAnimator>()->Play("Crash");  // 0.4 s long
  world.StepSeconds(0.3);
  EXPECT_TRUE(bubble->activeSelf());
  world.StepSeconds(0.15);
  EXPECT_FALSE(bubble->activeSelf());
}

}  // namespace
}  // namespace dino::test
