/*
 * Checks the small services that stand between the game and its host: application facts, event
 * logging, review prompts and host calls. On desktop they work without a host, falling back to
 * defaults, a local file, an immediate error or just a log line. Tests then install an override,
 * clock, backend or handler and check that it is used. Each test builds its own service object, so
 * no state passes between them.
 */
#include "platform/services/AppInfo.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>

#include "platform/services/Analytics.h"
#include "platform/services/HostBridge.h"
#include "platform/services/ReviewFlow.h"
#include "services/LogCapture.h"
#include "support/TempFolder.h"

namespace dino {
namespace {

TEST(AppInfo, MapsLocalesToLanguages) {
  using L = SystemLanguage;
  struct Case {
    const char* language;
    const char* country;
    SystemLanguage expected;
  };
  // A script tag decides before a region does: "Hans_HK" is simplified although "HK" alone is
  // traditional. Chinese without a country counts as simplified. Tags may sit in either argument,
  // be joined by "-" or "_" and use any case. The language must match as a whole, so "zhx" is
  // Other, as is a real language without a case of its own, such as "nl".
  const Case cases[] = {
      {"zh", "", L::ChineseSimplified},      {"zh", "CN", L::ChineseSimplified},
      {"zh", "SG", L::ChineseSimplified},    {"zh", "Hans", L::ChineseSimplified},
      {"zh", "Hans_HK", L::ChineseSimplified}, {"zh_Hans", "", L::ChineseSimplified},
      {"zh", "TW", L::ChineseTraditional},   {"zh", "HK", L::ChineseTraditional},
      {"zh", "MO", L::ChineseTraditional},   {"zh", "Hant", L::ChineseTraditional},
      {"zh-Hant-TW", "", L::ChineseTraditional}, {"ZH", "tw", L::ChineseTraditional},
      {"ja", "JP", L::Japanese},             {"en", "US", L::English},
      {"en", "", L::English},                {"ko", "KR", L::Korean},
      {"de", "DE", L::German},               {"nl", "NL", L::Other},
      {"", "", L::Other},                    {"zhx", "", L::Other},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.language) + "/" + c.country);
    EXPECT_EQ(AppInfo::MapLocale(c.language, c.country), c.expected);
  }
}

TEST(AppInfo, OverridesWinAndDesktopIsOther) {
  AppInfo info;
  EXPECT_EQ(info.Platform(), RuntimePlatform::Other);
  info.SetPlatformOverride(RuntimePlatform::Android);
  EXPECT_EQ(info.Platform(), RuntimePlatform::Android);

  info.SetLanguageOverride(SystemLanguage::Japanese);
  EXPECT_EQ(info.Language(), SystemLanguage::Japanese);
  EXPECT_EQ(ParseSystemLanguage("ChineseTraditional"), SystemLanguage::ChineseTraditional);
  EXPECT_EQ(ParseSystemLanguage("Klingon"), std::nullopt);

  // The default is read before the override is set, since the setter replaces what DataPath
  // returns.
  EXPECT_EQ(info.DataPath(), std::filesystem::path(DINO_DATA_DIR));
  info.SetDataPath("/tmp/data");
  info.SetPersistentDataPath("/tmp/user");
  EXPECT_EQ(info.DataPath(), "/tmp/data");
  EXPECT_EQ(info.PersistentDataPath(), "/tmp/user");

  EXPECT_EQ(info.TargetFrameRate(), -1);
  info.SetTargetFrameRate(60);
  EXPECT_EQ(info.TargetFrameRate(), 60);
  EXPECT_FALSE(info.QuitRequested());
  info.RequestQuit();
  EXPECT_TRUE(info.QuitRequested());
}

TEST(Analytics, AppendsOneJsonLinePerEvent) {
  test::LogCapture log;
  test::TempFolder folder;
  Analytics analytics(folder.Path() / "user");
  // A fixed clock makes the time field predictable. The value ends in .5, which a double holds
  // exactly, so it can be compared for equality after the trip through JSON.
  analytics.SetClock([] { return 1700000000.5; });
  EXPECT_TRUE(analytics.LogEvent("Enter_title"));
  EXPECT_TRUE(analytics.LogEvent("Exit_title"));
  // An empty name is refused and leaves no line behind, which is why the file holds two lines
  // after three calls.
  EXPECT_FALSE(analytics.LogEvent(""));

  std::ifstream in(analytics.FilePath());
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  EXPECT_EQ(lines[0], (nlohmann::json{{"event", "Enter_title"}, {"time", 1700000000.5}}));
  EXPECT_EQ(lines[1]["event"], "Exit_title");
  EXPECT_TRUE(log.Has(LogType::Info, "analytics event Enter_title"));
}

// Without a backend both operations come back already completed and carrying an error, so a caller
// that waits on them never hangs.
TEST(ReviewFlow, DesktopCompletesWithAnErrorAndABackendCanStandIn) {
  test::LogCapture log;
  ReviewFlow flow;
  auto request = flow.RequestReviewFlow();
  EXPECT_TRUE(request->IsDone());
  EXPECT_NE(request->Error(), "");
  EXPECT_FALSE(request->Info().has_value());
  auto launch = flow.LaunchReviewFlow({});
  EXPECT_TRUE(launch->IsDone());
  EXPECT_NE(launch->Error(), "");

  std::shared_ptr<ReviewRequestOperation> pending;
  // The first callback only keeps the operation, which leaves the request open until the test
  // completes it. The second completes at once and succeeds only for token "t1", which proves that
  // the info from the request reached the launch.
  flow.SetBackend({[&](auto op) { pending = op; },
                   [](const ReviewInfo& info, auto op) {
                     op->SetSucceeded(info.token == "t1");
                     op->Complete();
                   }});
  request = flow.RequestReviewFlow();
  EXPECT_FALSE(request->IsDone());  // completes when the facility answers
  // The info goes in before Complete(), so that whoever sees the operation done can already read
  // it. The launch below dereferences it.
  pending->SetInfo({"t1"});
  pending->Complete();
  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Error(), "");
  launch = flow.LaunchReviewFlow(*request->Info());
  EXPECT_TRUE(launch->IsDone());
  EXPECT_TRUE(launch->Succeeded());
}

TEST(HostBridge, LogsCallsAndForwardsToAHandler) {
  test::LogCapture log;
  HostBridge bridge;
  bridge.Call("HWCheckUpdate");
  EXPECT_TRUE(log.Has(LogType::Info, "host call HWCheckUpdate"));
  std::vector<std::string> calls;
  // The handler receives the method name unchanged. The first call was made before it was
  // installed and is not replayed, so the list holds one entry.
  bridge.SetHandler([&](const std::string& m) { calls.push_back(m); });
  bridge.Call("HWCheckUpdate");
  EXPECT_EQ(calls, std::vector<std::string>{"HWCheckUpdate"});
}

}  // namespace
}  // namespace dino
