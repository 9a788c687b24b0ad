// The HTTP module: HttpTransport on libcurl's multi interface (http_transport.hpp).
#include <curl/curl.h>

#include <memory>
#include <unordered_map>

#include "runtime/device/http_transport.hpp"

namespace rt::detail {
namespace {

// One request as libcurl sees it. setUp() hands libcurl raw pointers into this object (the error
// buffer, the private pointer, the write target), so it must keep its address while the easy
// handle lives. That is why it is held by unique_ptr and cannot be copied or moved.
struct CurlTransfer {
  std::uint64_t id = 0;
  CURL* easy = nullptr;
  std::string body;
  std::size_t cap = 0;
  // Set by keepBody() when it aborts, so that kindOf() can tell the size cap from any other write
  // error.
  bool tooLarge = false;
  std::string setupError;  // non-empty: the transfer could not be started
  char errbuf[CURL_ERROR_SIZE] = {};

  CurlTransfer() = default;
  CurlTransfer(const CurlTransfer&) = delete;
  CurlTransfer& operator=(const CurlTransfer&) = delete;
  ~CurlTransfer() {
    // The handle must already be out of the multi handle here, so the transport removes it before
    // it erases an entry.
    if (easy) curl_easy_cleanup(easy);
  }
};

// Some codes cover two cases; `text` or `tooLarge` decides between them.
HttpErrorKind kindOf(CURLcode code, const std::string& text, bool tooLarge) {
  switch (code) {
    case CURLE_URL_MALFORMAT:
      return HttpErrorKind::BadRequest;
    case CURLE_COULDNT_RESOLVE_HOST:
    case CURLE_COULDNT_RESOLVE_PROXY:
      return HttpErrorKind::Resolve;
    case CURLE_COULDNT_CONNECT:
      return HttpErrorKind::Connect;
    case CURLE_OPERATION_TIMEDOUT:
      // libcurl reports the low-speed limit with this code too; its message tells them apart.
      return text.rfind("Operation too slow", 0) == 0 ? HttpErrorKind::TooSlow
                                                      : HttpErrorKind::Timeout;
    // An announced length over the cap ends here before the body is read; an answer of unannounced
    // length is stopped by keepBody() and arrives as CURLE_WRITE_ERROR.
    case CURLE_FILESIZE_EXCEEDED:
      return HttpErrorKind::TooLarge;
    case CURLE_WRITE_ERROR:
      return tooLarge ? HttpErrorKind::TooLarge : HttpErrorKind::Network;
    case CURLE_TOO_MANY_REDIRECTS:
      return HttpErrorKind::TooManyRedirects;
    case CURLE_UNSUPPORTED_PROTOCOL:
      // libcurl says this too when the answer has no HTTP status line (it would be read as
      // HTTP/0.9, which is off).
      return text.find("HTTP/0.9") != std::string::npos ? HttpErrorKind::NotHttp
                                                        : HttpErrorKind::ForbiddenScheme;
    case CURLE_WEIRD_SERVER_REPLY:
      return HttpErrorKind::NotHttp;
    case CURLE_PEER_FAILED_VERIFICATION:
    case CURLE_SSL_CONNECT_ERROR:
    case CURLE_SSL_CERTPROBLEM:
    case CURLE_SSL_CIPHER:
    case CURLE_SSL_CACERT_BADFILE:
    case CURLE_SSL_ISSUER_ERROR:
    case CURLE_SSL_PINNEDPUBKEYNOTMATCH:
    case CURLE_SSL_INVALIDCERTSTATUS:
      return HttpErrorKind::Tls;
    default:
      return HttpErrorKind::Network;
  }
}

// Moves the body out of `t` and queries its easy handle, so it is called once, while that handle
// still exists. CURLE_OK only means that an answer arrived: 204 succeeds, while 304 or 404 becomes
// an HttpStatus failure that keeps its body.
HttpTransferOutcome classify(CurlTransfer& t, CURLcode code) {
  HttpTransferOutcome out;
  out.id = t.id;
  if (code == CURLE_OK) {
    long status = 0;
    curl_easy_getinfo(t.easy, CURLINFO_RESPONSE_CODE, &status);
    if (status >= 200 && status < 300) {
      out.ok = true;
      out.response.status = status;
      out.response.body = std::move(t.body);
      char* ct = nullptr;
      // The strings belong to the easy handle and are copied before it goes; the content type is
      // null when the server sent none.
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
  out.error.message = t.errbuf[0] ? std::string(t.errbuf) : curl_easy_strerror(code);
  // Needs libcurl's own wording, so the message may be replaced only afterwards.
  out.error.kind = kindOf(code, out.error.message, t.tooLarge);
  if (out.error.kind == HttpErrorKind::TooLarge)
    out.error.message = "answer larger than " + std::to_string(t.cap) + " bytes";
  return out;
}

size_t keepBody(char* data, size_t size, size_t count, void* user) {
  auto* t = static_cast<CurlTransfer*>(user);
  const size_t n = size * count;
  // The cap itself is allowed: with a cap of 100 and 90 bytes held, a chunk of 10 is kept and one
  // of 11 is refused whole.
  if (t->body.size() + n > t->cap) {
    t->tooLarge = true;
    return 0;  // aborts the transfer
  }
  t->body.append(data, n);
  return n;
}

class CurlTransport final : public HttpTransport {
 public:
  CurlTransport() : multi_(curl_multi_init()) {}
  ~CurlTransport() override {
    for (auto& [_, t] : transfers_)
      if (t->easy && multi_) curl_multi_remove_handle(multi_, t->easy);
    // Frees the easy handles before the multi handle they belonged to.
    transfers_.clear();
    if (multi_) curl_multi_cleanup(multi_);
  }
  CurlTransport(const CurlTransport&) = delete;
  CurlTransport& operator=(const CurlTransport&) = delete;

  // Reports nothing itself: a request that cannot be set up is stored with its setupError, and the
  // next poll() returns it as a failure.
  void start(std::uint64_t id, const HttpTransferRequest& req) override {
    auto t = std::make_unique<CurlTransfer>();
    t->id = id;
    t->cap = req.limits.maxResponseBytes;
    setUp(*t, req);
    if (t->setupError.empty()) running_ = true;
    transfers_[id] = std::move(t);
  }

  // An unknown id is ignored, as a transfer that poll() has returned is no longer here.
  void cancel(std::uint64_t id) override {
    auto it = transfers_.find(id);
    if (it == transfers_.end()) return;
    if (it->second->easy && it->second->setupError.empty())
      curl_multi_remove_handle(multi_, it->second->easy);
    transfers_.erase(it);
  }

  std::vector<HttpTransferOutcome> poll() override {
    std::vector<HttpTransferOutcome> done;
    // Failed setups are collected before the running_ check, because they never set that flag and
    // would otherwise stay here unreported.
    for (auto it = transfers_.begin(); it != transfers_.end();) {
      if (it->second->setupError.empty()) {
        ++it;
        continue;
      }
      HttpTransferOutcome o;
      o.id = it->first;
      o.error.kind = HttpErrorKind::BadRequest;
      o.error.message = it->second->setupError;
      done.push_back(std::move(o));
      it = transfers_.erase(it);
    }
    if (!running_) return done;
    int stillRunning = 0;
    // Does what can be done now and returns without waiting for the network.
    curl_multi_perform(multi_, &stillRunning);
    int left = 0;
    while (CURLMsg* msg = curl_multi_info_read(multi_, &left)) {
      if (msg->msg != CURLMSG_DONE) continue;
      char* priv = nullptr;
      curl_easy_getinfo(msg->easy_handle, CURLINFO_PRIVATE, &priv);
      // The pointer is still valid: cancel() takes a handle out of the multi handle before freeing
      // its transfer, which also drops its queued message.
      auto it = transfers_.find(reinterpret_cast<CurlTransfer*>(priv)->id);
      if (it == transfers_.end()) continue;
      // The order matters: removing the handle invalidates `msg`, and erasing the entry frees the
      // easy handle.
      done.push_back(classify(*it->second, msg->data.result));
      curl_multi_remove_handle(multi_, it->second->easy);
      transfers_.erase(it);
    }
    running_ = stillRunning > 0;
    return done;
  }

  bool resolverIsAsync() const override {
    const curl_version_info_data* info = curl_version_info(CURLVERSION_NOW);
    return info && (info->features & CURL_VERSION_ASYNCHDNS) != 0;
  }

 private:
  // Sets every option, then joins the multi handle last, so a half-configured transfer never runs.
  // Any failure ends in setupError.
  void setUp(CurlTransfer& t, const HttpTransferRequest& req) {
    t.easy = curl_easy_init();
    if (!t.easy || !multi_) {
      t.setupError = "cannot create a transfer";
      return;
    }
    CURL* e = t.easy;
    const HttpLimits& limits = req.limits;
    CURLcode rc = CURLE_OK;
    // After the first failure the remaining options are skipped and `rc` keeps that error.
    // curl_easy_setopt is variadic, so each value must already have the exact type libcurl reads,
    // hence the L suffixes and casts.
    auto set = [&](CURLoption opt, auto value) {
      if (rc == CURLE_OK) rc = curl_easy_setopt(e, opt, value);
    };
    set(CURLOPT_ERRORBUFFER, t.errbuf);
    set(CURLOPT_PRIVATE, static_cast<void*>(&t));
    set(CURLOPT_URL, req.url.c_str());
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
    set(CURLOPT_WRITEFUNCTION, static_cast<WriteFn>(keepBody));
    set(CURLOPT_WRITEDATA, static_cast<void*>(&t));
    // The size goes first because COPYPOSTFIELDS uses it to know how much to copy. The copy is
    // needed as `req` may be gone once start() returns. An empty form is still a POST, with size
    // 0.
    if (req.form) {
      set(CURLOPT_POST, 1L);
      set(CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(req.form->size()));
      set(CURLOPT_COPYPOSTFIELDS, req.form->c_str());
    }
    if (rc != CURLE_OK) {
      t.setupError = std::string("cannot set up the transfer: ") + curl_easy_strerror(rc);
      return;
    }
    if (curl_multi_add_handle(multi_, e) != CURLM_OK) t.setupError = "cannot start the transfer";
  }

  // Null if libcurl could not create it; setUp() then fails every request.
  CURLM* multi_ = nullptr;
  bool running_ = false;  // some transfer is inside the multi handle
  std::unordered_map<std::uint64_t, std::unique_ptr<CurlTransfer>> transfers_;
};

}  // namespace
}  // namespace rt::detail

// Must succeed before the create entry is used. The interface number is compared first, so a
// mismatch returns false without initialising libcurl.
extern "C" __attribute__((visibility("default"))) bool sugarfrost_http_init(int interface) {
  return interface == rt::detail::kHttpInterface && curl_global_init(CURL_GLOBAL_DEFAULT) == 0;
}

// The caller owns the result. Exceptions become null, which the client treats as having no
// transport.
extern "C" __attribute__((visibility("default"))) rt::detail::HttpTransport*
sugarfrost_http_create() {
  try {
    return new rt::detail::CurlTransport();
  } catch (...) {
    return nullptr;
  }
}
