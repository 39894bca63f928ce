#include "platform/assets/BundleFetch.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>

#include "assets/BundleTestKit.h"
#include "net/LoopbackServer.h"
#include "platform/assets/AssetBundle.h"
#include "platform/assets/FileUrl.h"
#include "platform/assets/TextAsset.h"
#include "platform/data/Prefab.h"

namespace dino::test {
namespace {

// Slashes stay as separators, while a percent sign in the path is itself escaped, so /100%/x?y
// becomes /100%25/x%3Fy. Bytes outside ASCII are escaped one at a time: C3 BC turns into %C3%BC.
TEST(FileUrlTest, EscapesEverythingOutsideTheUnreservedSet) {
  struct Case {
    const char* path;
    const char* escaped;
  } cases[] = {
      {"/opt/dino/Bundles", "/opt/dino/Bundles"},
      {"/home/a b/x", "/home/a%20b/x"},
      {"/games/#1/x", "/games/%231/x"},
      {"/100%/x?y", "/100%25/x%3Fy"},
      {"/Spiele/Dinosaurier\xC3\xBC", "/Spiele/Dinosaurier%C3%BC"},
  };
  for (const auto& c : cases) EXPECT_EQ(EscapeUrlPath(c.path), c.escaped) << c.path;
  EXPECT_EQ(FileUrlOf("/a b/c#d"), "file:///a%20b/c%23d");
}

// Installed under a folder whose name holds a space and a '#': the packaged bundles must
// still be found through their file:// address.
TEST(BundleFetchTest, FetchesPackagedBundleFromAwkwardInstallFolder) {
  TempFolder install("install with space #");
  // The file name is the asset name Bundled/Crate with its slash written as the hex code 2f;
  // inside the bundle the asset keeps the name with the slash.
  PackBundle(install.Path() / "Bundles", "Bundled2fCrate", CrateAssets());
  TestWorld world;
  auto& services = Services(world);
  services.App().SetDataPath(install.Path());

  // The name is appended directly, so BundleRoot() has to end in a separator and come back already
  // escaped.
  const std::string url = services.BundleRoot() + "Bundled2fCrate" + std::string(BundleArchive::kFileExtension);
  EXPECT_EQ(url.find(' '), std::string::npos);
  // A raw '#' would start the fragment part of the address and cut the path off at the folder
  // name.
  EXPECT_EQ(url.find('#'), std::string::npos);
  auto fetch = services.FetchBundle(url);
  ASSERT_TRUE(StepUntilDone(world, *fetch));
  ASSERT_EQ(fetch->Error(), "");
  ASSERT_NE(fetch->Bundle(), nullptr);
  auto crate = fetch->Bundle()->LoadAsset<Prefab>("Bundled/Crate");
  ASSERT_NE(crate, nullptr);
  EXPECT_EQ(crate->name, "Crate");
  fetch->Dispose();
  EXPECT_EQ(fetch->Bundle(), nullptr);
}

class BundleServerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The route below answers from these bytes in memory; it does not read the packed file in
    // folder_.
    crate_ = PackBundle(folder_.Path(), "Bundled2fCrate", CrateAssets());
    // Handlers run on the server's threads, which is why the counter and the delay are atomic. The
    // hit is counted before the delay, so hits_ shows that a request has arrived while its
    // response is still held back.
    server_.Server().Get("/Bundled2fCrate.bundle", [this](const httplib::Request&, httplib::Response& res) {
      ++hits_;
      if (delayMs_ > 0) server_.SleepUnlessStopping(std::chrono::milliseconds(delayMs_.load()));
      res.set_content(crate_, "application/octet-stream");
    });
    // The transfer itself succeeds and the body starts with a zip signature, so the failure has to
    // come from opening the content as a bundle.
    server_.Server().Get("/corrupt.bundle", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("PK\x03\x04 this is not really a zip", "application/octet-stream");
    });
    // Started last, so that no request can arrive before crate_ is filled and the routes are
    // registered.
    server_.Start();
  }

  std::string CrateUrl() const { return server_.Url("/Bundled2fCrate.bundle"); }

  TempFolder folder_;
  std::string crate_;
  std::atomic<int> hits_{0};
  std::atomic<int> delayMs_{0};
  // Declared after the data its handlers use and before world_: at teardown the world goes first,
  // then the server, then the bytes and counters.
  LoopbackServer server_;
  TestWorld world_;
};

