/*
 * Drives HttpClient against loopback servers to pin down how requests end: in one success or one
 * typed failure, and in silence after a cancel. A test starts a request with callbacks into its
 * own locals, then ticks the Runtime through runUntil(), because answers come from advanceFrames()
 * and not from get(). Several tests go on with runFor() to catch a second, unwanted event. The
 * fixture also keeps the longest tick, which some tests hold under 200 ms so that network work
 * cannot stall a frame. Locals used by callbacks must outlive the requests that call them.
 */
#include "runtime/device/http.hpp"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>
#include <sys/socket.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <thread>

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/image_loader.hpp"
#include "runtime/device/png.hpp"
#include "runtime/device/secrets.hpp"
#include "temp_dir.hpp"
#include "test_server.hpp"

namespace rt {
namespace {

using namespace std::chrono_literals;

struct Recorder {
  int completions = 0;
  int failures = 0;
  HttpResponse response;
  HttpError error;
  // The lambdas capture this, so the Recorder must stay at one address and outlive the request;
  // after a move or copy the callbacks would still write to the old object.
  HttpCallbacks callbacks() {
    return {[this](const HttpResponse& r) {
              ++completions;
              response = r;
            },
            [this](const HttpError& e) {
              ++failures;
              error = e;
            }};
  }
  int events() const { return completions + failures; }
};

// The total timeout stays below the default 10 s of runUntil(), so a stuck request ends as a
// readable error before the wait gives up. The cap of 64 * 1024 = 65536 bytes and the five
// redirects are the bounds that EveryRequestEndsInExactlyOneEvent probes.
HttpLimits testLimits() {
  HttpLimits l;
  l.connectTimeout = 2s;
  l.totalTimeout = 5s;
  l.lowSpeedBytesPerSecond = 1;
  l.lowSpeedTime = 4s;
  l.maxResponseBytes = 64 * 1024;
  l.maxRedirects = 5;
  return l;
}

// A port on which nothing listens.
int closedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  // The port stays zero, so bind() lets the kernel pick a free one and getsockname() reads it
  // back. Closing the socket then leaves a port number with no listener behind it.
  sockaddr_in a{};
  a.sin_family = AF_INET;
  a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);
  return ntohs(a.sin_port);
}

// A loopback server that answers every connection with the same bytes and closes, speaking no
// HTTP at all.
class RawServer {
 public:
  explicit RawServer(std::string reply) : reply_(std::move(reply)) {
    fd_ = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in a{};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
    ::listen(fd_, 4);
    socklen_t len = sizeof a;
    ::getsockname(fd_, reinterpret_cast<sockaddr*>(&a), &len);
    port_ = ntohs(a.sin_port);
    thread_ = std::thread([this] {
      const int c = ::accept(fd_, nullptr, nullptr);
      if (c < 0) return;
      // Reading the request first matters: closing a TCP socket with unread input can send a
      // reset, which may discard the reply before the client sees it.
      char buf[1024];
      (void)::recv(c, buf, sizeof buf, 0);
      (void)::send(c, reply_.data(), reply_.size(), MSG_NOSIGNAL);
      ::close(c);
    });
  }
  // Shutting the socket down wakes a thread still blocked in accept(), which then returns on the
  // negative result; otherwise join() could wait forever.
  ~RawServer() {
    ::shutdown(fd_, SHUT_RDWR);
    ::close(fd_);
    thread_.join();
  }
  std::string url() const { return "http://127.0.0.1:" + std::to_string(port_) + "/"; }

 private:
  std::string reply_;
  int fd_ = -1;
  int port_ = 0;
  std::thread thread_;
};

class HttpTest : public ::testing::Test {
 protected:
  void SetUp() override { log::setQuiet(true); }
  void TearDown() override { log::setQuiet(false); }

