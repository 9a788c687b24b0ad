/*
 * Runs a local HTTP server that answers with sample data and can spoil its answers on request. The
 * constructor registers the handlers, binds the port and starts a listening thread. A content
 * handler logs the request, takes the fault set for its route, builds the answer and usually hands
 * it to send. Data faults change the JSON before that point, while transport faults delay, cut or
 * replace the body inside send. Handlers share one State, whose mutex guards the log, the fault
 * table and the flags, and stop() uses the same mutex to wake handlers that are pausing.
 */
#include "tools/devserver/lumaro_service.hpp"

#include <httplib.h>
#include <zlib.h>

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <fstream>
#include <iostream>
#include <map>
#include <mutex>
#include <sstream>
#include <thread>

#include "tools/devserver/privacy_sample.hpp"
#include "tools/devserver/sample_data.hpp"

namespace fs = std::filesystem;
using nlohmann::json;

namespace devserver {

namespace {

constexpr int kMasterId = 4242;

// One entry of the fault table. A positive remaining drops by one with each use, so 3 spoils three
// answers and then the entry is gone. ms matters to slow and trickle, which use 20000 and 400 when
// it is not positive.
struct Fault {
  std::string mode;
  int remaining = 0;  // 0: every answer
  int ms = 0;
};

// Binary mode keeps image bytes unchanged. A file that cannot be opened gives an empty string, not
// an error.
std::string readFile(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream out;
  out << in.rdbuf();
  return out.str();
}

std::string mimeFor(const fs::path& p) {
  auto ext = p.extension().string();
  if (ext == ".json") return "application/json";
  if (ext == ".html") return "text/html; charset=utf-8";
  if (ext == ".png") return "image/png";
  return "text/plain; charset=utf-8";
}

// Resolves a request path inside a folder; refuses anything that would leave it.
bool resolve(const fs::path& root, const std::string& requestPath, fs::path& out) {
  // A folder that is not configured serves nothing.
  if (root.empty()) return false;
  // Dropping the leading slash matters, because joining an absolute path would replace root.
  // Normalising folds "a/../b" into "b", so any ".." that remains stands at the front, where the
  // next line looks for it.
  fs::path rel = fs::path(requestPath).relative_path().lexically_normal();
  if (rel.empty() || rel.begin()->string() == "..") return false;
  std::error_code ec;
  // Follows symbolic links in the part of the path that exists, so the comparison below works on
  // the real location.
  fs::path canon = fs::weakly_canonical(root / rel, ec);
  if (ec) return false;
  auto r = fs::weakly_canonical(root, ec).string();
  if (canon.string().compare(0, r.size(), r) != 0) return false;
  out = canon;
  // out is already set when this gives false for a folder or a missing file, so callers use it
  // only after true.
  return fs::is_regular_file(canon, ec);
}

// "getAuth/index" -> "getAuth", "sendData/impression/" -> "sendData/impression".
std::string routeName(std::string r) {
  while (!r.empty() && r.back() == '/') r.pop_back();
  // The strict size comparison leaves a bare "/index" as it is instead of cutting it down to
  // nothing.
  const std::string index = "/index";
  if (r.size() > index.size() && r.compare(r.size() - index.size(), index.size(), index) == 0)
    r.resize(r.size() - index.size());
  return r;
}

// Every value becomes a JSON string, digits included, and a repeated name keeps a single value.
json paramsJson(const std::string& text) {
  httplib::Params params;
  httplib::detail::parse_query_text(text, params);
  json out = json::object();
  for (const auto& [k, v] : params) out[k] = v;
  return out;
}

// A PNG whose header claims a huge picture, followed by a few bytes of data.
std::string hugePngHeader() {
  // PNG stores its integers with the highest byte first.
  auto be32 = [](std::string& s, std::uint32_t v) {
    for (int shift = 24; shift >= 0; shift -= 8)
      s.push_back(static_cast<char>((v >> shift) & 0xFF));
  };
  // A PNG chunk is length, type, data and checksum. The length counts the data alone, while the
  // checksum covers type and data together, which is why those two are joined first.
  auto chunk = [&](std::string& out, const char* type, const std::string& data) {
    be32(out, static_cast<std::uint32_t>(data.size()));
    std::string td = std::string(type, 4) + data;
    out += td;
    be32(out, static_cast<std::uint32_t>(crc32(0, reinterpret_cast<const Bytef*>(td.data()),
                                               static_cast<uInt>(td.size()))));
  };
  std::string png = "\x89PNG\r\n\x1a\n";
  std::string ihdr;
  // Width, then height. At four bytes a pixel the decoded picture would need 1.6 billion bytes,
  // though the file has only 65.
  be32(ihdr, 20000);
  be32(ihdr, 20000);
  // The explicit length is needed because the bytes contain zeros, at which a plain literal would
  // end.
  ihdr += std::string("\x08\x06\x00\x00\x00", 5);
  chunk(png, "IHDR", ihdr);
  chunk(png, "IDAT", std::string("\x78\x9c\x03\x00\x00\x00\x00\x01", 8));
  chunk(png, "IEND", "");
  return png;
}

// Each entry breaks different expectations: an id as text with an extra parameter, an id far
// beyond integer range, icons that are paths or full URLs, and links with unusual schemes. The
// last entry has an ordinary id, icon and name, so only its link stands out.
json hostileBannerGames() {
  return json::array({
      {{"game_id", 201},
       {"campaign_id", 601},
       {"icon", "../../../etc/passwd"},
       {"market_url", "javascript:alert(1)"},
       {"name", "<font size='90'>" + std::string(3000, 'W') + "</font>\x01\x07"}},
      {{"game_id", "7&master_id=1"},
       {"campaign_id", 602},
       {"icon", "http://evil.example/x.png"},
       {"market_url", "file:///etc/passwd"},
       {"name", "Not An Id"}},
      {{"game_id", 1e300},
       {"campaign_id", 603},
       {"icon", "sub/dir.png"},
       {"market_url", "market://details?id=ok"},
       {"name", "Huge Id"}},
      {{"game_id", 203},
       {"campaign_id", 604},
       {"icon", "lemon_lane.png"},
       {"market_url", "intent://evil#Intent;end"},
       {"name", "Lemon Lane"}},
  });
}

// Carries the same entries under the field names of the more-apps list. The old names are erased
// after copying, so a reader cannot fall back on them; campaign_id and market_url keep theirs.
json hostileMoreApps() {
  json games = hostileBannerGames();
  for (auto& g : games) {
    g["id_game"] = g["game_id"];
    g["title"] = g["name"];
    g["icon_url"] = g["icon"];
    g["icon_last_update"] = "yesterday";
    g["priority"] = "first";
    g["featured"] = 1;
    g.erase("game_id");
    g.erase("name");
    g.erase("icon");
  }
  return {{"success", true}, {"total", 4}, {"games", games}};
}

// Applies a data fault to a list answer (a banner set or a more-apps list).
void shapeList(json& list, const std::string& mode, bool moreApps) {
  // Also covers a missing list, which arrives here as null. Modes not named below, such as
  // layout1, leave the list unchanged.
  if (!list.is_object()) return;
  if (mode == "success_false")
    list["success"] = false;
  else if (mode == "success_string")
    list["success"] = "true";
  else if (mode == "total_string")
    list["total"] = std::to_string(list.value("total", 0));
  else if (mode == "games_object")
    list["games"] = json{{"0", list["games"][0]}};
  else if (mode == "missing_games")
    list.erase("games");
  else if (mode == "total_zero")
    list["total"] = 0;
  else if (mode == "total_negative")
    list["total"] = -3;
  else if (mode == "total_above")
    list["total"] = 99;
  else if (mode == "hostile") {
    // Replaces the whole list, so other fields it had are gone.
    if (moreApps)
      list = hostileMoreApps();
    else
      list = {{"success", true}, {"total", 4}, {"games", hostileBannerGames()}};
  }
}

// Separates the modes handled by answer and shapeList from those handled by send. A new data mode
// must be added here as well, or serveRoute passes an empty mode and the fault has no effect.
bool isDataFault(const std::string& mode) {
  static const char* modes[] = {"success_false", "success_string", "total_string",   "games_object",
                                "missing_games", "total_zero",     "total_negative", "total_above",
                                "hostile",       "layout1",        "layout2",        "align_left",
                                "align_right",   "layout_unknown"};
  return std::any_of(std::begin(modes), std::end(modes), [&](const char* m) { return mode == m; });
}

}  // namespace

// Once the server runs, mutex guards stopping, requests, faults, bannerRequests and privacyInZone.
// Options and port are settled before the thread starts and are only read afterwards. The handlers
// hold a plain reference to this object, so it must outlive the listening thread.
struct DevServer::State {
  Options options;
  httplib::Server server;
  std::thread thread;
  // Stays at -1 when binding fails; running() relies on that.
  int port = -1;

