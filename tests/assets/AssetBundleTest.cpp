/*
 * Packs small bundles out of literal assets, opens them in a test world and checks what loading,
 * unloading and scene switching do to that world's asset cache and scene list. Most tests go
 * through Open, which parses the packed bytes directly; the scene switch test fetches a packed
 * file through the world's services instead. A loaded asset is entered in the cache under its
 * name, so bundles with equal names meet there. Asynchronous requests finish only while frames are
 * stepped.
 */
#include "platform/assets/AssetBundle.h"

#include <gtest/gtest.h>

#include "assets/BundleTestKit.h"
#include "audio/AudioFixtures.h"
#include "platform/audio/AudioClip.h"
#include "platform/assets/BundleFetch.h"
#include "platform/assets/FileUrl.h"
#include "platform/assets/SceneManager.h"
#include "platform/assets/TextAsset.h"
#include "platform/data/Prefab.h"
#include "platform/render/RenderDevice.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureLoader.h"

namespace dino::test {
namespace {

// Bundles are locals of a test body, so they are released before world_, and world_ before
// folder_, since members are destroyed in reverse order.
class AssetBundleTest : public ::testing::Test {
 protected:
  // The null check is an EXPECT because gtest's ASSERT macros return without a value and so fit
  // only void functions.
  std::shared_ptr<AssetBundle> Open(const std::string& name, const std::vector<PackedAsset>& assets) {
    std::string bytes = PackBundle(folder_.Path(), name, assets);
    auto archive = BundleArchive::FromBytes(std::vector<uint8_t>(bytes.begin(), bytes.end()), name);
    EXPECT_NE(archive, nullptr);
    return AssetBundle::Open(world_, std::move(archive), name);
  }