  // Ticks like a device would, with short real waits between frames, until `done` holds.
  bool runUntil(const std::function<bool()>& done, std::chrono::milliseconds limit = 10s) {
    const auto end = std::chrono::steady_clock::now() + limit;
    // The condition is tested before the deadline and before any tick, so one that already holds
    // returns true without advancing a frame.
    while (!done()) {
      if (std::chrono::steady_clock::now() > end) return false;
      tickOnce();
      std::this_thread::sleep_for(2ms);
    }
    return true;
  }
  // Has no condition to end it early, which gives late or duplicate callbacks time to show up.
  void runFor(std::chrono::milliseconds span) {
    const auto end = std::chrono::steady_clock::now() + span;
    while (std::chrono::steady_clock::now() < end) {
      tickOnce();
      std::this_thread::sleep_for(2ms);
    }
  }
  void tickOnce() {
    const auto t0 = std::chrono::steady_clock::now();
    rt.advanceFrames(1);
    const double ms =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    // Only advanceFrames() is timed, not the sleeps between ticks, so a high value means that a
    // frame itself was held up.
    maxTickMs = std::max(maxTickMs, ms);
  }

  // Members are destroyed in reverse order: the client first, then the runtime it was built on,
  // and the server last. Keep http declared after rt, since its initializer uses it.
  test::TestServer server;
  Runtime rt;
  HttpClient http{rt, testLimits()};
  double maxTickMs = 0;
};

TEST_F(HttpTest, TheResolverDoesNotBlock) { EXPECT_TRUE(HttpClient::resolverIsAsync()); }

TEST_F(HttpTest, EveryRequestEndsInExactlyOneEvent) {
  const int refused = closedPort();
  struct Case {
    std::string url;
    bool ok;
    HttpErrorKind kind;
  };
  // Rows sit on both sides of the limits: 65536 bytes pass and 65537 fail, /hop succeeds and /loop
  // does not. The checks at the end pick rec[0] to rec[5] by position, so a row inserted among the
  // first six shifts them.
  const std::vector<Case> cases = {
      {server.url("/ok"), true, {}},
      {server.url("/json"), true, {}},
      {server.url("/hop"), true, {}},
      {server.url("/exact/65536"), true, {}},  // exactly the cap
      {server.url("/404"), false, HttpErrorKind::HttpStatus},
      {server.url("/500"), false, HttpErrorKind::HttpStatus},
      {server.url("/loop"), false, HttpErrorKind::TooManyRedirects},
      {server.url("/to-file"), false, HttpErrorKind::ForbiddenScheme},
      {server.url("/to-ftp"), false, HttpErrorKind::ForbiddenScheme},
      {"file:///etc/passwd", false, HttpErrorKind::ForbiddenScheme},
      {"ftp://127.0.0.1:" + std::to_string(server.port()) + "/", false,
       HttpErrorKind::ForbiddenScheme},
      {server.url("/big"), false, HttpErrorKind::TooLarge},
      {server.url("/big-chunked"), false, HttpErrorKind::TooLarge},
      {server.url("/exact/65537"), false, HttpErrorKind::TooLarge},
      {"http://127.0.0.1:" + std::to_string(refused) + "/ok", false, HttpErrorKind::Connect},
      {"http://[::1", false, HttpErrorKind::BadRequest},
  };
  // Sized once up front, because the callbacks hold the address of their Recorder and a
  // reallocation would leave them dangling.
  std::vector<Recorder> rec(cases.size());
  std::vector<HttpRequest> requests;
  for (std::size_t i = 0; i < cases.size(); ++i)
    requests.push_back(http.get(cases[i].url, rec[i].callbacks()));
  // Nothing is called back from inside get().
  for (const auto& r : rec) EXPECT_EQ(r.events(), 0);

  ASSERT_TRUE(runUntil([&] {
    for (const auto& r : rec)
      if (r.events() == 0) return false;
    return true;
  }));
  runFor(300ms);  // nothing more arrives afterwards

  for (std::size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(cases[i].url);
    EXPECT_EQ(rec[i].events(), 1);
    EXPECT_EQ(rec[i].completions, cases[i].ok ? 1 : 0);
    if (!cases[i].ok) {
      EXPECT_EQ(rec[i].error.kind, cases[i].kind)
          << httpErrorKindName(rec[i].error.kind) << ": " << rec[i].error.message;
    }
    EXPECT_FALSE(requests[i].pending());
  }
  EXPECT_EQ(rec[0].response.status, 200);
  EXPECT_EQ(rec[0].response.body, "hello \xC3\xA9t\xC3\xA9");
  EXPECT_EQ(rec[0].response.contentType, "text/plain; charset=utf-8");
  EXPECT_EQ(rec[1].response.body, R"({"ans":true,"text_msg":"hi"})");
  // After a redirect the response carries the address that finally answered, not the one asked
  // for.
  EXPECT_EQ(rec[2].response.url, server.url("/ok"));
  EXPECT_EQ(rec[3].response.body.size(), 65536u);
  EXPECT_EQ(rec[4].error.status, 404);
  EXPECT_EQ(rec[4].error.body, "no such page");
  EXPECT_EQ(rec[5].error.status, 500);
  EXPECT_EQ(server.hits("/loop"), 6);  // the first request and five redirects
  EXPECT_EQ(http.pendingCount(), 0u);
  EXPECT_LT(maxTickMs, 200.0);
}

