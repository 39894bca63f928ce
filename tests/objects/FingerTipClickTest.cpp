// The shipped tap hint: invisible until it pops in, a second show restarts the pop, and
// hiding fades every picture and removes the hint 0.3 s later, popped in or not.
#include <gtest/gtest.h>

#include "objects/FingerTipClick.h"
#include "platform/data/Prefab.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITweener.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class FingerTipClickTest : public ::testing::Test {
 protected:
  FingerTipClickTest() {
    // A constructor cannot use the fatal ASSERT macros, so a failed load just leaves hint null and
    // each test checks it before use.
    auto prefab = world.Assets().Load<Prefab>("Prefabs/Effects/FingerTipClick");
    if (prefab) hint = world.Instantiate(*prefab)->GetComponent<FingerTipClick>();
  }
  // A missing tween counts as not running. The casts give both branches of the conditional one
  // common pointer type.
  bool Running(const Ref<GameObject>& part, bool alpha) const {
    UITweener* t = alpha ? static_cast<UITweener*>(part->GetComponent<TweenAlpha>())
                         : static_cast<UITweener*>(part->GetComponent<TweenScale>());
    return t && t->enabled();
  }
  TestWorld world;
  FingerTipClick* hint = nullptr;
};

TEST_F(FingerTipClickTest, ASecondShowRestartsThePopAndTheRingsFollowHalfASecondLater) {
  ASSERT_NE(hint, nullptr);
  ASSERT_TRUE(hint->finger && hint->fingerPoint && hint->circular1 && hint->circular2);
  EXPECT_EQ(hint->transform().localScale(), glm::vec3(0));
  hint->ShowHint(true);
  world.StepSeconds(0.1);
  hint->ShowHint(true);  // the first pop is stopped
  world.StepSeconds(0.15);
  // The pop waits 0.2 s. It is now 0.25 s since the first show but 0.15 s since the second, so a
  // first pop left running would already have scaled the hint up.
  EXPECT_EQ(hint->transform().localScale(), glm::vec3(0));
  world.StepSeconds(0.1);  // 0.2 s after the second show
  EXPECT_GT(hint->transform().localScale().x, 0);
  EXPECT_FALSE(Running(hint->finger, false));
  // 0.65 s after the second show the finger still rests; the next step reaches 0.75 s, past the
  // 0.2 s wait plus the half second.
  world.StepSeconds(0.4);
  EXPECT_FALSE(Running(hint->finger, false));
  world.StepSeconds(0.1);
  EXPECT_NEAR(hint->transform().localScale().x, 1, 1e-4);
  EXPECT_TRUE(Running(hint->finger, false));
  EXPECT_TRUE(Running(hint->fingerPoint, false) && Running(hint->fingerPoint, true));
  EXPECT_TRUE(Running(hint->circular1, false) && Running(hint->circular1, true));
  EXPECT_FALSE(Running(hint->circular2, false));
  EXPECT_EQ(world.CountLines(LogType::Warning), 0);
}

TEST_F(FingerTipClickTest, HidingFadesEveryPictureAndRemovesTheHintEvenBeforeThePop) {
  for (bool poppedIn : {true, false}) {
    SCOPED_TRACE(poppedIn ? "after the pop" : "before the pop");
    if (!hint) {
      auto prefab = world.Assets().Load<Prefab>("Prefabs/Effects/FingerTipClick");
      hint = world.Instantiate(*prefab)->GetComponent<FingerTipClick>();
    }
    ASSERT_NE(hint, nullptr);
    // The Ref turns empty when the object is destroyed, which the raw hint pointer cannot show.
    Ref<GameObject> object(&hint->gameObject());
    hint->ShowHint(true);
    world.StepSeconds(poppedIn ? 1.0 : 0.1);
    hint->ShowHint(false);
    EXPECT_EQ(hint->sprites.size(), 4u);
    // With an even fade, 0.28 of 0.3 s leaves an alpha of about 0.07, under the 0.15 limit, while
    // the object still exists.
    world.StepSeconds(0.28);
    ASSERT_TRUE(object);
    for (UISprite* s : object->GetComponentsInChildren<UISprite>(true)) EXPECT_LT(s->color.a, 0.15f);
    // In the second round 0.1 + 0.28 = 0.38 s have passed since the show, so a pop not stopped by
    // hiding would have begun at 0.2 s.
    EXPECT_EQ(object->transform().localScale().x, poppedIn ? 1.0f : 0.0f);  // a stopped pop stays stopped
    world.StepSeconds(0.05);
    EXPECT_FALSE(object);
    // The hint is destroyed by now; clearing the pointer makes the next round create a new one.
    hint = nullptr;
  }
}

}  // namespace
}  // namespace dino::test
