/*
 * Runs HttpClient against a server on the loopback address and checks how requests end: with text,
 * a decoded picture or an error text. The fixture registers the routes and starts the server
 * before each test, and each test builds its own client. Queued requests move on only while the
 * test thread calls Poll or Wait, which Finish does in a loop. The /order routes record the names
 * they are asked for, so a test can compare the order in which requests reached the server.
 */
#include "platform/net/HttpClient.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "net/LoopbackServer.h"
#include "net/TestPictures.h"
#include "services/LogCapture.h"

namespace dino {
namespace {

using namespace std::chrono_literals;
using test::PictureFile;

class HttpClientTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& s = server_.Server();
    s.Get("/text", [](const auto&, auto& res) { res.set_content("hello dino", "text/plain"); });
    s.Get("/missing", [](const auto&, auto& res) {
      res.status = 404;
      res.set_content("no such file", "text/plain");
    });
    // Three seconds is well past the 200 ms limit in SlowReplyTimesOut. Tests that cancel or drop
    // this request do not pay for the full wait, because stopping the server breaks the sleep off.
    s.Get("/slow", [this](const auto&, auto& res) {
      server_.SleepUnlessStopping(3s);
      res.set_content("late", "text/plain");
    });
    // 300 * 1024 is 307200 bytes, above the 262144 a text reply may have.
    s.Get("/big", [](const auto&, auto& res) { res.set_content(std::string(300 * 1024, 'x'), "text/plain"); });
    // No length header, so only the running count can stop it.
    s.Get("/big-chunked", [](const auto&, auto& res) {
      // The provider is called again and again with the count of bytes sent so far, so a client
      // that reads on gets 64 chunks of 16 KiB before done(). Returning the result of write() ends
      // the stream early when the client hangs up.
      res.set_chunked_content_provider("text/plain", [](size_t offset, httplib::DataSink& sink) {
        if (offset >= 1024 * 1024) {
          sink.done();
          return true;
        }
        std::string chunk(16 * 1024, 'y');
        return sink.write(chunk.data(), chunk.size());
      });
    });
    s.Get("/redirect-file", [](const auto&, auto& res) { res.set_redirect("file:///etc/hostname"); });
    // The target is built when the request comes in, not here, because the port is not known until
    // Start() has bound it.
    s.Get("/redirect-text", [this](const auto&, auto& res) { res.set_redirect(server_.Url("/text")); });
    // Only the captured name is recorded, so a request for /order/c adds "c" to Seen().
    s.Get(R"(/order/(\w+))", [this](const httplib::Request& req, auto& res) {
      server_.Record(req.matches[1]);
      res.set_content("ok", "text/plain");
    });

    std::string png = test::MakePicture(PictureFile::Png, 6, 4);
    Serve("/ok.png", png, "image/png");
    Serve("/ok.jpg", test::MakePicture(PictureFile::Jpeg, 16, 8), "image/jpeg");
    // Half the file still holds a valid header, so the failure has to come from decoding the
    // pixels.
    Serve("/truncated.png", png.substr(0, png.size() / 2), "image/png");
    Serve("/huge.png", test::MakePngHeader(60000, 60000), "image/png");
    Serve("/notimage.png", "<html>oops</html>", "image/png");
    // 5 MiB is over the 4194304 byte limit for pictures. The bytes are no picture either, so an
    // error about the size shows that the limit acts before the decoder.
    Serve("/big.png", std::string(5 * 1024 * 1024, 'z'), "image/png");
    server_.Start();
  }

  // The handler owns its copy of the body but keeps `type` as a bare pointer, so pass a string
  // literal or something else that outlives the server.
  void Serve(const std::string& path, std::string body, const char* type) {
    server_.Server().Get(path, [body = std::move(body), type](const auto&, auto& res) {
      res.set_content(body, type);
    });
  }

  static HttpClientConfig QuickConfig() {
    HttpClientConfig config;
    config.connectTimeoutMs = 2000;
    config.totalTimeoutMs = 5000;
    return config;
  }

  // Drives the client until every request is done (bounded so a hang fails instead of stalling).
  static void Finish(HttpClient& client, const std::vector<std::shared_ptr<HttpRequest>>& requests) {
    auto allDone = [&] {
      return std::all_of(requests.begin(), requests.end(), [](auto& r) { return r->IsDone(); });
    };
    // The loop ends as soon as the last request is done, and after 1000 rounds at the latest. The
    // ASSERT below leaves only this function, so a test goes on after a failed Finish.
    for (int i = 0; i < 1000 && !allDone(); ++i) client.Wait(20);
    ASSERT_TRUE(allDone());
  }

