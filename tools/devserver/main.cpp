// The development server: the publisher service and the privacy endpoints on loopback,
// serving the sample data under data/, with switches for faults.
//
//   devserver [--port N] [--data DIR] [--fault none|slow|error|malformed]
#include <httplib.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <sstream>
#include <string>
#include <thread>

namespace fs = std::filesystem;

namespace {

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

// Resolves a request path inside the data folder; refuses anything that would leave it.
bool resolve(const fs::path& root, const std::string& requestPath, fs::path& out) {
  fs::path rel = fs::path(requestPath).relative_path().lexically_normal();
  if (rel.empty() || rel.begin()->string() == "..") return false;
  fs::path full = root / rel;
  std::error_code ec;
  fs::path canon = fs::weakly_canonical(full, ec);
  if (ec) return false;
  auto r = fs::weakly_canonical(root, ec).string();
  if (canon.string().compare(0, r.size(), r) != 0) return false;
  out = canon;
  return fs::is_regular_file(canon, ec);
}

httplib::Server* running = nullptr;

}  // namespace

int main(int argc, char** argv) {
  int port = 8765;
  fs::path data = SF_DEVSERVER_DATA;
  std::string fault = "none";
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--port") port = std::atoi(next().c_str());
    else if (a == "--data") data = next();
    else if (a == "--fault") fault = next();
    else {
      std::cerr << "usage: devserver [--port N] [--data DIR] [--fault none|slow|error|malformed]\n";
      return 2;
    }
  }

  httplib::Server server;
  running = &server;
  std::signal(SIGTERM, [](int) { if (running) running->stop(); });
  std::signal(SIGINT, [](int) { if (running) running->stop(); });

  auto serve = [&](const httplib::Request& req, httplib::Response& res) {
    if (fault == "slow") std::this_thread::sleep_for(std::chrono::seconds(20));
    if (fault == "error") {
      res.status = 500;
      res.set_content("server error", "text/plain");
      return;
    }
    fs::path file;
    if (!resolve(data, req.path, file)) {
      res.status = 404;
      res.set_content("not found", "text/plain");
      return;
    }
    std::string body = readFile(file);
    if (fault == "malformed") body = body.substr(0, body.size() / 2);
    res.set_content(body, mimeFor(file));
  };
  server.Get("/health", [](const httplib::Request&, httplib::Response& res) {
    res.set_content("ok", "text/plain");
  });
  server.Get(R"(/.*)", serve);
  server.Post(R"(/.*)", serve);

  std::cerr << "[devserver] serving " << data << " on http://127.0.0.1:" << port << " (fault: " << fault << ")\n";
  if (!server.listen("127.0.0.1", port)) {
    std::cerr << "[devserver] cannot listen on port " << port << "\n";
    return 1;
  }
  return 0;
}