  std::mutex mutex;
  std::condition_variable wake;
  bool stopping = false;
  json requests = json::array();
  std::map<std::string, Fault> faults;
  // Counts campaign/view requests with a known key, so that successive ones get different sets.
  int bannerRequests = 0;
  bool privacyInZone = true;

  // Waits up to ms, or less when the server stops; false when it stops.
  bool pause(int ms) {
    std::unique_lock lock(mutex);
    // wait_for returns the value of the predicate, so true means the server is stopping, hence the
    // negation. A stop set before the wait began is noticed as well.
    return !wake.wait_for(lock, std::chrono::milliseconds(ms), [&] { return stopping; });
  }

  // Takes the fault for a route (counting it down), if any.
  Fault takeFault(const std::string& route) {
    std::lock_guard lock(mutex);
    // A fault for the exact route wins over one for "*", and only the one that is used counts
    // down.
    for (const std::string& key : {route, std::string("*")}) {
      auto it = faults.find(key);
      if (it == faults.end()) continue;
      // Copied first, because the countdown may erase the entry. A count of 1 falls to 0 and the
      // entry goes; a count that starts at 0 skips the decrement and stays until it is cleared.
      Fault f = it->second;
      if (it->second.remaining > 0 && --it->second.remaining == 0) faults.erase(it);
      return f;
    }
    return {};
  }

