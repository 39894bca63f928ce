/*
 * Checks transforms, the active state of objects in a hierarchy, random ranges and the log against
 * a live test world. The tests for hierarchy changes share one pattern: build a small tree, read
 * its world values so that any kept copies are filled, make one change, then compare the new
 * answers with values worked out afresh by walking up the parents. ComposedWorld and
 * ActiveByWalking do that walking and use only each object's own local state, so a kept value that
 * was not renewed shows up as a difference. The tables of cases hold the changes as functions, and
 * each case gets a new world.
 */
#include <gtest/gtest.h>

#include <functional>
#include <thread>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtx/quaternion.hpp>

#include "support/TestWorld.h"

namespace dino::test {
namespace {

// Room for float rounding in positions and axes. Angles are compared with a wider 1e-3, as they go
// through a rotation and back.
constexpr float kEps = 1e-4f;

TEST(TransformTest, WorldAndLocalAgreeThroughParents) {
  TestWorld world;
  GameObject* parent = world.CreateGameObject("P");
  parent->transform().SetPosition({10, 0, 0});
  parent->transform().SetEulerAngles({0, 0, 90});
  parent->transform().SetLocalScale({2, 2, 1});
  GameObject* child = world.CreateGameObject("C", &parent->transform());
  // Traced outwards: (1,0,0) doubled by the parent's scale is (2,0,0), turned 90 degrees it is
  // (0,2,0), and moved by the parent's position it is (10,2,0).
  child->transform().SetLocalPosition({1, 0, 0});
  glm::vec3 p = child->transform().position();
  EXPECT_NEAR(p.x, 10, kEps);
  EXPECT_NEAR(p.y, 2, kEps);
  // A world position has to be turned into a local one through the parent: (-10,0,0) from the
  // parent, turned back by 90 degrees and halved, gives a local (0,5,0). TransformPoint then has
  // to lead back to the origin.
  child->transform().SetPosition({0, 0, 0});
  glm::vec3 back = parent->transform().TransformPoint(child->transform().localPosition());
  EXPECT_NEAR(back.x, 0, kEps);
  EXPECT_NEAR(back.y, 0, kEps);
  // Re-parenting keeps the world placement.
  child->transform().SetParent(nullptr);
  EXPECT_NEAR(child->transform().position().x, 0, kEps);
  // The child was never turned itself. The 90 degrees were its parent's and have to move into its
  // own rotation when it is cut loose.
  EXPECT_NEAR(child->transform().eulerAngles().z, 90, 1e-3);
}

TEST(TransformTest, AnglesReadAsZeroTo360AndMirroredObjectsKeepTheirRightAxis) {
  TestWorld world;
  Transform& t = world.CreateGameObject("A")->transform();
  // Pairs of angle set and angle read: -90 comes back as 270 and 450 as 90. A full turn back has
  // to read as 0, because a result near 360 would fail the comparison.
  const float cases[][2] = {{-90, 270}, {450, 90}, {0, 0}, {359, 359}, {-360, 0}};
  for (auto& c : cases) {
    t.SetEulerAngles({0, 0, c[0]});
    EXPECT_NEAR(t.eulerAngles().z, c[1], 1e-3) << c[0];
  }
  t.SetEulerAngles({0, 0, 0});
  t.SetLocalScale({-1, 1, 1});
  // right() follows the rotation and ignores the mirroring. The first column of the world matrix
  // would point to -1 here.
  EXPECT_NEAR(t.right().x, 1, kEps);
}

TEST(TransformTest, FindsChildrenByNameAndPathAndKeepsSiblingOrder) {
  TestWorld world;
  GameObject* root = world.CreateGameObject("Root");
  GameObject* a = world.CreateGameObject("A", &root->transform());
  GameObject* b = world.CreateGameObject("B", &root->transform());
  GameObject* deep = world.CreateGameObject("Deep", &a->transform());
  // A path given to a transform starts below that transform, while the world's Find below takes
  // one that begins with the root's own name.
  EXPECT_EQ(root->transform().Find("A/Deep"), &deep->transform());
  EXPECT_EQ(root->transform().Find("Missing"), nullptr);
  EXPECT_EQ(world.Find("Root/A/Deep"), deep);
  // Moves B in front of A, which was created first and so came first.
  b->transform().SetSiblingIndex(0);
  EXPECT_EQ(root->transform().GetChild(0), &b->transform());
  // Inactive objects are not found by name, and not by default in component searches.
  a->SetActive(false);
  EXPECT_EQ(world.Find("Deep"), nullptr);
  // The search counts the object it starts from: Root and B make two. Asking for inactive ones
  // adds A, and Deep, which is inactive only through A.
  EXPECT_EQ(root->GetComponentsInChildren<Transform>().size(), 2u);
  EXPECT_EQ(root->GetComponentsInChildren<Transform>(true).size(), 4u);
}

// The world matrix composed afresh from the local values up the chain.
glm::mat4 ComposedWorld(const Transform& t) {
  // Read from right to left: a point is scaled, then turned, then moved. The parent's matrix goes
  // on the left, so it acts after the child's own. Another order would give other positions as
  // soon as a turn or scale is present.
  glm::mat4 local = glm::translate(glm::mat4(1), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
                    glm::scale(glm::mat4(1), t.localScale());
  return t.parent() ? ComposedWorld(*t.parent()) * local : local;
}

void ExpectMatrixNear(const glm::mat4& a, const glm::mat4& b, const std::string& what) {
  // GLM matrices are indexed by column first, so [3] is the translation and [0] the image of the x
  // axis.
  for (int c = 0; c < 4; ++c)
    for (int r = 0; r < 4; ++r) EXPECT_NEAR(a[c][r], b[c][r], 1e-4f) << what << " [" << c << "][" << r << "]";
}

// Reads every world value, so the ones kept from the last read are what a stale cache would return.
void ReadWorld(const Transform& t) {
  (void)t.position(), (void)t.rotation(), (void)t.lossyScale(), (void)t.worldToLocalMatrix();
}

TEST(TransformTest, MovingAParentMovesTheWorldValuesKeptForItsChildren) {
  TestWorld world;
  Transform& parent = world.CreateGameObject("P")->transform();
  Transform& child = world.CreateGameObject("C", &parent)->transform();
  Transform& grandchild = world.CreateGameObject("G", &child)->transform();
  parent.SetPosition({10, 0, 0});
  child.SetLocalPosition({1, 0, 0});
  grandchild.SetLocalPosition({0, 1, 0});
  // This read also gives the grandchild a chance to keep its world values before the parent moves:
  // 10 + 1 + 0 = 11.
  EXPECT_NEAR(grandchild.position().x, 11, kEps);
  parent.SetPosition({20, 5, 0});
  // Only the topmost object moved, yet the value two levels down has to follow: x is 20 + 1 + 0
  // and y is 5 + 0 + 1.
  glm::vec3 p = grandchild.position();
  EXPECT_NEAR(p.x, 21, kEps);
  EXPECT_NEAR(p.y, 6, kEps);
  EXPECT_NEAR(child.localToWorldMatrix()[3].x, 21, kEps);
  EXPECT_NEAR(grandchild.InverseTransformPoint({21, 6, 0}).x, 0, kEps);
}

TEST(TransformTest, EveryChangeAboveATransformRenewsItsWorldValues) {
  struct Case {
    const char* name;
    // The first three form a chain, root above parent above child. The fourth stands apart as a
    // place to move things to.
    std::function<void(Transform& root, Transform& parent, Transform& child, Transform& other)> change;
  };
  const Case cases[] = {
      {"root moved", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalPosition({-3, 7, 0}); }},
      {"parent turned", [](Transform&, Transform& p, Transform&, Transform&) { p.SetEulerAngles({0, 0, 30}); }},
      {"root scaled", [](Transform& r, Transform&, Transform&, Transform&) { r.SetLocalScale({-2, 0.5f, 1}); }},
      {"parent rotated locally", [](Transform&, Transform& p, Transform&, Transform&) { p.Rotate({0, 0, 45}); }},
      {"child placed in the world", [](Transform&, Transform&, Transform& c, Transform&) { c.SetPosition({4, 4, 0}); }},
      {"child moved under another", [](Transform&, Transform&, Transform& c, Transform& o) { c.SetParent(&o, false); }},
      {"child moved under another, world kept",
       [](Transform&, Transform&, Transform& c, Transform& o) { c.SetParent(&o, true); }},
      {"parent cut loose", [](Transform&, Transform& p, Transform&, Transform&) { p.SetParent(nullptr, false); }},
      {"parent moved under another",
       [](Transform&, Transform& p, Transform&, Transform& o) { p.SetParent(&o, false); }},
      {"the new parent moved after the move",
       [](Transform&, Transform&, Transform& c, Transform& o) {
         c.SetParent(&o, false);
         // Reads the child under its new parent before that parent moves. Without this read the
         // child might have nothing kept from the new place, and the following move would prove
         // less.
         ReadWorld(c);
         o.SetLocalPosition({0, -9, 0});
       }},
  };
  for (const Case& k : cases) {
    TestWorld world;
    Transform& root = world.CreateGameObject("R")->transform();
    Transform& parent = world.CreateGameObject("P", &root)->transform();
    Transform& child = world.CreateGameObject("C", &parent)->transform();
    Transform& other = world.CreateGameObject("O")->transform();
    // The starting values mix a move, a turn and a scale. The child starts at (-1,5): its local
    // (0,1) becomes (3,2) under the parent, which the root turns to (-2,3) and moves by (1,2).
    root.SetLocalPosition({1, 2, 0});
    root.SetEulerAngles({0, 0, 90});
    parent.SetLocalPosition({3, 0, 0});
    parent.SetLocalScale({2, 2, 1});
    child.SetLocalPosition({0, 1, 0});
    other.SetLocalPosition({5, 5, 0});
    other.SetEulerAngles({0, 0, -60});
    // Has to come before the change: with nothing read yet, every value would be worked out afresh
    // and a missing renewal could not be seen.
    ReadWorld(root), ReadWorld(parent), ReadWorld(child), ReadWorld(other);
    k.change(root, parent, child, other);
    // Taken after the change, as the change may rewrite local values, for example when a move to
    // another parent keeps the world placement.
    const glm::mat4 expected = ComposedWorld(child);
    ExpectMatrixNear(child.localToWorldMatrix(), expected, k.name);
    ExpectMatrixNear(child.worldToLocalMatrix(), glm::inverse(expected), k.name);
    const glm::vec3 p = child.position();
    EXPECT_NEAR(p.x, expected[3].x, kEps) << k.name;
    EXPECT_NEAR(p.y, expected[3].y, kEps) << k.name;
    const glm::vec3 axis = child.right();
    // The matrix column carries the sign of the scale and right() does not, so the sign is taken
    // out again. It matters when the root is scaled by -2.
    const glm::vec3 column = glm::normalize(glm::vec3(expected[0])) * (child.lossyScale().x < 0 ? -1.f : 1.f);
    EXPECT_NEAR(axis.x, column.x, kEps) << k.name;
    EXPECT_NEAR(axis.y, column.y, kEps) << k.name;
    // A column's length has no sign, so only the size of the scale can be compared.
    EXPECT_NEAR(std::abs(child.lossyScale().y), glm::length(glm::vec3(expected[1])), kEps) << k.name;
  }
}

// Whether an object is active, walked afresh up its parents.
bool ActiveByWalking(const GameObject& o) {
  // Starts at the object itself, so its own switch counts as well as those of all its parents.
  for (const Transform* t = &o.transform(); t; t = t->parent())
    if (!t->gameObject().activeSelf()) return false;
  return true;
}

TEST(ActiveInHierarchyTest, EveryChangeAboveAnObjectRenewsWhetherItIsActive) {
  struct Case {
    const char* name;
    std::function<void(GameObject& root, GameObject& parent, GameObject& child, GameObject& off)> change;
    bool childActive;
  };
  const Case cases[] = {
      {"parent switched off", [](GameObject&, GameObject& p, GameObject&, GameObject&) { p.SetActive(false); }, false},
      {"root switched off and on again",
       [](GameObject& r, GameObject&, GameObject& c, GameObject&) {
         r.SetActive(false);
         // Besides checking the state, this read lets the child keep "inactive" as its answer,
         // which switching the root on again must then renew.
         EXPECT_FALSE(c.activeInHierarchy());
         r.SetActive(true);
       },
       true},
      {"child moved under a switched-off object",
       [](GameObject&, GameObject&, GameObject& c, GameObject& o) { c.transform().SetParent(&o.transform()); }, false},
      {"parent moved under a switched-off object",
       [](GameObject&, GameObject& p, GameObject&, GameObject& o) { p.transform().SetParent(&o.transform()); }, false},
      {"moved out from under a switched-off object",
       [](GameObject& r, GameObject&, GameObject& c, GameObject&) {
         r.SetActive(false);
         EXPECT_FALSE(c.activeInHierarchy());
         // The child's own switch was never off, so leaving the inactive root is enough to make it
         // active.
         c.transform().SetParent(nullptr);
       },
       true},
      {"switched-off object switched on above the child",
       [](GameObject&, GameObject&, GameObject& c, GameObject& o) {
         c.transform().SetParent(&o.transform());
         EXPECT_FALSE(c.activeInHierarchy());
         o.SetActive(true);
       },
       true},
  };
  for (const Case& k : cases) {
    TestWorld world;
    GameObject* root = world.CreateGameObject("R");
    GameObject* parent = world.CreateGameObject("P", &root->transform());
    GameObject* child = world.CreateGameObject("C", &parent->transform());
    GameObject* off = world.CreateGameObject("Off");
    off->SetActive(false);
    for (GameObject* o : {root, parent, child, off}) (void)o->activeInHierarchy();  // what a stale answer would be
    k.change(*root, *parent, *child, *off);
    // The expected value is written out in the table, so this check does not lean on
    // ActiveByWalking. The loop below compares all four objects with the walk.
    EXPECT_EQ(child->activeInHierarchy(), k.childActive) << k.name;
    for (GameObject* o : {root, parent, child, off}) EXPECT_EQ(o->activeInHierarchy(), ActiveByWalking(*o)) << k.name;
  }
  // A loader's objects are inactive until they are handed to the world, then active.
  TestWorld world;
  GameObject* staged = world.CreateStaged("Staged", nullptr);
  GameObject* inside = world.CreateStaged("Inside", &staged->transform());
  EXPECT_FALSE(inside->activeInHierarchy());
  // Only the top object is handed over; the one inside becomes active along with it.
  world.CommitStaged({staged}, nullptr);
  EXPECT_TRUE(inside->activeInHierarchy());
}

TEST(RandomTest, RangesFollowTheirEndRules) {
  Random r(7);
  bool sawLow = false;
  for (int i = 0; i < 2000; ++i) {
    // The whole-number range leaves out its upper end, so only 2, 3 and 4 can come. The float
    // range below may reach both of its ends.
    int v = r.Range(2, 5);
    EXPECT_GE(v, 2);
    EXPECT_LT(v, 5);
    sawLow |= v == 2;
    float f = r.Range(-1.0f, 1.0f);
    EXPECT_GE(f, -1.0f);
    EXPECT_LE(f, 1.0f);
  }
  // With three possible values and 2000 draws, missing the low end by chance is practically
  // impossible, and the fixed seed makes each run alike.
  EXPECT_TRUE(sawLow);
  // An empty range and a reversed one both give the first argument.
  EXPECT_EQ(r.Range(4, 4), 4);
  EXPECT_EQ(r.Range(4, 1), 4);
  // Equal seeds must give equal sequences.
  Random a(99), b(99);
  for (int i = 0; i < 10; ++i) EXPECT_EQ(a.Range(0, 1000), b.Range(0, 1000));
}

TEST(LogTest, SwitchSubscribersAndLinesFromOtherThreads) {
  TestWorld world;
  world.log().Warning("visible");
  // Lines written while the log is off are dropped, not held back: "hidden" is still missing after
  // the log is on again and a frame has passed.
  world.log().SetEnabled(false);
  world.log().Warning("hidden");
  world.log().SetEnabled(true);
  // Joining first makes sure the worker's line has been written before the checks, so its absence
  // below is due to the queue and not to timing.
  std::thread([] { Log::Info("from a worker"); }).join();
  EXPECT_FALSE(world.HasLine(LogType::Info, "from a worker"));  // queued until the main thread flushes
  world.StepFrames(1);
  EXPECT_TRUE(world.HasLine(LogType::Info, "from a worker"));
  EXPECT_TRUE(world.HasLine(LogType::Warning, "visible"));
  EXPECT_FALSE(world.HasLine(LogType::Warning, "hidden"));
}

}  // namespace
}  // namespace dino::test
