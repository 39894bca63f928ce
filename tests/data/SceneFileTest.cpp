/*
 * Loads scene files, templates and broken scene text into a test world and checks the objects that
 * come out. The fixture registers the test component types first, because scene text names
 * components by type. The loading tests ask the scene manager for a scene, step the world so the
 * load can finish, and then look objects up by path. References are the common thread: they must
 * point at the right object after a load, after a copy and after a scene switch.
 */
#include <gtest/gtest.h>

#include "data/DataTestTypes.h"
#include "platform/assets/SceneManager.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class SceneFileTest : public ::testing::Test {
 protected:
  SceneFileTest() { RegisterDataTestTypes(world); }
  TestWorld world;
};

TEST_F(SceneFileTest, LoadsNodesTemplatesOverridesAndReferences) {
  world.Scenes().LoadScene("kernel_main");
  // Objects are looked up only after a frame has run, because the load finishes during frame
  // steps.
  world.StepFrames(1);
  EXPECT_EQ(world.Scenes().ActiveSceneName(), "kernel_main");
  GameObject* car = world.Find("Arena/Car");
  ASSERT_NE(car, nullptr);
  EXPECT_EQ(car->tag, "Car");
  EXPECT_FLOAT_EQ(car->transform().position().x, 5);  // override wins over the template's 1
  auto* holder = car->GetComponent<Holder>();
  ASSERT_NE(holder, nullptr);
  EXPECT_EQ(holder->count, 7);                         // overridden
  EXPECT_EQ(holder->target.Get(), world.Find("Arena/Car/Wheel"));  // template-internal reference
  EXPECT_EQ(holder->partner.Get(), world.Find("Arena/Car/Wheel")->GetComponent<Holder>());
  // Manager sits outside the template instance, so this reference reaches an object that exists
  // only once the template has been expanded.
  EXPECT_EQ(world.Find("Manager")->GetComponent<Holder>()->target.Get(), world.Find("Arena/Car/Wheel"));
  EXPECT_TRUE(holder->onDone.Send(*car));
  EXPECT_EQ(holder->pings, 1);
}

TEST_F(SceneFileTest, InstantiateCopiesFieldsAndRemapsInternalReferences) {
  GameObject* outside = world.CreateGameObject("Outside");
  GameObject* original = world.CreateGameObject("Orig");
  GameObject* child = world.CreateGameObject("Child", &original->transform());
  auto* h = original->AddComponent<Holder>();
  h->count = 4;
  h->numbers = {1, 2};
  h->spawns = {{glm::vec3(1, 2, 3), TestMode::Jump}};
  // Partner and onDone.target stay inside the copied tree, while target leaves it. The copy has to
  // remap the first two and keep the third.
  h->partner = child->AddComponent<Holder>();
  h->target = outside;
  h->onDone.method = "Ping";
  h->onDone.target = child;

  GameObject* copy = world.Instantiate(*original);
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->name, "Orig(Clone)");
  auto* hc = copy->GetComponent<Holder>();
  EXPECT_EQ(hc->count, 4);
  EXPECT_EQ(hc->numbers, (std::vector<int>{1, 2}));
  ASSERT_EQ(hc->spawns.size(), 1u);
  EXPECT_EQ(hc->spawns[0].mode, TestMode::Jump);
  GameObject* childCopy = &copy->transform().GetChild(0)->gameObject();
  EXPECT_EQ(hc->partner.Get(), childCopy->GetComponent<Holder>());  // inside: points at the copy
  EXPECT_EQ(hc->target.Get(), outside);                              // outside: unchanged
  EXPECT_EQ(hc->onDone.target.Get(), childCopy);

  auto prefab = world.Assets().Load<Prefab>("Prefabs/TestCar");
  ASSERT_TRUE(prefab);
  // A template goes through the same call as a live object, here with a parent for the new
  // instance to hang under.
  GameObject* fromTemplate = world.Instantiate(*prefab, &outside->transform());
  EXPECT_EQ(fromTemplate->name, "TestCar(Clone)");
  EXPECT_EQ(fromTemplate->transform().parent(), &outside->transform());
  EXPECT_EQ(fromTemplate->GetComponent<Holder>()->target.Get(), &fromTemplate->transform().GetChild(0)->gameObject());
}