TEST_F(HttpTest, ASilentServerTimesOut) {
  auto limits = testLimits();
  // 600 ms is shorter than the 4 s low-speed window from testLimits(), so the total timeout fires
  // first and the kind is Timeout, not TooSlow.
  limits.totalTimeout = 600ms;
  http.setLimits(limits);
  Recorder r;
  auto req = http.get(server.url("/slow"), r.callbacks());
  ASSERT_TRUE(runUntil([&] { return r.events() > 0; }));
  runFor(100ms);
  EXPECT_EQ(r.failures, 1);
  EXPECT_EQ(r.events(), 1);
  EXPECT_EQ(r.error.kind, HttpErrorKind::Timeout) << r.error.message;
  EXPECT_LT(maxTickMs, 200.0);
}

TEST_F(HttpTest, ATrickleBelowTheLowSpeedLimitFails) {
  auto limits = testLimits();
  // The total limit is 8 s, well past the 1 s low-speed window, so the speed check has time to
  // fire first. It still stays below the 10 s that runUntil() waits.
  limits.totalTimeout = 8s;
  limits.lowSpeedBytesPerSecond = 1000;
  limits.lowSpeedTime = 1s;
  http.setLimits(limits);
  Recorder r;
  auto req = http.get(server.url("/trickle"), r.callbacks());
  ASSERT_TRUE(runUntil([&] { return r.events() > 0; }));
  runFor(100ms);
  EXPECT_EQ(r.events(), 1);
  EXPECT_EQ(r.error.kind, HttpErrorKind::TooSlow) << r.error.message;
  EXPECT_LT(maxTickMs, 200.0);
}

TEST_F(HttpTest, PostSendsAnEncodedForm) {
  Recorder r;
  // The values hold characters that have a meaning in a form: a space becomes %20 rather than +,
  // and &, = and + become %26, %3D and %2B. The two bytes of the accented letter are escaped one
  // by one, and an empty value keeps its name, as in master_id=.
  const FormFields fields = {{"id_game", "12"},
                             {"device_id", "a b&c=d+e"},
                             {"creative_id", "\xC3\xA9"},
                             {"master_id", ""}};
  auto req = http.post(server.url("/echo"), fields, r.callbacks());
  ASSERT_TRUE(runUntil([&] { return r.events() > 0; }));
  ASSERT_EQ(r.completions, 1) << r.error.message;
  EXPECT_EQ(server.lastBody(),
            "id_game=12&device_id=a%20b%26c%3Dd%2Be&creative_id=%C3%A9&master_id=");
  EXPECT_EQ(server.lastContentType(), "application/x-www-form-urlencoded");
  // The server reads back exactly the fields that were sent.
  EXPECT_EQ(r.response.body, "creative_id=\xC3\xA9\ndevice_id=a b&c=d+e\nid_game=12\nmaster_id=\n");
}

