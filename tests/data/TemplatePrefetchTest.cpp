/*
 * Checks that reading template files ahead on worker threads changes only when a file is read,
 * never what a load returns or reports. Tests write small JSON files into a temporary folder,
 * start the prefetch for their paths and then load or take them. An entry is counted from the
 * moment it is started and leaves when it is taken or forgotten, so the count shows whether
 * anything was left behind. The last test runs the same path through whole scene loads.
 */
#include <gtest/gtest.h>

#include <fstream>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "data/DataTestTypes.h"
#include "platform/assets/SceneManager.h"
#include "platform/data/Prefab.h"
#include "platform/data/PrefabLoader.h"
#include "platform/data/TemplatePrefetch.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace dino::test {
namespace {

class TemplatePrefetchTest : public ::testing::Test {
 protected:
  // Static because it runs while the members are still being initialised, before there is a world.
  // The temporary folder goes in front of the default resource roots, which stay in the list.
  static WorldOptions Options(const TempFolder& folder) {
    auto o = TestWorld::DefaultOptions();
    o.resourceRoots.insert(o.resourceRoots.begin(), folder.Path().string());
    return o;
  }
  TemplatePrefetchTest() : world(Options(folder)) { RegisterDataTestTypes(world); }

  // Replaces a file that is already there. The stream is a temporary, so the file is written and
  // closed before the next statement can load it.
  void Put(const std::string& path, const std::string& text) {
    auto file = folder.Path() / (path + ".json");
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary) << text;
  }
  // Gives a failed load a printable value, so a missing template shows up as a mismatch instead of
  // a null dereference.
  std::string Name(const std::string& path) {
    auto prefab = LoadPrefab(world, path);
    return prefab ? prefab->name : "(none)";
  }

  // Must be declared before world: members are built in this order, and world's options need the
  // folder's path.
  TempFolder folder{"prefetch"};
  TestWorld world;
};

// What a load finds and says does not depend on whether its file was read ahead.
TEST_F(TemplatePrefetchTest, ReadAheadLoadsLikeAPlainLoad) {
  struct Case {
    const char* path;
    const char* text;  // nullptr: no file
  };
  const Case cases[] = {
      {"Prefabs/T/Good", R"({"name": "Good", "children": [{"name": "Wheel", "position": [1, 0]}]})"},
      {"Prefabs/T/Missing", nullptr},
      {"Prefabs/T/Broken", R"({"name": "Broken", )"},
      {"Prefabs/T/List", R"([{"name": "A"}])"},
      {"Prefabs/T/UnknownType", R"({"name": "U", "components": [{"type": "NoSuchType"}]})"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.path);
    if (c.text) Put(c.path, c.text);
    world.ClearLines();
    // The plain load sets the expected result and errors. The second load must then use the entry
    // read ahead, which the count shows by going from 1 to 0.
    auto plain = LoadPrefab(world, c.path);
    auto plainErrors = world.LinesOf(LogType::Error);
    world.ClearLines();
    world.Prefetch().Start(world.ResourceFolders(), {c.path});
    // Even a missing or broken file holds an entry; its fault is reported by the load, not by the
    // prefetch.
    ASSERT_EQ(world.Prefetch().Count(), 1u);
    auto ahead = LoadPrefab(world, c.path);
    EXPECT_EQ(world.Prefetch().Count(), 0u);
    EXPECT_EQ(world.LinesOf(LogType::Error), plainErrors);
    // Fatal, so that ahead can be dereferenced below whenever plain is set.
    ASSERT_EQ(ahead != nullptr, plain != nullptr);
    if (plain) {
      EXPECT_EQ(ahead->name, plain->name);
      EXPECT_EQ(ahead->file, plain->file);
      EXPECT_EQ(ahead->root, plain->root);
    }
  }
}

TEST_F(TemplatePrefetchTest, EachFileIsHandedOverOnceAndForgottenFilesAreReadAfresh) {
  Put("Prefabs/T/A", R"({"name": "A1"})");
  Put("Prefabs/T/B", R"({"name": "B1"})");
  auto& prefetch = world.Prefetch();
  // A is named twice here and B again in the next call, yet only two entries may exist.
  prefetch.Start(world.ResourceFolders(), {"Prefabs/T/A", "Prefabs/T/B", "Prefabs/T/A"});
  prefetch.Start(world.ResourceFolders(), {"Prefabs/T/B"});
  EXPECT_EQ(prefetch.Count(), 2u);
  EXPECT_FALSE(prefetch.Take("Prefabs/T/Other"));

  auto a = prefetch.Take("Prefabs/T/A");
  ASSERT_TRUE(a && a->json);
  EXPECT_EQ((*a->json)["name"], "A1");
  EXPECT_FALSE(prefetch.Take("Prefabs/T/A"));

  // B was read ahead, perhaps already; once forgotten, its load sees the file as it is now.
  Put("Prefabs/T/B", R"({"name": "B2"})");
  // Forget comes after the file has changed, so an entry still holding the old text would show up
  // as "B1".
  prefetch.Forget();
  EXPECT_EQ(prefetch.Count(), 0u);
  EXPECT_EQ(Name("Prefabs/T/B"), "B2");
}