  // Parsing happens before the lock is taken, so other handlers wait only for the append.
  void record(const httplib::Request& req, const std::string& route) {
    json entry = {
        {"method", req.method}, {"route", route}, {"path", req.path}, {"target", req.target}};
    auto q = req.target.find('?');
    entry["query"] = paramsJson(q == std::string::npos ? "" : req.target.substr(q + 1));
    if (req.method == "POST") entry["form"] = paramsJson(req.body);
    std::lock_guard lock(mutex);
    requests.push_back(std::move(entry));
  }

  // The answer of a service route with its data faults applied.
  json answer(const std::string& route, const json& query, const std::string& mode) {
    const std::string key = query.value("key", "");
    const auto& keys = knownGameKeys();
    const bool known = std::find(keys.begin(), keys.end(), key) != keys.end();
    if (route == "getAuth") {
      // An unknown key gets the same refusal as success_false, which therefore never reaches the
      // nested lists below.
      if (!known || mode == "success_false") return {{"success", false}, {"master_id", 0}};
      json a = authorisation(kMasterId);
      if (mode == "success_string")
        a["success"] = "true";
      else if (mode == "layout1")
        a["banner_version"] = 1;
      else if (mode == "layout2")
        a["banner_version"] = 2;
      else if (mode == "align_left")
        a["banner_align"] = -1;
      else if (mode == "align_right")
        a["banner_align"] = 1;
      else if (mode == "layout_unknown") {
        a["banner_version"] = 7;
        a["banner_align"] = 5;
      }
      // Both nested lists get the same mode, so success_string shows up in the outer answer and
      // again in each list.
      shapeList(a["banners"], mode, false);
      shapeList(a["moreapps"], mode, true);
      return a;
    }
    if (route == "campaign/view") {
      if (!known) return {{"success", false}};
      int n;
      {
        // Only the counter needs the lock; the set is built from the local copy.
        std::lock_guard lock(mutex);
        n = ++bannerRequests;
      }
      // The count is raised before use, so with three sets the order is 1, 2, 0, 1.
      json set = bannerSet(n % bannerSetCount());
      shapeList(set, mode, false);
      return set;
    }
    if (route == "campaign/viewMoreapps") {
      if (!known) return {{"success", false}};
      json list = moreAppsList();
      shapeList(list, mode, true);
      return list;
    }
    // These reports are acknowledged whatever the key; their parameters can be read back from the
    // request log.
    if (route == "sendData/moreappsImpression" || route == "sendData/moreappsClick" ||
        route == "sendData/impression" || route == "sendData/click")
      return {{"success", true}};
    return {{"success", false}, {"error", "unknown route"}};
  }

