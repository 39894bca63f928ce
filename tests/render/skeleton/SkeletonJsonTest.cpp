/*
 * Checks the skeleton loader along two paths: files loaded through the asset cache, and JSON text
 * handed straight to Parse. The first test pins what a good file turns into. The other two require
 * that a bad one gives null and a single error naming the file and the mistake, so callers get
 * either complete data or none.
 */
#include "platform/render/skeleton/SkeletonJson.h"

#include <gtest/gtest.h>

#include "render/skeleton/SkeletonTestSupport.h"

namespace dino::test {
namespace {

TEST(SkeletonJsonTest, RigLoadsThroughTheAssetCache) {
  SkeletonWorld world;
  auto rig = world.Rig();
  ASSERT_TRUE(rig);
  EXPECT_EQ(rig->bones.size(), 3u);
  // Parents are stored as indices into bones. A parent has a lower index than its child, as a file
  // that lists the child first is refused (see the cases below).
  EXPECT_EQ(rig->bones[2].parent, 1);
  EXPECT_EQ(rig->slots[1].name, "front");
  EXPECT_EQ(rig->skins.front().name, "default");
  EXPECT_FLOAT_EQ(rig->FindAnimation("once")->duration, 1.f);
  EXPECT_FLOAT_EQ(rig->FindAnimation("other")->duration, 0.5f);
  EXPECT_FLOAT_EQ(rig->FindAnimation("lift")->duration, 2.f);  // the last key of any timeline
  // Comparing shared pointers compares addresses, so this asks for the very same object, not for
  // equal contents.
  EXPECT_EQ(world.Assets().Load<SkeletonData>("Animations/rig"), rig);  // cached
  EXPECT_EQ(world.CountLines(LogType::Error), 0);
}

TEST(SkeletonJsonTest, BadFileFailsWithAnErrorNamingFileAndAnimation) {
  SkeletonWorld world;
  EXPECT_EQ(world.Assets().Load<SkeletonData>("Animations/bad_order"), nullptr);
  auto errors = world.LinesOf(LogType::Error);
  // Stops the test unless there is exactly one error, because the lines below index errors[0].
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("bad_order.skel.json"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("animation 'wobble'"), std::string::npos) << errors[0];
  EXPECT_NE(errors[0].find("not after the key before it"), std::string::npos) << errors[0];
  // errors was filled before this load, so whatever a missing file logs does not affect the count
  // above.
  EXPECT_EQ(world.Assets().Load<SkeletonData>("Animations/missing"), nullptr);
}

TEST(SkeletonJsonTest, EveryMistakeIsReportedAndNothingLoads) {
  struct Case {
    const char* what;
    const char* json;
    const char* fragment;
  };
  // These three parts are valid together, so a document built from them has only the mistake its
  // animation brings. A second mistake could change which error is reported.
  const std::string bones = R"("bones": [{"name": "root"}, {"name": "head", "parent": "root"}])";
  const std::string slots = R"("slots": [{"name": "face", "bone": "head", "attachment": "smile"}])";
  const std::string skins = R"("skins": {"default": {"face": {"smile": {"sprite": "Textures/x"}}}})";
  // Takes the inside of the "animations" object and wraps it in the valid bones, slots and skins.
  auto doc = [&](const std::string& animations) {
    return "{" + bones + ", " + slots + ", " + skins + ", \"animations\": {" + animations + "}}";
  };
  // Owns the text that the cases point into through c_str(), so it must outlive them and stay
  // unchanged. Cases refer to documents by position: inserting one in the middle shifts every
  // later index.
  const std::string docs[] = {
      doc(R"("nod": {"bones": {"hed": {"rotate": [{"time": 0, "angle": 1}]}}})"),
      doc(R"("nod": {"slots": {"mouth": {"attachment": [{"time": 0, "name": "smile"}]}}})"),
      doc(R"("nod": {"bones": {"head": {"rotate": [{"time": 0.5}, {"time": 0.5}]}}})"),
      doc(R"("nod": {"bones": {"head": {"rotate": [{"time": -1}]}}})"),
      doc(R"("nod": {"slots": {"face": {"attachment": [{"time": 0, "name": "frown"}]}}})"),
      doc(R"("nod": {"bones": {"head": {"rotate": [{"time": 0, "curve": "wiggly"}]}}})"),
      doc(R"("nod": {"bones": {"head": {"spin": [{"time": 0}]}}})"),
      doc(R"("nod": {"bones": {"head": {"translate": [{"time": 0, "x": "far"}]}}})"),
      doc(R"("nod": {"bones": {"head": {"rotate": []}}})"),
      R"({"bones": [{"name": "head", "parent": "root"}, {"name": "root"}]})",
      R"({"bones": [{"name": "root"}], "slots": [{"name": "face", "bone": "nose"}]})",
      R"({"bones": [{"name": "root"}], "slots": [{"name": "face", "bone": "root", "attachment": "smile"}]})",
      "{" + bones + ", " + slots + R"(, "skins": {"default": {"ear": {"x": {"sprite": "a"}}}}})",
      "{" + bones + ", " + slots + R"(, "skins": {"default": {"face": {"smile": {"sprite": "../x"}}}}})",
      R"({"bones": [{"name": "root", "colour": "#fff"}]})",
      R"({"bones": []})",
      R"({"bones": [{"name": "root"}], )",
  };
  // Each fragment is only the part of the message that matters. Keys are counted from 0, so "key
  // 1" is the second one; it is refused at 0.5 because times must strictly increase, and an equal
  // time is not enough. The last fragment merely repeats the common prefix, which leaves the
  // wording for broken JSON open.
  const Case cases[] = {
      {"unknown bone in an animation", docs[0].c_str(), "animation 'nod': unknown bone 'hed'"},
      {"unknown slot in an animation", docs[1].c_str(), "animation 'nod': unknown slot 'mouth'"},
      {"keys out of order", docs[2].c_str(), "animation 'nod', bone 'head' rotate: key 1"},
      {"negative key time", docs[3].c_str(), "negative time"},
      {"attachment no skin has", docs[4].c_str(), "animation 'nod', slot 'face' attachment: no skin has attachment 'frown'"},
      {"unknown curve", docs[5].c_str(), "unknown curve 'wiggly'"},
      {"unknown timeline kind", docs[6].c_str(), "unknown field 'spin'"},
      {"value of the wrong kind", docs[7].c_str(), "'x' must be a number"},
      {"empty key list", docs[8].c_str(), "non-empty list of keys"},
      {"parent listed after its child", docs[9].c_str(), "bone 'head': parent 'root' is unknown"},
      {"slot on an unknown bone", docs[10].c_str(), "slot 'face': unknown bone 'nose'"},
      {"set-up attachment missing", docs[11].c_str(), "slot 'face': no skin has attachment 'smile'"},
      {"skin names an unknown slot", docs[12].c_str(), "skin 'default': unknown slot 'ear'"},
      {"sprite path leaving the folders", docs[13].c_str(), "bad sprite path '../x'"},
      {"misspelt field", docs[14].c_str(), "unknown field 'colour'"},
      {"no bones", docs[15].c_str(), "at least one bone"},
      {"not JSON", docs[16].c_str(), "Skeleton test.skel.json"},
  };
  for (const Case& c : cases) {
    // A new world for each case keeps its log apart from the others. It has to exist before Parse
    // runs, since Parse is not given a world and the error is read back from this one.
    SkeletonWorld world;
    EXPECT_EQ(SkeletonJson::Parse(c.json, "test.skel.json"), nullptr) << c.what;
    auto errors = world.LinesOf(LogType::Error);
    // Exactly one error is allowed, so a mistake must not set off follow-up messages. A wrong
    // count ends the whole test and the remaining cases do not run, whereas a wrong text below
    // lets them go on.
    ASSERT_EQ(errors.size(), 1u) << c.what;
    EXPECT_NE(errors[0].find("Skeleton test.skel.json: "), std::string::npos) << c.what << ": " << errors[0];
    EXPECT_NE(errors[0].find(c.fragment), std::string::npos) << c.what << ": " << errors[0];
  }
}

}  // namespace
}  // namespace dino::test
