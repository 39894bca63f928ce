/*
 * Stands in for the promotion servers and builds the world that talks to them. A test fills
 * PromoServer with replies, then constructs a PromoWorld from it; the world writes the server's
 * own addresses into a table file that its resource lookup finds ahead of the default roots.
 * Requests then run over loopback as the test steps frames with StepUntil or Settle, and the test
 * reads back what was requested from the server and which links were opened from the world. The
 * server must outlive the world's transfers, so tests create it first.
 */
#pragma once
// Shared by the cross-promotion tests: a loopback server that plays the promotion servers
// (every route answers what the test set, and every request is noted), and a headless world
// with a drawing device whose server table points at that server.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

#include "core/App.h"
#include "frontend/PromoServers.h"
#include "net/LoopbackServer.h"
#include "net/TestPictures.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/services/PlatformServices.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIRoot.h"
#include "support/TempFolder.h"
#include "support/TestWorld.h"

namespace dino::test {

struct Reply {
  int status = 200;
  std::string body;
  std::string type = "application/json";
};

// One catch-all GET handler looks replies up by path alone, so a reply set for "/a" also answers
// "/a?x=1". The mutex guards the reply map, because the handler can run while the test thread is
// setting replies.
class PromoServer {
 public:
  PromoServer() {
    server_.Server().Get(".*", [this](const httplib::Request& req, httplib::Response& res) {
      std::string query;
      // The query is rebuilt from the parsed parameters, so its order and escaping may differ from
      // the text that was sent.
      for (auto& [key, value] : req.params) query += (query.empty() ? "?" : "&") + key + "=" + value;
      // Recorded before the lookup, so requests that end in 404 are seen and counted too.
      server_.Record(req.path + query);
      std::lock_guard lock(mutex_);
      auto it = replies_.find(req.path);
      if (it == replies_.end()) {
        res.status = 404;
        return;
      }
      res.status = it->second.status;
      res.set_content(it->second.body, it->second.type);
    });
    server_.Start();
  }

  // A second call for the same path replaces the earlier reply, so a test can change an answer
  // while the server runs.
  void Serve(const std::string& path, Reply reply) {
    std::lock_guard lock(mutex_);
    replies_[path] = std::move(reply);
  }
  void ServeJson(const std::string& path, const std::string& json) { Serve(path, {200, json}); }
  void ServePng(const std::string& path, int w, int h) {
    Serve(path, {200, MakePicture(PictureFile::Png, w, h), "image/png"});
  }
  void ServeJpeg(const std::string& path, int w, int h) {
    Serve(path, {200, MakePicture(PictureFile::Jpeg, w, h), "image/jpeg"});
  }
  // Gives the same status as a path that was never set, but with a plain text body.
  void Fail(const std::string& path) { Serve(path, {404, "gone", "text/plain"}); }

  // Requests seen, path and query, in arrival order.
  std::vector<std::string> Seen() { return server_.Seen(); }
  int Hits(const std::string& path) {
    int n = 0;
    // Without a '?' find returns npos and substr keeps the whole string. For "/a", both "/a" and
    // "/a?x=1" count, while "/ab" does not.
    for (auto& s : Seen()) n += s.substr(0, s.find('?')) == path;
    return n;
  }
  std::string Root(const std::string& prefix) const { return server_.Url(prefix); }

