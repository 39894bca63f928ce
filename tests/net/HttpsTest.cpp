// TLS is always verified: a certificate the client does not trust, or one for another host,
// fails the request; the same server passes once its certificate is the trusted CA file.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <cstdio>

#include "net/LoopbackServer.h"
#include "platform/net/HttpClient.h"
#include "services/LogCapture.h"
#include "support/TempFolder.h"

namespace dino {
namespace {

// Writes a self-signed certificate and its key for `subjectAltName` ("IP:127.0.0.1").
bool MakeCertificate(const std::string& subjectAltName, const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  // The version field counts from zero, so 2 means X.509 v3, which the extensions below need.
  X509_set_version(cert, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from an hour ago until a day from now, so a test run always falls inside the period.
  X509_gmtime_adj(X509_getm_notBefore(cert), -3600);
  X509_gmtime_adj(X509_getm_notAfter(cert), 24 * 3600);
  X509_set_pubkey(cert, key);
  // This points into the certificate, which keeps ownership: the entry added below lands in the
  // subject directly and `name` must not be freed.
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("dino test"), -1, -1, 0);
  // Issuer and subject are the same, as a self-signed certificate requires.
  X509_set_issuer_name(cert, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, cert, cert, nullptr, nullptr, 0);
  // The alternative name is what the client compares with the host in the URL. CA:TRUE marks the
  // certificate as an authority, so that it can serve as its own trusted CA file.
  for (auto [nid, value] : {std::pair{NID_subject_alt_name, subjectAltName.c_str()},
                            std::pair{NID_basic_constraints, "critical,CA:TRUE"}}) {
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    // X509_add_ext stores a copy, so the extension is still ours to free.
    X509_add_ext(cert, ext, -1);
    X509_EXTENSION_free(ext);
  }
  // Signing comes after every field and extension is set, because the signature covers them all
  // and a later change would make it invalid.
  bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
  FILE* certFile = std::fopen(certPath.c_str(), "w");
  FILE* keyFile = std::fopen(keyPath.c_str(), "w");
  // The chain stops at the first failure, so nothing is written through a null file. Closing and
  // freeing below happen either way.
  ok = ok && certFile && keyFile && PEM_write_X509(certFile, cert) &&
       PEM_write_PrivateKey(keyFile, key, nullptr, nullptr, 0, nullptr, nullptr);
  if (certFile) std::fclose(certFile);
  if (keyFile) std::fclose(keyFile);
  X509_free(cert);
  EVP_PKEY_free(key);
  return ok;
}

// Each test starts a server with a fresh certificate in its own folder, then fetches from it with
// a chosen CA file. StartServer uses fixed file names, so a second call in one test overwrites the
// first certificate.
class HttpsTest : public ::testing::Test {
 protected:
  // Serves "secret" over TLS with a certificate made for `subjectAltName`.
  std::unique_ptr<test::LoopbackServer> StartServer(const std::string& subjectAltName) {
    std::string cert = (folder_.Path() / "cert.pem").string(), key = (folder_.Path() / "key.pem").string();
    EXPECT_TRUE(MakeCertificate(subjectAltName, cert, key));
    auto server = std::make_unique<test::LoopbackServer>(
        std::make_unique<httplib::SSLServer>(cert.c_str(), key.c_str()), "https");
    server->Server().Get("/secret", [](const auto&, auto& res) { res.set_content("secret", "text/plain"); });
    server->Start();
    return server;
  }

  // Every fetch builds a new client, so no connection or trust setting carries over from an
  // earlier one. The returned request stays readable after that client is gone.
  std::shared_ptr<HttpRequest> Fetch(const test::LoopbackServer& server, std::string caFile) {
    HttpClientConfig config;
    config.connectTimeoutMs = config.totalTimeoutMs = 5000;
    config.caFile = std::move(caFile);
    HttpClient client(config);
    auto request = client.Get(server.Url("/secret"));
    for (int i = 0; i < 500 && !request->IsDone(); ++i) client.Wait(20);
    EXPECT_TRUE(request->IsDone());
    return request;
  }

  test::LogCapture log_;
  test::TempFolder folder_;
};

TEST_F(HttpsTest, TrustsOnlyVerifiedCertificatesForTheRightHost) {
  auto server = StartServer("IP:127.0.0.1");
  std::string cert = (folder_.Path() / "cert.pem").string();

  auto untrusted = Fetch(*server, "");  // the system store does not know our certificate
  EXPECT_NE(untrusted->Error().find("certificate problem"), std::string::npos) << untrusted->Error();

  // Same server and same URL as before; only the CA file differs, so trust alone turns the refusal
  // into success.
  auto trusted = Fetch(*server, cert);
  EXPECT_EQ(trusted->Error(), "");
  EXPECT_EQ(trusted->Text(), "secret");
}

TEST_F(HttpsTest, CertificateForAnotherHostIsRefused) {
  auto server = StartServer("DNS:other.example");
  auto request = Fetch(*server, (folder_.Path() / "cert.pem").string());
  EXPECT_NE(request->Error().find("subject name"), std::string::npos) << request->Error();
}

}  // namespace
}  // namespace dino
