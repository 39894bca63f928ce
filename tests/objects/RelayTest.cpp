/*
 * Tests three components that turn contacts and visibility into callbacks or into switching an
 * object on and off. The relay tests assign handler fields, move an object in or out and compare
 * the recorded calls, so both the order and the number of calls count. Contact tests advance
 * physics steps, while the visibility tests advance whole frames of a world with a camera. Each
 * test builds its own world, but the root that collects the range objects is reached through a
 * static call, so its lifetime is tested across a scene change.
 */
#include <gtest/gtest.h>

#include "objects/Collider2DEvent.h"
#include "objects/VisibleEvent.h"
#include "objects/VisibleRange.h"
#include "physics/PhysicsKit.h"
#include "platform/assets/SceneManager.h"
#include "render/RenderWorldSupport.h"

namespace dino::test {
namespace {

// ---- contact relay ----

TEST(Collider2DEventTest, OneHandlerPerFieldTheLastAssignmentWins) {
  TestWorld world;
  Physics(world).SetGravity({0, 0});
  GameObject* zone = MakeBox(world, "Zone", {0, 0}, {2, 2}, std::nullopt, true);
  GameObject* visitor = MakeBox(world, "Visitor", {5, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
  Collider2DEvent* relay = Collider2DEvent::GetOrAdd(zone);
  ASSERT_NE(relay, nullptr);
  EXPECT_EQ(Collider2DEvent::GetOrAdd(zone), relay) << "a second GetOrAdd finds the first relay";
  EXPECT_EQ(zone->GetComponents<Collider2DEvent>().size(), 1u);

  std::vector<std::string> calls;
  relay->Event_TriggerEnter2D = [&](GameObject*, Collider2D*) { calls.push_back("first"); };
  // Assigning replaces the earlier handler instead of adding to it, so "first" must not appear in
  // the calls.
  relay->Event_TriggerEnter2D = [&](GameObject* self, Collider2D* other) {
    calls.push_back("second:" + self->name + "<-" + other->gameObject().name);
  };
  relay->Event_TriggerExit2D = [&](GameObject*, Collider2D* other) { calls.push_back("exit:" + other->gameObject().name); };
  visitor->transform().SetPosition({0.5f, 0, 0});
  // The visitor is inside for all three steps, yet the enter is raised once; the later steps are
  // stays, whose field is empty.
  Steps(world, 3);
  visitor->transform().SetPosition({5, 0, 0});
  Steps(world, 2);
  // No stay handler: stays are ignored.
  EXPECT_EQ(calls, (std::vector<std::string>{"second:Zone<-Visitor", "exit:Visitor"}));
}

TEST(Collider2DEventTest, ARelayAddedDuringAContactReportsFromTheNextStep) {
  TestWorld world;
  Physics(world).SetGravity({0, 0});
  GameObject* zone = MakeBox(world, "Zone", {0, 0}, {2, 2}, std::nullopt, true);
  MakeBox(world, "Visitor", {0.5f, 0}, {0.5f, 0.5f}, RigidbodyType2D::Kinematic);
  // The enter happens here, unheard, so the relay below can only learn of the contact from its
  // stays.
  Steps(world, 2);  // already inside before anyone listens

  int stays = 0, exits = 0;
  Collider2DEvent* relay = Collider2DEvent::GetOrAdd(zone);
  relay->Event_TriggerStay2D = [&](GameObject*, Collider2D*) { ++stays; };
  relay->Event_TriggerExit2D = [&](GameObject*, Collider2D*) { ++exits; };
  Steps(world, 1);
  // One step gives one stay. The exit that follows arrives although this relay never saw the
  // enter.
  EXPECT_EQ(stays, 1);
  world.Find("Visitor")->transform().SetPosition({5, 0, 0});
  Steps(world, 1);
  EXPECT_EQ(exits, 1);
}

// Assigning to a std::function destroys the callable it held. A handler that clears its own field
// can go on using its captures only if the relay keeps the callable alive for the length of the
// call.
TEST(Collider2DEventTest, AHandlerMayReplaceItselfWhileItRuns) {
  TestWorld world;
  GameObject* floor = MakeFloor(world);
  GameObject* box = MakeBox(world, "Box", {0, 0.52f}, {1, 1});
  Collider2DEvent* relay = Collider2DEvent::GetOrAdd(floor);
  std::vector<std::string> calls;
  std::string captured = "enter";  // lives in the handler: gone if the handler died mid-call
  // Only the string is captured by copy and so lives inside the handler; using it after the field
  // is cleared is the actual check.
  relay->Event_ColliderEnter2D = [&, captured](GameObject* self, const Collision2D& c) {
    relay->Event_ColliderEnter2D = nullptr;
    // Refers to the test's own list rather than to anything in the enter handler, so it stays
    // valid once that handler is gone.
    relay->Event_ColliderStay2D = [&](GameObject*, const Collision2D&) { calls.push_back("stay"); };
    calls.push_back(captured + ":" + self->name + "<-" + c.gameObject->name);
  };
  relay->Event_ColliderExit2D = [&](GameObject*, const Collision2D& c) { calls.push_back("exit:" + c.gameObject->name); };
  Steps(world, 10);
  box->transform().SetPosition({0, 10, 0});
  Steps(world, 1);
  // Enter, at least one stay and exit; this also guards the index used below.
  ASSERT_GE(calls.size(), 3u);
  EXPECT_EQ(calls.front(), "enter:Floor<-Box");
  EXPECT_EQ(calls[1], "stay");
  EXPECT_EQ(calls.back(), "exit:Box");
}

// ---- visibility relay ----

class VisibleEventTest : public ::testing::Test {
 protected:
  // The square starts at x 40, outside the camera's view, so a test begins with nothing visible
  // and brings it in itself.
  void SetUp() override {
    world.AddCamera();
    square = &world.AddSquare("Seen", {40, 0}, 1, Color::White())->gameObject();
    relay = VisibleEvent::GetOrAdd(square);
    relay->Event_BecameVisible = [this] { calls.push_back("visible"); };
    relay->Event_BecameInvisible = [this] { calls.push_back("invisible"); };
  }
  RenderWorld world;
  GameObject* square = nullptr;
  VisibleEvent* relay = nullptr;
  std::vector<std::string> calls;
};

TEST_F(VisibleEventTest, RaisesEachChangeOnceAndTheLastHandlerWins) {
  EXPECT_EQ(VisibleEvent::GetOrAdd(square), relay);
  world.StepFrames(1);
  EXPECT_TRUE(calls.empty()) << "off screen from the start";
  square->transform().SetPosition({0, 0, 0});
  world.StepFrames(2);
  // Swapped while the square is in view: the handler set at the moment of leaving is the one
  // called. Two frames per position also show that an unchanged state raises nothing more.
  relay->Event_BecameInvisible = [this] { calls.push_back("invisible 2"); };
  square->transform().SetPosition({40, 0, 0});
  world.StepFrames(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"visible", "invisible 2"}));
}

TEST_F(VisibleEventTest, QuittingOrReleasingRaisesNothing) {
  square->transform().SetPosition({0, 0, 0});
  world.StepFrames(1);
  ASSERT_EQ(calls, (std::vector<std::string>{"visible"}));
  // Destroyed (with its scene's sweep): its renderer vanishes at the next pass, silently.
  GameObject* parent = world.CreateGameObject("Arena");
  // As a child the square is destroyed together with its parent, which is how a scene takes its
  // objects away. The list must stay at the single "visible".
  square->transform().SetParent(&parent->transform());
  world.Destroy(parent);
  world.StepFrames(2);
  EXPECT_EQ(calls.size(), 1u);

  GameObject* other = &world.AddSquare("Other", {0, 0}, 1, Color::White())->gameObject();
  VisibleEvent::GetOrAdd(other)->Event_BecameInvisible = [this] { calls.push_back("other invisible"); };
  // The object must have been seen once before the quit, or there would be no change to suppress
  // when it leaves the view.
  world.StepFrames(1);
  world.RequestQuit();
  // Quitting disables the relay itself, so the move out of view below reaches no handler.
  EXPECT_FALSE(other->GetComponent<VisibleEvent>()->enabled());
  other->transform().SetPosition({40, 0, 0});
  world.StepFrames(2);
  EXPECT_EQ(calls.size(), 1u);
}

// ---- visibility range ----

class VisibleRangeTest : public ::testing::Test {
 protected:
  // A scenery object with a range child placed at `at`.
  VisibleRange* MakeRange(const std::string& name, glm::vec2 at, bool withTarget, GameObject* parent) {
    GameObject* range = &world.AddSquare(name, at, 1, Color::White())->gameObject();
    // Keeps the range's world position under its new parent.
    if (parent) range->transform().SetParent(&parent->transform(), true);
    range->SetActive(false);  // fields first, then it wakes as a loaded one would
    auto* r = range->AddComponent<VisibleRange>();
    if (withTarget) r->target = range;  // any object: it only says "control the parent"
    // Waking comes last because the component must find its target already set, and its parent in
    // place, when it starts.
    range->SetActive(true);
    return r;
  }
  RenderWorld world;
};

TEST_F(VisibleRangeTest, SwitchesItsParentWithTheViewAndNamesItsState) {
  world.AddCamera();
  GameObject* tree = world.CreateGameObject("Tree");
  tree->transform().SetPosition({40, 0, 0});
  VisibleRange* range = MakeRange("Range", {40, 0}, true, tree);
  world.StepFrames(1);
  EXPECT_FALSE(tree->activeSelf()) << "started outside the view";
  // The prefix shows the state, dashes for out of view and zeros for in view, and the original
  // name follows it unchanged.
  EXPECT_EQ(range->gameObject().name, "( -  - )   Range");
  ASSERT_NE(VisibleRange::VisibleRoot(), nullptr);
  // The range has left the tree for the shared root. As the tree's child it would go inactive
  // along with it and could not notice the view coming back.
  EXPECT_EQ(range->transform().parent(), VisibleRange::VisibleRoot());
  EXPECT_EQ(VisibleRange::VisibleRoot()->gameObject().name, "Visible Root");
  // The target was set to the range itself; on starting it is replaced by the former parent, the
  // object to be switched.
  EXPECT_EQ(range->target.Get(), tree);

  Camera::Main(world)->transform().SetPosition({40, 0, -10});
  world.StepFrames(1);
  EXPECT_TRUE(tree->activeSelf());
  EXPECT_EQ(range->gameObject().name, "( 0 0 )   Range");
  Camera::Main(world)->transform().SetPosition({0, 0, -10});
  world.StepFrames(1);
  EXPECT_FALSE(tree->activeSelf());
  EXPECT_EQ(range->gameObject().name, "( -  - )   Range");
}

// Without a target the range controls nothing. With a target but no parent it logs one error and
// clears the target. Both still follow the view in their names.
TEST_F(VisibleRangeTest, WithoutATargetOrAParentItOnlyRenames) {
  world.AddCamera();
  VisibleRange* loose = MakeRange("Loose", {0, 0}, false, nullptr);
  VisibleRange* orphan = MakeRange("Orphan", {0, 0}, true, nullptr);
  world.StepFrames(2);
  EXPECT_EQ(world.CountLines(LogType::Error, "Orphan"), 1);
  EXPECT_FALSE(orphan->target);
  EXPECT_EQ(loose->gameObject().name, "( 0 0 )   Loose");
  EXPECT_EQ(orphan->gameObject().name, "( 0 0 )   Orphan");
  EXPECT_TRUE(orphan->gameObject().activeSelf());
}

TEST_F(VisibleRangeTest, TheRootGoesWithItsSceneAndTheNextSceneMakesItsOwn) {
  world.AddCamera();
  MakeRange("First", {0, 0}, false, nullptr);
  world.StepFrames(1);
  Transform* first = VisibleRange::VisibleRoot();
  ASSERT_NE(first, nullptr);
  world.Scenes().LoadScene("core_a");
  world.StepFrames(1);
  EXPECT_EQ(VisibleRange::VisibleRoot(), nullptr);
  // The first camera went with its scene, so the new one needs its own before anything can be
  // visible.
  world.AddCamera();
  VisibleRange* next = MakeRange("Next", {0, 0}, false, nullptr);
  world.StepFrames(1);
  ASSERT_NE(VisibleRange::VisibleRoot(), nullptr);
  EXPECT_EQ(next->transform().parent(), VisibleRange::VisibleRoot());
  // The new root must belong to the scene now loaded, or it would not be removed together with
  // that scene.
  EXPECT_EQ(VisibleRange::VisibleRoot()->gameObject().scene(), &world.ActiveScene());
}

}  // namespace
}  // namespace dino::test
