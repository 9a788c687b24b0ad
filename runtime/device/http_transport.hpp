#pragma once
// What the HTTP module (sugarfrost-http.so, libcurl's multi interface) offers HttpClient. The
// client keeps the handles, the callbacks, the log and the delivery budget; the transport only
// moves bytes. It calls nothing of the program, so any program of the build can load it.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "runtime/device/http.hpp"

namespace rt::detail {

struct HttpTransferRequest {
  std::string url;
  std::optional<std::string> form;  // POST with this url-encoded body; else GET
  HttpLimits limits;
};

struct HttpTransferOutcome {
  std::uint64_t id = 0;
  bool ok = false;
  HttpResponse response;  // ok
  HttpError error;        // !ok; message as the transport put it (secrets not yet masked)
};

class HttpTransport {
 public:
  virtual ~HttpTransport() = default;
  // Starts a transfer; its outcome comes from a later poll(), even when it cannot start.
  virtual void start(std::uint64_t id, const HttpTransferRequest& req) = 0;
  // Ends a transfer at once; no outcome follows.
  virtual void cancel(std::uint64_t id) = 0;
  // Moves every transfer on without waiting; returns those that ended.
  virtual std::vector<HttpTransferOutcome> poll() = 0;
  virtual bool resolverIsAsync() const = 0;
};

inline constexpr const char* kHttpModuleFile = "sugarfrost-http.so";
// Changes whenever the types above change.
inline constexpr int kHttpInterface = 1;
// sugarfrost_http_init(kHttpInterface): sets the library up, once, before any transport is
// made; false if it was built for another interface or the library cannot start.
inline constexpr const char* kHttpInitEntry = "sugarfrost_http_init";
// sugarfrost_http_create(): a new transport (null on failure), owned by the caller.
inline constexpr const char* kHttpCreateEntry = "sugarfrost_http_create";
extern "C" {
using HttpInitEntry = bool (*)(int interface);
using HttpCreateEntry = HttpTransport* (*)();
}

}  // namespace rt::detail
