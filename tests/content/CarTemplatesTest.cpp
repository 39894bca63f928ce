// The shipped car templates hold what the car code relies on, each colour kind is its
// shape's template with another paint, and the car effects hide themselves when done.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include <fmt/format.h>

#include "assets/BundleTestKit.h"
#include "core/App.h"
#include "core/GameEnums.h"
#include "core/MgrPrefab.h"
#include "match/CarClass.h"
#include "match/CarCrashTrigger.h"
#include "match/EnemyCarType.h"
#include "match/WheelCheck.h"
#include "match/WheelRotate.h"
#include "objects/HideCrashSelf.h"
#include "objects/ShrinkEffect.h"
#include "platform/data/Prefab.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/WheelJoint2D.h"
#include "platform/render/FrameAnimation.h"
#include "platform/render/FrameAnimator.h"
#include "platform/ui/UITweener.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

WorldOptions ShippedOptions() {
  auto o = TestWorld::DefaultOptions();
  o.resourceRoots = {fmt::format("{}/Resources", DINO_ASSET_DIR), fmt::format("{}/Resources", DINO_DATA_DIR)};
  return o;
}

// Gives null when the template does not load, so callers assert on the result before using it.
GameObject* Make(TestWorld& world, const std::string& path) {
  auto prefab = world.Assets().Load<Prefab>(path);
  if (!prefab) return nullptr;
  return world.Instantiate(*prefab);
}

// The range leans on the order of CarType: a kind inserted between duckcarwhite and rocketcarred
// counts as a fire kind and must then carry fireObj and fireTween.
bool IsFireKind(CarType t) { return t >= CarType::duckcarwhite && t <= CarType::rocketcarred; }
bool IsDrillKind(CarType t) { return t == CarType::drillblue || t == CarType::drillred; }
bool IsLionKind(CarType t) { return t == CarType::lionred || t == CarType::lionblue; }

