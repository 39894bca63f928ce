#include "platform/services/SettingsStore.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "platform/net/Reachability.h"
#include "services/LogCapture.h"
#include "support/TempFolder.h"

namespace dino {
namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  fs::path File() const { return folder_.Path() / "prefs" / "settings.json"; }
  test::LogCapture log_;
  test::TempFolder folder_;
};

TEST_F(SettingsStoreTest, ValuesSurviveReopening) {
  {
    SettingsStore store(File());
    EXPECT_FALSE(store.HasKey("FirstRun"));
    store.SetString("FirstRun", "false");
    store.SetInt("CenterRateInterval", -7);
    store.SetFloat("Volume", 0.25f);
    store.SetInt("Gone", 1);
    store.DeleteKey("Gone");
  }
  SettingsStore store(File());
  EXPECT_TRUE(store.HasKey("FirstRun"));
  EXPECT_EQ(store.GetString("FirstRun"), "false");
  EXPECT_EQ(store.GetInt("CenterRateInterval"), -7);
  EXPECT_FLOAT_EQ(store.GetFloat("Volume"), 0.25f);
  EXPECT_FALSE(store.HasKey("Gone"));
  EXPECT_FALSE(fs::exists(File().string() + ".tmp"));
}

TEST_F(SettingsStoreTest, MissingOrMistypedValuesGiveTheDefault) {
  SettingsStore store(File());
  store.SetString("Name", "dino");
  store.SetFloat("Half", 0.5f);
  EXPECT_EQ(store.GetInt("RateInterval"), 0);
  EXPECT_EQ(store.GetInt("Name", 3), 3);
  EXPECT_EQ(store.GetInt("Half", 4), 4);  // no silent rounding of a float
  EXPECT_EQ(store.GetString("Half", "x"), "x");
  EXPECT_FLOAT_EQ(store.GetFloat("Missing", 1.5f), 1.5f);
}

TEST_F(SettingsStoreTest, LeftoverTempFileFromAKilledWriteIsIgnored) {
  {
    SettingsStore store(File());
    store.SetInt("CenterRateInterval", 5);
  }
  // A write that died before its rename leaves a half-written temporary file.
  std::ofstream(File().string() + ".tmp") << "{\"CenterRateInterval\": 9, \"Fir";
  SettingsStore store(File());
  EXPECT_EQ(store.GetInt("CenterRateInterval"), 5);
  EXPECT_EQ(log_.Count(LogType::Warning), 0u);
  store.SetInt("CenterRateInterval", 6);  // and the next save replaces it
  EXPECT_EQ(SettingsStore(File()).GetInt("CenterRateInterval"), 6);
}

TEST_F(SettingsStoreTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
  for (const char* text : {"{\"FirstRun\": \"fal", "[1, 2, 3]", "\x01\x02garbage"}) {
    SCOPED_TRACE(text);
    fs::create_directories(File().parent_path());
    std::ofstream(File()) << text;
    SettingsStore store(File());
    EXPECT_FALSE(store.HasKey("FirstRun"));
    EXPECT_TRUE(log_.Has(LogType::Warning, "corrupt"));
    EXPECT_EQ(ReadFile(File().string() + ".corrupt"), text);  // kept for inspection
    EXPECT_FALSE(fs::exists(File()));
    store.SetString("FirstRun", "false");
    EXPECT_EQ(SettingsStore(File()).GetString("FirstRun"), "false");
    fs::remove(File());
  }
}

TEST_F(SettingsStoreTest, UnwritableFolderReportsFailure) {
  fs::path blocked = folder_.Path() / "file";
  std::ofstream(blocked) << "x";
  SettingsStore store(blocked / "settings.json");  // its folder is a file
  EXPECT_FALSE(store.SetInt("A", 1));
  EXPECT_TRUE(log_.Has(LogType::Warning, "cannot write"));
  EXPECT_EQ(store.GetInt("A"), 1);  // the value still holds for this run
}

TEST_F(SettingsStoreTest, ReachabilityComesFromOverrideThenSettingThenDefault) {
  SettingsStore store(File());
  Reachability reach(&store);
  EXPECT_EQ(reach.Current(), NetworkReachability::ReachableViaLocalNetwork);
  store.SetString(Reachability::kSettingKey, "carrier");
  EXPECT_EQ(reach.Current(), NetworkReachability::ReachableViaCarrier);
  reach.SetOverride(NetworkReachability::NotReachable);
  EXPECT_FALSE(reach.IsReachable());
  reach.SetOverride(std::nullopt);
  store.SetString(Reachability::kSettingKey, "wifi");
  EXPECT_EQ(reach.Current(), NetworkReachability::ReachableViaLocalNetwork);
  EXPECT_TRUE(log_.Has(LogType::Warning, "wifi"));
  EXPECT_EQ(Reachability::Parse("none"), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace dino
