#include "runtime/device/http.hpp"

#include <atomic>
#include <deque>
#include <future>
#include <optional>
#include <string_view>
#include <unordered_map>
#include <variant>

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/http_transport.hpp"
#include "runtime/device/modules.hpp"
#include "runtime/device/secrets.hpp"

namespace rt {
namespace {

constexpr const char* kTag = "[http] ";

// The HTTP module, loaded once for the process on a thread of its own, from the first tick
// after the first one that has a request waiting: mapping libcurl and its libraries takes
// milliseconds that no frame should wait for, and the first tick (and the picture it draws)
// should not share its core with them either.
struct LoadedTransport {
  detail::HttpCreateEntry create = nullptr;
  std::string error;  // why there is no transport
};

LoadedTransport loadTransport() {
  auto loaded = loadModule(detail::kHttpModuleFile, Binding::Lazy);
  if (auto* why = std::get_if<std::string>(&loaded)) return {nullptr, *why};
  const auto& module = std::get<Module>(loaded);
  auto init = reinterpret_cast<detail::HttpInitEntry>(module.symbol(detail::kHttpInitEntry));
  auto create = reinterpret_cast<detail::HttpCreateEntry>(module.symbol(detail::kHttpCreateEntry));
  if (!init || !create) return {nullptr, module.path() + " is not the HTTP module"};
  if (!init(detail::kHttpInterface))
    return {nullptr, module.path() + " does not start (another build, or no libcurl)"};
  return {create, {}};
}

std::atomic<bool> loadStarted{false};

std::shared_future<LoadedTransport>& transportLoad() {
  loadStarted = true;
  static std::shared_future<LoadedTransport> load =
      std::async(std::launch::async, [] {
        LoadedTransport t = loadTransport();
        if (t.create) {
          std::unique_ptr<detail::HttpTransport> probe(t.create());
          if (probe && !probe->resolverIsAsync())
            log::write(kTag,
                       "this libcurl resolves host names synchronously: a slow lookup can "
                       "stall frames");
        }
        return t;
      }).share();
  return load;
}

}  // namespace

namespace detail {

struct HttpTransfer {
  std::weak_ptr<HttpClientImpl> owner;
  std::uint64_t id = 0;
  std::string method;
  std::string logUrl;  // masked
  // Kept until the transport takes it (it is still loading).
  std::optional<HttpTransferRequest> waiting;
  bool ended = false;  // called back or cancelled
  HttpCallbacks callbacks;
};

struct HttpClientImpl : std::enable_shared_from_this<HttpClientImpl> {
  Runtime& runtime;
  HttpLimits limits;
  std::uint64_t poller = 0;
  std::uint64_t lastId = 0;
  bool closed = false;  // the client is gone: nothing calls back any more
  // Made from the module once it has loaded; until then requests wait.
  std::unique_ptr<HttpTransport> transport;
  std::optional<std::string> unavailable;  // why there never will be a transport
  std::unordered_map<std::uint64_t, std::shared_ptr<HttpTransfer>> active;
  // Finished transfers, out of the transfer set, waiting for their tick to call back.
  std::deque<std::pair<std::shared_ptr<HttpTransfer>, HttpTransferOutcome>> ready;

  HttpClientImpl(Runtime& rt, HttpLimits l) : runtime(rt), limits(l) {}

  void drop(HttpTransfer& t) {
    if (transport && !t.waiting) transport->cancel(t.id);
    active.erase(t.id);
  }

  void cancel(HttpTransfer& t) {
    if (t.ended) return;
    t.ended = true;
    t.callbacks = {};
    drop(t);
  }

  void shutdown() {
    closed = true;
    auto all = active;
    for (auto& [_, t] : all) cancel(*t);
    ready.clear();
    transport.reset();
  }