TEST_F(TemplatePrefetchTest, ManyFilesAreReadSideBySideAndTakenInAnyOrder) {
  std::vector<std::string> paths;
  for (int i = 0; i < 64; ++i) {
    paths.push_back(fmt::format("Prefabs/Many/P{}", i));
    // Doubled braces are fmt's escape for a single one: for i = 5 the text starts with {"name":
    // "P5" and the child sits at [5, 0].
    Put(paths.back(), fmt::format(R"({{"name": "P{}", "children": [{{"name": "C", "position": [{}, 0]}}]}})", i, i));
  }
  world.Prefetch().Start(world.ResourceFolders(), paths);
  // From the back, so this thread reads the files no worker has reached yet.
  for (int i = 63; i >= 0; --i) EXPECT_EQ(Name(paths[static_cast<size_t>(i)]), fmt::format("P{}", i));
  EXPECT_EQ(world.Prefetch().Count(), 0u);
}

TEST_F(TemplatePrefetchTest, WithoutWorkersNothingIsReadAhead) {
  Put("Prefabs/T/A", R"({"name": "A"})");
  // A prefetch of its own with zero workers, apart from the world's. It takes no entries, so a
  // load has to read the file itself.
  TemplatePrefetch none(0);
  none.Start(world.ResourceFolders(), {"Prefabs/T/A"});
  EXPECT_EQ(none.Count(), 0u);
  EXPECT_FALSE(none.Take("Prefabs/T/A"));
}

TEST(TemplatesNamedInTest, FindsEveryTemplateOnceEachNodeBeforeItsInsides) {
  // Holds a template inside a change to another one, a repeated template, and a component field
  // called "template" whose value is a number and must not be listed.
  const Json nodes = Json::parse(R"([
    {"template": "Prefabs/A", "Body": {"children": [{"template": "Prefabs/Flag"}]}},
    {"name": "Holder", "children": [{"template": "Prefabs/B"}, {"template": "Prefabs/A"}],
     "components": [{"type": "Note", "template": 3}]},
    {"template": "Prefabs/C"}
  ])");
  // A comes first, then Flag from inside it, then B; the second A is skipped, and C ends the list.
  EXPECT_EQ(TemplatesNamedIn(nodes), (std::vector<std::string>{"Prefabs/A", "Prefabs/Flag", "Prefabs/B", "Prefabs/C"}));
  EXPECT_TRUE(TemplatesNamedIn(Json::parse(R"([{"name": "Plain"}])")).empty());
}

// A scene load reads its templates ahead and leaves nothing behind, whether it loads or fails.
TEST_F(TemplatePrefetchTest, SceneLoadsLeaveNothingReadAhead) {
  Put("Prefabs/T/Car", R"({"name": "Car", "children": [{"name": "Body"}]})");
  Put("Prefabs/T/Cone", R"({"name": "Cone"})");
  world.Scenes().RegisterScene("good", R"([{"template": "Prefabs/T/Car"}, {"name": "Row", "children": [{"template": "Prefabs/T/Cone"}]}])",
                               "good.json");
  // The broken node stands between two templates, so the load can fail with Cone read ahead but
  // not yet used. That entry must go too.
  world.Scenes().RegisterScene("bad", R"([{"template": "Prefabs/T/Car"}, {"name": "X", "components": [{"type": "NoSuchType"}]},
                                         {"template": "Prefabs/T/Cone"}])",
                               "bad.json");
  world.Assets().Clear();
  auto bad = world.Scenes().LoadSceneAsync("bad");
  world.StepFrames(1);
  EXPECT_TRUE(bad->isDone);
  EXPECT_FALSE(bad->error.empty());
  EXPECT_EQ(world.Prefetch().Count(), 0u);

  // The failed load may have cached templates; without them the good load has to fetch its files
  // again.
  world.Assets().Clear();
  world.ClearLines();
  auto good = world.Scenes().LoadSceneAsync("good");
  world.StepFrames(1);
  EXPECT_TRUE(good->isDone);
  EXPECT_EQ(good->error, "");
  EXPECT_EQ(world.Prefetch().Count(), 0u);
  EXPECT_TRUE(world.Find("Car"));
  EXPECT_TRUE(world.Find("Row/Cone"));
  EXPECT_TRUE(world.Assets().Peek<Prefab>("Prefabs/T/Cone"));
  EXPECT_TRUE(world.LinesOf(LogType::Error).empty());
}

}  // namespace
}  // namespace dino::test
