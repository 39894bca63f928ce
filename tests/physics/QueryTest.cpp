/*
 * Checks overlap queries against hand-placed boxes, then the layer names, collision matrix and
 * time step that a fresh world starts with. The query tests never step the world, so the colliders
 * must be found as soon as they are created or moved. Layer masks narrow a query, and leaving the
 * mask out lets other layers through.
 */
#include <gtest/gtest.h>

#include "physics/PhysicsKit.h"
#include "platform/object/LayerMask.h"
#include "platform/physics/Physics2D.h"

namespace dino::test {
namespace {

TEST(QueryTest, OverlapCircleSelectsByLayerAndCountsTriggers) {
  TestWorld world;
  Physics(world).SetGravity({0, 0});
  int car = world.Layers().NameToLayer("Car");
  ASSERT_GE(car, 0);
  GameObject* a = MakeBox(world, "CarA", {1, 0}, {1, 1});
  GameObject* b = MakeBox(world, "CarB", {-1.5f, 0}, {1, 1}, RigidbodyType2D::Kinematic, true);
  GameObject* far = MakeBox(world, "Far", {5, 0}, {1, 1});
  GameObject* prop = MakeBox(world, "Prop", {0, 1}, {1, 1});
  // Layers are assigned after the colliders exist, so the queries below must see the later value.
  a->layer = b->layer = far->layer = car;
  prop->layer = world.Layers().NameToLayer("Prop");

  uint32_t mask = LayerMask::GetMask(world.Layers(), {"Car"});
  auto hits = Physics2D::OverlapCircleAll({0, 0}, 2, mask);
  std::vector<std::string> names;
  for (auto* c : hits) names.push_back(c->gameObject().name);
  // The order of hits is not part of the check, so the names are sorted before comparing.
  std::sort(names.begin(), names.end());
  EXPECT_EQ(names, (std::vector<std::string>{"CarA", "CarB"}));
  // Without a mask Prop joins CarA and CarB; Far starts at x = 4.5, outside the radius of 2.
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 2).size(), 3u);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 2, LayerMask::GetMask(world.Layers(), {"Water"})).size(), 0u);

  // A car that moves in is found without a step in between.
  far->transform().SetPosition({0.5f, -1, 0});
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 2, mask).size(), 3u);
}

TEST(QueryTest, OverlapPointPicksWhatIsUnderTheFinger) {
  TestWorld world;
  GameObject* button = MakeBox(world, "CarButton", {2, 3}, {1, 1}, std::nullopt);
  button->layer = world.Layers().NameToLayer("UI");
  // The button covers x 1.5 to 2.5 and y 2.5 to 3.5, so this point is inside and (4, 4) is not.
  Collider2D* hit = Physics(world).OverlapPoint({2.3f, 3.2f});
  ASSERT_NE(hit, nullptr);
  EXPECT_EQ(&hit->gameObject(), button);
  EXPECT_EQ(Physics(world).OverlapPoint({4, 4}), nullptr);
  EXPECT_EQ(Physics(world).OverlapPoint({2.3f, 3.2f}, LayerMask::GetMask(world.Layers(), {"Default"})), nullptr);
}

TEST(QueryTest, SettingsFileNamesLayersAndMatrix) {
  TestWorld world;
  for (const char* name : {"Default", "UI", "Car", "Floor", "Prop", "Water", "Ignore Raycast", "PlatChip", "FloorOnly"})
    EXPECT_GE(world.Layers().NameToLayer(name), 0) << name;
  const auto& s = Physics(world).settings();
  int floorOnly = world.Layers().NameToLayer("FloorOnly");
  EXPECT_TRUE(s.Collide(floorOnly, world.Layers().NameToLayer("Floor")));
  EXPECT_FALSE(s.Collide(floorOnly, world.Layers().NameToLayer("Car")));
  // Other physics tests count on this step, for example when 50 steps stand for one second.
  EXPECT_FLOAT_EQ(world.time().fixedDeltaTime, 0.02f);
  EXPECT_FLOAT_EQ(Physics(world).gravity().y, -9.81f);

  // A UI object falls through the floor.
  MakeFloor(world);
  GameObject* ghost = MakeBox(world, "Ghost", {0, 1}, {1, 1});
  ghost->layer = world.Layers().NameToLayer("UI");
  // 60 steps are 1.2 seconds, a free fall of about 7 units; a box held by the floor would stop at
  // y = 0.5.
  Steps(world, 60);
  EXPECT_LT(ghost->transform().position().y, -1.0f);
}

}  // namespace
}  // namespace dino::test
