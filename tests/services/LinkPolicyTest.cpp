/*
 * Checks which links may be opened and that refused ones never reach the system opener. A link
 * needs an allowed scheme and a host whatever its source. One from downloaded content must also
 * point to a configured store host, while a built-in one may go to any host. UrlOpener asks the
 * policy first and hands over just what passed.
 */
#include "platform/services/LinkPolicy.h"

#include <gtest/gtest.h>

#include "platform/services/SettingsStore.h"
#include "platform/services/UrlOpener.h"
#include "services/LogCapture.h"
#include "support/TempFolder.h"

namespace dino {
namespace {

constexpr auto B = LinkSource::Builtin;
constexpr auto D = LinkSource::Downloaded;

TEST(LinkPolicy, AllowsOnlyKnownSchemesAndStoreHostsForDownloads) {
  LinkPolicy policy({"play.example.com", "Apps.Example.org", "details"});
  struct Case {
    const char* url;
    LinkSource source;
    bool allowed;
  };
  const Case cases[] = {
      {"https://anywhere.example.net/privacy", B, true},
      {"http://anywhere.example.net", B, true},
      {"HTTPS://ANYWHERE.example.net", B, true},
      {"market://details?id=com.example.game", B, true},
      {"amzn://apps/android?p=com.example", B, true},
      {"appmarket://details?id=com.example", B, true},
      {"itms-apps://itunes.example.com/app/id1", B, true},
      {"javascript:alert(1)", B, false},
      {"file:///etc/passwd", B, false},
      {"intent://scan/#Intent;end", B, false},
      {"sms:123", B, false},
      {"https:///nohost", B, false},
      {"no scheme at all", B, false},
      {"https://a.example.net/with space", B, false},
      {"https://a.example.net/\nnext", B, false},
      {"", B, false},
      {"https://play.example.com/store/apps/details?id=x", D, true},
      {"https://sub.play.example.com/x", D, true},
      {"https://apps.example.org:443/app", D, true},
      {"market://details?id=com.example.game", D, true},
      {"https://anywhere.example.net/privacy", D, false},
      {"https://evilplay.example.com/x", D, false},           // suffix without a dot boundary
      {"https://play.example.com.evil.net/x", D, false},
      {"https://play.example.com@evil.net/x", D, false},       // user info hides the real host
      {"market:details?id=x", D, false},                       // no host to check
      {"javascript://play.example.com/%0aalert(1)", D, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.url);
    LinkVerdict verdict = policy.Check(c.url, c.source);
    EXPECT_EQ(verdict.allowed, c.allowed) << verdict.reason;
    // The reason is filled exactly when the link is refused.
    EXPECT_EQ(verdict.reason.empty(), c.allowed);
  }
  // Scheme and host would pass for a built-in link, so it is the length of over 3000 characters
  // that gets this one refused.
  EXPECT_FALSE(policy.Check(std::string(3000, 'a').insert(0, "https://x.example/"), B).allowed);
}

TEST(LinkPolicy, StoreHostsComeFromSettings) {
  test::LogCapture log;
  test::TempFolder folder;
  SettingsStore settings(folder.Path() / "settings.json");
  // The setting is a comma-separated list. Spaces around names are trimmed and the blank middle
  // entry is dropped, leaving two hosts. An empty name must not become a host to match against.
  settings.SetString(LinkPolicy::kStoreHostsKey, " play.example.com, ,store.example.org ");
  LinkPolicy policy = LinkPolicy::FromSettings(settings);
  EXPECT_EQ(policy.StoreHosts(), (std::vector<std::string>{"play.example.com", "store.example.org"}));
  EXPECT_TRUE(policy.Check("https://store.example.org/app", D).allowed);
  EXPECT_FALSE(LinkPolicy().Check("https://store.example.org/app", D).allowed);  // none configured
}

TEST(UrlOpener, OpensAllowedLinksAndLogsRefusals) {
  test::LogCapture log;
  UrlOpener opener(LinkPolicy({"play.example.com"}));
  std::vector<std::string> opened;
  opener.SetOpener([&](const std::string& url) {
    opened.push_back(url);
    return true;
  });
  EXPECT_TRUE(opener.Open("https://play.example.com/app", LinkSource::Downloaded));
  EXPECT_TRUE(opener.Open("https://www.example.net/privacy", LinkSource::Builtin));
  EXPECT_FALSE(opener.Open("https://www.example.net/privacy", LinkSource::Downloaded));
  EXPECT_FALSE(opener.Open("file:///etc/passwd", LinkSource::Builtin));
  EXPECT_EQ(opened, (std::vector<std::string>{"https://play.example.com/app", "https://www.example.net/privacy"}));
  EXPECT_TRUE(log.Has(LogType::Warning, "link refused (host \"www.example.net\" is not a store host)"));
  EXPECT_TRUE(log.Has(LogType::Warning, "link refused (scheme \"file\" is not allowed)"));

  // Open reports the opener's own result, so an allowed link can still return false.
  opener.SetOpener([](const std::string&) { return false; });  // the system could not open it
  EXPECT_FALSE(opener.Open("https://play.example.com/app", LinkSource::Builtin));
}

}  // namespace
}  // namespace dino
