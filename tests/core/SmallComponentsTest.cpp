// Small components scene designers attach: on-screen-only animation, hiding by event, and
// debug arcs.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <glm/geometric.hpp>

#include "core/ArcGizmo.h"
#include "core/AutoAnimatorEnable.h"
#include "core/HideObj.h"
#include "platform/render/FrameAnimator.h"
#include "render/RenderWorldSupport.h"

namespace dino::test {
namespace {

// Builds a square with a running animation and adds AutoAnimatorEnable last, since that component
// needs an animator on its object to control. Returns the animator, whose enabled flag is what the
// tests watch.
FrameAnimator* Animated(RenderWorld& world, const std::string& name, glm::vec2 at) {
  GameObject* o = &world.AddSquare(name, at, 1, Color::White())->gameObject();
  auto* animator = o->AddComponent<FrameAnimator>();
  animator->animation = world.Assets().Load<FrameAnimation>("Animations/RenderTest/Bubble");
  o->AddComponent<AutoAnimatorEnable>();
  return animator;
}

TEST(AutoAnimatorEnableTest, AnimatesOnlyWhileOnScreen) {
  RenderWorld world;
  world.AddCamera();
  // 40 units to the side is well outside the camera's view.
  FrameAnimator* away = Animated(world, "Away", {40, 0});
  FrameAnimator* here = Animated(world, "Here", {0, 0});
  world.StepFrames(2);
  EXPECT_FALSE(away->enabled());
  EXPECT_TRUE(here->enabled());
  // Swapping the two places tests both changes, coming into view and leaving it, on animators that
  // began in the opposite state.
  away->transform().SetPosition({0, 0, 0});
  here->transform().SetPosition({40, 0, 0});
  world.StepFrames(2);
  EXPECT_TRUE(away->enabled());
  EXPECT_FALSE(here->enabled());
}

TEST(AutoAnimatorEnableTest, AStartOnAnObjectAlreadyOnScreenKeepsItAnimating) {
  RenderWorld world;
  world.AddCamera();
  GameObject* o = &world.AddSquare("Late", {0, 0}, 1, Color::White())->gameObject();
  auto* animator = o->AddComponent<FrameAnimator>();
  animator->animation = world.Assets().Load<FrameAnimation>("Animations/RenderTest/Bubble");
  // The square has already been in view for two frames when the component arrives. It therefore
  // cannot count on a change of visibility to tell it that the object is seen.
  world.StepFrames(2);
  o->AddComponent<AutoAnimatorEnable>();
  world.StepFrames(2);
  EXPECT_TRUE(animator->enabled());

  GameObject* bare = world.CreateGameObject("Bare");
  bare->AddComponent<AutoAnimatorEnable>();
  world.StepFrames(1);
  EXPECT_TRUE(world.HasLine(LogType::Warning, "no frame animator"));
}

TEST(HideObjTest, TheHideEventDeactivatesItsObject) {
  TestWorld world;
  GameObject* o = world.CreateGameObject("Puff");
  o->AddComponent<HideObj>();
  // A true result means that a component took the message. The object is inactive straight
  // afterwards, with no frame stepped.
  EXPECT_TRUE(o->SendMessage("Hide"));
  EXPECT_FALSE(o->activeSelf());
}

struct Segment {
  glm::vec3 from, to;
};

// Collects what DrawArc sends to its sink. The optional pair holds the direction on which the arc
// is centred and then its width, both in degrees: {90, 90} runs from 45 to 135. Without it the
// default full circle is drawn.
std::vector<Segment> Arc(glm::vec3 centre, float radius, std::optional<std::pair<float, float>> startSpan = {}) {
  std::vector<Segment> out;
  auto sink = [&](const glm::vec3& a, const glm::vec3& b) { out.push_back({a, b}); };
  if (startSpan)
    ArcGizmo::DrawArc(sink, centre, radius, startSpan->first, startSpan->second);
  else
    ArcGizmo::DrawArc(sink, centre, radius);
  return out;
}

TEST(ArcGizmoTest, ArcsLieOnTheHorizontalCircleInJoinedSegments) {
  const glm::vec3 centre{1, 2, 3};
  auto circle = Arc(centre, 1);
  // The count is rounded down and the segments stretch to fill the arc, here to about 0.42 each,
  // so the circle still closes.
  ASSERT_EQ(circle.size(), 15u);  // 2π / 0.4 = 15.7
  for (size_t i = 0; i < circle.size(); ++i) {
    for (glm::vec3 p : {circle[i].from, circle[i].to}) {
      EXPECT_FLOAT_EQ(p.y, 2.f);
      EXPECT_NEAR(glm::distance(p, centre), 1.f, 1e-5f);
    }
    if (i > 0) {
      EXPECT_NEAR(glm::distance(circle[i].from, circle[i - 1].to), 0.f, 1e-5f);
    }
  }
  EXPECT_NEAR(glm::distance(circle.back().to, circle.front().from), 0.f, 1e-5f) << "closed";
  // The centre is at x 1 and the radius is 1, so 180 degrees lies at x 0.
  EXPECT_NEAR(circle.front().from.x, 0.f, 1e-5f) << "starts half a turn back, at 180 degrees";

  // 90 degrees centred on 90: from 45 to 135, 7 segments of radius 2 (3.14 / 0.4 = 7.85).
  auto quarter = Arc({0, 0, 0}, 2, std::pair{90.f, 90.f});
  ASSERT_EQ(quarter.size(), 7u);
  // Radius 2 times the cosine of 45 degrees is √2; x follows the cosine and z the sine.
  const float s = std::sqrt(2.f);
  EXPECT_NEAR(quarter.front().from.x, s, 1e-5f);
  EXPECT_NEAR(quarter.front().from.z, s, 1e-5f);
  EXPECT_NEAR(quarter.back().to.x, -s, 1e-5f);
  EXPECT_NEAR(quarter.back().to.z, s, 1e-5f);
}

TEST(ArcGizmoTest, ShortBackwardOrBrokenArcsDrawNothingAndHugeOnesAreCapped) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  // Radius 0.05 gives a circumference of 0.31, less than one 0.4 step, hence no segments. Negative
  // and NaN radii must also yield none, and the huge one stops at the cap instead of looping for
  // billions of steps.
  const std::pair<float, size_t> radii[] = {{0.05f, 0}, {-1.f, 0}, {nan, 0}, {1e9f, ArcGizmo::kMaxSegments}};
  for (auto [radius, segments] : radii) EXPECT_EQ(Arc({0, 0, 0}, radius).size(), segments) << radius;
  EXPECT_TRUE(Arc({0, 0, 0}, 5, std::pair{0.f, -90.f}).empty());
}

}  // namespace
}  // namespace dino::test
