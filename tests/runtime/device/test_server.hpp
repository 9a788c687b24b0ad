/*
 * Gives client tests a live peer whose answers are chosen by path. The constructor registers the
 * routes, binds the port, starts the listening thread and returns once the server runs; the
 * destructor wakes sleeping handlers, stops the server and joins the thread. Handlers run on the
 * server's threads while the test asks for results, so the hit counts, the last posted form, the
 * icon and the stop flag share one mutex.
 */
#pragma once
// A real HTTP server on 127.0.0.1 (cpp-httplib) on a free port, with the answers the client
// must cope with: success, error statuses, slow and trickling answers, oversized answers,
// redirects (looping, to forbidden schemes), a form echo and a PNG icon.
#include <httplib.h>

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace rt::test {

class TestServer {
 public:
  // Answers larger than any test's cap, with and without a declared length.
  static constexpr std::size_t kBigBytes = 300 * 1024;

  // The scheme only shapes the addresses made by url(), so it has to fit the server passed in.
  explicit TestServer(std::unique_ptr<httplib::Server> server = std::make_unique<httplib::Server>(),
                      std::string scheme = "http")
      : svr_(std::move(server)), scheme_(std::move(scheme)) {
    // One request per connection, so a stopping server waits on nothing.
    svr_->set_keep_alive_max_count(1);
    routes();
    // Binding before the thread starts means port_ is set before any handler, such as /to-ftp, can
    // read it.
    port_ = svr_->bind_to_any_port("127.0.0.1");
    thread_ = std::thread([this] { svr_->listen_after_bind(); });
    // stop() does nothing to a server that has not started listening yet.
    while (!svr_->is_running()) std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }
  ~TestServer() {
    {
      // The flag changes under the lock so that a handler about to wait in pause() cannot miss the
      // wake-up. Without it a /slow answer could hold up the shutdown for ten seconds.
      std::lock_guard<std::mutex> lock(mu_);
      stopping_ = true;
    }
    cv_.notify_all();
    svr_->stop();
    thread_.join();
  }
  // The thread and the handlers hold this, so the object must stay at its address; with copying
  // deleted there is no implicit move either.
  TestServer(const TestServer&) = delete;
  TestServer& operator=(const TestServer&) = delete;

  int port() const { return port_; }
  std::string url(const std::string& path) const {
    return scheme_ + "://127.0.0.1:" + std::to_string(port_) + path;
  }
  int hits(const std::string& path) {
    std::lock_guard<std::mutex> lock(mu_);
    // A path that was never asked for reads as 0; the lookup adds an entry, hence no const.
    return hits_[path];
  }
  std::string lastBody() {
    std::lock_guard<std::mutex> lock(mu_);
    return lastBody_;
  }
  std::string lastContentType() {
    std::lock_guard<std::mutex> lock(mu_);
    return lastContentType_;
  }
  void setIcon(std::string png) {
    std::lock_guard<std::mutex> lock(mu_);
    icon_ = std::move(png);
  }

 private:
  // Sleeps, ending early when the server stops; false if it stopped.
  bool pause(std::chrono::milliseconds ms) {
    std::unique_lock<std::mutex> lock(mu_);
    // wait_for returns the flag's state, true when stopping, so it is negated. The mutex is free
    // during the wait, and other handlers can go on counting.
    return !cv_.wait_for(lock, ms, [this] { return stopping_; });
  }
  void count(const httplib::Request& req) {
    std::lock_guard<std::mutex> lock(mu_);
    // Keyed by the path without its query; /exact/5 and /exact/6 are counted apart.
    ++hits_[req.path];
  }

  void routes() {
    using httplib::Request;
    using httplib::Response;
    auto& s = *svr_;
    s.Get("/ok", [this](const Request& req, Response& res) {
      count(req);
      // Nine characters in eleven bytes, as each accented letter takes two in UTF-8.
      res.set_content("hello \xC3\xA9t\xC3\xA9", "text/plain; charset=utf-8");
    });
    s.Get("/json", [this](const Request& req, Response& res) {
      count(req);
      res.set_content(R"({"ans":true,"text_msg":"hi"})", "application/json");
    });
    s.Get("/404", [this](const Request& req, Response& res) {
      count(req);
      res.status = 404;
      res.set_content("no such page", "text/plain");
    });
    s.Get("/500", [this](const Request& req, Response& res) {
      count(req);
      res.status = 500;
      res.set_content("broken", "text/plain");
    });
    s.Get("/slow", [this](const Request& req, Response& res) {
      count(req);
      pause(std::chrono::seconds(10));
      res.set_content("late", "text/plain");
    });
    s.Get("/trickle", [this](const Request& req, Response& res) {
      count(req);
      res.set_chunked_content_provider("text/plain", [this](std::size_t, httplib::DataSink& sink) {
        // Returning false breaks off the transfer. Otherwise it has no end: one byte every 250 ms,
        // so data keeps arriving and only a limit on the total time or size can end it for the
        // client.
        if (!pause(std::chrono::milliseconds(250))) return false;
        sink.write("x", 1);
        return true;
      });
    });
    s.Get("/big", [this](const Request& req, Response& res) {
      count(req);
      res.set_content(std::string(kBigBytes, 'b'), "text/plain");
    });
    s.Get("/big-chunked", [this](const Request& req, Response& res) {
      count(req);
      res.set_chunked_content_provider("text/plain",
                                       [](std::size_t offset, httplib::DataSink& sink) {
                                         // The offset is tested before each chunk, so the total is
                                         // rounded up: 307200 / 8192 = 37.5 gives 38 chunks, or
                                         // 311296 bytes.
                                         if (offset >= kBigBytes) {
                                           sink.done();
                                           return true;
                                         }
                                         std::string chunk(8192, 'c');
                                         sink.write(chunk.data(), chunk.size());
                                         return true;
                                       });
    });
    s.Get(R"(/exact/(\d+))", [this](const Request& req, Response& res) {
      count(req);
      // The digits in the path set the body's length, so /exact/10 answers ten bytes and a test
      // can land right on a size limit.
      res.set_content(std::string(std::stoul(req.matches[1]), 'e'), "text/plain");
    });
    s.Get("/loop", [this](const Request& req, Response& res) {
      count(req);
      res.set_redirect("/loop");
    });
    s.Get("/hop", [this](const Request& req, Response& res) {
      count(req);
      res.set_redirect("/ok");
    });
    s.Get("/to-file", [this](const Request& req, Response& res) {
      count(req);
      res.set_redirect("file:///etc/passwd");
    });
    s.Get("/to-ftp", [this](const Request& req, Response& res) {
      count(req);
      res.set_redirect("ftp://127.0.0.1:" + std::to_string(port_) + "/x");
    });
    s.Get("/icon.png", [this](const Request& req, Response& res) {
      count(req);
      std::lock_guard<std::mutex> lock(mu_);
      res.set_content(icon_, "image/png");
    });
    s.Post("/echo", [this](const Request& req, Response& res) {
      count(req);
      // Taken after count(), which locks the same non-recursive mutex; calling it with the lock
      // held would deadlock.
      std::lock_guard<std::mutex> lock(mu_);
      lastBody_ = req.body;
      lastContentType_ = req.get_header_value("Content-Type");
      std::string fields;
      // Parameters come sorted by name, not in the order sent: b=2&a=1 is answered with a=1 first.
      for (const auto& [k, v] : req.params) fields += k + "=" + v + "\n";
      res.set_content(fields, "text/plain");
    });
  }

  std::unique_ptr<httplib::Server> svr_;
  std::string scheme_;
  int port_ = 0;
  // Started in the constructor's body, when the mutex and the other members below already exist
  // for the handlers.
  std::thread thread_;
  std::mutex mu_;
  std::condition_variable cv_;
  bool stopping_ = false;
  std::map<std::string, int> hits_;
  std::string lastBody_, lastContentType_, icon_;
};

}  // namespace rt::test
