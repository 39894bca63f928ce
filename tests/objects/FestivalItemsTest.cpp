// The festival items of the spring world: the firecracker string (bursts from the far end one
// every 0.1 s, calls its end handlers and goes; set off once, by cars only), the bell and the
// fireworks with their cool-downs, and the scrolls with their language skin.
#include <gtest/gtest.h>

#include "objects/Firecracker.h"
#include "objects/SpringItemTrigger.h"
#include "platform/data/Prefab.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/PlatformServices.h"
#include "support/Sounds.h"
#include "support/TestCars.h"

namespace dino::test {
namespace {

class FestivalItems : public ::testing::Test {
 protected:
  GameObject* Make(const std::string& path) {
    GameObject* o = world.Instantiate(*world.Assets().Load<Prefab>(path));
    world.StepFrames(1);
    return o;
  }
  // A car held in the air far away; Touch puts it at a place, Leave takes it away again.
  CarClass* Car(const std::string& name) {
    CarClass* car = MakeTestCar(world, name, {100, 0});
    car->mRigid->SetGravityScale(0);
    return car;
  }
  void Touch(CarClass* car, glm::vec2 at) {
    car->transform().SetPosition({at.x, at.y, 0});
    world.StepFrames(2);
  }
  void Leave(CarClass* car) {
    car->transform().SetPosition({100, 0, 0});
    world.StepFrames(2);
  }
  double Now() { return world.time().time; }

