#include <gtest/gtest.h>

#include <thread>

#include "support/TestWorld.h"

namespace dino::test {
namespace {

constexpr float kEps = 1e-4f;

TEST(TransformTest, WorldAndLocalAgreeThroughParents) {
  TestWorld world;
  GameObject* parent = world.CreateGameObject("P");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = world.CreateGameObject("C", &parent->transform());
  child->transform().SetLocalPosition({1, 0, 0});
  glm::vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 10, kEps);
  EXPECT_NEAR(p.y, 2, kEps);
  child->transform().SetPosition({0, 0, 0});
  glm::vec3 back = parent->transform().TransformPoint(child->transform().localPosition());
  EXPECT_NEAR(back.x, 0, kEps);
  EXPECT_NEAR(back.y, 0, kEps);
  // Re-parenting keeps the world placement.
  child->transform().SetParent(nullptr);
  EXPECT_NEAR(child->transform().position().x, 0, kEps);
  EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-3);
}

TEST(TransformTest, AnglesReadAsZeroTo360AndMirroredObjectsKeepTheirRightAxis) {
  TestWorld world;
  Transform& t = world.CreateGameObject("A")->transform();
  const float cases[][2] = {{-90, 270}, {450, 90}, {0, 0}, {359, 359}, {-360, 0}};
  for (auto& c : cases) {
    t.SetEulerAngles({0, 0, c[0]});
    EXPECT_NEAR(t.eulerAngles().z, c[1], 1e-3) << c[0];
  }
  t.SetEulerAngles({0, 0, 0});
  t.SetLocalScale({-1, 1, 1});
  EXPECT_NEAR(t.right().x, 1, kEps);
}

TEST(TransformTest, FindsChildrenByNameAndPathAndKeepsSiblingOrder) {
  TestWorld world;
  GameObject* root = world.CreateGameObject("Root");
  GameObject* a = world.CreateGameObject("A", &root->transform());
  GameObject* b = world.CreateGameObject("B", &root->transform());
  GameObject* deep = world.CreateGameObject("Deep", &a->transform());
  EXPECT_EQ(root->transform().Find("A/Deep"), &deep->transform());
  EXPECT_EQ(root->transform().Find("Missing"), nullptr);
  EXPECT_EQ(world.Find("Root/A/Deep"), deep);
  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(root->transform().GetChild(0), &b->transform());
  // Inactive objects are not found by name, and not by default in component searches.
  a->SetActive(false);
  EXPECT_EQ(world.Find("Deep"), nullptr);
  EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 4u);
}

TEST(RandomTest, RangesFollowTheirEndRules) {
  Random r(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(2, 5);
    EXPECT_GE(v, 2);
    EXPECT_LT(v, 5);
    sawLow |= v == 2;
    float f = r.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  EXPECT_TRUE(sawLow);
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(4, 1), 4);
  Random a(99), b(99);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(LogTest, SwitchSubscribersAndLinesFromOtherThreads) {
  TestWorld world;
  world.log().Warning("visible");
  world.log().SetEnabled(false);
  world.log().Warning("hidden");
  world.log().SetEnabled(true);
  std::thread([] { Log::Info("from a worker"); }).join();
  EXPECT_FALSE(world.HasLine(LogType::Info, "from a worker"));  // queued until the main thread flushes
  world.StepFrames(1);
  EXPECT_TRUE(world.HasLine(LogType::Info, "from a worker"));
  EXPECT_TRUE(world.HasLine(LogType::Warning, "visible"));
  EXPECT_FALSE(world.HasLine(LogType::Warning, "hidden"));
}

}  // namespace
}  // namespace dino::test
