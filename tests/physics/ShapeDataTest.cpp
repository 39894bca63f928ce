#include <gtest/gtest.h>

#include <box2d/box2d.h>

#include <cmath>

#include "physics/PhysicsKit.h"
#include "platform/assets/SceneManager.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/ShapeMath.h"

namespace dino::test {
namespace {

size_t FixturesOf(World& world, const char* name) {
  GameObject* go = world.Find(name);
  if (!go) return 999;
  size_t n = 0;
  for (auto* c : go->GetComponents<Collider2D>()) n += c->fixtures().size();
  return n;
}

// Bad shapes in a scene load with a warning naming the object and are left out.
TEST(ShapeDataTest, DegenerateShapesWarnAndAreLeftOut) {
  TestWorld world;
  world.Scenes().LoadScene("physics_bad_shapes");
  world.StepFrames(1);
  ASSERT_NE(world.Find("Crate"), nullptr);
  struct Case {
    const char* object;
    size_t fixtures;
    const char* warning;  // empty: none expected
  };
  const Case cases[] = {
      {"Flat", 0, "BoxCollider2D on 'Flat': box of size zero"},
      {"Sliver", 0, "PolygonCollider2D on 'Sliver': polygon with 2 points"},
      {"Round", 2, ""},  // more points than one Box2D shape takes: two shapes
      {"Dot", 0, "EdgeCollider2D on 'Dot': edge needs two distinct points"},
      {"Line", 0, "PolygonCollider2D on 'Line': polygon left out (no area)"},
      {"Arrow", 1, "PolygonCollider2D on 'Arrow': polygon is not convex"},
      {"Ground", 2, ""},  // the repeated point is dropped
      {"Crate", 1, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FixturesOf(world, c.object), c.fixtures) << c.object;
    if (*c.warning) {
      EXPECT_TRUE(world.HasLine(LogType::Warning, c.warning)) << c.warning;
    }
  }
  auto* crate = world.Find("Crate")->GetComponent<Rigidbody2D>();
  EXPECT_FLOAT_EQ(crate->mass(), 3);
  EXPECT_EQ(crate->constraints(), RigidbodyConstraints2D::FreezePositionX | RigidbodyConstraints2D::FreezeRotation);
  world.StepFrames(60);  // still steps; the crate lands on the hull of the arrow
  EXPECT_NEAR(crate->position().x, 0.0f, 1e-4f);
  EXPECT_NEAR(crate->position().y, 7.5f, 0.05f);
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST(ShapeDataTest, ShapesSetFromCodeAreCheckedToo) {
  TestWorld world;
  GameObject* go = world.CreateGameObject("Piece");
  go->AddComponent<Rigidbody2D>();
  auto* poly = go->AddComponent<PolygonCollider2D>();
  poly->SetPoints({{0, 0}, {1, 0}, {1, 1}, {0, 1}});
  EXPECT_EQ(poly->fixtures().size(), 1u);
  poly->SetPoints({{0, 0}, {0, 0}, {0, 0}});
  EXPECT_EQ(poly->fixtures().size(), 0u);
  go->transform().SetLocalScale({0, 1, 1});  // flattened by scale
  poly->SetPoints({{0, 0}, {1, 0}, {1, 1}});
  world.StepFrames(2);
  EXPECT_EQ(poly->fixtures().size(), 0u);
  EXPECT_GE(world.CountLines(LogType::Warning, "PolygonCollider2D on 'Piece'"), 2);
}

// A long convex outline (a dome of 21 points, as a water surface makes) is cut into pieces
// that cover exactly its area: a point anywhere inside is inside the collider, one just
// outside is not, and a body crossing the dome is reported once.
TEST(ShapeDataTest, AnOutlineOfManyPointsIsCutIntoShapesCoveringItOnce) {
  TestWorld world;
  std::vector<glm::vec2> dome;
  const int n = 21;
  for (int i = 0; i < n; ++i) {
    float x = -4 + 8.0f * i / (n - 1);
    dome.push_back({x, std::sqrt(std::max(0.0f, 16 - x * x))});
  }
  dome.front().y = dome.back().y = 0;
  GameObject* go = world.CreateGameObject("Dome");
  auto* poly = go->AddComponent<PolygonCollider2D>();
  poly->SetIsTrigger(true);
  poly->SetPoints(dome);
  EXPECT_EQ(poly->fixtures().size(), 4u) << "7, 6, 6 and 2 triangles of the fan";
  EXPECT_EQ(world.CountLines(LogType::Warning), 0) << testing::PrintToString(world.LinesOf(LogType::Warning));
  float area = 0;
  for (b2Fixture* f : poly->fixtures()) {
    b2MassData mass;
    f->GetShape()->ComputeMass(&mass, 1);
    area += mass.mass;
  }
  EXPECT_NEAR(area, std::fabs(SignedArea(dome)), 1e-3);
  for (glm::vec2 inside : {glm::vec2(0, 3.9f), glm::vec2(-3.5f, 0.5f), glm::vec2(3.5f, 0.5f), glm::vec2(2.8f, 2.7f)})
    EXPECT_TRUE(poly->OverlapPoint(inside)) << inside.x << ", " << inside.y;
  for (glm::vec2 outside : {glm::vec2(0, 4.1f), glm::vec2(3.3f, 2.8f), glm::vec2(0, -0.1f)})
    EXPECT_FALSE(poly->OverlapPoint(outside)) << outside.x << ", " << outside.y;

  auto* recorder = go->AddComponent<ReportRecorder>();
  MakeBox(world, "Ball", {2.5f, 6}, {0.3f, 0.3f});  // falls through the dome's right side
  world.StepSeconds(2);
  EXPECT_EQ(recorder->Count("TriggerEnter"), 1);
  EXPECT_EQ(recorder->Count("TriggerExit"), 1);
}

}  // namespace
}  // namespace dino::test