TEST_F(HttpTest, CancelledRequestsNeverCallBack) {
  Recorder slow, dropped, kept;
  {
    auto req = http.get(server.url("/slow"), slow.callbacks());
    runFor(100ms);  // under way
    EXPECT_TRUE(req.pending());
  }  // handle destroyed
  auto a = http.get(server.url("/ok"), dropped.callbacks());
  a.cancel();
  EXPECT_FALSE(a.pending());
  // A moved handle keeps the request; the moved-from one controls nothing.
  auto b = http.get(server.url("/ok"), kept.callbacks());
  HttpRequest moved = std::move(b);
  b.cancel();
  ASSERT_TRUE(runUntil([&] { return kept.events() > 0; }));
  runFor(300ms);
  EXPECT_EQ(slow.events(), 0);
  EXPECT_EQ(dropped.events(), 0);
  EXPECT_EQ(kept.completions, 1);
  EXPECT_EQ(http.pendingCount(), 0u);
}

TEST_F(HttpTest, AnAnswerThatIsNotHttpIsReportedAsSuch) {
  // The second reply contains a zero byte, so its length of 10 is given explicitly; read as a
  // plain C string it would end after three bytes.
  for (const std::string& reply :
       {std::string("SSH-2.0-OpenServer_9.2\r\n"), std::string("\x16\x03\x01\x00\x05hello", 10)}) {
    RawServer raw(reply);
    Recorder r;
    log::startCapture();
    auto req = http.get(raw.url(), r.callbacks());
    ASSERT_TRUE(runUntil([&] { return r.events() > 0; }));
    const std::string logged = log::stopCapture();
    EXPECT_EQ(r.failures, 1);
    EXPECT_EQ(r.error.kind, HttpErrorKind::NotHttp) << r.error.message;
    EXPECT_NE(logged.find("failed: not an HTTP answer"), std::string::npos) << logged;
  }
}

// Many large answers finishing together are handed out over several ticks, within the budget.
TEST_F(HttpTest, LargeAnswersAreDeliveredWithinAPerTickBudget) {
  auto limits = testLimits();
  limits.maxResponseBytes = 1u << 20;
  http.setLimits(limits);
  constexpr int kCount = 8;
  // Two bodies of this size make 800000 bytes, still under the 1048576 of a tick, so a third may
  // go out; at 1200000 the tick has to stop.
  constexpr std::size_t kSize = 400000;
  int completions = 0;
  std::vector<HttpRequest> reqs;
  for (int i = 0; i < kCount; ++i)
    reqs.push_back(
        http.get(server.url("/exact/" + std::to_string(kSize)), {[&](const HttpResponse& r) {
                                                                   if (r.body.size() == kSize)
                                                                     ++completions;
                                                                 },
                                                                 {}}));
  // Let every transfer finish before any answer is handed out: transfers move in poll(),
  // answers are delivered at its end.
  int most = 0;
  ASSERT_TRUE(runUntil([&] {
    const int before = completions;
    // The condition ticks for itself, so the growth of completions between the two reads belongs
    // to exactly one tick.
    tickOnce();
    most = std::max(most, completions - before);
    return completions == kCount;
  }));
  EXPECT_EQ(http.pendingCount(), 0u);
  // 1 MiB of bodies per tick: at most three answers of 400 kB.
  EXPECT_LE(most, 3);
  EXPECT_GE(most, 1);
}

TEST_F(HttpTest, DetachedRequestsStillCallBack) {
  Recorder r;
  // The temporary handle dies at the end of this statement, which would cancel the request;
  // detach() gives up that hold first.
  http.get(server.url("/ok"), r.callbacks()).detach();
  ASSERT_TRUE(runUntil([&] { return r.events() > 0; }));
  EXPECT_EQ(r.completions, 1);
}

