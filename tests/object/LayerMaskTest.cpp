// Physics queries and camera culling share one layer mask type; this file uses both.
#include <gtest/gtest.h>

#include "physics/PhysicsKit.h"
#include "platform/data/PrefabLoader.h"
#include "platform/object/LayerMask.h"
#include "platform/physics/Physics2D.h"
#include "platform/render/Camera.h"

namespace dino::test {
namespace {

TEST(LayerMaskTest, MaskFromNamesServesQueriesAndCameras) {
  TestWorld world;
  const int car = world.Layers().NameToLayer("Car");
  const int ui = world.Layers().NameToLayer("UI");
  ASSERT_GE(car, 0);
  ASSERT_GE(ui, 0);
  // "NoSuchLayer" names no layer, so it adds no bit. It leaves a warning that carries the name,
  // and the two known names still count.
  LayerMask mask{LayerMask::GetMask(world.Layers(), {"Car", "UI", "NoSuchLayer"})};
  EXPECT_EQ(mask.bits, (1u << car) | (1u << ui));
  EXPECT_TRUE(mask.Contains(car));
  EXPECT_FALSE(mask.Contains(world.Layers().NameToLayer("Water")));
  // A mask has bits 0 to 31. Index 32 is one past the end and has to be refused by range, since
  // shifting a 32-bit value by 32 is undefined in C++.
  EXPECT_FALSE(mask.Contains(32));
  EXPECT_TRUE(world.HasLine(LogType::Warning, "NoSuchLayer"));
  EXPECT_EQ(LayerMask::NameToLayer("UI"), ui);  // against the current world

  GameObject* box = MakeBox(world, "Box", {0, 0}, {1, 1});
  box->layer = car;
  // The box lies over the circle's centre in both queries, so only its layer decides: the first
  // mask holds Car, the second holds UI alone.
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1, mask.bits).size(), 1u);
  EXPECT_EQ(Physics2D::OverlapCircleAll({0, 0}, 1, LayerMask::GetMask({"UI"})).size(), 0u);

  GameObject* o = world.CreateGameObject("Camera");
  auto* camera = o->AddComponent<Camera>();
  EXPECT_EQ(camera->cullingMask, LayerMask::Everything());
  camera->cullingMask = mask;
  EXPECT_TRUE(camera->SeesLayer(ui));
  // Holds only while neither "Car" nor "UI" is layer 0.
  EXPECT_FALSE(camera->SeesLayer(0));
}

TEST(LayerMaskTest, CameraReadsItsMaskFromNamesOrANumber) {
  TestWorld world;
  const uint32_t car = 1u << world.Layers().NameToLayer("Car");
  const uint32_t water = 1u << world.Layers().NameToLayer("Water");
  // Names are combined by OR: "Nothing" adds no bits and "Everything" sets all 32, whatever stands
  // beside it. A bare number is taken as the bits themselves, so 5 (binary 101) means layers 0 and
  // 2.
  const struct {
    const char* mask;
    uint32_t bits;
  } cases[] = {
      {R"(["Car", "Water"])", car | water},
      {R"(["Nothing"])", 0u},
      {R"(["Car", "Everything"])", 0xFFFFFFFFu},
      {"[]", 0u},
      {"5", 5u},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.mask);
    auto prefab = PrefabFromText(world, "Eye", "Eye.json",
                                 std::string(R"({"name": "Eye", "components": [{"type": "Camera", "cullingMask": )") +
                                     c.mask + "}]}");
    ASSERT_NE(prefab, nullptr);
    GameObject* eye = world.Instantiate(*prefab);
    EXPECT_EQ(eye->GetComponent<Camera>()->cullingMask.bits, c.bits);
  }
  // An unknown name, a name outside a list and a number inside one each fail the whole prefab.
  // That is stricter than GetMask, which only warns about an unknown name.
  for (const char* bad : {R"(["Car", "Lava"])", R"("Car")", "[3]"}) {
    SCOPED_TRACE(bad);
    // Emptied for each case, so that the single error counted below belongs to this text.
    world.ClearLines();
    auto prefab = PrefabFromText(world, "Eye", "Eye.json",
                                 std::string(R"({"name": "Eye", "components": [{"type": "Camera", "cullingMask": )") +
                                     bad + "}]}");
    EXPECT_EQ(prefab, nullptr);
    EXPECT_EQ(world.CountLines(LogType::Error), 1);
  }
}

}  // namespace
}  // namespace dino::test
