/*
 * Checks the skeleton itself: how local bone values become world positions, how keys and curves
 * change them, and how slots find their pictures through skins. Posing takes three steps in a
 * fixed order: reset to the set-up pose, apply an animation, then update the world transforms.
 * Tests that read only local values, colours or attachments do not depend on the last step.
 */
#include "platform/render/skeleton/Skeleton.h"

#include <gtest/gtest.h>

#include "platform/render/skeleton/SkeletonAnimationState.h"
#include "render/skeleton/SkeletonTestSupport.h"

namespace dino::test {
namespace {

void ExpectPoint(glm::vec2 actual, glm::vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f) << what;
  EXPECT_NEAR(actual.y, expected.y, 1e-4f) << what;
}

class SkeletonTest : public ::testing::Test {
 protected:
  // Poses the skeleton from one animation at a time, as a frame would.
  void PoseAt(const char* animation, float time) {
    // The reset removes what an earlier call in the same test left on bones and slots the new
    // animation does not key. World transforms come last because they are worked out from the
    // local values set before.
    skeleton.SetToSetupPose();
    SkeletonAnimationState::ApplyAnimation(*rig->FindAnimation(animation), time, skeleton);
    skeleton.UpdateWorldTransform();
  }
  SkeletonWorld world;
  // The rig comes from world and the skeleton is built from the rig, so these members must stay in
  // this order.
  std::shared_ptr<SkeletonData> rig = world.Rig();
  Skeleton skeleton{rig};
};

TEST_F(SkeletonTest, SetupPoseAndWorldTransforms) {
  // No update is called first: a newly built skeleton already has its world transforms.
  ExpectPoint(skeleton.FindBone("arm")->WorldPosition(), {1, 0}, "arm");
  ExpectPoint(skeleton.FindBone("hand")->WorldPosition(), {3, 0}, "hand");

  // Rotating the arm carries the hand round it; scaling the root stretches both.
  skeleton.FindBone("arm")->rotation = 90;
  skeleton.FindBone("root")->scaleX = 2;
  // The root's scale moves the arm from x = 1 to 2. The hand's offset of 2 along the arm now
  // points up, and since only x is stretched it stays 2, which gives (2, 2).
  skeleton.UpdateWorldTransform();
  ExpectPoint(skeleton.FindBone("arm")->WorldPosition(), {2, 0}, "arm after root scale");
  ExpectPoint(skeleton.FindBone("hand")->WorldPosition(), {2, 2}, "hand after arm rotation");
  EXPECT_NEAR(skeleton.FindBone("hand")->WorldRotation(), 90.f, 1e-3f);

  skeleton.SetToSetupPose();
  skeleton.UpdateWorldTransform();
  ExpectPoint(skeleton.FindBone("hand")->WorldPosition(), {3, 0}, "hand back at set-up");
}

TEST_F(SkeletonTest, FlipMirrorsAboutTheOrigin) {
  // The turn lifts the hand off the x axis, to about (2.73, 1). In the set-up pose its y is 0, and
  // flipY would change nothing that could be seen.
  skeleton.FindBone("arm")->rotation = 30;
  skeleton.UpdateWorldTransform();
  glm::vec2 hand = skeleton.FindBone("hand")->WorldPosition();
  skeleton.flipX = true;
  skeleton.UpdateWorldTransform();
  ExpectPoint(skeleton.FindBone("hand")->WorldPosition(), {-hand.x, hand.y}, "flipX");
  skeleton.flipY = true;
  skeleton.UpdateWorldTransform();
  ExpectPoint(skeleton.FindBone("hand")->WorldPosition(), {-hand.x, -hand.y}, "flipX and flipY");
}

TEST_F(SkeletonTest, RotateKeyInterpolatesAtHalfTime) {
  PoseAt("once", 0.5f);
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 45.f, 1e-4f);
  // The hand lies 2 units from the arm at (1, 0), and 0.7071 is both the sine and the cosine of 45
  // degrees.
  ExpectPoint(skeleton.FindBone("hand")->WorldPosition(), {1 + 2 * 0.70710678f, 2 * 0.70710678f}, "hand");
  PoseAt("once", 3.f);  // past the last key: the last value
  EXPECT_NEAR(skeleton.FindBone("arm")->rotation, 90.f, 1e-4f);
}