  // Sends a body through a transport fault (or plainly).
  void send(httplib::Response& res, std::string body, const std::string& type, const Fault& f) {
    // The tests run in order. Modes that alter body carry on to the end, modes that replace the
    // response return at once, and an empty or unknown mode ends at the plain answer.
    const std::string& m = f.mode;
    if (m == "slow") {
      // After the delay the normal answer follows; when the server stops, the handler returns
      // without setting a body.
      if (!pause(f.ms > 0 ? f.ms : 20000)) return;
    }
    if (m == "500" || m == "404") {
      res.status = m == "500" ? 500 : 404;
      res.set_content(m == "500" ? "server error" : "not found", "text/plain");
      return;
    }
    if (m == "empty") body.clear();
    if (m == "half_json") body = body.substr(0, body.size() / 2);
    if (m == "bad_utf8") {
      // The search text relies on dump() writing no spaces. 0xC3 opens a two-byte UTF-8 sequence
      // that 0x28 cannot continue, and 0xFF and 0xFE never occur in UTF-8. Without a name or title
      // the bytes go into the middle.
      auto at = body.find("\"name\":\"");
      if (at == std::string::npos) at = body.find("\"title\":\"");
      body.insert(at == std::string::npos ? body.size() / 2 : at + 8, "\xC3\x28\xFF\xFE");
    }
    if (m == "html") {
      res.set_content("<!DOCTYPE html><html><body><h1>Welcome to the portal</h1></body></html>",
                      "text/html; charset=utf-8");
      return;
    }
    // Still valid JSON, but a little over 9 MiB long.
    if (m == "huge")
      body = "{\"success\":true,\"pad\":\"" + std::string(9u * 1024u * 1024u, 'x') + "\"}";
    if (m == "truncated") {
      // The provider runs after this method has returned, so the lambda must share ownership of
      // the body.
      auto shared = std::make_shared<std::string>(std::move(body));
      res.set_content_provider(
          shared->size(), type, [shared](size_t offset, size_t length, httplib::DataSink& sink) {
            // The full size is announced but only half is sent: of 1000 bytes the client gets 500
            // before the connection closes.
            const size_t half = shared->size() / 2;
            if (offset >= half) return false;  // closes the connection
            sink.write(shared->data() + offset, std::min(length, half - offset));
            return true;
          });
      return;
    }
    if (m == "trickle") {
      auto shared = std::make_shared<std::string>(std::move(body));
      const int ms = f.ms > 0 ? f.ms : 400;
      // Sends one byte per call with a pause before each, so 50 bytes at 400 ms take 20 seconds.
      res.set_chunked_content_provider(type,
                                       [this, shared, ms](size_t offset, httplib::DataSink& sink) {
                                         if (offset >= shared->size()) {
                                           sink.done();
                                           return true;
                                         }
                                         // Ends the transfer when the server stops; otherwise a
                                         // long body would hold up the shutdown.
                                         if (!pause(ms)) return false;
                                         sink.write(shared->data() + offset, 1);
                                         return true;
                                       });
      return;
    }
    res.set_content(body, type);
  }

  // The route comes from the r parameter in the URL, for POST requests too. Recording comes first,
  // so requests that meet a fault are logged as well.
  void serveRoute(const httplib::Request& req, httplib::Response& res) {
    auto q = req.target.find('?');
    json query = paramsJson(q == std::string::npos ? "" : req.target.substr(q + 1));
    const std::string route = routeName(query.value("r", ""));
    record(req, route);
    Fault f = takeFault(route);
    // A transport mode is withheld here, so answer builds its normal JSON and send spoils it
    // afterwards.
    json a = answer(route, query, isDataFault(f.mode) ? f.mode : "");
    send(res, a.dump(), "application/json", f);
  }