  // Once the module has loaded (or failed to), every waiting request starts (or fails, as
  // every later one does).
  void takeTransport(
      std::vector<std::pair<std::shared_ptr<HttpTransfer>, HttpTransferOutcome>>& done) {
    if (!transport && !unavailable) {
      if (runtime.frameCount() < 2) return;  // counts the tick under way
      auto& load = transportLoad();
      if (load.wait_for(std::chrono::seconds(0)) != std::future_status::ready) return;
      const LoadedTransport& loaded = load.get();
      if (loaded.create) transport.reset(loaded.create());
      if (!transport)
        unavailable = loaded.error.empty() ? "the HTTP module gives no transport" : loaded.error;
    }
    for (auto& [id, t] : active) {
      if (!t->waiting) continue;
      if (transport) {
        transport->start(id, *t->waiting);
      } else {
        HttpTransferOutcome o;
        o.id = id;
        o.error.kind = HttpErrorKind::Network;
        o.error.message = "no HTTP: " + *unavailable;
        done.emplace_back(t, std::move(o));
      }
      t->waiting.reset();
    }
  }

  void poll() {
    if (active.empty() && ready.empty()) return;
    auto keep = shared_from_this();  // a callback may destroy the client
    std::vector<std::pair<std::shared_ptr<HttpTransfer>, HttpTransferOutcome>> done;
    takeTransport(done);
    if (transport)
      for (auto& outcome : transport->poll()) {
        auto it = active.find(outcome.id);
        if (it == active.end()) continue;
        outcome.error.message = secrets::mask(outcome.error.message);
        done.emplace_back(it->second, std::move(outcome));
      }

    // Every finished transfer leaves the transfer set before any callback runs, so callbacks
    // may start, cancel or destroy anything.
    for (auto& [t, outcome] : done) {
      active.erase(t->id);
      ready.emplace_back(std::move(t), std::move(outcome));
    }
    std::size_t delivered = 0;
    while (!ready.empty() && !closed && delivered < kBudget) {
      auto [t, outcome] = std::move(ready.front());
      ready.pop_front();
      if (t->ended) continue;  // cancelled meanwhile
      t->ended = true;
      delivered += 1 + outcome.response.body.size() + outcome.error.body.size();
      HttpCallbacks cb = std::move(t->callbacks);
      if (outcome.ok) {
        if (cb.onComplete) cb.onComplete(outcome.response);
      } else {
        std::string line = t->method + " " + t->logUrl +
                           " failed: " + httpErrorKindName(outcome.error.kind) + ": " +
                           outcome.error.message;
        log::write(kTag, line);
        if (cb.onFailure) cb.onFailure(outcome.error);
      }
    }
  }

  static constexpr std::size_t kBudget = HttpClient::kDeliveryBytesPerTick;

