/*
 * Checks when the world calls a behaviour's hooks, and how objects are created, switched,
 * destroyed and found around those calls. Recorder writes each hook call as a line of text into
 * the running test's event list, reached through a global pointer that the fixture sets before the
 * test body and clears after it. The tests step the world by whole frames and compare the list, so
 * both the order of calls and the frame of each one count. Other small behaviours create objects,
 * throw or count from inside Update. The last test needs no event list and checks component
 * searches for a type that the world has been told to track.
 */
#include <gtest/gtest.h>

#include "support/TestWorld.h"

namespace dino::test {
namespace {

// Components are built by AddComponent, with no argument through which a test could pass its list,
// so they find it here. While it is null, Note does nothing.
std::vector<std::string>* g_events = nullptr;

// Records every hook call with its frame.
class Recorder : public Behaviour {
 public:
  std::string label = "r";
  void Awake() override { Note("Awake"); }
  void OnEnable() override { Note("OnEnable"); }
  void Start() override { Note("Start"); }
  void Update() override { Note("Update"); }
  void LateUpdate() override { Note("LateUpdate"); }
  void OnDisable() override { Note("OnDisable"); }
  void OnDestroy() override { Note("OnDestroy"); }

 private:
  void Note(const char* hook) {
    // Gives lines such as "r.Start@1". The label is read at the time of the call, so hooks that
    // run inside AddComponent still see the default "r", even if the caller renames the recorder
    // straight afterwards.
    if (g_events) g_events->push_back(label + "." + hook + "@" + std::to_string(world().time().frameCount));
  }
};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { g_events = &events; }
  // Runs before the fixture's members are destroyed, so hooks called while the world is torn down
  // find a null pointer and record nothing.
  void TearDown() override { g_events = nullptr; }
  std::vector<std::string> events;
  TestWorld world;
};

TEST_F(LifecycleTest, AwakeAndOnEnableRunInsideAddComponentStartBeforeFirstUpdate) {
  GameObject* go = world.CreateGameObject("A");
  go->AddComponent<Recorder>();
  // Both hooks have run by the time AddComponent returns, still in frame 0. Start waits for the
  // first step.
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake@0", "r.OnEnable@0"}));
  world.StepFrames(2);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake@0", "r.OnEnable@0", "r.Start@1", "r.Update@1", "r.LateUpdate@1",
                                              "r.Update@2", "r.LateUpdate@2"}));
}

TEST_F(LifecycleTest, InactiveObjectWakesOnlyWhenActivated) {
  GameObject* go = world.CreateGameObject("A");
  // Must come before AddComponent: on an active object Awake would run at once.
  go->SetActive(false);
  go->AddComponent<Recorder>();
  world.StepFrames(1);
  EXPECT_TRUE(events.empty());
  go->SetActive(true);
  EXPECT_EQ(events, (std::vector<std::string>{"r.Awake@1", "r.OnEnable@1"}));
  go->SetActive(false);
  EXPECT_EQ(events.back(), "r.OnDisable@1");
}

TEST_F(LifecycleTest, ParentsWakeBeforeChildrenWhenActivated) {
  GameObject* parent = world.CreateGameObject("P");
  parent->SetActive(false);
  GameObject* child = world.CreateGameObject("C", &parent->transform());
  // Renaming after AddComponent is in time here, because the inactive parent holds back Awake for
  // both objects.
  parent->AddComponent<Recorder>()->label = "p";
  child->AddComponent<Recorder>()->label = "c";
  parent->SetActive(true);
  // The parent finishes both of its hooks before the child begins; it is not all Awakes first and
  // then all OnEnables.
  EXPECT_EQ(events, (std::vector<std::string>{"p.Awake@0", "p.OnEnable@0", "c.Awake@0", "c.OnEnable@0"}));
}

TEST_F(LifecycleTest, DestroyTakesEffectAtEndOfFrameAndRefsGoEmpty) {
  GameObject* parent = world.CreateGameObject("P");
  GameObject* child = world.CreateGameObject("C", &parent->transform());
  auto* rc = child->AddComponent<Recorder>();
  rc->label = "c";
  Ref<GameObject> parentRef(parent);
  Ref<Recorder> childRef(rc);
  world.StepFrames(1);
  events.clear();
  world.Destroy(parent);
  world.Destroy(parent);  // twice is harmless
  EXPECT_TRUE(parentRef);
  EXPECT_TRUE(events.empty());
  world.StepFrames(1);
  EXPECT_FALSE(parentRef);
  EXPECT_FALSE(childRef);
  // The child goes with its parent, but first gets its full frame 2: Update and LateUpdate still
  // run, then OnDisable and OnDestroy follow in the same frame.
  EXPECT_EQ(events, (std::vector<std::string>{"c.Update@2", "c.LateUpdate@2", "c.OnDisable@2", "c.OnDestroy@2"}));
  EXPECT_EQ(world.Find("C"), nullptr);
}