TEST(CarTemplatesTest, EveryKindHasTheStructureTheCarCodeUses) {
  TestWorld world(ShippedOptions());
  const auto& kinds = EnumNames<CarType>::Get();
  // The position of a name doubles as the enum value below, so the count and the order of the
  // names both matter. A failed ASSERT leaves the whole test, and the kinds after it go unchecked.
  ASSERT_EQ(kinds.size(), 36u);
  for (size_t i = 0; i < kinds.size(); ++i) {
    SCOPED_TRACE(kinds[i]);
    const auto kind = static_cast<CarType>(i);
    GameObject* car = Make(world, "Prefabs/" + kinds[i]);
    ASSERT_NE(car, nullptr);
    EXPECT_EQ(car->tag, "Car");
    auto* cc = car->GetComponent<CarClass>();
    ASSERT_NE(cc, nullptr);
    EXPECT_EQ(cc->carType, kind);
    EXPECT_EQ(cc->mRigid.Get(), car->GetComponent<Rigidbody2D>());
    for (GameObject* part : {cc->massCenter.Get(), cc->dinoPos.Get(), cc->icePos.Get()}) ASSERT_NE(part, nullptr);
    ASSERT_NE(cc->carSprite.Get(), nullptr);
    bool paintFades = false;
    for (const auto& s : cc->allSpriteRender) paintFades |= s.Get() == cc->carSprite.Get();
    EXPECT_TRUE(paintFades);
    EXPECT_FALSE(cc->mCarAudioStruct.start.empty());
    EXPECT_NE(cc->crashEffect, nullptr);
    EXPECT_NE(cc->shrinkEffect, nullptr);

    // Wheels: a body with a contact component on a joint of the car, and a picture following it.
    ASSERT_GE(cc->wheelRigids.size(), 2u);
    // wheelRigids, allWheelCheck and the car's joints are parallel lists: index w means the same
    // wheel in all three, so the order of the joints in a template counts, not just their number.
    ASSERT_EQ(cc->allWheelCheck.size(), cc->wheelRigids.size());
    auto joints = car->GetComponents<WheelJoint2D>();
    ASSERT_EQ(joints.size(), cc->wheelRigids.size());
    for (size_t w = 0; w < cc->wheelRigids.size(); ++w) {
      Rigidbody2D* wheel = cc->wheelRigids[w].Get();
      ASSERT_NE(wheel, nullptr);
      EXPECT_EQ(cc->allWheelCheck[w].Get(), wheel->gameObject().GetComponent<WheelCheck>());
      EXPECT_EQ(joints[w]->connectedBody(), wheel);
      EXPECT_EQ(wheel->gameObject().tag, "CarAcce");
    }
    int pictures = 0;
    for (auto* rotate : car->GetComponentsInChildren<WheelRotate>(true)) {
      ASSERT_NE(rotate->follow.Get(), nullptr);
      EXPECT_NE(rotate->follow->GetComponent<WheelCheck>(), nullptr);
      ++pictures;
    }
    EXPECT_EQ(pictures, static_cast<int>(cc->wheelRigids.size()));

    // The landing and wall trigger is a direct child.
    CarCrashTrigger* trigger = car->GetComponentInChildren<CarCrashTrigger>(true);
    ASSERT_NE(trigger, nullptr);
    EXPECT_EQ(trigger->transform().parent(), &car->transform());
    ASSERT_NE(trigger->gameObject().GetComponent<Collider2D>(), nullptr);
    EXPECT_TRUE(trigger->gameObject().GetComponent<Collider2D>()->isTrigger());

    // These comparisons work both ways: a fire kind needs both parts, and a kind outside the range
    // must have neither. For the drill pair below, both parts are needed, while another kind
    // passes as long as one of them is missing.
    EXPECT_EQ(cc->fireObj.Get() != nullptr, IsFireKind(kind));
    EXPECT_EQ(cc->fireTween.Get() != nullptr, IsFireKind(kind));
    EXPECT_EQ(cc->drillSprite.Get() != nullptr && cc->drillAnimate.Get() != nullptr, IsDrillKind(kind));
    if (IsLionKind(kind)) {
      GameObject* head = cc->LionHead();
      ASSERT_NE(head, nullptr);
      EXPECT_NE(head->GetComponent<HingeJoint2D>(), nullptr);
      ASSERT_NE(head->GetComponent<TweenRotation>(), nullptr);
      EXPECT_FALSE(head->GetComponent<TweenRotation>()->enabled());  // enabling it runs it
    }

    // Tuning: a light car, and a jump that clears about one car height (1.6 units).
    EXPECT_GE(cc->Mass, 1.f);
    EXPECT_LE(cc->Mass, 3.f);
    // The jump impulse lifts body and wheels together, so the speed is FJump over the summed mass
    // and the height is v * v / 2g. For example, a body of 2 with two wheels of 0.25 and an FJump
    // of 14 gives v = 5.6 and a height of 31.36 / 19.62, about 1.6. The tolerance lets v run from
    // roughly 5.05 to 6.1, so a change of Mass or of a wheel's mass needs a matching FJump.
    float mass = cc->Mass;
    for (const auto& w : cc->wheelRigids) mass += w->mass();
    const float v = cc->FJump / mass;
    EXPECT_NEAR(v * v / (2 * 9.81f), 1.6f, 0.3f);
    EXPECT_GT(cc->MaxVelocity, 0.f);
    EXPECT_GT(cc->Acceleration, 0.f);
    world.DestroyImmediate(car);
  }
}

// The two kinds of a shape share its template and differ only in paint.
TEST(CarTemplatesTest, ColourKindsShareTheirShapeAndDifferInPaint) {
  TestWorld world(ShippedOptions());
  const auto& kinds = EnumNames<CarType>::Get();
  // Pairs are neighbours in the enum, 0 with 1, 2 with 3 and so on; a kind added without its
  // partner would shift the pairs after it.
  for (size_t i = 0; i + 1 < kinds.size(); i += 2) {
    SCOPED_TRACE(kinds[i] + " / " + kinds[i + 1]);
    GameObject* a = Make(world, "Prefabs/" + kinds[i]);
    GameObject* b = Make(world, "Prefabs/" + kinds[i + 1]);
    ASSERT_TRUE(a && b);
    SpriteRenderer* pa = a->GetComponent<CarClass>()->carSprite.Get();
    SpriteRenderer* pb = b->GetComponent<CarClass>()->carSprite.Get();
    ASSERT_TRUE(pa && pb);
    EXPECT_EQ(pa->sprite, pb->sprite);
    EXPECT_NE(pa->color, pb->color);
    world.DestroyImmediate(a);
    world.DestroyImmediate(b);
  }
}