 private:
  LoopbackServer server_;
  std::mutex mutex_;
  std::map<std::string, Reply> replies_;
};

// The world's server table, written to a resource folder of its own that comes first.
inline std::string ServerTable(PromoServer& server) {
  return "{\"initial\": \"" + server.Root("/main/AD/") + "\", \"google\": \"" + server.Root("/us4") +
         "\", \"amazon\": \"" + server.Root("/us3") + "\", \"huawei\": \"" + server.Root("/cn5") +
         "\", \"appleChina\": \"" + server.Root("/cn1") + "\", \"appleOther\": \"" + server.Root("/us2") +
         "\", \"googleHosts\": [\"play.store.test\"], \"amazonHosts\": [\"amazon.store.test\"],"
         " \"huaweiHosts\": [\"huawei.store.test\"]}";
}

// Kept as a separate base class so that it is built before TestWorld: the folder and its table
// must exist when the world receives its options, and must remain until the world is gone.
class PromoWorldBase {
 protected:
  explicit PromoWorldBase(const std::string& table) : folder_("promo") {
    std::filesystem::create_directories(folder_.Path() / "Jsons");
    // The temporary stream closes at the end of this statement, so the table is fully on disk
    // before the world is built.
    std::ofstream(folder_.Path() / "Jsons" / "AdServers.json") << table;
  }
  WorldOptions Options(bool shippedScenes) const {
    auto o = TestWorld::DefaultOptions();
    o.resourceRoots.insert(o.resourceRoots.begin(), folder_.Path().string());
    if (shippedScenes) o.sceneFolder = std::string(DINO_ASSET_DIR) + "/Scenes";
    return o;
  }
  TempFolder folder_;
};

// The order of the bases matters: PromoWorldBase comes first because Options reads its folder.
class PromoWorld : private PromoWorldBase, public TestWorld {
 public:
  // With `shippedScenes` the world loads the game's scenes, which bring their own camera and UI.
  explicit PromoWorld(PromoServer& server, int width = 1280, int height = 720, bool shippedScenes = false)
      : PromoWorldBase(ServerTable(server)), TestWorld(PromoWorldBase::Options(shippedScenes)) {
    auto* render = GetSystem<RenderSystem>();
    // The size is set before the device is asked for.
    render->SetHeadlessSize(width, height);
    render->Device();
    // Links are noted instead of opened, and reported as opened successfully.
    Services().Links().SetOpener([this](const std::string& url) {
      opened.push_back(url);
      return true;
    });
    app = App::GetInstance();
    // With shipped scenes root stays null, so such tests must find the UI root themselves.
    if (shippedScenes) return;
    GameObject* camera = CreateGameObject("Main Camera");
    camera->tag = "MainCamera";
    camera->AddComponent<Camera>();
    root = CreateGameObject("UI Root")->AddComponent<UIRoot>();
  }

  PlatformServices& Services() { return *GetSystem<PlatformServices>(); }
  void Store(ExportType store) { app->exportType = store; }
  void Language(SystemLanguage language) { Services().App().SetLanguageOverride(language); }
  void Offline() { Services().Network().SetOverride(NetworkReachability::NotReachable); }

  // Steps frames, letting transfers run, until the condition holds (false after ~10 s).
  bool StepUntil(const std::function<bool()>& done, int maxFrames = 600) {
    // The condition is tested before each frame, so one that already holds steps nothing, and once
    // more after the last frame.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      Services().WaitForTransfers(15);
      StepFrames(1);
    }
    return done();
  }
  // Steps until no transfer is queued or running, then a few frames more.
  void Settle(int extraFrames = 3) {
    // A timeout here is not reported; a test that depends on idle transfers must check the outcome
    // itself.
    StepUntil([this] { return Services().Http().PendingCount() + Services().Http().ActiveCount() == 0; });
    StepFrames(extraFrames);
    // The extra frames may start new transfers in answer to the finished ones, hence the second
    // wait.
    StepUntil([this] { return Services().Http().PendingCount() + Services().Http().ActiveCount() == 0; });
  }

  UIRoot* root = nullptr;
  App* app = nullptr;
  std::vector<std::string> opened;
};

#ifndef DINO_TEST_CLICK
#define DINO_TEST_CLICK
// Raises the handlers directly, without a hit test, so the object needs no collider and may be
// covered or off the screen. The macro around it lets another header with the same guard supply
// Click instead.
inline void Click(GameObject* object) { UIEventListener::Get(object)->onClick.Raise(object); }
#endif
// Press and release come in the same frame, with no time between them.
inline void Press(GameObject* object) {
  UIEventListener::Get(object)->onPress.Raise(object, true);
  UIEventListener::Get(object)->onPress.Raise(object, false);
}

}  // namespace dino::test