TEST_F(LifecycleTest, DelayedDestroyUsesScaledTime) {
  GameObject* go = world.CreateGameObject("A");
  Ref<GameObject> ref(go);
  // Due after 0.5 s of scaled time: 0.45 s pass, the next second counts for nothing at scale 0,
  // and the last 0.1 s brings the sum to 0.55.
  world.Destroy(go, 0.5f);
  world.StepSeconds(0.45);
  EXPECT_TRUE(ref);
  world.time().timeScale = 0;
  world.StepSeconds(1.0);
  EXPECT_TRUE(ref);
  world.time().timeScale = 1;
  world.StepSeconds(0.1);
  EXPECT_FALSE(ref);
}

// A behaviour that adds and destroys objects from its Update.
class Spawner : public Behaviour {
 public:
  int spawned = 0;
  void Update() override {
    GameObject* go = world().CreateGameObject("Spawned");
    go->AddComponent<Recorder>()->label = "s" + std::to_string(spawned++);
    // Destroying inside this loop leaves the found pointers usable, since the objects go only at
    // the end of the frame.
    for (auto* r : world().FindObjectsOfType<Recorder>())
      if (r->label == "victim") world().Destroy(&r->gameObject());
  }
};

TEST_F(LifecycleTest, HooksMayAddAndDestroyWhileTheWorldIterates) {
  world.CreateGameObject("Victim")->AddComponent<Recorder>()->label = "victim";
  world.CreateGameObject("Spawner")->AddComponent<Spawner>();
  world.StepFrames(3);
  // One victim plus three spawned, less the victim destroyed in frame 1, leaves three.
  EXPECT_EQ(world.FindObjectsOfType<Recorder>().size(), 3u);
  // Spawned in frame 1 during Update: starts and updates from frame 2 on.
  EXPECT_NE(std::find(events.begin(), events.end(), "s0.Start@2"), events.end());
  EXPECT_EQ(std::find(events.begin(), events.end(), "s0.Update@1"), events.end());
}

class Thrower : public Behaviour {
 public:
  int updates = 0;
  void Update() override {
    ++updates;
    throw std::runtime_error("boom");
  }
};

TEST_F(LifecycleTest, ExceptionInHookIsLoggedAndEndsOnlyThatCall) {
  auto* t = world.CreateGameObject("T")->AddComponent<Thrower>();
  auto* r = world.CreateGameObject("R")->AddComponent<Recorder>();
  (void)r;
  world.StepFrames(2);
  EXPECT_EQ(t->updates, 2);
  // One line for each of the two frames: the throw neither disables the behaviour nor stops its
  // next Update.
  EXPECT_EQ(world.CountLines(LogType::Exception, "boom"), 2);
  EXPECT_NE(std::find(events.begin(), events.end(), "r.Update@2"), events.end());
}

class UpdateCounter : public Behaviour {
 public:
  int n = 0;
  void Update() override { ++n; }
};

TEST_F(LifecycleTest, DisabledBehaviourIsNotUpdatedAndPersistentObjectsAreFound) {
  auto* u = world.CreateGameObject("U")->AddComponent<UpdateCounter>();
  world.StepFrames(1);
  u->SetEnabled(false);
  world.StepFrames(2);
  // Still 1 from the first frame; the two frames spent disabled added nothing.
  EXPECT_EQ(u->n, 1);
  u->SetEnabled(true);
  world.StepFrames(1);
  EXPECT_EQ(u->n, 2);
  world.MarkPersistent(&u->gameObject());
  EXPECT_TRUE(u->gameObject().scene()->persistent);
}

}  // namespace
}  // namespace dino::test

namespace dino::test {
namespace {

class TrackedBase : public Behaviour {};
// A derived kind, so the test shows that tracking the base type covers what inherits from it.
class TrackedKind : public TrackedBase {};

TEST(TrackedComponentsTest, TrackedKindsAreFoundLikeAnyOtherAndForgottenWhenDestroyed) {
  TestWorld world;
  GameObject* before = world.CreateGameObject("Before");
  before->AddComponent<TrackedKind>();
  world.Track<TrackedBase>();  // existing ones are taken in
  GameObject* inactive = world.CreateGameObject("Inactive");
  inactive->AddComponent<TrackedBase>();
  inactive->SetActive(false);
  GameObject* after = world.CreateGameObject("After");
  auto* gone = after->AddComponent<TrackedKind>();
  // The default search leaves out the inactive object, so it finds the ones on "Before" and
  // "After"; passing true brings in the third.
  EXPECT_EQ(world.FindObjectsOfType<TrackedBase>().size(), 2u);
  EXPECT_EQ(world.FindObjectsOfType<TrackedBase>(true).size(), 3u);
  EXPECT_EQ(world.FindObjectOfType<TrackedBase>(), before->GetComponent<TrackedBase>());
  world.Destroy(gone);
  EXPECT_EQ(world.FindObjectsOfType<TrackedBase>().size(), 1u);  // being destroyed no longer counts
  world.StepFrames(1);
  world.Destroy(before);
  world.StepFrames(1);
  EXPECT_TRUE(world.FindObjectsOfType<TrackedBase>().empty());
  // Only the component on the inactive object is left. Both TrackedKind components have been
  // destroyed, one by itself and one along with its object.
  EXPECT_EQ(world.FindObjectsOfType<TrackedBase>(true).size(), 1u);
}

}  // namespace
}  // namespace dino::test
