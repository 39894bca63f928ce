/*
 * Exercises prefab creation, sprite lookup, resource loading, tween setup and the shared match
 * singletons against a TestWorld that each test builds first, before it asks App for a manager.
 * Callbacks write into captured locals, so a local that keeps its starting value shows that
 * nothing was delivered. Destruction, the freeing of assets and scene loads are asserted only
 * after the test has stepped frames or seconds itself.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "core/App.h"
#include "core/GlobalFuncManager.h"
#include "core/MgrPrefab.h"
#include "core/MgrResource.h"
#include "core/MgrTool.h"
#include "match/FightSceneManager.h"
#include "match/UserControlManager.h"
#include "platform/assets/SceneManager.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

TEST(MgrPrefabTest, ResourceModeCreatesAndPlacesBeforeReturning) {
  TestWorld world;
  MgrPrefab* prefab = App::GetPrefab();
  GameObject* parent = world.CreateGameObject("Parent");
  parent->transform().SetPosition({10, 0, 0});
  GameObject* made = nullptr;
  prefab->CreatePrefab(parent, "Coin", glm::vec3(1, 2, 0), [&](GameObject* g) { made = g; });
  // No frame is stepped between the call and this check, so the callback has to run inside
  // CreatePrefab.
  ASSERT_NE(made, nullptr);
  EXPECT_EQ(made->name, "Coin(Clone)");
  EXPECT_EQ(made->transform().parent(), &parent->transform());
  // The parent stands at x 10 and the vector adds 1, giving 11: the position is local to the
  // parent. The scale of 2 comes from the prefab, as neither the call nor the parent sets one.
  EXPECT_FLOAT_EQ(made->transform().position().x, 11);
  EXPECT_FLOAT_EQ(made->transform().lossyScale().x, 2);

  // Cleared so that the null check speaks for the second call alone and not for the coin made
  // above.
  made = nullptr;
  prefab->CreatePrefab("Missing", glm::vec3(0), [&](GameObject* g) { made = g; });
  EXPECT_EQ(made, nullptr);
  EXPECT_TRUE(world.HasLine(LogType::Error, "Missing"));
}

class AwakeCounter : public Behaviour {
 public:
  static inline int awakes = 0;
  void Awake() override { ++awakes; }
};

TEST(MgrPrefabTest, LoadSpriteReadsTheTemplateWithoutMakingACopy) {
  TestWorld world;
  world.Types().Register<AwakeCounter>("AwakeCounter");
  // The counter is static and outlives each world, so it has to start from zero here.
  AwakeCounter::awakes = 0;
  std::shared_ptr<Sprite> got;
  App::GetPrefab()->LoadSprite("SpriteHolder", [&](std::shared_ptr<Sprite> s) { got = s; });
  ASSERT_NE(got, nullptr);
  EXPECT_GT(got->rect.w, 0);
  // An instantiated copy would betray itself by running Awake or by leaving an object with the
  // "(Clone)" suffix.
  EXPECT_EQ(AwakeCounter::awakes, 0);
  EXPECT_EQ(world.Find("SpriteHolder(Clone)"), nullptr);
  bool called = false;
  App::GetPrefab()->LoadSprite("Coin", [&](std::shared_ptr<Sprite>) { called = true; });  // no sprite renderer
  // With no sprite to give, the callback is skipped altogether rather than called with null.
  EXPECT_FALSE(called);
}

TEST(MgrPrefabTest, LoadSpriteFollowsAVariantToItsBaseUnlessItChangesTheSprite) {
  TestWorld world;
  world.Types().Register<AwakeCounter>("AwakeCounter");
  std::shared_ptr<Sprite> base, kept, changed;
  App::GetPrefab()->LoadSprite("SpriteHolder", [&](std::shared_ptr<Sprite> s) { base = s; });
  App::GetPrefab()->LoadSprite("SpriteHolderVariant", [&](std::shared_ptr<Sprite> s) { kept = s; });
  App::GetPrefab()->LoadSprite("SpriteHolderBlue", [&](std::shared_ptr<Sprite> s) { changed = s; });
  ASSERT_NE(kept, nullptr);
  // Comparing shared pointers compares identity: the variant yields the very Sprite object of its
  // base, not an equal copy.
  EXPECT_EQ(kept, base);
  ASSERT_NE(changed, nullptr);
  EXPECT_NE(changed, base);
}

TEST(MgrPrefabTest, DestroyObjectNowOrAfterADelayThatASceneReleaseCancels) {
  TestWorld world;
  MgrPrefab* prefab = App::GetPrefab();
  // A Ref turns false once its object is destroyed, which a raw pointer could not show.
  Ref<GameObject> now(world.CreateGameObject("Now"));
  Ref<GameObject> later(world.CreateGameObject("Later"));
  world.MarkPersistent(later.Get());
  prefab->DestroyObject(now.Get(), 0);
  prefab->DestroyObject(later.Get(), 1.0f);
  // Even a delay of 0 leaves the object alive until the next frame, so callers may still use it
  // after the call.
  EXPECT_TRUE(now);
  world.StepFrames(1);
  EXPECT_FALSE(now);
  App::GetTool()->StopAll();  // what the scene release does
  // 1.5 s goes past the 1 s delay, so the object survives only because StopAll dropped the pending
  // destruction.
  world.StepSeconds(1.5);
  EXPECT_TRUE(later);
}

TEST(MgrResourceTest, JsonTextsAndTheirAbsence) {
  TestWorld world;
  MgrResource* resource = App::GetResource();
  auto text = resource->LoadJsonText("sample");
  ASSERT_TRUE(text);
  EXPECT_NE(text->find("hello"), std::string::npos);
  EXPECT_FALSE(resource->LoadJsonText("empty"));
  EXPECT_FALSE(resource->LoadJsonText("missing"));
  EXPECT_FALSE(resource->LoadJsonText("../Prefabs/Coin"));  // never leaves the resource folders
  // One warning each for the empty, the missing and the out-of-folder name; the successful load
  // adds none.
  EXPECT_EQ(world.CountLines(LogType::Warning, "this is jsons is null !"), 3);
  // Assets nothing holds any more are freed on request.
  auto coin = resource->Load<Prefab>("Coin", ResourceRoot::PrefabRoot);
  ASSERT_TRUE(coin);
  // Counted while the coin is still held, so that the final count must be strictly lower.
  size_t held = world.Assets().Count();
  world.RequestFreeUnusedAssets();
  world.StepFrames(1);
  // The local pointer is what keeps the asset loaded through the first request; once it is reset,
  // the second request lets the asset go.
  EXPECT_TRUE(world.Assets().Peek<Prefab>("Prefabs/Coin"));
  coin.reset();
  world.RequestFreeUnusedAssets();
  world.StepFrames(1);
  EXPECT_FALSE(world.Assets().Peek<Prefab>("Prefabs/Coin"));
  EXPECT_LT(world.Assets().Count(), held);
}

TEST(GlobalFuncManagerTest, RandomUniqueSequenceDrawsDistinctNumbersAndClampsBadInput) {
  TestWorld world;
  // The upper bound is exclusive and a count of 0 asks for the whole range: 2 to 5 gives 2, 3 and
  // 4. The order is random, hence the sort before comparing.
  auto perm = GlobalFuncManager::RandomUniqueSequence(2, 5, 0);
  std::sort(perm.begin(), perm.end());
  EXPECT_EQ(perm, (std::vector<int>{2, 3, 4}));
  auto three = GlobalFuncManager::RandomUniqueSequence(0, 10, 3);
  EXPECT_EQ(three.size(), 3u);
  EXPECT_EQ(std::set<int>(three.begin(), three.end()).size(), 3u);
  EXPECT_EQ(GlobalFuncManager::RandomUniqueSequence(0, 1, 0), (std::vector<int>{0}));
  EXPECT_EQ(GlobalFuncManager::RandomUniqueSequence(0, 3, 7).size(), 3u);
  EXPECT_TRUE(GlobalFuncManager::RandomUniqueSequence(4, 4, 0).empty());
  // The two warnings match the two bad calls: 7 numbers wanted from a range of 3, and the empty
  // range 4 to 4.
  EXPECT_EQ(world.CountLines(LogType::Warning, "RandomUniqueSequence"), 2);
}

TEST(GlobalFuncManagerTest, SetupWithoutPlayOnlyStoresAndForwardRestartsFromTheStart) {
  TestWorld world;
  auto* g = world.CreateGameObject("G")->AddComponent<GlobalFuncManager>();
  GameObject* w = world.CreateGameObject("W");
  auto* t = w->AddComponent<TweenPosition>();
  t->SetEnabled(false);
  g->SetupTween(t, glm::vec3(0), glm::vec3(4, 0, 0), TweenStyle::Once, 0, 1, false, true);
  EXPECT_FALSE(t->enabled());
  EXPECT_FLOAT_EQ(t->to.x, 4);
  g->SetupTween(t, glm::vec3(0), glm::vec3(4, 0, 0), TweenStyle::Once, 0, 1, true, false);  // backwards
  world.StepSeconds(0.5);
  // The backward run is halfway through its 1 s here. Playing forward puts the object back at x 0
  // at once, before any frame, and 1.1 s then covers the full way to 4.
  GlobalFuncManager::PlayTweenForward(t);
  EXPECT_FLOAT_EQ(w->transform().localPosition().x, 0);
  world.StepSeconds(1.1);
  EXPECT_FLOAT_EQ(w->transform().localPosition().x, 4);
}

TEST(SharedMatchStateTest, InstancesAndLocks) {
  TestWorld world;
  auto* g1 = world.CreateGameObject("G1")->AddComponent<GlobalFuncManager>();
  auto* g2 = world.CreateGameObject("G2")->AddComponent<GlobalFuncManager>();
  // The first component created keeps the slot; adding a second does not replace it.
  EXPECT_EQ(GlobalFuncManager::Instance(), g1);
  world.Destroy(&g2->gameObject());
  world.StepFrames(1);
  EXPECT_EQ(GlobalFuncManager::Instance(), nullptr);  // any instance destroyed clears it

  auto* u = world.CreateGameObject("U")->AddComponent<UserControlManager>();
  // Jump and move both start locked, so a scene has to unlock input before the player can act.
  EXPECT_TRUE(u->isLockJump && u->isLockMove);
  u->SetInputLocked(false);
  EXPECT_FALSE(u->isLockMove);
  EXPECT_EQ(UserControlManager::Instance(), u);

  // The stage-over flag outlives a scene load, while the control manager's instance goes with its
  // scene.
  FightSceneManager::SetStageOver(true);
  world.Scenes().LoadScene("core_a");
  world.StepFrames(1);
  EXPECT_TRUE(FightSceneManager::isStageOver());
  EXPECT_EQ(UserControlManager::Instance(), nullptr);
}

}  // namespace
}  // namespace dino::test
