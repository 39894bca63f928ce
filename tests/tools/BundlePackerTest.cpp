/*
 * Runs BundlePacker over small asset trees and opens the archives it writes. Each test builds a
 * packer from an asset root and a root of generated audio, calls Plan to work out the bundles, and
 * where that should succeed calls Write to produce them. The results are read back through
 * BundleArchive, and once through AssetBundle down to a drawn pixel. Errors are observed through a
 * CapturedLog, and whatever the tests write stays under a work folder that the fixture clears
 * before and after.
 */
#include "tools/bundlepack/BundlePacker.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/assets/BundleArchive.h"
#include "assets/BundleTestKit.h"
#include "platform/assets/AssetBundle.h"
#include "platform/object/Log.h"
#include "platform/render/AtlasIndex.h"
#include "platform/render/DrawList.h"
#include "platform/render/OrthoCamera.h"
#include "platform/render/Sprite.h"
#include "platform/render/TextureLoader.h"
#include "render/RenderTestSupport.h"
#include "support/TestWorld.h"
#include "tools/audiosynth/AudioSynth.h"

namespace dino {
namespace {

namespace fs = std::filesystem;

// The fixture tree is input only; generated clips and bundles go to the work folder instead.
const fs::path kFixture = fs::path(DINO_FIXTURE_DIR) / "bundles" / "assets";

// Collects error lines so that tests can count and search them. The packer is not handed this log,
// so it has to exist before the packer starts work. The subscription captures this, so the object
// must stay where it was built.
struct CapturedLog {
  Log log;
  std::vector<std::string> errors;
  CapturedLog() {
    log.SetEcho(false);
    log.Subscribe([this](const std::string& text, LogType type) {
      if (type == LogType::Error) errors.push_back(text);
    });
  }
};

// Binary mode keeps the bytes exactly as stored. A file that cannot be opened gives an empty
// vector.
std::vector<uint8_t> FileBytes(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteText(const fs::path& path, std::string_view text) {
  fs::create_directories(path.parent_path());
  // The temporary stream closes at the end of the statement, so the text is on disk when the
  // function returns.
  std::ofstream(path, std::ios::binary) << text;
}

class BundlePackerTest : public testing::Test {
 protected:
  // The test's own name is part of the folder, so tests running side by side do not touch each
  // other's files. Clearing it first removes what an aborted run left. Neither subfolder is
  // created here; the code that writes into them has to do that.
  void SetUp() override {
    work_ = fs::path(testing::TempDir()) /
            ("dino_bundlepack_" + std::string(testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(work_);
    generated_ = work_ / "generated";
    out_ = work_ / "Bundles";
  }
  void TearDown() override { fs::remove_all(work_); }

  // Clips come from the synthesiser, as in the real build.
  void Synthesise(const std::string& folder, const std::string& name) {
    // Four samples are enough, since the packer tests compare a clip's bytes and never play it.
    // The clip lands at a path such as generated/Audios/press.wav.
    RenderedClip clip;
    clip.name = name;
    clip.folder = folder;
    clip.samples = {0, 100, -100, 0};
    ASSERT_TRUE(AudioSynth::WriteWav(generated_ / folder / (name + ".wav"), clip));
  }

  // Names of the assets a bundle carries besides its main one, which sits at index 0. The bundle's
  // own order is kept, so comparisons with a literal list also check that order.
  std::vector<std::string> NeedsOf(const BundleArchive& bundle) {
    std::vector<std::string> names;
    for (size_t i = 1; i < bundle.Assets().size(); ++i) names.push_back(bundle.Assets()[i].name);
    return names;
  }

  fs::path work_, generated_, out_;
};

TEST_F(BundlePackerTest, PacksEveryAssetWithWhatItNeeds) {
  Synthesise("Audios", "press");
  Synthesise("Audios", "car_crash_soft_1");
  Synthesise("BundleAudios", "bgm_level_1&2");
  // A bundle that no asset accounts for; the exact file list below fails unless Write removes it.
  WriteText(out_ / "stale.bundle", "left from an older build");

  CapturedLog log;
  BundlePacker packer(kFixture, generated_);
  ASSERT_TRUE(packer.Plan());
  ASSERT_TRUE(packer.Write(out_));
  EXPECT_TRUE(log.errors.empty());

  std::vector<std::string> files;
  for (const auto& e : fs::directory_iterator(out_)) files.push_back(e.path().filename().string());
  // Directory iteration has no defined order, so the names are sorted before the comparison.
  std::sort(files.begin(), files.end());
  // Characters that do not suit a file name become their hex code: "/" turns into 2f and "&" into
  // 26, so Car/Tyra is Car2fTyra and bgm_level_1&2 is bgm_level_1262. Sprites and texts get no
  // bundle of their own.
  EXPECT_EQ(files, (std::vector<std::string>{"Car2fTyra.bundle", "Car2fWheel.bundle",
                                             "Lock2fNumLockView.bundle", "bgm_level_1262.bundle",
                                             "car_crash_soft_1.bundle", "press.bundle",
                                             "title.bundle"}));

  auto tyra = BundleArchive::FromFile(out_ / "Car2fTyra.bundle");
  ASSERT_NE(tyra, nullptr);
  EXPECT_EQ(tyra->Name(), "Car2fTyra");
  ASSERT_NE(tyra->FindAsset("Car/Tyra", "template"), nullptr);
  EXPECT_EQ(tyra->MainAsset()->name, "Car/Tyra");
  // Through the wheel template and its animation, a clip by bare name; the wheel's way
  // back to the car does not add the car twice.
  EXPECT_EQ(NeedsOf(*tyra), (std::vector<std::string>{"Animations/spin", "Audios/car_crash_soft_1",
                                                      "Prefabs/Car/Wheel", "Textures/Car/tyra_body",
                                                      "Textures/Car/wheel"}));
  // Templates are stored byte for byte, not parsed and written again.
  EXPECT_EQ(tyra->ReadAsset("Car/Tyra"), FileBytes(kFixture / "Resources/Prefabs/Car/Tyra.json"));
  // Sprites travel rasterised, both on the bundle's one page; the sidecar is folded into
  // the page's index, which is each sprite's meta.
  const BundleAsset* body = tyra->FindAsset("Textures/Car/tyra_body", "sprite");
  const BundleAsset* wheel = tyra->FindAsset("Textures/Car/wheel", "sprite");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(wheel, nullptr);
  EXPECT_EQ(body->path, "Atlas/_sprites0.page");
  EXPECT_EQ(wheel->path, body->path);
  EXPECT_EQ(wheel->meta, "Atlas/_sprites0.json");
  EXPECT_EQ(body->meta, wheel->meta);
  EXPECT_FALSE(tyra->HasEntry("Resources/Textures/Car/tyra_body.meta.json"));
  // The index is an entry of the archive, not an asset, so it is read by the path that the
  // sprite's meta gives.
  const auto indexBytes = tyra->ReadEntry(body->meta);
  ASSERT_TRUE(indexBytes);
  const auto index = AtlasIndex::Parse(std::string(indexBytes->begin(), indexBytes->end()), "index");
  ASSERT_TRUE(index);
  const AtlasEntry* bodyEntry = index->Find("Textures/Car/tyra_body");
  ASSERT_NE(bodyEntry, nullptr);
  EXPECT_EQ(bodyEntry->rect.w, 320);
  EXPECT_EQ(bodyEntry->rect.h, 160);
  EXPECT_EQ(bodyEntry->pivot, glm::vec2(0.5f, 0.25f));
  EXPECT_FLOAT_EQ(bodyEntry->pixelsPerUnit, 200.f);
  ASSERT_NE(index->Find("Textures/Car/wheel"), nullptr);
  EXPECT_FLOAT_EQ(index->Find("Textures/Car/wheel")->pixelsPerUnit, 100.f);
  // The clip comes from the generated root while the template came from the fixture root; one
  // bundle draws on both.
  EXPECT_EQ(tyra->ReadAsset("Audios/car_crash_soft_1", "clip"),
            FileBytes(generated_ / "Audios/car_crash_soft_1.wav"));

  auto title = BundleArchive::FromFile(out_ / "title.bundle");
  ASSERT_NE(title, nullptr);
  EXPECT_EQ(title->MainAsset()->kind, "scene");
  EXPECT_EQ(title->MainAsset()->path, "Scenes/title.json");
  EXPECT_EQ(NeedsOf(*title), (std::vector<std::string>{"Audios/press", "BundleAudios/bgm_level_1&2",
                                                       "Jsons/lock_texts", "Lock/NumLockView"}));
  EXPECT_EQ(title->FindAsset("Jsons/lock_texts")->kind, "text");

  // As the main asset of its own bundle the clip goes by its bare name, while the title scene
  // lists the same clip with its folder, BundleAudios/bgm_level_1&2. A clip needs nothing else, so
  // it is alone in here.
  auto clip = BundleArchive::FromFile(out_ / "bgm_level_1262.bundle");
  ASSERT_NE(clip, nullptr);
  ASSERT_EQ(clip->Assets().size(), 1u);
  EXPECT_EQ(clip->MainAsset()->name, "bgm_level_1&2");
  EXPECT_EQ(clip->MainAsset()->kind, "clip");
  EXPECT_EQ(clip->ReadAsset("bgm_level_1&2", "clip"),
            FileBytes(generated_ / "BundleAudios/bgm_level_1&2.wav"));
}

TEST_F(BundlePackerTest, PackedSpritesOfABundleShareOnePageAndDrawAsTheirArt) {
  // The fixture's other clips are not generated here, and Plan and Write are still expected to
  // succeed.
  Synthesise("Audios", "car_crash_soft_1");
  BundlePacker packer(kFixture, generated_);
  ASSERT_TRUE(packer.Plan());
  ASSERT_TRUE(packer.Write(out_));

  test::TestWorld world;
  auto device = test::MakeDevice(64, 64);
  ASSERT_TRUE(device);
  TextureLoader loader(device->Renderer());
  test::Services(world).SetTextureSource([&loader] { return &loader; });
  auto bundle = AssetBundle::Open(world, BundleArchive::FromFile(out_ / "Car2fTyra.bundle"), "Car2fTyra");
  ASSERT_NE(bundle, nullptr);
  auto body = bundle->LoadAsset<Sprite>("Textures/Car/tyra_body");
  auto wheel = bundle->LoadAsset<Sprite>("Textures/Car/wheel");
  ASSERT_NE(body, nullptr);
  ASSERT_NE(wheel, nullptr);
  // Comparing the texture itself shows that both sprites share one loaded page rather than two
  // equal copies.
  EXPECT_EQ(body->texture, wheel->texture);
  EXPECT_EQ(body->WorldSize(), glm::vec2(1.6f, 0.8f));  // 320 x 160 px at 200 px a unit
  EXPECT_EQ(body->pivot, glm::vec2(0.5f, 0.25f));
  // 90 px at 100 px a unit is 0.9 units.
  EXPECT_EQ(wheel->WorldSize(), glm::vec2(0.9f, 0.9f));
  EXPECT_EQ(world.CountLines(LogType::Error), 0);

  // The wheel, 90 px drawn 1:1 around the middle of a 64 x 64 view: dark grey in the middle,
  // nothing of the body's green around it.
  OrthoCamera camera;
  // Half the view's height in world units: 0.64 units over 64 px is 100 px a unit, the wheel's own
  // density, which is what makes the drawing 1:1.
  camera.orthographicSize = 0.32f;
  camera.SetScreenSize(64, 64);
  // Cleared to black so that a wheel that was not drawn cannot pass for its dark grey.
  device->Clear(Color::Black());
  DrawList list;
  list.BeginCamera(camera);
  list.AddSprite({}, *wheel, Placement{});
  list.Draw(device->Renderer());
  device->Present();
  EXPECT_EQ(test::PixelAt(*device, 32, 32), (Color32{0x33, 0x33, 0x33, 255}));
  bundle->Unload(true);
  // The source refers to loader, which is destroyed before world, so it is taken away while both
  // still exist.
  test::Services(world).SetTextureSource(nullptr);
}

TEST_F(BundlePackerTest, PackingTwiceGivesTheSameBytes) {
  Synthesise("Audios", "press");
  BundlePacker packer(kFixture, generated_);
  ASSERT_TRUE(packer.Plan());
  ASSERT_TRUE(packer.Write(out_));
  const auto first = FileBytes(out_ / "Lock2fNumLockView.bundle");
  // The same plan is written a second time, to another folder. Equal bytes mean that nothing tied
  // to the moment or the place of writing, such as a time or the output path, gets into the
  // archive.
  ASSERT_TRUE(packer.Write(work_ / "again"));
  EXPECT_EQ(FileBytes(work_ / "again" / "Lock2fNumLockView.bundle"), first);
}

// The asset root does not exist and no clips were generated. Having nothing to pack counts as
// success without an error line, not as a failure.
TEST_F(BundlePackerTest, EmptyTreePacksNothing) {
  CapturedLog log;
  BundlePacker packer(work_ / "no_assets", generated_);
  ASSERT_TRUE(packer.Plan());
  EXPECT_TRUE(packer.Bundles().empty());
  EXPECT_TRUE(packer.Write(out_));
  EXPECT_TRUE(log.errors.empty());
}

// Name clashes come from dropping parts of the path: Resources/Prefabs/Gate.json and
// Resources/Gate.json both shorten to Gate, and a.svg and a.png both to Textures/a. Clips and
// scenes share one set of bundle names, hence the clash over title. All of these must be caught by
// Plan, before anything is written.
TEST_F(BundlePackerTest, ConflictsAndBrokenFilesFailWithTheirNames) {
  const struct {
    const char* what;
    std::vector<std::pair<std::string, std::string>> files;
    const char* expected;
  } cases[] = {
      {"two bundles of one name",
       {{"Resources/Prefabs/Gate.json", "{}"}, {"Resources/Gate.json", "{}"}},
       "would both be packed as Gate.bundle"},
      {"clip and scene of one name",
       {{"Resources/BundleAudios/title.wav", "RIFF"}, {"Scenes/title.json", "{}"}},
       "would both be packed as title.bundle"},
      {"two files for one path",
       {{"Resources/Textures/a.svg", "<svg/>"}, {"Resources/Textures/a.png", "png"}},
       "Resource \"Textures/a\" has two files"},
      {"broken template", {{"Resources/Prefabs/Bad.json", "{ \"name\": "}}, "Bad.json is not readable JSON"},
  };
  for (const auto& c : cases) {
    const fs::path tree = work_ / "tree";
    // Each case starts from an empty tree, otherwise files of the case before would add errors of
    // their own.
    fs::remove_all(tree);
    for (const auto& [path, text] : c.files) WriteText(tree / path, text);
    CapturedLog log;
    BundlePacker packer(tree, generated_);
    EXPECT_FALSE(packer.Plan()) << c.what;
    // Exactly one error: the fault is reported once and sets off no others. It has to hold before
    // errors[0] is read.
    ASSERT_EQ(log.errors.size(), 1u) << c.what;
    EXPECT_NE(log.errors[0].find(c.expected), std::string::npos) << log.errors[0];
  }
}

}  // namespace
}  // namespace dino