TEST_F(BundleServerTest, PlainFetchOverHttpOpensTheBundle) {
  auto fetch = Services(world_).FetchBundle(CrateUrl());
  // Even a loopback transfer needs frames to finish, so the operation is still pending right after
  // the call.
  EXPECT_FALSE(fetch->IsDone());
  ASSERT_TRUE(StepUntilDone(world_, *fetch));
  ASSERT_EQ(fetch->Error(), "");
  EXPECT_FALSE(fetch->FromCache());
  auto notes = fetch->Bundle()->LoadAsset<TextAsset>("Jsons/crate_notes");
  ASSERT_NE(notes, nullptr);
  EXPECT_EQ(notes->text, R"({"notes": "wooden"})");
  // A plain fetch never keeps a copy.
  auto again = Services(world_).FetchBundle(CrateUrl());
  ASSERT_TRUE(StepUntilDone(world_, *again));
  EXPECT_EQ(hits_, 2);
  EXPECT_EQ(Services(world_).Cache().FileCount(), 0u);
}

TEST_F(BundleServerTest, FailedFetchesReportErrorTextAndNoBundle) {
  TempFolder local;
  WriteBytes(local.Path() / "broken.bundle", "definitely not a bundle");
  const std::string cases[] = {
      server_.Url("/corrupt.bundle"),
      server_.Url("/missing.bundle"),
      FileUrlOf(local.Path() / "broken.bundle"),
      FileUrlOf(local.Path() / "absent.bundle"),
  };
  for (const auto& url : cases) {
    auto fetch = Services(world_).FetchBundle(url);
    ASSERT_TRUE(StepUntilDone(world_, *fetch)) << url;
    EXPECT_NE(fetch->Error(), "") << url;
    // With several fetches under way, the address in the message is what tells which one failed.
    EXPECT_NE(fetch->Error().find(url), std::string::npos) << fetch->Error();
    EXPECT_EQ(fetch->Bundle(), nullptr) << url;
    // A damaged download is not kept either.
    auto cached = Services(world_).FetchBundleCached(url, 0);
    ASSERT_TRUE(StepUntilDone(world_, *cached)) << url;
    EXPECT_NE(cached->Error(), "") << url;
  }
  EXPECT_EQ(Services(world_).Cache().FileCount(), 0u);
  world_.StepFrames(3);  // nothing left behind that breaks a frame
}

TEST_F(BundleServerTest, CachedFetchReusesTheCopyUntilTheVersionChanges) {
  auto& services = Services(world_);
  auto first = services.FetchBundleCached(CrateUrl(), 0);
  ASSERT_TRUE(StepUntilDone(world_, *first));
  ASSERT_EQ(first->Error(), "");
  EXPECT_FALSE(first->FromCache());
  EXPECT_EQ(hits_, 1);

  // A cache hit is answered inside the call, so its result can be read without stepping a frame.
  auto second = services.FetchBundleCached(CrateUrl(), 0);
  EXPECT_TRUE(second->IsDone());  // no transfer at all
  EXPECT_EQ(second->Error(), "");
  EXPECT_TRUE(second->FromCache());
  ASSERT_NE(second->Bundle(), nullptr);
  EXPECT_NE(second->Bundle()->LoadAsset<Prefab>("Bundled/Crate"), nullptr);
  EXPECT_EQ(hits_, 1);

  auto newer = services.FetchBundleCached(CrateUrl(), 1);
  ASSERT_TRUE(StepUntilDone(world_, *newer));
  EXPECT_EQ(newer->Error(), "");
  EXPECT_FALSE(newer->FromCache());
  EXPECT_EQ(hits_, 2);
  EXPECT_EQ(services.Cache().FileCount(), 1u);  // the new version replaced the old one

  // Going back to version 0 is a miss, because version 1 took its place in the cache, so it costs
  // a third download.
  auto old = services.FetchBundleCached(CrateUrl(), 0);
  ASSERT_TRUE(StepUntilDone(world_, *old));
  EXPECT_FALSE(old->FromCache());
  EXPECT_EQ(hits_, 3);

  services.ClearCache();
  auto afterClear = services.FetchBundleCached(CrateUrl(), 0);
  ASSERT_TRUE(StepUntilDone(world_, *afterClear));
  EXPECT_FALSE(afterClear->FromCache());
  EXPECT_EQ(hits_, 4);
}