TEST_F(HttpTest, CallbacksMayCancelOthersOrDestroyTheClient) {
  // Two requests whose callbacks cancel each other: whichever ends first, in an earlier tick or
  // in the same one, the other never calls back.
  HttpRequest a, b;
  int calls = 0;
  // Both handles are declared before either request starts, because each callback captures the
  // other handle by reference.
  a = http.get(server.url("/ok"), {[&](const HttpResponse&) {
                                     ++calls;
                                     b.cancel();
                                   },
                                   {}});
  b = http.get(server.url("/hop"), {[&](const HttpResponse&) {
                                      ++calls;
                                      a.cancel();
                                    },
                                    {}});
  ASSERT_TRUE(runUntil([&] { return calls > 0; }));
  runFor(300ms);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(http.pendingCount(), 0u);

  // A callback destroys the client with other requests in flight: none of them calls back.
  auto client = std::make_unique<HttpClient>(rt, testLimits());
  calls = 0;
  // reset() destroys the client while it is still inside the call to this callback, so its
  // delivery code may not use the object afterwards.
  auto cb = HttpCallbacks{[&](const HttpResponse&) {
                            ++calls;
                            client.reset();
                          },
                          [&](const HttpError&) {
                            ++calls;
                            client.reset();
                          }};
  std::vector<HttpRequest> reqs;
  for (int i = 0; i < 4; ++i) reqs.push_back(client->get(server.url("/ok"), cb));
  ASSERT_TRUE(runUntil([&] { return calls > 0; }));
  runFor(300ms);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(client);
  // The handles outlive their client here; asking one must still work and report nothing pending.
  for (auto& r : reqs) EXPECT_FALSE(r.pending());
}

TEST_F(HttpTest, SecretsAreMaskedInTheLog) {
  // Only the key is registered as a secret. The udid value is not, yet it is expected to be masked
  // too.
  secrets::add("0123456789abcdef0123456789abcdef");
  log::startCapture();
  Recorder r;
  auto req = http.get(
      server.url("/404?r=getAuth/index&key=0123456789abcdef0123456789abcdef&udid=DEVICE-1&x=1"),
      r.callbacks());
  ASSERT_TRUE(runUntil([&] { return r.events() > 0; }));
  const std::string logged = log::stopCapture();
  // Clearing comes after the capture has stopped, so lines logged until then are still masked, and
  // the registered key does not carry over into later tests.
  secrets::clear();
  EXPECT_NE(logged.find("[http] GET "), std::string::npos) << logged;
  EXPECT_NE(logged.find("key=***&udid=***&x=1"), std::string::npos) << logged;
  // Searching for half of the key also catches one that was only partly masked.
  EXPECT_EQ(logged.find("0123456789abcdef"), std::string::npos) << logged;
  EXPECT_EQ(logged.find("DEVICE-1"), std::string::npos) << logged;
}

// A self-signed certificate for 127.0.0.1, made for this run.
void writeSelfSigned(const std::filesystem::path& cert, const std::filesystem::path& key) {
  EVP_PKEY* pkey = EVP_EC_gen("P-256");
  ASSERT_NE(pkey, nullptr);
  X509* x = X509_new();
  // X.509 versions count from zero, so 2 means version 3, which extensions such as the alternative
  // name below need.
  X509_set_version(x, 2);
  ASN1_INTEGER_set(X509_get_serialNumber(x), 1);
  // Valid from an hour ago until a day ahead, so the dates give no reason for a refusal.
  X509_gmtime_adj(X509_getm_notBefore(x), -3600);
  X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600);
  X509_set_pubkey(x, pkey);
  X509_NAME* name = X509_get_subject_name(x);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  X509_set_issuer_name(x, name);
  X509V3_CTX ctx;
  X509V3_set_ctx_nodb(&ctx);
  X509V3_set_ctx(&ctx, x, x, nullptr, nullptr, 0);
  // The address is listed as an IP entry, so the host name check has a match and missing trust is
  // what is left to fail.
  X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, NID_subject_alt_name, "IP:127.0.0.1");
  X509_add_ext(x, ext, -1);
  X509_EXTENSION_free(ext);
  // Signing comes last because the signature covers the fields and the extension set above.
  X509_sign(x, pkey, EVP_sha256());
  FILE* f = std::fopen(cert.c_str(), "w");
  PEM_write_X509(f, x);
  std::fclose(f);
  f = std::fopen(key.c_str(), "w");
  PEM_write_PrivateKey(f, pkey, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  X509_free(x);
  EVP_PKEY_free(pkey);
}