  TestWorld world;
};

TEST_F(FestivalItems, AFirecrackerBurstsFromTheFarEndCallsItsHandlersAndGoes) {
  GameObject* string = Make("Prefabs/Spring/Firecracker");
  auto* cracker = string->GetComponent<Firecracker>();
  Ref<Firecracker> alive(cracker);
  Transform* row = string->transform().GetChild(0);
  const int n = row->childCount();
  ASSERT_GE(n, 2);
  std::vector<Ref<GameObject>> crackers, bangs;
  for (Transform* c : row->children()) {
    crackers.emplace_back(&c->gameObject());
    bangs.emplace_back(&c->GetChild(0)->gameObject());
  }
  std::vector<double> ends;
  cracker->AddEndHandler([&] { ends.push_back(Now()); });
  cracker->AddEndHandler([&] { ends.push_back(-Now()); });  // an earlier handler stays

  // Something that is not a car does nothing.
  GameObject* box = world.CreateGameObject("Box");
  box->tag = "Obstacle";
  box->transform().SetPosition({0, -3, 0});
  box->AddComponent<Rigidbody2D>()->SetGravityScale(0);
  box->AddComponent<BoxCollider2D>()->SetSize({1, 1});
  world.StepFrames(3);
  EXPECT_FALSE(cracker->triggered);
  world.Destroy(box);

  std::vector<double> bangAt(n, -1);
  std::vector<bool> burnSeen(n, false);
  auto Note = [&] {
    for (int i = 0; i < n; ++i) {
      GameObject* bang = bangs[i].Get();
      if (bangAt[i] < 0 && bang && !bang->transform().parent()) {
        bangAt[i] = Now();
        auto* skeleton = bang->GetComponent<SkeletonAnimation>();
        ASSERT_NE(skeleton->State()->GetCurrent(0), nullptr);
        EXPECT_EQ(skeleton->State()->GetCurrent(0)->Name(), "boom1");
      }
      GameObject* c = crackers[i].Get();
      if (c && !c->IsDestroying() && i < n - 1 && c->GetComponent<SpriteRenderer>()->sprite == cracker->fireSprite) {
        burnSeen[i] = true;
        // Burning: the one before it in the burst is gone.
        EXPECT_TRUE(!crackers[i + 1] || crackers[i + 1]->IsDestroying()) << i;
      }
    }
  };
  CarClass* car = Car("Player");
  car->transform().SetPosition({0, -3, 0});
  for (int f = 0; f < 3 && !cracker->triggered; ++f) {
    world.StepFrames(1);
    Note();
  }
  ASSERT_TRUE(cracker->triggered);
  EXPECT_EQ(CountSound(world, "firecracker"), 1);
  // A second car touching the bursting string changes nothing.
  CarClass* other = Car("Enemy");
  for (int f = 0; f < 12; ++f) {
    world.StepFrames(1);
    Note();
  }
  other->transform().SetPosition({0, -3.2f, 0});
  for (int f = 0; f < 2; ++f) {
    world.StepFrames(1);
    Note();
  }
  EXPECT_EQ(CountSound(world, "firecracker"), 1);
  for (int f = 0; f < 60 && !ends.size(); ++f) {
    world.StepFrames(1);
    Note();
  }

  // The far end first, then one every 0.1 s; the end 0.1 s after the last bang.
  const double first = bangAt[n - 1];
  ASSERT_GT(first, 0);
  for (int i = 0; i < n; ++i) EXPECT_NEAR(bangAt[i] - first, (n - 1 - i) * 0.1, 0.02) << i;
  for (int i = 0; i < n - 1; ++i) EXPECT_TRUE(burnSeen[i]) << i;
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_NEAR(ends[0] - first, n * 0.1, 0.02);
  EXPECT_EQ(ends[1], -ends[0]);
  world.StepFrames(1);
  EXPECT_FALSE(alive);
  // The bangs went to the top of the scene and go 3 s after they went off.
  EXPECT_TRUE(bangs[0]);
  world.StepSeconds(3.1);
  for (auto& bang : bangs) EXPECT_FALSE(bang);
}

// A string of one cracker has no burnt cracker before it to remove: it bursts, ends and goes.
TEST_F(FestivalItems, AStringOfOneCrackerBurstsEndsAndGoesQuietly) {
  GameObject* string = Make("Prefabs/Spring/Firecracker");
  auto* cracker = string->GetComponent<Firecracker>();
  Ref<Firecracker> alive(cracker);
  Transform* row = string->transform().GetChild(0);
  while (row->childCount() > 1) world.DestroyImmediate(&row->GetChild(1)->gameObject());
  Ref<GameObject> bang(&row->GetChild(0)->GetChild(0)->gameObject());
  int ends = 0;
  cracker->AddEndHandler([&] { ++ends; });
  Touch(Car("Player"), {0, -1.8f});
  ASSERT_TRUE(cracker->triggered);
  EXPECT_EQ(bang->transform().parent(), nullptr);
  world.StepSeconds(0.12);
  EXPECT_EQ(ends, 1);
  EXPECT_FALSE(alive);
  EXPECT_EQ(world.CountLines(LogType::Warning) + world.CountLines(LogType::Error), 0);
}

// Touches one apart over the cool-down of 2 s (each sound has ended before the next touch).
TEST_F(FestivalItems, ABellRingsOnceWithinItsCooldownAndAfterItTheTouchOnlyReArms) {
  GameObject* bell = Make("Prefabs/Spring/Bell");
  auto* item = bell->GetComponent<SpringItemTrigger>();
  item->bellAudioCD = 2;
  CarClass* car = Car("Player");
  const glm::vec2 at{0, -1};
  struct Step {
    double wait;
    bool rings;
    bool armedAfter;
  };
  const Step steps[] = {{0, true, false}, {1, false, false}, {1.5, false, true}, {1, true, false}, {1, false, false}};
  for (const Step& s : steps) {
    world.StepSeconds(s.wait);
    Touch(car, at);
    EXPECT_EQ(CountSoundsLike(world, "bell_smal"), s.rings ? 1 : 0) << "after " << Now();
    EXPECT_EQ(item->triggered, !s.armedAfter);
    Leave(car);
  }
}

TEST_F(FestivalItems, FireworksGoOffOneASecondWithABangEachAndReArmAfterTheirCooldown) {
  GameObject* row = Make("Prefabs/Spring/Fireworks");
  auto* item = row->GetComponent<SpringItemTrigger>();
  ASSERT_EQ(item->fireworks.size(), 3u);
  item->fireInterval = 1;
  item->fireworkCD = 5;
  auto Fired = [&] {
    int n = 0;
    for (auto& f : item->fireworks)
      if (auto* e = f->State()->GetCurrent(0)) {
        EXPECT_EQ(e->Name(), "2fa");
        ++n;
      }
    return n;
  };
  CarClass* car = Car("Player");
  Touch(car, {0.8f, 0.5f});
  EXPECT_EQ(Fired(), 1);
  EXPECT_EQ(CountSoundsLike(world, "firework"), 1);
  Leave(car);
  world.StepSeconds(0.9);  // 0.97 s after the touch
  EXPECT_EQ(Fired(), 1);
  world.StepSeconds(0.1);
  EXPECT_EQ(Fired(), 2);
  EXPECT_GE(CountSoundsLike(world, "firework"), 1);
  world.StepSeconds(1);
  EXPECT_EQ(Fired(), 3);

  // Within the cool-down nothing; after it one touch re-arms and the next sets them off.
  Touch(car, {0.8f, 0.5f});
  Leave(car);
  EXPECT_TRUE(item->triggered);
  world.StepSeconds(3.5);
  Touch(car, {0.8f, 0.5f});
  Leave(car);
  EXPECT_FALSE(item->triggered);
  const float before = item->fireworkTime;
  Touch(car, {0.8f, 0.5f});
  EXPECT_TRUE(item->triggered);
  EXPECT_GT(item->fireworkTime, before);
}

TEST_F(FestivalItems, ScrollsUnrollOnceForGoodWithTheirPetalsAndWearTheTraditionalSkin) {
  struct Case {
    SystemLanguage language;
    const char* skin;
  };
  for (const Case& c : {Case{SystemLanguage::ChineseTraditional, "fanti"}, Case{SystemLanguage::ChineseSimplified, "default"},
                        Case{SystemLanguage::English, "default"}}) {
    SCOPED_TRACE(c.skin);
    world.GetSystem<PlatformServices>()->App().SetLanguageOverride(c.language);
    GameObject* scrolls = Make("Prefabs/Spring/Scrolls");
    auto* item = scrolls->GetComponent<SpringItemTrigger>();
    for (SkeletonAnimation* s : {item->skel_lightL.Get(), item->skel_lightR.Get()}) {
      const Skin* skin = s->GetSkeleton()->ActiveSkin();
      ASSERT_NE(skin, nullptr);
      EXPECT_EQ(skin->name, c.skin);
    }
    world.Destroy(scrolls);
    world.StepFrames(1);
  }

  GameObject* scrolls = Make("Prefabs/Spring/Scrolls");
  auto* item = scrolls->GetComponent<SpringItemTrigger>();
  GameObject* petals = item->piecesParticles[0].Get();
  EXPECT_FALSE(petals->activeSelf());
  CarClass* car = Car("Player");
  Touch(car, {0, -3.5f});
  EXPECT_EQ(CountSound(world, "couplet"), 1);
  EXPECT_TRUE(petals->activeSelf());
  for (SkeletonAnimation* s : {item->skel_lightL.Get(), item->skel_lightR.Get()}) {
    EXPECT_EQ(s->State()->GetCurrent(0)->Name(), "drop");
    EXPECT_EQ(s->State()->QueuedCount(0), 1u);
  }
  world.StepSeconds(1);
  EXPECT_EQ(item->skel_lightL->State()->GetCurrent(0)->Name(), "loop");
  Leave(car);
  world.StepSeconds(30);
  Touch(car, {0, -3.5f});
  EXPECT_EQ(CountSound(world, "couplet"), 0) << "unrolled for good";
  EXPECT_TRUE(item->triggered);
}

}  // namespace
}  // namespace dino::test
