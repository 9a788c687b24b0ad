// The development server: the publisher service on loopback with its sample data, and the files
// of the data folder for everything else (the privacy endpoints).
//
//   devserver [--port N] [--data DIR] [--images DIR] [--fault MODE] [--privacy-zone eu|other]
// MODE is any fault of lumaro_service.hpp, taken by every route until /__reset.
#include <csignal>
#include <cstdlib>
#include <iostream>
#include <string>

#include "tools/devserver/lumaro_service.hpp"

namespace {
devserver::DevServer* running = nullptr;
}

int main(int argc, char** argv) {
  devserver::Options options;
  options.port = 8765;
  options.dataDir = SF_DEVSERVER_DATA;
  options.imagesDir = devserver::DevServer::defaultImagesDir();
  for (int i = 1; i < argc; ++i) {
    std::string a = argv[i];
    auto next = [&]() -> std::string { return i + 1 < argc ? argv[++i] : ""; };
    if (a == "--port")
      options.port = std::atoi(next().c_str());
    else if (a == "--data")
      options.dataDir = next();
    else if (a == "--images")
      options.imagesDir = next();
    else if (a == "--fault")
      options.globalFault = next();
    else if (a == "--privacy-zone")
      options.privacyInZone = next() != "other";
    else {
      std::cerr << "usage: devserver [--port N] [--data DIR] [--images DIR] [--fault MODE] "
                   "[--privacy-zone eu|other]\n";
      return 2;
    }
  }

  devserver::DevServer server(options);
  if (!server.running()) {
    std::cerr << "[devserver] cannot listen on port " << options.port << "\n";
    return 1;
  }
  running = &server;
  std::signal(SIGTERM, [](int) {
    if (running) running->stop();
  });
  std::signal(SIGINT, [](int) {
    if (running) running->stop();
  });
  std::cerr << "[devserver] publisher service on " << server.lumaroHost() << ", files of "
            << options.dataDir
            << " (fault: " << (options.globalFault.empty() ? "none" : options.globalFault) << ")\n";
  server.wait();
  return 0;
}
