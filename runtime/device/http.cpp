#include "runtime/device/http.hpp"

#include <curl/curl.h>

#include <deque>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "runtime/core/log.hpp"
#include "runtime/core/runtime.hpp"
#include "runtime/device/secrets.hpp"

namespace rt {
namespace {

constexpr const char* kTag = "[http] ";

void globalInit() {
  static std::once_flag once;
  std::call_once(once, [] {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    if (!HttpClient::resolverIsAsync())
      log::write(kTag,
                 "this libcurl resolves host names synchronously: a slow lookup can stall frames");
  });
}

struct Outcome {
  bool ok = false;
  HttpResponse response;
  HttpError error;
};

}  // namespace

namespace detail {

struct HttpTransfer {
  std::weak_ptr<HttpClientImpl> owner;
  CURL* easy = nullptr;
  curl_slist* headers = nullptr;
  std::string method;
  std::string logUrl;  // masked
  std::string body;
  std::size_t cap = 0;
  bool tooLarge = false;
  bool ended = false;      // called back or cancelled
  std::string setupError;  // non-empty: the request could not be started
  char errbuf[CURL_ERROR_SIZE] = {};
  HttpCallbacks callbacks;

  HttpTransfer() = default;
  HttpTransfer(const HttpTransfer&) = delete;
  HttpTransfer& operator=(const HttpTransfer&) = delete;
  ~HttpTransfer() { releaseHandle(); }
  void releaseHandle() {
    if (easy) curl_easy_cleanup(easy);
    easy = nullptr;
    if (headers) curl_slist_free_all(headers);
    headers = nullptr;
  }
};

struct HttpClientImpl : std::enable_shared_from_this<HttpClientImpl> {
  Runtime& runtime;
  HttpLimits limits;
  CURLM* multi = nullptr;
  std::uint64_t poller = 0;
  bool running = false;  // some transfer is inside the multi handle
  bool closed = false;   // the client is gone: nothing calls back any more
  std::unordered_map<HttpTransfer*, std::shared_ptr<HttpTransfer>> active;
  // Finished transfers, out of the transfer set, waiting for their tick to call back.
  std::deque<std::pair<std::shared_ptr<HttpTransfer>, Outcome>> ready;

  HttpClientImpl(Runtime& rt, HttpLimits l) : runtime(rt), limits(l) {}

  void drop(HttpTransfer& t) {
    if (t.easy && multi) curl_multi_remove_handle(multi, t.easy);
    t.releaseHandle();
    active.erase(&t);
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
    if (multi) curl_multi_cleanup(multi);
    multi = nullptr;
  }