TEST_F(SceneFileTest, SceneSwitchKeepsPersistentObjectsAndNotifiesEveryLoad) {
  int destroyed = 0;
  // The counter is a static pointer to a local variable. It is reset below because Keeper's Holder
  // is still alive then and is destroyed with the world, after this variable is gone.
  Holder::destroyCounter = &destroyed;
  std::vector<std::string> loaded;
  world.Scenes().AddSceneLoaded([&](const Scene& s) { loaded.push_back(s.name); });
  world.Scenes().LoadScene("kernel_main");
  world.StepFrames(1);
  GameObject* keeper = world.CreateGameObject("Keeper");
  keeper->AddComponent<Holder>();
  world.MarkPersistent(keeper);
  // A Ref turns false when its object is destroyed, so Manager can still be asked about after the
  // switch, when a raw pointer would dangle.
  Ref<GameObject> keeperRef(keeper), managerRef(world.Find("Manager"));
  world.Scenes().LoadScene("kernel_other");
  world.StepFrames(1);
  Holder::destroyCounter = nullptr;
  EXPECT_TRUE(keeperRef);
  EXPECT_FALSE(managerRef);
  EXPECT_EQ(destroyed, 3);  // Manager, Car and Wheel holders
  EXPECT_NE(world.Find("Other"), nullptr);
  EXPECT_EQ(loaded, (std::vector<std::string>{"kernel_main", "kernel_other"}));
}

TEST_F(SceneFileTest, HeldActivationStopsAtNinetyPercent) {
  auto op = world.Scenes().LoadSceneAsync("kernel_other");
  // Must be set before the first frame step, or the scene could activate during it.
  op->allowSceneActivation = false;
  world.StepFrames(3);
  EXPECT_FLOAT_EQ(op->progress, 0.9f);
  EXPECT_FALSE(op->isDone);
  EXPECT_EQ(world.Find("Other"), nullptr);
  op->allowSceneActivation = true;
  world.StepFrames(1);
  EXPECT_TRUE(op->isDone);
  EXPECT_TRUE(op->error.empty()) << op->error;  // a scene read from its file loaded cleanly
  EXPECT_NE(world.Find("Other"), nullptr);
  EXPECT_TRUE(world.Scenes().Exists("kernel_other"));
  EXPECT_FALSE(world.Scenes().Exists("nowhere"));
  // Scenes are found by name, not by path: folder parts make the name unknown even though its last
  // part is a scene that exists.
  EXPECT_FALSE(world.Scenes().Exists("../Scenes/kernel_other"));
}

struct BadFile {
  const char* text;
  // Cases with fewer fragments fill the spare slots with empty strings. Left out, a slot would be
  // a null pointer, and the loop below reads the first character of each.
  const char* fragments[3];
};

TEST_F(SceneFileTest, BadFilesAreRefusedWholeWithOneClearError) {
  // Each case breaks one thing. In the fourth, A has only the child B, so the target "A/C" finds
  // nothing and the error must name the holder's object as 'A/B'.
  const BadFile cases[] = {
      {R"([{"name": "A", "components": [{"type": "Nope"}]}])", {"bad.json", "object 'A'", "unknown component type 'Nope'"}},
      {R"([{"name": "A", "components": [{"type": "Holder", "cuont": 1}]}])", {"object 'A'", "field 'Holder.cuont'", "unknown field"}},
      {R"([{"name": "A", "components": [{"type": "Holder", "count": "x"}]}])", {"field 'Holder.count'", "whole number", ""}},
      {R"([{"name": "A", "children": [{"name": "B", "components": [{"type": "Holder", "target": "A/C"}]}]}])", {"object 'A/B'", "field 'Holder.target'", "no object at path 'A/C'"}},
      {R"([{"name": "A", "components": [{"type": "Holder", "mode": "Fly"}]}])", {"field 'Holder.mode'", "unknown value 'Fly'", ""}},
      {R"([{"template": "Prefabs/Missing"}])", {"missing template 'Prefabs/Missing'", "", ""}},
      {R"([{"name": "A", "components": [{"type": "Holder", "spawnTemplate": "Prefabs/Missing"}]}])", {"missing asset", "", ""}},
      {R"([{"name": "A", "components": [{"type": "Holder", "spawns": [{"mode": "Run", "speed": 2}]}]}])", {"field 'Holder.spawns[0].speed'", "unknown field", ""}},
      {R"([{"name": "A", "layer": "NoSuchLayer"}])", {"unknown layer", "", ""}},
      {R"([{"name": "A", "positon": [1, 2]}])", {"field 'positon'", "unknown field", ""}},
      {R"([{"name": "A" )", {"not valid JSON", "", ""}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    world.ClearLines();
    size_t before = world.ObjectCount();
    // Every case registers under the same scene name, so the newest text has to replace the one
    // before it.
    world.Scenes().RegisterScene("bad", c.text, "bad.json");
    auto op = world.Scenes().LoadSceneAsync("bad");
    world.StepFrames(1);
    // A refused load still counts as done; the error text is what tells it from a good one.
    EXPECT_TRUE(op->isDone);
    EXPECT_FALSE(op->error.empty());
    EXPECT_EQ(world.ObjectCount(), before);  // nothing half-built is left
    auto errors = world.LinesOf(LogType::Error);
    // Fatal on purpose: the checks below index errors[0]. One fault may not produce a chain of
    // messages.
    ASSERT_EQ(errors.size(), 1u);
    for (const char* f : c.fragments)
      if (*f) {
        EXPECT_NE(errors[0].find(f), std::string::npos) << errors[0];
      }
  }
}

}  // namespace
}  // namespace dino::test