  TempFolder folder_;
  TestWorld world_;
};

TEST_F(AssetBundleTest, LoadsByNameAndKindAndHandsOutOneObject) {
  // The bundle name is the asset name with its slash written as 2f, the hex code of '/'.
  auto bundle = Open("Bundled2fCrate", CrateAssets());
  auto crate = bundle->LoadAsset<Prefab>("Bundled/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->name, "Crate");
  // Compares pointers: the second load has to hand back the same object, not an equal one.
  EXPECT_EQ(bundle->LoadAsset<Prefab>("Bundled/Crate"), crate);
  // Entered in the cache, so templates and scenes naming it find this one.
  EXPECT_EQ(world_.Assets().Load<Prefab>("Bundled/Crate"), crate);

  // An untyped load takes any kind; As then gives null for a type that does not match.
  auto any = bundle->LoadAsset("Jsons/crate_notes");
  ASSERT_TRUE(any);
  EXPECT_EQ(any->kind, "text");
  EXPECT_NE(any->As<TextAsset>(), nullptr);
  EXPECT_EQ(any->As<Prefab>(), nullptr);

  // Wrong kind and unknown names give nothing, with a warning.
  EXPECT_EQ(bundle->LoadAsset<TextAsset>("Bundled/Crate"), nullptr);
  EXPECT_FALSE(bundle->LoadAsset("Bundled/Nothing"));
  EXPECT_TRUE(world_.HasLine(LogType::Warning, "no asset 'Bundled/Nothing'"));

  GameObject* copy = world_.Instantiate(*crate);
  ASSERT_NE(copy, nullptr);
  // Finding the child shows that the copy has the whole hierarchy, not just the root.
  EXPECT_NE(copy->transform().Find("Lid"), nullptr);
}

TEST_F(AssetBundleTest, TemplateFindsWhatItNamesInsideTheBundle) {
  // "Bundled/Cart" is only in the bundle, not in any resource folder.
  auto bundle = Open("Bundled2fWagon", {
      {"Bundled/Wagon", "template", "Resources/Bundled/Wagon.json",
       R"({"name": "Wagon", "children": [{"template": "Bundled/Cart", "name": "Front"}]})", ""},
      {"Bundled/Cart", "template", "Resources/Bundled/Cart.json", R"({"name": "Cart"})", ""},
  });
  // Only Wagon is asked for; resolving its child has to bring in Cart from the same bundle.
  auto wagon = bundle->LoadAsset<Prefab>("Bundled/Wagon");
  ASSERT_NE(wagon, nullptr) << ::testing::PrintToString(world_.LinesOf(LogType::Error));
  GameObject* copy = world_.Instantiate(*wagon);
  ASSERT_NE(copy, nullptr);
  // The name given where the template is used wins: the child is "Front", not "Cart".
  EXPECT_NE(copy->transform().Find("Front"), nullptr);
}

TEST_F(AssetBundleTest, UnloadKeepsTakenAssetsAliveEitherWay) {
  for (bool unloadAll : {false, true}) {
    SCOPED_TRACE(unloadAll);
    // Empties the cache for each pass, so what Peek finds below comes from this pass's bundle and
    // not from the one before.
    world_.Assets().Clear();
    auto bundle = Open("Bundled2fCrate", CrateAssets());
    auto crate = bundle->LoadAsset<Prefab>("Bundled/Crate");
    ASSERT_NE(crate, nullptr);
    bundle->Unload(unloadAll);
    EXPECT_FALSE(bundle->IsLoaded());
    EXPECT_EQ(crate->name, "Crate");  // the holder's copy never dangles
    EXPECT_NE(world_.Instantiate(*crate), nullptr);
    // Unload(false) leaves the cache entry in place, Unload(true) takes it out.
    EXPECT_EQ(world_.Assets().Peek<Prefab>("Bundled/Crate") != nullptr, !unloadAll);
    // An unloaded bundle hands out nothing, even in the pass where the cache still has the crate.
    EXPECT_FALSE(bundle->LoadAsset("Bundled/Crate"));
    bundle->Unload(true);  // a second unload is harmless
  }
}

TEST_F(AssetBundleTest, UnloadAllLeavesANewerAssetOfTheSameNameAlone) {
  auto bundle = Open("Bundled2fCrate", CrateAssets());
  ASSERT_NE(bundle->LoadAsset<Prefab>("Bundled/Crate"), nullptr);
  auto other = Open("Bundled2fCrate", CrateAssets("OtherCrate"));
  // This load replaces the first crate in the cache under the same name. Unloading the first
  // bundle must therefore go by the object it loaded, not by the name alone.
  auto newer = other->LoadAsset<Prefab>("Bundled/Crate");
  bundle->Unload(true);
  EXPECT_EQ(world_.Assets().Peek<Prefab>("Bundled/Crate"), newer);
}

TEST_F(AssetBundleTest, AsyncLoadCompletesOnALaterFrame) {
  auto bundle = Open("Bundled2fCrate", CrateAssets());
  auto request = bundle->LoadAssetAsync<Prefab>("Bundled/Crate");
  auto untyped = bundle->LoadAssetAsync("Jsons/crate_notes");
  auto missing = bundle->LoadAssetAsync("Bundled/Nothing");
  // Not done yet, although the bundle's bytes are already in memory: callers can rely on
  // completion never coming inside the call.
  EXPECT_FALSE(request->IsDone());
  ASSERT_TRUE(StepUntilDone(world_, *request, 3));
  ASSERT_NE(request->As<Prefab>(), nullptr);
  EXPECT_EQ(request->As<Prefab>()->name, "Crate");
  // No more stepping here: requests made in the same frame as the first have to be finished along
  // with it.
  ASSERT_TRUE(untyped->IsDone());
  EXPECT_NE(untyped->As<TextAsset>(), nullptr);
  // A name the bundle lacks still completes, with an empty asset, so a caller waiting on it does
  // not hang.
  ASSERT_TRUE(missing->IsDone());
  EXPECT_FALSE(missing->Asset());

  // Unloaded before the load ran: done, with nothing.
  auto late = bundle->LoadAssetAsync<Prefab>("Bundled/Crate");
  // Even the unload that keeps loaded assets ends a pending request with nothing; it is not served
  // from the crate already loaded above.
  bundle->Unload(false);
  ASSERT_TRUE(StepUntilDone(world_, *late, 3));
  EXPECT_EQ(late->As<Prefab>(), nullptr);
}

// A scene and the crate template it names, so that YardCrate can be built from this bundle alone.
std::vector<PackedAsset> SceneAssets() {
  return {
      {"BundledYard", "scene", "Scenes/BundledYard.json",
       R"({"objects": [{"name": "Gate"}, {"template": "Bundled/Crate", "name": "YardCrate"}]})", ""},
      CrateAssets()[0],
  };
}

// The flow of a streamed scene switch: fetch, ask for the scene, let go of the bundle
// keeping its assets; the switch still happens at the next frame boundary.
TEST_F(AssetBundleTest, SceneFromABundleLoadsByName) {
  PackBundle(folder_.Path() / "Bundles", "BundledYard", SceneAssets());
  auto& services = Services(world_);
  services.App().SetDataPath(folder_.Path());
  EXPECT_FALSE(world_.Scenes().Exists("BundledYard"));
  // BundleRoot is read after SetDataPath, so it leads to the Bundles folder packed above.
  auto fetch = services.FetchBundle(services.BundleRoot() + "BundledYard.bundle");
  ASSERT_TRUE(StepUntilDone(world_, *fetch));
  ASSERT_EQ(fetch->Error(), "");
  auto bundle = fetch->Bundle();
  // The bundle was taken out first; disposing of the fetch does not unload it.
  fetch->Dispose();
  EXPECT_TRUE(world_.Scenes().Exists("BundledYard"));
  EXPECT_EQ(bundle->SceneNames(), std::vector<std::string>{"BundledYard"});

  // Must come before Unload, while the scene can still be found. The objects are built only in the
  // frames stepped after it, so the request has to carry what it needs past the unload.
  world_.Scenes().LoadScene("BundledYard");
  bundle->Unload(false);
  world_.StepFrames(2);
  EXPECT_EQ(world_.Scenes().ActiveSceneName(), "BundledYard");
  EXPECT_NE(world_.Find("Gate"), nullptr);
  ASSERT_NE(world_.Find("YardCrate"), nullptr);
  EXPECT_NE(world_.Find("YardCrate/Lid"), nullptr);
  EXPECT_FALSE(world_.Scenes().Exists("BundledYard"));  // gone with the bundle
  EXPECT_EQ(world_.CountLines(LogType::Error), 0);
}

TEST_F(AssetBundleTest, UnloadedSceneBundleIsNoLongerLoadable) {
  auto bundle = Open("BundledYard", SceneAssets());
  EXPECT_TRUE(world_.Scenes().Exists("BundledYard"));
  bundle.reset();  // dropping the last hold unloads
  EXPECT_FALSE(world_.Scenes().Exists("BundledYard"));
  // Asking for a scene that is gone ends in an error line naming it, not in a crash.
  world_.Scenes().LoadScene("BundledYard");
  world_.StepFrames(1);
  EXPECT_TRUE(world_.HasLine(LogType::Error, "BundledYard"));
}

// Width and height differ, so a swapped size would show in the rect checks.
constexpr const char* kSvg =
    R"(<svg xmlns="http://www.w3.org/2000/svg" width="8" height="4"><rect width="8" height="4" fill="#f00"/></svg>)";

TEST_F(AssetBundleTest, SpritesNeedTheRenderer) {
  auto assets = std::vector<PackedAsset>{
      {"Textures/flag", "sprite", "Resources/Textures/flag.svg", kSvg, R"({"pivot": [0.5, 0.0]})"}};
  auto bundle = Open("Textures2fflag", assets);
  // With no texture source the load fails with a warning. The same bundle loads the sprite further
  // down, so a failed try must not be remembered.
  Services(world_).SetTextureSource(nullptr);
  EXPECT_EQ(bundle->LoadAsset<Sprite>("Textures/flag"), nullptr);
  EXPECT_TRUE(world_.HasLine(LogType::Warning, "no renderer"));

  std::string error;
  auto device = RenderDevice::CreateHeadless(64, 64, &error);
  // The checks above need no device and have run by now; only the rest is skipped.
  if (!device) GTEST_SKIP() << "no headless renderer: " << error;
  TextureLoader loader(device->Renderer());
  Services(world_).SetTextureSource([&loader] { return &loader; });
  auto sprite = bundle->LoadAsset<Sprite>("Textures/flag");
  ASSERT_NE(sprite, nullptr);
  EXPECT_EQ(sprite->rect.w, 8);
  EXPECT_EQ(sprite->rect.h, 4);
  // The pivot comes from the asset's meta text, not from the picture.
  EXPECT_FLOAT_EQ(sprite->pivot.y, 0.0f);
  // The bundle outlives the loader and the device, which were declared after it. So the cache's
  // hold and the test's own are dropped here, while both still exist, and the source is unset
  // because its lambda refers to the local loader.
  bundle->Unload(true);
  sprite.reset();
  Services(world_).SetTextureSource(nullptr);
}

TEST_F(AssetBundleTest, ClipsComeOutWithTheirHeaderLength) {
  // 4000 frames at 8000 a second make the 0.5 s expected below.
  Bytes wav = MakeWav({.channels = 1, .frequency = 8000, .bits = 16, .frames = 4000});
  auto bundle = Open("BundleAudios2fcoin", {{"BundleAudios/coin", "clip", "Resources/BundleAudios/coin.wav",
                                             std::string(wav.begin(), wav.end()), ""}});
  auto request = bundle->LoadAssetAsync<AudioClip>("BundleAudios/coin");
  ASSERT_TRUE(StepUntilDone(world_, *request, 3));
  auto clip = request->As<AudioClip>();
  ASSERT_NE(clip, nullptr);
  EXPECT_EQ(clip->name(), "coin");
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
  bundle->Unload(true);
  // The clip in hand keeps its length after the bundle and its cached assets are unloaded.
  EXPECT_DOUBLE_EQ(clip->length(), 0.5);
}

}  // namespace
}  // namespace dino::test