  test::LogCapture log_;
  // Declared after log_ and so destroyed before it: the server thread has been joined by the time
  // the log capture goes away.
  test::LoopbackServer server_;
};

// The redirected request must report the status and text of its target, 200 and "hello dino", not
// the redirect reply itself.
TEST_F(HttpClientTest, GetsTextAndFollowsRedirects) {
  HttpClient client(QuickConfig());
  auto direct = client.Get(server_.Url("/text"));
  auto redirected = client.Get(server_.Url("/redirect-text"));
  EXPECT_FALSE(direct->IsDone());  // nothing happens before the first poll
  Finish(client, {direct, redirected});
  for (auto& r : {direct, redirected}) {
    EXPECT_EQ(r->Error(), "");
    EXPECT_EQ(r->Status(), 200);
    EXPECT_EQ(r->Text(), "hello dino");
  }
  EXPECT_EQ(client.ActiveCount() + client.PendingCount(), 0u);
}

TEST_F(HttpClientTest, FaultsEndWithAnErrorText) {
  struct Case {
    std::string url;
    const char* errorPart;
  };
  // Even a URL that can't be fetched, such as the empty one, gives a request object that ends with
  // an error. requests[i] belongs to cases[i], and the checks after the loop rely on the first two
  // places in this order.
  const Case cases[] = {
      {server_.Url("/missing"), "HTTP status 404"},
      {server_.Url("/big"), "larger than 262144 bytes"},
      {server_.Url("/big-chunked"), "larger than 262144 bytes"},
      {server_.Url("/redirect-file"), "request failed"},
      {"file:///etc/hostname", "request failed"},
      {"ftp://127.0.0.1/x", "request failed"},
      {"http://127.0.0.1:1/", "request failed"},  // nothing listens there
      {"", "empty URL"},
  };
  HttpClient client(QuickConfig());
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (auto& c : cases) requests.push_back(client.Get(c.url));
  Finish(client, requests);
  for (size_t i = 0; i < std::size(cases); ++i) {
    SCOPED_TRACE(cases[i].url);
    EXPECT_NE(requests[i]->Error().find(cases[i].errorPart), std::string::npos) << requests[i]->Error();
  }
  EXPECT_EQ(requests[0]->Status(), 404);
  EXPECT_TRUE(requests[1]->Text().empty());  // an aborted body is not kept
  EXPECT_TRUE(log_.Has(LogType::Warning, "HTTP status 404"));
}

TEST_F(HttpClientTest, SlowReplyTimesOut) {
  HttpClientConfig config = QuickConfig();
  // The connection itself succeeds, so it is the limit on the whole transfer that runs out here.
  config.totalTimeoutMs = 200;
  HttpClient client(config);
  auto slow = client.Get(server_.Url("/slow"));
  Finish(client, {slow});
  EXPECT_NE(slow->Error().find("request failed"), std::string::npos) << slow->Error();
  EXPECT_NE(slow->Error().find("timed out"), std::string::npos) << slow->Error();
}

TEST_F(HttpClientTest, PicturesAreDecodedOrRejected) {
  struct Case {
    const char* path;
    const char* errorPart;  // nullptr: success
    int width, height;
  };
  // Rejected pictures carry 0 x 0 only to fill the fields; the sizes are compared just for the
  // cases without an errorPart.
  const Case cases[] = {
      {"/ok.png", nullptr, 6, 4},
      {"/ok.jpg", nullptr, 16, 8},
      {"/truncated.png", "picture rejected: PNG decode failed", 0, 0},
      {"/huge.png", "60000 x 60000", 0, 0},
      {"/notimage.png", "not a PNG or JPEG", 0, 0},
      {"/big.png", "larger than 4194304 bytes", 0, 0},
      {"/missing", "HTTP status 404", 0, 0},
  };
  HttpClient client(QuickConfig());
  std::vector<std::shared_ptr<HttpRequest>> requests;
  // The Picture kind has the reply decoded and also sets the larger size limit: 4194304 bytes in
  // place of the 262144 for text.
  for (auto& c : cases)
    requests.push_back(client.Get(server_.Url(c.path), {HttpPriority::High, HttpKind::Picture}));
  Finish(client, requests);
  for (size_t i = 0; i < std::size(cases); ++i) {
    const Case& c = cases[i];
    auto& r = requests[i];
    SCOPED_TRACE(c.path);
    if (!c.errorPart) {
      ASSERT_EQ(r->Error(), "");
      ASSERT_NE(r->Picture(), nullptr);
      EXPECT_EQ(r->Picture()->Width(), c.width);
      EXPECT_EQ(r->Picture()->Height(), c.height);
    } else {
      EXPECT_NE(r->Error().find(c.errorPart), std::string::npos) << r->Error();
      EXPECT_EQ(r->Picture(), nullptr);
    }
  }
}

