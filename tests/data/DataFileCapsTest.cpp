/*
 * Checks that data files which nest too deeply, are too large, refer to themselves or exhaust
 * memory are refused with one clear error. The texts are built in code or written to a temporary
 * folder and go through the JSON parser, the scene loader and the prefab loader. SceneError is the
 * common route for scenes: it loads a text, checks that no objects were left behind and returns
 * the error line for the caller to match. Tests that read their own files create a separate
 * TestWorld whose resource root is that folder.
 */
#include <gtest/gtest.h>

#include <new>

#include <fmt/format.h>

#include "data/DataTestTypes.h"
#include "platform/assets/SceneManager.h"
#include "platform/data/PrefabLoader.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace dino::test {

// A field whose loading runs out of memory, as a huge list would.
struct Hoard {};

}  // namespace dino::test

namespace dino {
// Has to be declared before Hoarder::Describe, whose Add call uses the codec for this field type.
template <>
struct FieldCodec<test::Hoard> {
  // Throws whatever the value is, so the out-of-memory path runs without using real memory.
  static void Load(test::Hoard&, const Json&, LoadContext&) { throw std::bad_alloc(); }
  static Json Dump(const test::Hoard&) { return nullptr; }
};
}  // namespace dino

namespace dino::test {
namespace {

class Hoarder : public Behaviour {
 public:
  Hoard hoard;
  static void Describe(Fields<Hoarder>& f) { f.Add("hoard", &Hoarder::hoard); }
};

// Nested(3) gives [[[]]], so the number of levels is exactly the nesting depth.
std::string Nested(int levels) { return std::string(levels, '[') + std::string(levels, ']'); }

// A scene of one object with `levels` generations of children below it.
std::string DeepScene(int levels) {
  // DeepScene(1) gives [{"name": "N", "children": [{"name": "N"}]}]. Each generation adds a list
  // and an object, so the JSON nests 2 * levels + 2 deep.
  std::string text = R"([{"name": "N")";
  for (int i = 0; i < levels; ++i) text += R"(, "children": [{"name": "N")";
  for (int i = 0; i < levels; ++i) text += "}]";
  return text + "}]";
}

class DataFileCapsTest : public ::testing::Test {
 protected:
  DataFileCapsTest() {
    RegisterDataTestTypes(world);
    world.Types().Register<Hoarder>("Hoarder");
  }

  // Loads a scene from text; returns the one error line (fails the test on any other count).
  std::string SceneError(const std::string& text) {
    // Earlier lines are cleared so that the count below covers this load alone.
    world.ClearLines();
    size_t before = world.ObjectCount();
    world.Scenes().RegisterScene("capped", text, "capped.json");
    auto op = world.Scenes().LoadSceneAsync("capped");
    world.StepFrames(1);
    EXPECT_TRUE(op->isDone);
    // A refused scene must neither leave half-built objects nor remove those that were already
    // there.
    EXPECT_EQ(world.ObjectCount(), before);
    auto errors = world.LinesOf(LogType::Error);
    EXPECT_EQ(errors.size(), 1u);
    // The empty string keeps a caller from indexing an empty list; its search for the expected
    // text then fails as well.
    return errors.empty() ? std::string() : errors[0];
  }