  Outcome classify(HttpTransfer& t, CURLcode code) {
    Outcome out;
    if (code == CURLE_OK) {
      long status = 0;
      curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
      if (status >= 200 && status < 300) {
        out.ok = true;
        out.response.status = status;
        out.response.body = std::move(t.body);
        char* ct = nullptr;
        if (curl_easy_getinfo(t.easy, CURLINFO_CONTENT_TYPE, &ct) == CURLE_OK && ct)
          out.response.contentType = ct;
        char* url = nullptr;
        if (curl_easy_getinfo(t.easy, CURLINFO_EFFECTIVE_URL, &url) == CURLE_OK && url)
          out.response.url = url;
        return out;
      }
      out.error.kind = HttpErrorKind::HttpStatus;
      out.error.status = status;
      out.error.message = "HTTP status " + std::to_string(status);
      out.error.body = std::move(t.body);
      return out;
    }
    const std::string text = t.errbuf[0] ? std::string(t.errbuf) : curl_easy_strerror(code);
    out.error.message = secrets::mask(text);
    switch (code) {
      case CURLE_URL_MALFORMAT:
        out.error.kind = HttpErrorKind::BadRequest;
        break;
      case CURLE_COULDNT_RESOLVE_HOST:
      case CURLE_COULDNT_RESOLVE_PROXY:
        out.error.kind = HttpErrorKind::Resolve;
        break;
      case CURLE_COULDNT_CONNECT:
        out.error.kind = HttpErrorKind::Connect;
        break;
      case CURLE_OPERATION_TIMEDOUT:
        // libcurl reports the low-speed limit with this code too; its message tells them apart.
        out.error.kind = text.rfind("Operation too slow", 0) == 0 ? HttpErrorKind::TooSlow
                                                                  : HttpErrorKind::Timeout;
        break;
      case CURLE_FILESIZE_EXCEEDED:
        out.error.kind = HttpErrorKind::TooLarge;
        break;
      case CURLE_WRITE_ERROR:
        out.error.kind = t.tooLarge ? HttpErrorKind::TooLarge : HttpErrorKind::Network;
        break;
      case CURLE_TOO_MANY_REDIRECTS:
        out.error.kind = HttpErrorKind::TooManyRedirects;
        break;
      case CURLE_UNSUPPORTED_PROTOCOL:
        // libcurl says this too when the answer has no HTTP status line (it would be read as
        // HTTP/0.9, which is off).
        out.error.kind = text.find("HTTP/0.9") != std::string::npos
                             ? HttpErrorKind::NotHttp
                             : HttpErrorKind::ForbiddenScheme;
        break;
      case CURLE_WEIRD_SERVER_REPLY:
        out.error.kind = HttpErrorKind::NotHttp;
        break;
      case CURLE_PEER_FAILED_VERIFICATION:
      case CURLE_SSL_CONNECT_ERROR:
      case CURLE_SSL_CERTPROBLEM:
      case CURLE_SSL_CIPHER:
      case CURLE_SSL_CACERT_BADFILE:
      case CURLE_SSL_ISSUER_ERROR:
      case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
      case CURLE_SSL_INVALIDCERTSTATUS:
        out.error.kind = HttpErrorKind::Tls;
        break;
      default:
        out.error.kind = HttpErrorKind::Network;
        break;
    }
    if (out.error.kind == HttpErrorKind::TooLarge)
      out.error.message = "answer larger than " + std::to_string(t.cap) + " bytes";
    return out;
  }

