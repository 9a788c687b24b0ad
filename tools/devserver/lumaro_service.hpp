#pragma once
// The development server: the publisher service on loopback with its sample data, the files of
// a data folder for everything else, and control routes for tests.
//
//   <base>lumaro/index.php?r=ROUTE&...   the service's routes (getAuth/index, campaign/view,
//                                        campaign/viewMoreapps, sendData/...; POST sendData/click)
//   <base>lumaro/images/uploads/NAME     the sample images
//   <base>__requests                     the requests received so far, as a JSON array
//   <base>privacy/cookie.privacy.php     the privacy zone answer; privacy/privacy.mobile.html the
//                                        notice page (faults under the route name "privacy")
//   <base>__privacy?zone=eu|other        whether the zone answer asks for consent
//   <base>__reset                        forgets the requests, the faults and the rotation
//   <base>__fault?route=R&mode=M[&times=N][&ms=T]
//                                        the next N answers of route R (every one when N is 0
//                                        or absent) take fault M; mode "none" removes it.
//                                        R is a service route without "/index", "images" for
//                                        every image, or "*" for every route.
//
// Fault modes: slow (waits T ms, default 20000), trickle (a byte every T ms, default 400), 500,
// 404, empty, truncated (closes halfway through the declared length), half_json, bad_utf8,
// html (a page with status 200), huge (a 9 MB answer), success_false, success_string,
// total_string, games_object, missing_games, total_zero, total_negative, total_above,
// layout1, layout2, align_left, align_right, layout_unknown, hostile (addresses, ids, titles
// and icon names that must not be trusted); for images also bad_icon (not a picture),
// huge_icon (a picture that claims 20000 x 20000) and looping_icon (redirects to itself); for
// the privacy zone answer also zone_no_message (an empty sentence) and zone_hostile (markup in
// every text, a 5000-character sentence, a learn-more link to another host).
#include <cstdint>
#include <filesystem>
#include <memory>
#include <string>

namespace devserver {

struct Options {
  std::string host = "127.0.0.1";
  int port = 0;                     // 0: any free port
  std::filesystem::path dataDir;    // other files (may be empty)
  std::filesystem::path imagesDir;  // the sample images
  std::string globalFault;          // a fault for every route from the start ("" none)
  bool privacyInZone = true;        // the privacy zone answer says "consent needed"
};

class DevServer {
 public:
  explicit DevServer(Options options);
  // Stops listening and ends every answer still being sent.
  ~DevServer();
  DevServer(const DevServer&) = delete;
  DevServer& operator=(const DevServer&) = delete;

  // False when the port could not be bound.
  bool running() const;
  int port() const;
  // "http://127.0.0.1:PORT/"
  std::string baseUrl() const;
  // The publisher service's request and image host: baseUrl() + "lumaro/".
  std::string lumaroHost() const { return baseUrl() + "lumaro/"; }
  // Blocks until stop() (for the executable).
  void wait();
  void stop();

  static std::filesystem::path defaultImagesDir();

  struct State;

 private:
  std::shared_ptr<State> state_;
};

}  // namespace devserver