TEST_F(BundleServerTest, DamagedCachedCopyIsFetchedAgain) {
  auto& services = Services(world_);
  auto first = services.FetchBundleCached(CrateUrl(), 3);
  ASSERT_TRUE(StepUntilDone(world_, *first));
  ASSERT_EQ(services.Cache().FileCount(), 1u);
  // Replaces the content of the one cached file, whatever its name, with nine bytes that are no
  // bundle.
  for (auto& entry : std::filesystem::directory_iterator(services.Cache().Folder()))
    WriteBytes(entry.path(), "truncated");
  auto again = services.FetchBundleCached(CrateUrl(), 3);
  ASSERT_TRUE(StepUntilDone(world_, *again));
  EXPECT_EQ(again->Error(), "");
  EXPECT_FALSE(again->FromCache());
  // The second hit shows that the damaged copy led to a new download instead of an error for the
  // caller.
  EXPECT_EQ(hits_, 2);
  EXPECT_TRUE(world_.HasLine(LogType::Warning, "damaged"));
}

TEST_F(BundleServerTest, ClearingTheCacheDuringAFetchLeavesTheFetchWhole) {
  auto& services = Services(world_);
  auto old = services.FetchBundleCached(CrateUrl(), 0);
  ASSERT_TRUE(StepUntilDone(world_, *old));

  delayMs_ = 300;
  auto fetch = services.FetchBundleCached(CrateUrl(), 1);
  // Goes on until the server has counted the second request, so the transfer is truly in flight;
  // the cap of five rounds ends the loop if the request never arrives.
  for (int i = 0; i < 5 && hits_ < 2; ++i) {
    services.WaitForTransfers(20);
    world_.StepFrames(1);
  }
  // If the download had already ended, clearing the cache would no longer happen during a fetch
  // and the rest would prove nothing.
  ASSERT_FALSE(fetch->IsDone());
  services.ClearCache();
  EXPECT_EQ(services.Cache().FileCount(), 0u);
  std::filesystem::remove_all(services.Cache().Folder());  // even the folder may go

  ASSERT_TRUE(StepUntilDone(world_, *fetch));
  ASSERT_EQ(fetch->Error(), "");
  ASSERT_NE(fetch->Bundle(), nullptr);
  EXPECT_NE(fetch->Bundle()->LoadAsset<Prefab>("Bundled/Crate"), nullptr);
  // The finished download was stored whole under its new version.
  delayMs_ = 0;
  auto cached = services.FetchBundleCached(CrateUrl(), 1);
  EXPECT_TRUE(cached->IsDone());
  EXPECT_TRUE(cached->FromCache());
  EXPECT_EQ(hits_, 2);
}

TEST_F(BundleServerTest, DisposeStopsATransferInFlight) {
  // Two seconds outlast the two frames stepped below, so the response is still held back when
  // Dispose() comes.
  delayMs_ = 2000;
  auto fetch = Services(world_).FetchBundle(CrateUrl());
  world_.StepFrames(2);
  fetch->Dispose();
  // A cancelled fetch counts as done with an error, so code that waits on IsDone() does not wait
  // forever.
  EXPECT_TRUE(fetch->IsDone());
  EXPECT_NE(fetch->Error(), "");
  EXPECT_EQ(fetch->Bundle(), nullptr);
  world_.StepFrames(2);
}

}  // namespace
}  // namespace dino::test