TEST_F(SkeletonTest, CurvesShapeTheWayBetweenKeys) {
  struct Case {
    const char* name;
    Curve curve;
    float time;
    float expected;
  };
  Curve stepped{CurveType::Stepped};
  // The four numbers are two control points, x then y, on a curve from (0, 0) to (1, 1), where x
  // is the share of time and y the share of the change.
  Curve easeInOut{CurveType::Bezier, 0.42f, 0.f, 0.58f, 1.f};
  Curve straight{CurveType::Bezier, 0.f, 0.f, 1.f, 1.f};
  const Case cases[] = {
      {"linear, half", Curve{}, 0.5f, 50.f},
      {"stepped holds the first key", stepped, 0.99f, 0.f},
      {"stepped reaches the next key at its time", stepped, 1.f, 100.f},
      {"symmetric ease passes the middle at half time", easeInOut, 0.5f, 50.f},
      {"ease starts slowly", easeInOut, 0.2f, 8.17f},  // linear would give 20
      {"straight bezier is linear", straight, 0.3f, 30.f},
  };
  for (const Case& c : cases) {
    Animation a;
    a.duration = 1;
    // Bone 1 is the arm. It turns from 0 to 100 degrees in one second, so an expected value reads
    // as a percentage of the way. The curve sits on the key where the stretch begins; the last key
    // has none to shape.
    a.bones.push_back({1, BoneProperty::Rotate, {BoneKey{0, 0, 0, c.curve}, BoneKey{1, 100, 0, {}}}});
    skeleton.SetToSetupPose();
    SkeletonAnimationState::ApplyAnimation(a, c.time, skeleton);
    // Half a degree leaves room for a curve solved by approximation, yet still tells the eased
    // 8.17 from the linear 20.
    EXPECT_NEAR(skeleton.FindBone("arm")->rotation, c.expected, 0.5f) << c.name;
  }
}

TEST_F(SkeletonTest, TranslateScaleAndColourKeys) {
  // "other" lasts 0.5 s, so 0.25 is half way. Translation keys are added to the set-up position
  // rather than replacing it.
  PoseAt("other", 0.25f);
  EXPECT_NEAR(skeleton.FindBone("hand")->x, 2.5f, 1e-4f);  // set-up 2 plus half of 1
  PoseAt("lift", 1.f);
  EXPECT_NEAR(skeleton.FindBone("root")->y, 1.f, 1e-4f);
  EXPECT_NEAR(skeleton.FindBone("hand")->scaleX, 2.f, 1e-4f);
  EXPECT_NEAR(skeleton.FindSlot("back")->color.r, 0.5f, 1e-3f);
  EXPECT_NEAR(skeleton.FindSlot("back")->color.a, 1.f, 1e-3f);
}

TEST_F(SkeletonTest, SteppedAttachmentSwitch) {
  struct Case {
    float time;
    const char* attachment;
  };
  // The times sit on both sides of each switch: a key counts from its own time on, so 0.49 still
  // shows "open" and 0.5 already "shut". Names cannot be blended, so nothing lies between.
  const Case cases[] = {{0.f, "open"}, {0.49f, "open"}, {0.5f, "shut"}, {0.99f, "shut"}, {1.f, "open"}};
  for (const Case& c : cases) {
    PoseAt("blink", c.time);
    EXPECT_EQ(skeleton.FindSlot("eye")->attachment, c.attachment) << "at " << c.time;
  }
  PoseAt("blink", 0.7f);
  // The reset has to restore attachments as well as bones, or the eye would stay shut after the
  // animation is gone.
  skeleton.SetToSetupPose();
  EXPECT_EQ(skeleton.FindSlot("eye")->attachment, "open");
}

TEST_F(SkeletonTest, SkinsFallBackToDefaultAndUnknownSkinsWarn) {
  int front = rig->FindSlot("front"), eye = rig->FindSlot("eye");
  EXPECT_EQ(skeleton.GetAttachment(front)->sprite, "Textures/green");
  ASSERT_TRUE(skeleton.SetSkin("alt"));
  EXPECT_EQ(skeleton.GetAttachment(front)->sprite, "Textures/blue");
  EXPECT_EQ(skeleton.GetAttachment(eye)->sprite, "Textures/blue");  // from the default skin
  // Passing a name asks for that attachment instead of the one the slot shows now, which is "open"
  // and therefore blue.
  EXPECT_EQ(skeleton.GetAttachment(eye, "shut")->sprite, "Textures/white");
  // A failed SetSkin returns false, logs a warning and keeps the skin that was active.
  EXPECT_FALSE(skeleton.SetSkin("gold"));
  EXPECT_EQ(skeleton.ActiveSkin()->name, "alt");
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no skin 'gold'"));
  // An empty name means that the slot shows nothing. GetAttachment then returns null, so callers
  // must check before they use the sprite.
  skeleton.FindSlot("eye")->attachment.clear();
  EXPECT_EQ(skeleton.GetAttachment(eye), nullptr);
}

}  // namespace
}  // namespace dino::test
