/*
 * Checks how a scene list is parsed, how it picks the start scene and how it describes itself,
 * against the scene files in the fixture folder. The lists are written inline and mix names that
 * have a file there with names that have none, since that difference decides most results.
 */
#include "app/SceneList.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dino {
namespace {

const std::string kFolder = std::string(DINO_FIXTURE_DIR) + "/Scenes";

// A failed parse is only recorded here and the empty result returned, so callers assert on it
// before they use the list.
std::optional<SceneList> ListOf(const std::string& text) {
  std::string error;
  auto list = SceneList::Parse(text, "scenes.json", kFolder, &error);
  EXPECT_TRUE(list) << error;
  return list;
}

TEST(SceneListTest, BadListsAreRefusedWithTheReason) {
  // Covers broken JSON, a wrong outer shape, an empty list, and entries that are a number, a path,
  // empty or repeated.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {R"({"scenes": ["title")", "not valid JSON"},
      {R"(["title"])", "{\"scenes\": [names]}"},
      {R"({"scenes": []})", "at least one name"},
      {R"({"scenes": ["title", 3]})", "3 is not a scene name"},
      {R"({"scenes": ["../Resources/App"]})", "is not a scene name"},
      {R"({"scenes": [""]})", "is not a scene name"},
      {R"({"scenes": ["title", "logo", "title"]})", "'title' is listed twice"},
  };
  for (const auto& c : cases) {
    std::string error;
    EXPECT_FALSE(SceneList::Parse(c.text, "scenes.json", kFolder, &error)) << c.text;
    // The message must also name the source, so a reader knows which file to mend.
    EXPECT_NE(error.find("scenes.json"), std::string::npos) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
  }
  std::string error;
  EXPECT_FALSE(SceneList::Load(kFolder + "/no_list.json", kFolder, &error));
  EXPECT_NE(error.find("no_list.json"), std::string::npos) << error;
}

TEST(SceneListTest, StartsInTheFirstListedSceneThatExistsOrTheRequestedOne) {
  // Comments are allowed, as in every data file.
  auto list = ListOf(R"({"scenes": ["splash", /* not made */ "core_b", "core_a"]})");
  ASSERT_TRUE(list);
  std::string error;
  // An empty name asks for the default: splash is listed first but has no file, so core_b is next.
  EXPECT_EQ(list->StartScene("", &error), "core_b");
  EXPECT_EQ(list->StartScene("core_a", &error), "core_a");
  EXPECT_EQ(list->StartScene("kernel_main", &error), "kernel_main");  // any scene file, listed or not

  // The second name would lead to an existing file if joined to the folder, yet paths are refused.
  // The third is listed but has no file, and a requested scene is not replaced by another.
  const char* refused[] = {"nowhere", "../Scenes/core_a", "splash"};
  for (const char* name : refused) {
    error.clear();
    EXPECT_FALSE(list->StartScene(name, &error)) << name;
    EXPECT_NE(error.find(std::string("no scene '") + name + "'"), std::string::npos) << error;
  }

  auto unmade = ListOf(R"({"scenes": ["splash", "intro"]})");  // neither is a fixture scene
  ASSERT_TRUE(unmade);
  error.clear();
  EXPECT_FALSE(unmade->StartScene("", &error));
  EXPECT_NE(error.find("none of the build's scenes exists"), std::string::npos) << error;
}

TEST(SceneListTest, DescribeMarksTheStartSceneTheMissingOnesAndTheUnlisted) {
  auto list = ListOf(R"({"scenes": ["splash", "core_b", "core_a"]})");
  ASSERT_TRUE(list);
  std::string text = list->Describe();
  // The listed scenes come first, in list order.
  EXPECT_EQ(text.rfind("splash  (missing)\ncore_b  (start)\ncore_a\n", 0), 0u) << text;
  // The line breaks on both sides make it a whole line of its own.
  EXPECT_NE(text.find("\nkernel_main  (not in the build list)\n"), std::string::npos) << text;
  // A listed scene must not turn up again among the unlisted files.
  EXPECT_EQ(text.find("core_b  (not in the build list)"), std::string::npos) << text;
}

}  // namespace
}  // namespace dino