TEST_F(HttpTest, AnUntrustedCertificateIsRefused) {
  test::TempDir dir;
  writeSelfSigned(dir / "cert.pem", dir / "key.pem");
  test::TestServer tls(
      std::make_unique<httplib::SSLServer>((dir / "cert.pem").c_str(), (dir / "key.pem").c_str()),
      "https");
  Recorder r;
  auto req = http.get(tls.url("/ok"), r.callbacks());
  ASSERT_TRUE(runUntil([&] { return r.events() > 0; }));
  EXPECT_EQ(r.failures, 1);
  EXPECT_EQ(r.error.kind, HttpErrorKind::Tls) << r.error.message;
  // The handshake breaks off before a request is sent, so the server has no hit to count.
  EXPECT_EQ(tls.hits("/ok"), 0);
}

TEST_F(HttpTest, ImagesLoadFromAnAddress) {
  // The colours 0x40, 0x20 and 0x10 do not exceed the alpha 0x80, as premultiplied pixels require,
  // so the comparison with the decoded image can be exact.
  PixelBuffer icon(3, 2, 0x80402010u);
  icon.at(2, 1) = 0xFFFFFFFFu;
  auto png = *encodePng(icon);
  server.setIcon(std::string(png.begin(), png.end()));
  ImageLoader images(http);
  struct Result {
    std::optional<PixelBuffer> image;
    std::string failure;
    int calls = 0;
  };
  auto callbacks = [](Result& r) {
    return ImageCallbacks{[&r](PixelBuffer p) {
                            ++r.calls;
                            r.image = std::move(p);
                          },
                          [&r](const std::string& why) {
                            ++r.calls;
                            r.failure = why;
                          }};
  };
  Result good, text, missing;
  auto a = images.load(server.url("/icon.png"), callbacks(good));
  auto b = images.load(server.url("/ok"), callbacks(text));
  auto c = images.load(server.url("/404"), callbacks(missing));
  ASSERT_TRUE(runUntil([&] { return good.calls && text.calls && missing.calls; }));
  runFor(100ms);
  ASSERT_TRUE(good.image.has_value()) << good.failure;
  EXPECT_EQ(good.image->argb, icon.argb);
  EXPECT_EQ(text.calls, 1);
  EXPECT_EQ(text.failure, "not a PNG image");
  EXPECT_EQ(missing.calls, 1);
  EXPECT_FALSE(missing.image.has_value());
  // From bytes.
  EXPECT_TRUE(ImageLoader::fromBytes(png).has_value());
  EXPECT_FALSE(ImageLoader::fromBytes(std::vector<std::uint8_t>{'G', 'I', 'F'}).has_value());
}

TEST(HttpForm, EncodingKeepsOnlyUnreservedBytes) {
  EXPECT_EQ(HttpClient::percentEncode("AZaz09-._~"), "AZaz09-._~");
  // The percent sign is escaped as well, as %25, so that a decoder cannot mistake a literal one
  // for the start of an escape.
  EXPECT_EQ(HttpClient::percentEncode(" /?#&=+%"), "%20%2F%3F%23%26%3D%2B%25");
  EXPECT_EQ(HttpClient::encodeForm({{"a b", "1"}, {"c", ""}}), "a%20b=1&c=");
  EXPECT_EQ(HttpClient::encodeForm({}), "");
}

}  // namespace
}  // namespace rt