  TestWorld world;
};

TEST_F(DataFileCapsTest, DeepNestingStopsWhileParsing) {
  std::string error;
  // The cap itself is still accepted; one level more is refused.
  EXPECT_TRUE(ParseJson(Nested(kMaxJsonDepth), &error)) << error;
  EXPECT_FALSE(ParseJson(Nested(kMaxJsonDepth + 1), &error));
  EXPECT_NE(error.find("nest deeper than 256"), std::string::npos) << error;
  // Far deeper than the stack would take if each level were a call.
  EXPECT_FALSE(ParseJson(std::string(4'000'000, '['), &error));
  EXPECT_NE(error.find("nest deeper"), std::string::npos) << error;
  std::string objects;
  // These objects are never closed, so the text has to be refused whichever problem is met first.
  for (int i = 0; i < 100'000; ++i) objects += R"({"a":)";
  EXPECT_FALSE(ParseJson(objects, &error));

  // Real nesting well inside the cap builds; past it the scene fails with one error.
  world.Scenes().RegisterScene("deep", DeepScene(100), "deep.json");
  // 100 generations nest 202 JSON levels, below the cap of 256.
  world.Scenes().LoadScene("deep");
  world.StepFrames(1);
  std::string deepest = "N";
  for (int i = 0; i < 100; ++i) deepest += "/N";
  EXPECT_NE(world.Find(deepest), nullptr);
  EXPECT_NE(SceneError(DeepScene(50'000)).find("nest deeper"), std::string::npos);
}

TEST_F(DataFileCapsTest, OversizedFilesAreRefusedBeforeTheyAreParsed) {
  // Apart from its size this is valid JSON, so nothing but the size can be the reason for refusing
  // it.
  std::string big(kMaxDataFileBytes + 2, ' ');  // an empty list, two bytes over the cap
  big.front() = '[';
  big.back() = ']';
  std::string error;
  EXPECT_FALSE(ParseJson(big, &error));
  EXPECT_NE(error.find("larger than 8 MB"), std::string::npos) << error;
  EXPECT_NE(SceneError(big).find("larger than"), std::string::npos);

  TempFolder folder("caps");
  {
    // The temporary streams close at the end of their statements, so both files are complete
    // before the world below reads them.
    std::ofstream(folder.Path() / "Huge.json") << big;
    std::ofstream(folder.Path() / "Small.json") << R"({"name": "Small"})";
  }
  auto options = TestWorld::DefaultOptions();
  options.resourceRoots = {folder.Path().string()};
  // The same folder serves prefabs and scenes, so Huge can be tried through both loaders.
  options.sceneFolder = folder.Path().string();
  TestWorld other(options);
  EXPECT_FALSE(other.Assets().Load<Prefab>("Huge"));
  ASSERT_EQ(other.LinesOf(LogType::Error).size(), 1u);
  EXPECT_NE(other.LinesOf(LogType::Error)[0].find("Huge.json: larger than"), std::string::npos);
  // Shows that the folder is really being read and that Huge failed for its size, not for its
  // place.
  EXPECT_TRUE(other.Assets().Load<Prefab>("Small"));
  other.ClearLines();
  auto op = other.Scenes().LoadSceneAsync("Huge");
  other.StepFrames(1);
  EXPECT_NE(op->error.find("Huge.json: larger than"), std::string::npos) << op->error;
}

TEST_F(DataFileCapsTest, TemplateCyclesAndNestedFailuresAreReportedOnce) {
  struct Case {
    const char* path;
    const char* expected;
  };
  const Case cases[] = {
      {"Prefabs/Cycle/A", "template cycle: Prefabs/Cycle/A -> Prefabs/Cycle/B -> Prefabs/Cycle/A"},
      {"Prefabs/Cycle/B", "template cycle: Prefabs/Cycle/B -> Prefabs/Cycle/A -> Prefabs/Cycle/B"},
      {"Prefabs/Cycle/Self", "template cycle: Prefabs/Cycle/Self -> Prefabs/Cycle/Self"},
      {"Prefabs/Broken/Outer", "Inner.json: object 'Inner': field 'Holder.cuont': unknown field"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.path);
    world.ClearLines();
    // The failure must not silence later loads: the two scenes below use the same path and expect
    // an error line of their own each time.
    EXPECT_FALSE(world.Assets().Load<Prefab>(c.path));
    auto errors = world.LinesOf(LogType::Error);
    ASSERT_EQ(errors.size(), 1u);
    EXPECT_NE(errors[0].find(c.expected), std::string::npos) << errors[0];

    // The same from a scene, and from a template field of a component.
    EXPECT_NE(SceneError(fmt::format(R"([{{"name": "Arena", "children": [{{"template": "{}"}}]}}])", c.path)).find(c.expected),
              std::string::npos);
    EXPECT_NE(SceneError(fmt::format(R"([{{"name": "M", "components": [{{"type": "Holder", "spawnTemplate": "{}"}}]}}])", c.path))
                  .find(c.expected),
              std::string::npos);
  }
}

TEST_F(DataFileCapsTest, TemplateChainsAreCapped) {
  TempFolder folder("chain");
  // T0 holds T1 holds ... T<n>, each one level deep.
  auto writeChain = [&](int n) {
    // writeChain(2) writes T0 holding T1, T1 holding T2, and a plain T2: n + 1 files in all.
    for (int i = 0; i < n; ++i)
      std::ofstream(folder.Path() / fmt::format("T{}.json", i))
          << fmt::format(R"({{"name": "T{}", "children": [{{"template": "T{}"}}]}})", i, i + 1);
    std::ofstream(folder.Path() / fmt::format("T{}.json", n)) << fmt::format(R"({{"name": "T{}"}})", n);
  };
  auto options = TestWorld::DefaultOptions();
  options.resourceRoots = {folder.Path().string()};
  {
    // Gives exactly kMaxTemplateDepth files, T0 to T15 with a cap of 16, which is the longest
    // chain allowed.
    writeChain(kMaxTemplateDepth - 1);
    TestWorld ok(options);
    EXPECT_TRUE(ok.Assets().Load<Prefab>("T0"));
    EXPECT_TRUE(ok.LinesOf(LogType::Error).empty());
  }
  {
    // One file more. The formerly plain last template is overwritten to hold the new one, and a
    // fresh world makes sure no prefab loaded before is reused.
    writeChain(kMaxTemplateDepth);
    TestWorld deep(options);
    EXPECT_FALSE(deep.Assets().Load<Prefab>("T0"));
    ASSERT_EQ(deep.LinesOf(LogType::Error).size(), 1u);
    EXPECT_NE(deep.LinesOf(LogType::Error)[0].find("templates nest more than 16 deep"), std::string::npos);
  }
  {
    // Within both caps per file, too deep once the templates are stacked.
    for (int i = 0; i < 3; ++i) {
      std::string text = DeepScene(100);
      text = text.substr(1, text.size() - 2);  // the one node, not the list
      // {"name": "N"} is 13 characters long and occurs only at the deepest node, since the others
      // go on with children. D0 and D1 get the next template there, which stacks 100 + 100 + 101 =
      // 301 objects, while each file alone nests 201 JSON levels.
      if (i < 2) text.replace(text.rfind(R"({"name": "N"})"), 13, fmt::format(R"({{"template": "D{}"}})", i + 1));
      std::ofstream(folder.Path() / fmt::format("D{}.json", i)) << text;
    }
    TestWorld stacked(options);
    EXPECT_FALSE(stacked.Assets().Load<Prefab>("D0"));
    ASSERT_EQ(stacked.LinesOf(LogType::Error).size(), 1u);
    EXPECT_NE(stacked.LinesOf(LogType::Error)[0].find("objects nest deeper than 256"), std::string::npos);
  }
}

TEST_F(DataFileCapsTest, RunningOutOfMemoryIsALoadError) {
  std::string error = SceneError(R"([{"name": "Keep"}, {"name": "A", "components": [{"type": "Hoarder", "hoard": 1}]}])");
  EXPECT_NE(error.find("capped.json: object 'A'"), std::string::npos) << error;
  EXPECT_NE(error.find("out of memory"), std::string::npos) << error;
  // Keep comes before the failing object and is valid itself, so its absence shows that the scene
  // is dropped as a whole.
  EXPECT_EQ(world.Find("Keep"), nullptr);

  world.ClearLines();
  EXPECT_FALSE(PrefabFromText(world, "Prefabs/Hoard", "Hoard.json",
                              R"({"name": "H", "components": [{"type": "Hoarder", "hoard": 1}]})"));
  ASSERT_EQ(world.LinesOf(LogType::Error).size(), 1u);
  EXPECT_NE(world.LinesOf(LogType::Error)[0].find("Hoard.json: object 'H'"), std::string::npos);
}

}  // namespace
}  // namespace dino::test