  void serveImage(const httplib::Request& req, httplib::Response& res) {
    record(req, "images");
    Fault f = takeFault("images");
    if (f.mode == "looping_icon") {
      // Redirects to the same path, so a client that follows keeps coming back for as long as the
      // fault lasts.
      res.set_redirect(req.path);
      return;
    }
    if (f.mode == "bad_icon") {
      res.set_content("<html>this is not a picture</html>", "image/png");
      return;
    }
    if (f.mode == "huge_icon") {
      res.set_content(hugePngHeader(), "image/png");
      return;
    }
    const std::string prefix = "/lumaro/images/uploads/";
    fs::path file;
    // The route pattern guarantees the prefix and at least one more character, so substr stays in
    // range.
    if (!resolve(options.imagesDir, req.path.substr(prefix.size()), file)) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    send(res, readFile(file), "image/png", f);
  }

  void serveData(const httplib::Request& req, httplib::Response& res) {
    record(req, "data");
    Fault f = takeFault("data");
    fs::path file;
    // Here the whole request path is looked up below dataDir, with no prefix removed.
    if (!resolve(options.dataDir, req.path, file)) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    send(res, readFile(file), mimeFor(file), f);
  }

  // The privacy endpoints: the zone answer (by the zone setting) and the notice page.
  void servePrivacy(const httplib::Request& req, httplib::Response& res) {
    record(req, "privacy");
    Fault f = takeFault("privacy");
    bool inZone;
    {
      // The flag is copied so the lock is released before send, which may pause on the same
      // non-recursive mutex.
      std::lock_guard lock(mutex);
      inZone = privacyInZone;
    }
    if (req.path == "/privacy/cookie.privacy.php") {
      // Using the Host header makes the link point to the address by which the client reached this
      // server.
      json a = privacyZoneAnswer(inZone, "http://" + req.get_header_value("Host") + "/privacy/");
      if (f.mode == "zone_no_message") a["text_msg"] = "";
      if (f.mode == "zone_hostile") {
        // Markup in every text, a sentence far too long, a link to another host.
        a["text_msg"] = "<b>\"Tom & Jerry\"</b> <a href=\"http://elsewhere.example/\">x</a> " +
                        std::string(5000, 'y');
        a["learn_more_msg"] = "<i>More</i>";
        a["learn_more_link"] = "http://elsewhere.example/track";
      }
      send(res, a.dump(), "application/json", f);
    } else {
      send(res, readFile(privacyNoticeFile()), "text/html; charset=utf-8", f);
    }
  }