  std::shared_ptr<HttpTransfer> start(std::string method, std::string url,
                                      std::optional<std::string> form, HttpCallbacks callbacks,
                                      const HttpLimits& limits) {
    auto t = std::make_shared<HttpTransfer>();
    t->owner = weak_from_this();
    t->id = ++lastId;
    t->method = std::move(method);
    t->logUrl = secrets::mask(url);
    t->callbacks = std::move(callbacks);
    HttpTransferRequest req{std::move(url), std::move(form), limits};
    active.emplace(t->id, t);
    if (transport)
      transport->start(t->id, req);
    else
      t->waiting = std::move(req);  // a later poll starts it, or fails it
    return t;
  }
};

void cancelTransfer(HttpTransfer& t) {
  if (auto owner = t.owner.lock())
    owner->cancel(t);
  else {
    t.ended = true;
    t.callbacks = {};
  }
}

}  // namespace detail

const char* httpErrorKindName(HttpErrorKind kind) {
  switch (kind) {
    case HttpErrorKind::BadRequest:
      return "bad request";
    case HttpErrorKind::Resolve:
      return "host not found";
    case HttpErrorKind::Connect:
      return "cannot connect";
    case HttpErrorKind::Timeout:
      return "timeout";
    case HttpErrorKind::TooSlow:
      return "too slow";
    case HttpErrorKind::TooLarge:
      return "answer too large";
    case HttpErrorKind::TooManyRedirects:
      return "too many redirects";
    case HttpErrorKind::ForbiddenScheme:
      return "forbidden scheme";
    case HttpErrorKind::NotHttp:
      return "not an HTTP answer";
    case HttpErrorKind::Tls:
      return "TLS";
    case HttpErrorKind::HttpStatus:
      return "HTTP status";
    case HttpErrorKind::Network:
      return "network";
  }
  return "?";
}

// ---- HttpRequest ----

HttpRequest::HttpRequest(HttpRequest&& other) noexcept : transfer_(std::move(other.transfer_)) {
  other.transfer_.reset();
}

HttpRequest& HttpRequest::operator=(HttpRequest&& other) noexcept {
  if (this != &other) {
    cancel();
    transfer_ = std::move(other.transfer_);
    other.transfer_.reset();
  }
  return *this;
}

void HttpRequest::cancel() {
  if (auto t = transfer_.lock()) detail::cancelTransfer(*t);
  transfer_.reset();
}

void HttpRequest::detach() { transfer_.reset(); }

bool HttpRequest::pending() const {
  auto t = transfer_.lock();
  return t && !t->ended;
}

// ---- HttpClient ----

HttpClient::HttpClient(Runtime& runtime, HttpLimits limits)
    : impl_(std::make_shared<detail::HttpClientImpl>(runtime, limits)) {
  std::weak_ptr<detail::HttpClientImpl> weak = impl_;
  impl_->poller = runtime.addPoller([weak] {
    if (auto impl = weak.lock()) impl->poll();
  });
}

HttpClient::~HttpClient() {
  impl_->runtime.removePoller(impl_->poller);
  impl_->shutdown();
  // A load still under way must end before the process may: libcurl's libraries set
  // themselves up as they load, and exit handlers tearing them down meanwhile crash it.
  if (loadStarted) transportLoad().wait();
}

const HttpLimits& HttpClient::limits() const { return impl_->limits; }

void HttpClient::setLimits(const HttpLimits& limits) { impl_->limits = limits; }

HttpRequest HttpClient::get(std::string url, HttpCallbacks callbacks) {
  return get(std::move(url), std::move(callbacks), impl_->limits);
}

HttpRequest HttpClient::post(std::string url, const FormFields& fields, HttpCallbacks callbacks) {
  return post(std::move(url), fields, std::move(callbacks), impl_->limits);
}

HttpRequest HttpClient::get(std::string url, HttpCallbacks callbacks, const HttpLimits& limits) {
  return HttpRequest(
      impl_->start("GET", std::move(url), std::nullopt, std::move(callbacks), limits));
}

HttpRequest HttpClient::post(std::string url, const FormFields& fields, HttpCallbacks callbacks,
                             const HttpLimits& limits) {
  return HttpRequest(
      impl_->start("POST", std::move(url), encodeForm(fields), std::move(callbacks), limits));
}

std::size_t HttpClient::pendingCount() const {
  std::size_t waiting = 0;
  for (const auto& [t, _] : impl_->ready)
    if (!t->ended) ++waiting;
  return impl_->active.size() + waiting;
}

bool HttpClient::resolverIsAsync() {
  const auto& loaded = transportLoad().get();
  if (!loaded.create) return false;
  std::unique_ptr<detail::HttpTransport> t(loaded.create());
  return t && t->resolverIsAsync();
}

std::string HttpClient::percentEncode(std::string_view text) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    const auto u = static_cast<unsigned char>(c);
    if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '-' ||
        c == '.' || c == '_' || c == '~') {
      out.push_back(c);
    } else {
      out.push_back('%');
      out.push_back(kHex[u >> 4]);
      out.push_back(kHex[u & 0xF]);
    }
  }
  return out;
}

std::string HttpClient::encodeForm(const FormFields& fields) {
  std::string out;
  for (const auto& [name, value] : fields) {
    if (!out.empty()) out.push_back('&');
    out += percentEncode(name);
    out.push_back('=');
    out += percentEncode(value);
  }
  return out;
}

}  // namespace rt
