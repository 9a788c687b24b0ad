#pragma once
// How a stand-in opens an outside page: the game hands in its one door to the outside. The
// door may answer at once (true when the page opened) or later, after a parental gate; a gate
// that was cancelled never answers.
#include <concepts>
#include <functional>
#include <string>
#include <type_traits>
#include <utility>

namespace sf::platform {

class OpenUrl {
 public:
  using Then = std::function<void(bool opened)>;

  OpenUrl() = default;
  OpenUrl(std::nullptr_t) {}
  // A door that answers at once.
  template <class F>
  requires std::is_invocable_r_v<bool, F&, const std::string&> OpenUrl(F now)
      : door_([now = std::move(now)](const std::string& url, Then then) mutable {
          const bool opened = now(url);
          if (then) then(opened);
        }) {}
  // A door that answers through `then`, maybe later, maybe never.
  template <class F>
  requires std::is_invocable_v<F&, const std::string&, Then> OpenUrl(F later)
      : door_(std::move(later)) {}

  explicit operator bool() const { return static_cast<bool>(door_); }
  void operator()(const std::string& url, Then then) const {
    if (door_) door_(url, std::move(then));
  }

 private:
  std::function<void(const std::string&, Then)> door_;
};

}  // namespace sf::platform