TEST(CarTemplatesTest, CrashFlashAndPickupCheerHideThemselvesWhenDone) {
  TestWorld world(ShippedOptions());
  GameObject* flash = Make(world, "Prefabs/Cars/CrashEffect");
  ASSERT_NE(flash, nullptr);
  auto* animator = flash->GetComponent<FrameAnimator>();
  ASSERT_NE(animator, nullptr);
  ASSERT_NE(flash->GetComponent<HideCrashSelf>(), nullptr);
  world.StepFrames(2);
  animator->Play("Crash");
  // Two samples bracket the moment of hiding: at 0.2 s the flash is still active, at 1.2 s it is
  // gone. Its length can be tuned within that window. The cheer below is checked the same way, at
  // 0.3 s and 1.3 s.
  world.StepSeconds(0.2);
  EXPECT_TRUE(flash->activeSelf());  // still flashing
  world.StepSeconds(1);
  EXPECT_FALSE(flash->activeSelf());

  GameObject* cheer = Make(world, "Prefabs/Cars/ShrinkEffect");
  ASSERT_NE(cheer, nullptr);
  auto* effect = cheer->GetComponent<ShrinkEffect>();
  ASSERT_NE(effect, nullptr);
  world.StepFrames(1);
  effect->Play();
  world.StepSeconds(0.3);
  EXPECT_TRUE(cheer->activeSelf());
  world.StepSeconds(1);
  EXPECT_FALSE(cheer->activeSelf());
}

// What the arena asks for: every kind by its name through the template manager, from the
// resource folders and from the packaged bundles alike.
TEST(CarTemplatesTest, EveryKindComesThroughTheTemplateManagerInBothAssetModes) {
  for (AssetType mode : {AssetType::Resource, AssetType::Bundle}) {
    SCOPED_TRACE(EnumName(mode));
    TestWorld world(ShippedOptions());
    if (mode == AssetType::Bundle) {
      // Data path and override are set before this test asks for the manager, so the templates are
      // requested in the mode under test.
      Services(world).App().SetDataPath(DINO_DATA_DIR);
      world.Statics<AppStatics>().assetOverride = AssetType::Bundle;
    }
    MgrPrefab* prefab = App::GetPrefab();
    ASSERT_NE(prefab, nullptr);
    const auto& kinds = EnumNames<CarType>::Get();
    std::map<std::string, CarType> made;
    // A callback may run in a later frame, so it holds its own copy of the name, while made
    // outlives the waiting loop below. A null car or one without CarClass is not recorded and
    // shows up as a missing entry in the count.
    for (const auto& kind : kinds)
      prefab->CreatePrefab(kind, glm::vec3(0, 50, 0), [&made, kind](GameObject* car) {
        CarClass* cc = car ? car->GetComponent<CarClass>() : nullptr;
        if (cc) made[kind] = cc->carType;
      });
    // Stops as soon as the last kind has arrived; 300 frames is the limit that turns a lost
    // request into a failed count instead of an endless wait.
    for (int frame = 0; frame < 300 && made.size() < kinds.size(); ++frame) {
      Services(world).WaitForTransfers(5);
      world.StepFrames(1);
    }
    EXPECT_EQ(made.size(), kinds.size());
    for (const auto& [name, type] : made) EXPECT_EQ(EnumName(type), name);
    EXPECT_EQ(world.CountLines(LogType::Error), 0);
  }
}

// The enemy's cars: the blue kinds in their order, without the pig and the lion.
TEST(CarTemplatesTest, TheEnemyDrivesTheBlueKindsButThePigAndTheLion) {
  std::vector<std::string> blue;
  for (const auto& kind : EnumNames<CarType>::Get())
    if (kind.ends_with("blue") && kind != "pigblue" && kind != "lionblue") blue.push_back(kind);
  EXPECT_EQ(EnumNames<EnemyCarType>::Get(), blue);
  // The comparison alone would still pass if a blue kind vanished from both enums; the fixed count
  // catches that.
  EXPECT_EQ(blue.size(), 15u);
}

}  // namespace
}  // namespace dino::test
