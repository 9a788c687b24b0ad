#pragma once
// Asynchronous HTTP GET and POST on libcurl's multi interface, polled at the start of every
// runtime tick (never waiting), so a frame never waits on the network.
//
// - Every request ends in exactly one call: onComplete (a 2xx answer) or onFailure (anything
//   else: HTTP status >= 300 after redirects, connection, timeout, size cap, ...). The call
//   comes from the runtime's tick, phase 1, never from inside get()/post().
// - Destroying or cancelling the request handle (or the client) before then means no call at
//   all. detach() lets a request run to its end without keeping the handle.
// - Bounds on every request: connect timeout, total timeout, low-speed limit, a cap on the
//   answer's size counted as it arrives, a redirect cap, http and https only (redirects too),
//   certificate and host verification on.
// - Each failure is written to the debug log ("[http] "), with secrets in addresses masked.
// - Answers that arrive together are handed out over several ticks: each tick delivers answers
//   until kDeliveryBytesPerTick of bodies have gone out (always at least one), so a burst of
//   large answers cannot stall one frame with all their callbacks' work.
// The client must not outlive its runtime.
#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace rt {

class Runtime;

struct HttpLimits {
  std::chrono::milliseconds connectTimeout{10'000};
  std::chrono::milliseconds totalTimeout{30'000};
  // Fails a transfer slower than this many bytes per second for lowSpeedTime.
  long lowSpeedBytesPerSecond = 64;
  std::chrono::seconds lowSpeedTime{15};
  std::size_t maxResponseBytes = 8u * 1024u * 1024u;
  long maxRedirects = 5;
};

struct HttpResponse {
  long status = 0;
  std::string body;  // bytes as received (text answers are UTF-8 by convention)
  std::string contentType;
  std::string url;  // after redirects
};

enum class HttpErrorKind {
  BadRequest,        // the request could not be made (malformed address, ...)
  Resolve,           // host name not found
  Connect,           // connection refused or unreachable
  Timeout,           // connect or total timeout
  TooSlow,           // below the low-speed limit
  TooLarge,          // answer above maxResponseBytes
  TooManyRedirects,  // redirect cap reached
  ForbiddenScheme,   // a scheme other than http/https, directly or by redirect
  NotHttp,           // the server's answer is not HTTP at all
  Tls,               // certificate or TLS failure
  HttpStatus,        // the server answered with a status that is not 2xx
  Network,           // any other transfer failure
};

const char* httpErrorKindName(HttpErrorKind kind);

struct HttpError {
  HttpErrorKind kind = HttpErrorKind::Network;
  long status = 0;  // HttpStatus only
  std::string message;
  std::string body;  // HttpStatus only: what the server sent with it
};

struct HttpCallbacks {
  std::function<void(const HttpResponse&)> onComplete;
  std::function<void(const HttpError&)> onFailure;
};

using FormFields = std::vector<std::pair<std::string, std::string>>;

namespace detail {
struct HttpTransfer;
struct HttpClientImpl;
}  // namespace detail

// A request in flight. Destroying it cancels the request (no callback follows).
class HttpRequest {
 public:
  HttpRequest() = default;
  ~HttpRequest() { cancel(); }
  HttpRequest(HttpRequest&& other) noexcept;
  HttpRequest& operator=(HttpRequest&& other) noexcept;
  HttpRequest(const HttpRequest&) = delete;
  HttpRequest& operator=(const HttpRequest&) = delete;

  // Stops the request; no callback will come. Does nothing once it has ended.
  void cancel();
  // Lets the request run to its end and call back; this handle no longer controls it.
  void detach();
  // Started and not yet ended, cancelled or detached.
  bool pending() const;

 private:
  friend class HttpClient;
  explicit HttpRequest(std::weak_ptr<detail::HttpTransfer> t) : transfer_(std::move(t)) {}
  std::weak_ptr<detail::HttpTransfer> transfer_;
};

class HttpClient {
 public:
  static constexpr std::size_t kDeliveryBytesPerTick = 1u << 20;

  explicit HttpClient(Runtime& runtime, HttpLimits limits = {});
  // Cancels every request still running: none of them calls back.
  ~HttpClient();
  HttpClient(const HttpClient&) = delete;
  HttpClient& operator=(const HttpClient&) = delete;

  const HttpLimits& limits() const;
  void setLimits(const HttpLimits& limits);

  [[nodiscard]] HttpRequest get(std::string url, HttpCallbacks callbacks);
  // Form fields sent as application/x-www-form-urlencoded.
  [[nodiscard]] HttpRequest post(std::string url, const FormFields& fields,
                                 HttpCallbacks callbacks);
  // The same with limits of their own instead of the client's.
  [[nodiscard]] HttpRequest get(std::string url, HttpCallbacks callbacks, const HttpLimits& limits);
  [[nodiscard]] HttpRequest post(std::string url, const FormFields& fields, HttpCallbacks callbacks,
                                 const HttpLimits& limits);

  // Requests not yet called back (running, or finished and waiting for their tick).
  std::size_t pendingCount() const;

  // Whether this libcurl resolves host names without blocking (logged once if not).
  static bool resolverIsAsync();
  // name=value&... with every byte outside A-Z a-z 0-9 - . _ ~ percent-encoded.
  static std::string encodeForm(const FormFields& fields);
  static std::string percentEncode(std::string_view text);

 private:
  std::shared_ptr<detail::HttpClientImpl> impl_;
};

}  // namespace rt
