/*
 * Checks that trigger overlaps are reported on the right step, including for body types Box2D
 * would not pair by itself. A parameterised test runs one enter, stay and exit sequence over a
 * table of body type pairs; two further tests cover movement by velocity and layers that ignore
 * each other. A ReportRecorder notes what reaches its object as kind, other object and step
 * number.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsKit.h"

namespace dino::test {
namespace {

struct TriggerCase {
  const char* name;
  std::optional<RigidbodyType2D> triggerBody;  // nullopt: a loose (static) collider
  std::optional<RigidbodyType2D> otherBody;
  bool otherIsTrigger;
};

// The case's own name, so test names and failure messages stay the same from build to build.
void PrintTo(const TriggerCase& c, std::ostream* os) { *os << c.name; }

class TriggerPairTest : public ::testing::TestWithParam<TriggerCase> {};

// Every body type pair meets: enter, stay on the next step, exit when moved apart.
TEST_P(TriggerPairTest, EnterStayExit) {
  const TriggerCase& tc = GetParam();
  TestWorld world;
  Physics(world).SetGravity({0, 0});
  GameObject* zone = MakeBox(world, "Zone", {0, 0}, {2, 2}, tc.triggerBody, true);
  GameObject* visitor = MakeBox(world, "Visitor", {5, 0}, {0.5f, 0.5f}, tc.otherBody, tc.otherIsTrigger);
  auto* onZone = zone->AddComponent<ReportRecorder>();
  auto* onVisitor = visitor->AddComponent<ReportRecorder>();
  Steps(world, 2);
  EXPECT_TRUE(onZone->events.empty());

  // The zone reaches from -1 to 1 and the visitor now from 0.25 to 0.75. Two steps have already
  // run, so entering is due on step 3 and staying on step 4.
  visitor->transform().SetPosition({0.5f, 0, 0});
  Steps(world, 2);
  EXPECT_EQ(onZone->events, (std::vector<std::string>{"TriggerEnter:Visitor@3", "TriggerStay:Visitor@4"}));
  EXPECT_EQ(onVisitor->events, (std::vector<std::string>{"TriggerEnter:Zone@3", "TriggerStay:Zone@4"}));

  visitor->transform().SetPosition({5, 0, 0});
  Steps(world, 2);
  EXPECT_EQ(onZone->events.back(), "TriggerExit:Visitor@5");
  EXPECT_EQ(onZone->Count("TriggerExit"), 1);
  EXPECT_EQ(onZone->Count("CollisionEnter"), 0);
}

using RT = RigidbodyType2D;
// Box2D makes contacts only where at least one body is dynamic, so the static and kinematic pairs
// test what plain contacts would miss. The case names become test names and must be unique.
INSTANTIATE_TEST_SUITE_P(
    BodyTypes, TriggerPairTest,
    ::testing::Values(TriggerCase{"StaticDynamic", std::nullopt, RT::Dynamic, false},
                      TriggerCase{"StaticStatic", std::nullopt, std::nullopt, false},
                      TriggerCase{"StaticKinematic", std::nullopt, RT::Kinematic, false},
                      TriggerCase{"KinematicKinematic", RT::Kinematic, RT::Kinematic, false},
                      TriggerCase{"KinematicStaticBody", RT::Kinematic, RT::Static, false},
                      TriggerCase{"StaticTriggerKinematicTrigger", std::nullopt, RT::Kinematic, true},
                      TriggerCase{"DynamicDynamic", RT::Dynamic, RT::Dynamic, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(TriggerTest, DriftingKinematicBubbleMeetsStaticTriggerByVelocity) {
  TestWorld world;
  GameObject* edge = MakeBox(world, "EdgeCollider", {0, 5}, {20, 1}, std::nullopt, true);
  GameObject* bubble = world.CreateGameObject("Bubble");
  auto* rb = bubble->AddComponent<Rigidbody2D>();
  rb->SetBodyType(RigidbodyType2D::Kinematic);
  bubble->AddComponent<CircleCollider2D>()->SetIsTrigger(true);
  rb->SetVelocity({0, 2});
  auto* onBubble = bubble->AddComponent<ReportRecorder>();
  // Four seconds at 2 units per second carry the bubble from 0 to 8, past the trigger between 4.5
  // and 5.5.
  Steps(world, 200);
  EXPECT_EQ(onBubble->Count("TriggerEnter:EdgeCollider"), 1);
  EXPECT_EQ(onBubble->Count("TriggerExit:EdgeCollider"), 1);  // it drifts through and out
  EXPECT_GT(bubble->transform().position().y, 6.0f);
  (void)edge;
}

TEST(TriggerTest, TriggersFollowTheLayerMatrix) {
  TestWorld world;
  Physics(world).SetGravity({0, 0});
  GameObject* zone = MakeBox(world, "Zone", {0, 0}, {2, 2}, std::nullopt, true);
  GameObject* ui = MakeBox(world, "Button", {0, 0}, {1, 1}, RigidbodyType2D::Kinematic);
  // Set before the first step, as the box already lies in the zone. The StaticKinematic case shows
  // that such a pair does report otherwise, so the silence here comes from the layer.
  ui->layer = world.Layers().NameToLayer("UI");
  auto* onZone = zone->AddComponent<ReportRecorder>();
  Steps(world, 3);
  EXPECT_TRUE(onZone->events.empty());
}

}  // namespace
}  // namespace dino::test