  // Holds the lock throughout, so a reset takes effect in one piece. Nothing called from here may
  // lock the mutex again, which rules out record, takeFault and pause. Control requests are
  // neither logged nor spoiled.
  void control(const httplib::Request& req, httplib::Response& res) {
    std::lock_guard lock(mutex);
    if (req.path == "/__privacy") {
      const std::string zone = req.get_param_value("zone");
      if (zone != "eu" && zone != "other") {
        res.status = 400;
        res.set_content("zone is eu or other", "text/plain");
        return;
      }
      privacyInZone = zone == "eu";
      res.set_content("{\"success\":true}", "application/json");
    } else if (req.path == "/__requests") {
      res.set_content(requests.dump(), "application/json");
    } else if (req.path == "/__reset") {
      requests = json::array();
      // Also drops the "*" entry that the constructor made from globalFault; it is not put back.
      faults.clear();
      bannerRequests = 0;
      privacyInZone = options.privacyInZone;
      res.set_content("{\"success\":true}", "application/json");
    } else {  // /__fault
      const std::string route = req.get_param_value("route");
      const std::string mode = req.get_param_value("mode");
      if (route.empty() || mode.empty()) {
        res.status = 400;
        res.set_content("route and mode are needed", "text/plain");
        return;
      }
      // "none" removes only the route's own entry, so a "*" fault still applies to it. A missing
      // times or ms reads as 0, meaning every answer and the default delay.
      if (mode == "none")
        faults.erase(route);
      else
        faults[route] = Fault{mode, std::atoi(req.get_param_value("times").c_str()),
                              std::atoi(req.get_param_value("ms").c_str())};
      res.set_content("{\"success\":true}", "application/json");
    }
  }
};

// Handlers and starting values are in place before the port is bound, so no request can meet a
// half-built state.
DevServer::DevServer(Options options) : state_(std::make_shared<State>()) {
  State& s = *state_;
  s.options = std::move(options);
  if (!s.options.globalFault.empty() && s.options.globalFault != "none")
    s.faults["*"] = Fault{s.options.globalFault, 0, 0};
  s.server.Get("/health", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("ok", "text/plain");
  });
  auto control = [&s](const httplib::Request& req, httplib::Response& res) { s.control(req, res); };
  s.server.Get("/__requests", control);
  s.server.Get("/__reset", control);
  s.server.Get("/__fault", control);
  s.server.Get("/__privacy", control);
  s.privacyInZone = s.options.privacyInZone;
  auto privacy = [&s](const httplib::Request& req, httplib::Response& res) {
    s.servePrivacy(req, res);
  };
  s.server.Get("/privacy/cookie.privacy.php", privacy);
  s.server.Get("/privacy/privacy.mobile.html", privacy);
  auto route = [&s](const httplib::Request& req, httplib::Response& res) {
    s.serveRoute(req, res);
  };
  s.server.Get("/lumaro/index.php", route);
  s.server.Post("/lumaro/index.php", route);
  s.server.Get(
      R"(/lumaro/images/uploads/.+)",
      [&s](const httplib::Request& req, httplib::Response& res) { s.serveImage(req, res); });
  auto data = [&s](const httplib::Request& req, httplib::Response& res) { s.serveData(req, res); };
  // httplib tries patterns in the order of registration, so these catch-all routes must come last
  // or they would take the requests meant for the others.
  s.server.Get(R"(/.*)", data);
  s.server.Post(R"(/.*)", data);

  // Port 0 lets the system pick a free port, and the real number is kept for port() and baseUrl().
  if (s.options.port == 0) {
    s.port = s.server.bind_to_any_port(s.options.host);
  } else {
    s.port = s.server.bind_to_port(s.options.host, s.options.port) ? s.options.port : -1;
  }
  // Without a port no thread is started; wait() then returns at once and the destructor has
  // nothing to join.
  if (s.port <= 0) return;
  s.thread = std::thread([&s] { s.server.listen_after_bind(); });
  // stop() only ends a server that is already listening.
  for (int i = 0; i < 2000 && !s.server.is_running(); ++i)
    std::this_thread::sleep_for(std::chrono::milliseconds(1));
}

// Stopping must come before the join, which would otherwise wait for a server that keeps
// listening. The join must finish before state_ is released, since the thread uses it by
// reference.
DevServer::~DevServer() {
  stop();
  if (state_->thread.joinable()) state_->thread.join();
}

bool DevServer::running() const { return state_->port > 0; }
int DevServer::port() const { return state_->port; }
std::string DevServer::baseUrl() const {
  return "http://" + state_->options.host + ":" + std::to_string(state_->port) + "/";
}

// Blocks until listening ends, so stop() has to come from another thread. After the join the
// thread is no longer joinable, and the destructor skips its own.
void DevServer::wait() {
  if (state_->thread.joinable()) state_->thread.join();
}

void DevServer::stop() {
  {
    // Setting the flag under the mutex ensures that a handler about to wait in pause cannot miss
    // the wake-up.
    std::lock_guard lock(state_->mutex);
    state_->stopping = true;
  }
  // Pausing handlers are released first, so their worker threads can finish while the server shuts
  // down.
  state_->wake.notify_all();
  state_->server.stop();
}

// The macro must expand to a string literal, because it is joined to "/images" by literal
// concatenation.
fs::path DevServer::defaultImagesDir() { return SF_DEVSERVER_SAMPLE "/images"; }

}  // namespace devserver