  void poll() {
    if (active.empty() && ready.empty()) return;
    auto keep = shared_from_this();  // a callback may destroy the client
    std::vector<std::pair<std::shared_ptr<HttpTransfer>, Outcome>> done;

    for (auto& [_, t] : active)
      if (!t->setupError.empty()) {
        Outcome o;
        o.error.kind = HttpErrorKind::BadRequest;
        o.error.message = t->setupError;
        done.emplace_back(t, std::move(o));
      }

    if (running && multi) {
      int stillRunning = 0;
      curl_multi_perform(multi, &stillRunning);
      int left = 0;
      while (CURLMsg* msg = curl_multi_info_read(multi, &left)) {
        if (msg->msg != CURLMSG_DONE) continue;
        char* priv = nullptr;
        curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
        auto it = active.find(reinterpret_cast<HttpTransfer*>(priv));
        if (it == active.end()) continue;
        done.emplace_back(it->second, classify(*it->second, msg->data.result));
      }
      running = stillRunning > 0;
    }

    // Every finished transfer leaves the transfer set before any callback runs, so callbacks
    // may start, cancel or destroy anything.
    for (auto& [t, outcome] : done) {
      drop(*t);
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

  std::shared_ptr<HttpTransfer> start(std::string method, std::string url, const std::string* form,
                                      HttpCallbacks callbacks, const HttpLimits& limits) {
    auto t = std::make_shared<HttpTransfer>();
    t->owner = weak_from_this();
    t->method = std::move(method);
    t->logUrl = secrets::mask(url);
    t->cap = limits.maxResponseBytes;
    t->callbacks = std::move(callbacks);
    active.emplace(t.get(), t);

    t->easy = curl_easy_init();
    if (!t->easy || !multi) {
      t->setupError = "cannot create a transfer";
      return t;
    }
    CURL* e = t->easy;
    CURLcode rc = CURLE_OK;
    auto set = [&](CURLoption opt, auto value) {
      if (rc == CURLE_OK) rc = curl_easy_setopt(e, opt, value);
    };
    set(CURLOPT_ERRORBUFFER, t->errbuf);
    set(CURLOPT_PRIVATE, static_cast<void*>(t.get()));
    set(CURLOPT_URL, url.c_str());
    set(CURLOPT_NOSIGNAL, 1L);
    set(CURLOPT_PROTOCOLS_STR, "http,https");
    set(CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    set(CURLOPT_FOLLOWLOCATION, 1L);
    set(CURLOPT_MAXREDIRS, limits.maxRedirects);
    set(CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeout.count()));
    set(CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeout.count()));
    set(CURLOPT_LOW_SPEED_LIMIT, limits.lowSpeedBytesPerSecond);
    set(CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.lowSpeedTime.count()));
    set(CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(limits.maxResponseBytes));
    set(CURLOPT_SSL_VERIFYPEER, 1L);
    set(CURLOPT_SSL_VERIFYHOST, 2L);
    set(CURLOPT_USERAGENT, "Sugarfrost/0.1");
#if CURL_AT_LEAST_VERSION(7, 87, 0)
    // Cancelling during a name lookup must not wait for the resolver thread.
    set(CURLOPT_QUICK_EXIT, 1L);
#endif
    using WriteFn = size_t (*)(char*, size_t, size_t, void*);
    WriteFn write = [](char* data, size_t size, size_t count, void* user) -> size_t {
      auto* tr = static_cast<HttpTransfer*>(user);
      const size_t n = size * count;
      if (tr->body.size() + n > tr->cap) {
        tr->tooLarge = true;
        return 0;  // aborts the transfer
      }
      tr->body.append(data, n);
      return n;
    };
    set(CURLOPT_WRITEFUNCTION, write);
    set(CURLOPT_WRITEDATA, static_cast<void*>(t.get()));
    if (form) {
      set(CURLOPT_POST, 1L);
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(form->size()));
      set(CURLOPT_COPYPOSTFIELDS, form->c_str());
    }
    if (rc != CURLE_OK) {
      t->setupError = std::string("cannot set up the transfer: ") + curl_easy_strerror(rc);
      t->releaseHandle();
      return t;
    }
    if (curl_multi_add_handle(multi, e) != CURLM_OK) {
      t->setupError = "cannot start the transfer";
      t->releaseHandle();
      return t;
    }
    running = true;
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
  globalInit();
  impl_->multi = curl_multi_init();
  if (!impl_->multi) log::write(kTag, "cannot create the transfer set: every request will fail");
  std::weak_ptr<detail::HttpClientImpl> weak = impl_;
  impl_->poller = runtime.addPoller([weak] {
    if (auto impl = weak.lock()) impl->poll();
  });
}

HttpClient::~HttpClient() {
  impl_->runtime.removePoller(impl_->poller);
  impl_->shutdown();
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
  return HttpRequest(impl_->start("GET", std::move(url), nullptr, std::move(callbacks), limits));
}

HttpRequest HttpClient::post(std::string url, const FormFields& fields, HttpCallbacks callbacks,
                             const HttpLimits& limits) {
  const std::string form = encodeForm(fields);
  return HttpRequest(impl_->start("POST", std::move(url), &form, std::move(callbacks), limits));
}

std::size_t HttpClient::pendingCount() const {
  std::size_t waiting = 0;
  for (const auto& [t, _] : impl_->ready)
    if (!t->ended) ++waiting;
  return impl_->active.size() + waiting;
}

bool HttpClient::resolverIsAsync() {
  const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
  return info && (info->features & CURL_VERSION_ASYNCHDNS) != 0;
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
