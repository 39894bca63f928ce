/*
 * Checks that settings survive reopening, damaged files and failed writes, and that the
 * reachability service reads its state from them. Most tests write through one store and open a
 * second on the same path, which shows what really reached the disk. A damaged file is moved
 * aside, never overwritten, and the store then starts empty. Reads fall back to the caller's
 * default instead of failing.
 */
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

// A file that cannot be opened gives an empty string, which differs from every sample text, so a
// missing backup fails the comparison.
std::string ReadFile(const fs::path& path) {
  std::ifstream in(path);
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

class SettingsStoreTest : public ::testing::Test {
 protected:
  // The "prefs" folder does not exist at first. Tests that write the file by hand create it
  // themselves; otherwise the store has to.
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

// Values are not converted between kinds: text does not become a number, nor a float an int or a
// string. Without a second argument GetInt gives 0.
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
  EXPECT_FALSE(fs::exists(File().string() + ".tmp"));  // cleared away on open
  EXPECT_EQ(log_.Count(LogType::Warning), 0u);
  store.SetInt("CenterRateInterval", 6);  // and the next save replaces it
  // The second store reads the file while the first is still open, so the save must happen in
  // SetInt and not when the store is destroyed.
  EXPECT_EQ(SettingsStore(File()).GetInt("CenterRateInterval"), 6);
}

TEST_F(SettingsStoreTest, CorruptFileIsSetAsideAndTheStoreStartsEmpty) {
  // Three kinds of damage: JSON that breaks off, valid JSON whose top level is not an object, and
  // bytes that are not JSON at all.
  const char* texts[] = {"{\"FirstRun\": \"fal", "[1, 2, 3]", "\x01\x02garbage"};
  // Each corrupt file gets its own backup: a later one never replaces an earlier one.
  const std::string backups[] = {File().string() + ".corrupt", File().string() + ".corrupt.1",
                                 File().string() + ".corrupt.2"};
  for (size_t i = 0; i < std::size(texts); ++i) {
    SCOPED_TRACE(texts[i]);
    fs::create_directories(File().parent_path());
    std::ofstream(File()) << texts[i];
    SettingsStore store(File());
    EXPECT_FALSE(store.HasKey("FirstRun"));
    EXPECT_TRUE(log_.Has(LogType::Warning, "corrupt"));
    // The log keeps lines from earlier passes, so the word "corrupt" alone could match an old one.
    // This pass's backup name, with its own suffix, appears for the first time now.
    EXPECT_TRUE(log_.Has(LogType::Warning, backups[i]));
    EXPECT_EQ(ReadFile(backups[i]), texts[i]);  // kept for inspection
    EXPECT_FALSE(fs::exists(File()));
    store.SetString("FirstRun", "false");
    EXPECT_EQ(SettingsStore(File()).GetString("FirstRun"), "false");
    fs::remove(File());
  }
  // Compared again after the loop, because only now could a later backup have overwritten an
  // earlier one.
  for (size_t i = 0; i < std::size(texts); ++i) EXPECT_EQ(ReadFile(backups[i]), texts[i]);
}

TEST_F(SettingsStoreTest, TextThatIsNotUtf8IsRefusedAndLaterSavesStillWork) {
  SettingsStore store(File());
  ASSERT_TRUE(store.SetString("Name", "Tyra"));
  // Each entry is malformed UTF-8 in a different way, with the bad bytes making up the whole text
  // or standing at its end or middle.
  const char* bad[] = {"\xff", "caf\xc3", "\xc0\xaf", "\xed\xa0\x80", "ok\x80ok"};
  int saved = 0;
  for (const char* text : bad) {
    SCOPED_TRACE(testing::PrintToString(std::string(text)));
    EXPECT_FALSE(store.SetString("Name", text));
    EXPECT_FALSE(store.SetInt(text, 1));  // as a key as well
    EXPECT_EQ(store.GetString("Name"), "Tyra");
    EXPECT_FALSE(store.HasKey(text));
    // Saving right after a refusal shows that the bad text was not left in memory, where it would
    // spoil later writes. The number grows with each pass, so a stale file would be noticed.
    EXPECT_TRUE(store.SetInt("Saved", ++saved));
    EXPECT_EQ(SettingsStore(File()).GetInt("Saved"), saved);
  }
  // Each of the five texts is refused once as a value and once as a key, giving 10 errors. The
  // saves in between add none.
  EXPECT_EQ(log_.Count(LogType::Error), 2 * std::size(bad));
  EXPECT_TRUE(log_.Has(LogType::Error, "UTF-8"));
  EXPECT_TRUE(store.SetString("Name", "恐龙 é"));  // real UTF-8 goes through
  EXPECT_EQ(SettingsStore(File()).GetString("Name"), "恐龙 é");
}

TEST_F(SettingsStoreTest, NumbersOutsideTheIntRangeGiveTheDefault) {
  fs::create_directories(File().parent_path());
  std::ofstream(File()) << R"({"Max": 2147483647, "Min": -2147483648, "Above": 2147483648,
                               "Below": -2147483649, "Huge": 18446744073709551615, "Big": 3000000000})";
  SettingsStore store(File());
  const struct {
    const char* key;
    int value;
  } cases[] = {{"Max", 2147483647}, {"Min", -2147483647 - 1}, {"Above", 7}, {"Below", 7}, {"Huge", 7}, {"Big", 7}};
  for (const auto& c : cases) EXPECT_EQ(store.GetInt(c.key, 7), c.value) << c.key;
}

TEST_F(SettingsStoreTest, UnwritableFolderReportsFailure) {
  fs::path blocked = folder_.Path() / "file";
  std::ofstream(blocked) << "x";
  // A path below a regular file cannot be created, so every save fails. SetInt reports that but
  // keeps the value in memory.
  SettingsStore store(blocked / "settings.json");  // its folder is a file
  EXPECT_FALSE(store.SetInt("A", 1));
  EXPECT_TRUE(log_.Has(LogType::Warning, "cannot write"));
  EXPECT_EQ(store.GetInt("A"), 1);  // the value still holds for this run
}

TEST_F(SettingsStoreTest, ReachabilityComesFromOverrideThenSettingThenDefault) {
  SettingsStore store(File());
  // Keeps a pointer to the store, which must outlive it. The setting is looked up on each call, so
  // changes made after construction count.
  Reachability reach(&store);
  EXPECT_EQ(reach.Current(), NetworkReachability::ReachableViaLocalNetwork);
  store.SetString(Reachability::kSettingKey, "carrier");
  EXPECT_EQ(reach.Current(), NetworkReachability::ReachableViaCarrier);
  reach.SetOverride(NetworkReachability::NotReachable);
  EXPECT_FALSE(reach.IsReachable());
  // The override has to be cleared first, or it would hide the setting. "wifi" is not a known
  // value, so the default applies and a warning names it.
  reach.SetOverride(std::nullopt);
  store.SetString(Reachability::kSettingKey, "wifi");
  EXPECT_EQ(reach.Current(), NetworkReachability::ReachableViaLocalNetwork);
  EXPECT_TRUE(log_.Has(LogType::Warning, "wifi"));
  EXPECT_EQ(Reachability::Parse("none"), NetworkReachability::NotReachable);
}

}  // namespace
}  // namespace dino