// With one slot the server sees requests in the order they start. At the first Poll the queue
// holds a, b, e as normal and c, d as high, so c starts. Then f joins behind d but ahead of a,
// which gives c, d, f, a, b, e: high before normal, and first come first served within each.
TEST_F(HttpClientTest, HighPriorityStartsFirstWhenSlotsAreFull) {
  HttpClientConfig config = QuickConfig();
  config.maxConcurrent = 1;
  HttpClient client(config);
  std::vector<std::shared_ptr<HttpRequest>> requests;
  for (const char* name : {"a", "b"}) requests.push_back(client.Get(server_.Url("/order/") + name));
  requests.push_back(client.Get(server_.Url("/order/c"), {HttpPriority::High}));
  requests.push_back(client.Get(server_.Url("/order/d"), {HttpPriority::High}));
  requests.push_back(client.Get(server_.Url("/order/e")));
  client.Poll();  // "c" takes the only slot
  requests.push_back(client.Get(server_.Url("/order/f"), {HttpPriority::High}));
  Finish(client, requests);
  EXPECT_EQ(server_.Seen(), (std::vector<std::string>{"c", "d", "f", "a", "b", "e"}));
}

TEST_F(HttpClientTest, CancelledRequestsStopAtOnce) {
  HttpClientConfig config = QuickConfig();
  config.maxConcurrent = 1;
  HttpClient client(config);
  auto running = client.Get(server_.Url("/slow"));
  auto queued = client.Get(server_.Url("/order/never"));
  client.Poll();
  // One request holds the only slot and the other still waits, so both states are cancelled.
  // Cancel() must finish them by itself, since the checks on them come before the next Poll.
  running->Cancel();
  queued->Cancel();
  EXPECT_TRUE(running->IsDone());
  EXPECT_EQ(running->Error(), "cancelled");
  EXPECT_EQ(queued->Error(), "cancelled");
  // After this Poll the client must count neither request any more, and the queued one must not
  // have slipped into the freed slot.
  client.Poll();
  EXPECT_EQ(client.ActiveCount() + client.PendingCount(), 0u);
  EXPECT_TRUE(server_.Seen().empty());
}

TEST_F(HttpClientTest, FileUrlsOnlyWhenTheRequestAllowsThem) {
  auto path = std::filesystem::temp_directory_path() / ("dino_http_" + std::to_string(::getpid()) + ".txt");
  // The temporary stream closes at the end of this statement, so the bytes are in the file before
  // the client opens it.
  std::ofstream(path) << "bundle bytes";
  HttpClient client(QuickConfig());
  std::string url = "file://" + path.string();
  // Both requests use the same URL and client, so allowFile alone decides between refusal and
  // success.
  auto refused = client.Get(url);
  HttpOptions local;
  local.allowFile = true;
  auto allowed = client.Get(url, local);
  Finish(client, {refused, allowed});
  EXPECT_NE(refused->Error(), "");
  EXPECT_EQ(allowed->Error(), "");
  EXPECT_EQ(allowed->Text(), "bundle bytes");
  std::filesystem::remove(path);
}

// The requests are shared, so they outlive the client that made them. Leaving the inner block
// destroys the client with one request running and one queued, and both must end with an error, or
// their holders would wait for ever.
TEST_F(HttpClientTest, ClosingTheClientEndsOpenRequests) {
  std::shared_ptr<HttpRequest> running, queued;
  {
    HttpClientConfig config = QuickConfig();
    config.maxConcurrent = 1;
    HttpClient client(config);
    running = client.Get(server_.Url("/slow"));
    queued = client.Get(server_.Url("/text"));
    client.Poll();
  }
  EXPECT_TRUE(running->IsDone());
  EXPECT_TRUE(queued->IsDone());
  EXPECT_NE(running->Error(), "");
  EXPECT_NE(queued->Error(), "");
}

}  // namespace
}  // namespace dino
