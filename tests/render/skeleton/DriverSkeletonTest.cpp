// The shipped driver skeleton: loads, has what the driver plays, and every picture exists.
#include <gtest/gtest.h>

#include "platform/render/skeleton/SkeletonData.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

// Loads the driver's skeleton through a test world's asset cache, then looks up by name the
// animations, skins and slots the driver needs. After that it walks the attachments of every skin
// and resolves each sprite path as an .svg in the resource folders.
TEST(DriverSkeletonTest, DinosaurHasTheDriverAnimationsSkinsAndPictures) {
  TestWorld world;
  auto data = world.Assets().Load<SkeletonData>("Animations/Dinosaur/Dinosaur");
  // On failure this shows the last line the world logged; the empty check is needed because back()
  // on an empty list is undefined. ASSERT ends the test here, since everything below dereferences
  // data.
  ASSERT_TRUE(data) << (world.Lines().empty() ? "" : world.Lines().back().text);
  for (const char* name : {"chelihuxi", "chelihuxizhayan", "kaichekaixin", "kaicheshengqi", "zhuangcheshi", "tanchu",
                           "tanchu2"}) {
    const Animation* a = data->FindAnimation(name);
    ASSERT_NE(a, nullptr) << name;
    EXPECT_GT(a->duration, 0.f) << name;
  }
  for (const char* skin : {"dinosaur1", "dinosaur2", "dinosaur3", "dinosaur4"})
    EXPECT_NE(data->FindSkin(skin), nullptr) << skin;
  for (const char* part : {"body", "head", "jaw", "armFront", "armBack", "eyeFront", "eyeBack"})
    EXPECT_GE(data->FindSlot(part), 0) << part;
  for (const Skin& skin : data->skins)
    for (const auto& attachments : skin.slots)
      for (const auto& [name, attachment] : attachments)
        EXPECT_TRUE(world.ResourceFolders().Resolve(attachment.sprite, {".svg"}))
            << skin.name << " " << name << ": " << attachment.sprite;
}

}  // namespace
}  // namespace dino::test
