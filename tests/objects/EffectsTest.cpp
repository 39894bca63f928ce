// The pickup cheer and the air puff replay from their start and hide themselves when
// their tweens end, so the next pickup or hit shows them again.
#include <gtest/gtest.h>

#include "objects/AirEffect.h"
#include "objects/ShrinkEffect.h"
#include "platform/assets/SceneManager.h"
#include "platform/data/Prefab.h"
#include "platform/render/SpriteRenderer.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// A cheer like the cars': the scale tween sits on a child and hides the effect's root.
const char* const kCheerScene = R"([{
  "name": "Cheer",
  "components": [{"type": "ShrinkEffect", "tweenAlpha": "Cheer/Star", "tweenScale": "Cheer/Star"}],
  "children": [{"name": "Star", "components": [
    {"type": "SpriteRenderer", "sprite": "Textures/RenderTest/white"},
    {"type": "TweenAlpha", "enabled": false, "from": 1, "to": 0, "duration": 0.4},
    {"type": "TweenScale", "enabled": false, "from": [1, 1, 1], "to": [0.2, 0.2, 1], "duration": 0.5,
     "onFinished": [{"target": "Cheer", "method": "Hide"}]}]}]
}])";

// Both tweens start disabled in the scene, so nothing moves until Play. The scale tween is the
// longer one, 0.5 s against 0.4 s, and carries the Hide message, so the fade is over before the
// root goes.
TEST(ShrinkEffectTest, PlayRestartsBothTweensAndTheEndHidesTheEffectEachTime) {
  TestWorld world;
  world.Scenes().RegisterScene("cheer", kCheerScene, "cheer.json");
  auto op = world.Scenes().LoadSceneAsync("cheer");
  world.StepFrames(1);
  ASSERT_TRUE(op->error.empty()) << op->error;
  GameObject* cheer = world.Find("Cheer");
  // A copy hides itself, not the original: the message's target follows the copy.
  GameObject* copy = world.Instantiate(*cheer);
  // The copy goes first, while the original has never played, so an original still active
  // afterwards shows that Hide reached only the copy. The original then runs twice, the second
  // time from a hidden root and a shrunken star.
  for (GameObject* effect : {copy, cheer, cheer}) {
    SCOPED_TRACE(effect == copy ? "copy" : "original");
    effect->SetActive(true);
    effect->GetComponent<ShrinkEffect>()->Play();
    Transform& star = effect->transform().GetChild(0)->transform();
    // Read before any frame is stepped: Play itself must put the scale back to its start, or a
    // replay would show one frame of the old 0.2.
    EXPECT_FLOAT_EQ(star.localScale().x, 1);
    world.StepSeconds(0.25);
    EXPECT_TRUE(effect->activeSelf());
    // Halfway through, an even shrink gives 1 - 0.8 * 0.5 = 0.6, and the fade at 0.25 of 0.4 s
    // leaves an alpha near 0.38.
    EXPECT_LT(star.localScale().x, 0.8f);
    EXPECT_LT(star.gameObject().GetComponent<SpriteRenderer>()->color.a, 0.8f);
    world.StepSeconds(0.3);
    EXPECT_FALSE(effect->activeSelf());
    if (effect == copy) {
      EXPECT_TRUE(cheer->activeSelf());
    }
  }
  EXPECT_EQ(world.CountLines(LogType::Warning), 0);
}

TEST(ShrinkEffectTest, AFinishMessageNobodyTakesIsAWarning) {
  TestWorld world;
  world.Scenes().RegisterScene("typo", R"([{"name": "Fx", "components": [
    {"type": "TweenScale", "duration": 0.1, "onFinished": ["Hdie"]}]}])", "typo.json");
  world.Scenes().LoadSceneAsync("typo");
  // The tween is not disabled here, so it starts with the scene and its 0.1 s end falls well
  // inside this wait.
  world.StepSeconds(0.3);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "Hdie"));
}

TEST(AirEffectTest, ShippedPuffReplaysFromItsStartAndHidesWhenItsFadeEnds) {
  TestWorld world;
  auto prefab = world.Assets().Load<Prefab>("Prefabs/Effects/AirEffect");
  ASSERT_NE(prefab, nullptr);
  GameObject* puff = world.Instantiate(*prefab);
  auto* air = puff->GetComponent<AirEffect>();
  // The counts are checked first because the loops below would pass without testing anything on
  // empty lists.
  ASSERT_EQ(air->tweenAlphas.size(), 4u);
  ASSERT_EQ(air->tweenScales.size(), 4u);
  for (int hit = 0; hit < 2; ++hit) {
    SCOPED_TRACE(hit);
    puff->SetActive(true);
    air->Play();
    for (auto& t : air->tweenScales) {
      EXPECT_TRUE(t->enabled());
      EXPECT_EQ(t->transform().localScale(), t->from);
    }
    for (auto& t : air->tweenAlphas) EXPECT_FLOAT_EQ(t->CurrentValue(), t->from);
    world.StepSeconds(0.3);
    EXPECT_TRUE(puff->activeSelf());
    // 0.7 s after Play in all, so the last fade must end between 0.3 and 0.7 s.
    world.StepSeconds(0.4);
    EXPECT_FALSE(puff->activeSelf());
  }
}

}  // namespace
}  // namespace dino::test
