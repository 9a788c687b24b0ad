#pragma once
// Synchronous events with capture, target and bubble phases.
//
// Listener rules:
// - A listener is identified by its key: (object, member function) for member listeners, or the
//   key returned when a callable was added. Adding a key again for the same type and phase adds
//   nothing (its priority stays as first given).
// - Higher priority runs first; equal priorities run in the order they were added.
// - During a dispatch, each object's listener list is fixed when the event reaches that object:
//   listeners added then are not called for this event; listeners removed then are not called
//   any more, even if they were in the list.
#include <array>
#include <cstdint>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace rt {

class EventDispatcher;

enum class EventPhase { None = 0, Capturing = 1, AtTarget = 2, Bubbling = 3 };

class Event {
 public:
  explicit Event(std::string type, bool bubbles = false, bool cancelable = false)
      : type_(std::move(type)), bubbles_(bubbles), cancelable_(cancelable) {}
  virtual ~Event() = default;
  Event(const Event&) = default;
  Event& operator=(const Event&) = default;

  const std::string& type() const { return type_; }
  bool bubbles() const { return bubbles_; }
  bool cancelable() const { return cancelable_; }
  EventDispatcher* target() const { return target_; }
  EventDispatcher* currentTarget() const { return currentTarget_; }
  EventPhase phase() const { return phase_; }

  void stopPropagation() { stopped_ = true; }
  void stopImmediatePropagation() { stopped_ = stoppedImmediate_ = true; }
  // Only cancelable events can have their default action prevented.
  void preventDefault() {
    if (cancelable_) defaultPrevented_ = true;
  }
  bool isDefaultPrevented() const { return defaultPrevented_; }

  // Common event types.
  static constexpr const char* ADDED = "added";
  static constexpr const char* REMOVED = "removed";
  static constexpr const char* ADDED_TO_STAGE = "addedToStage";
  static constexpr const char* REMOVED_FROM_STAGE = "removedFromStage";
  static constexpr const char* COMPLETE = "complete";
  static constexpr const char* CHANGE = "change";
  static constexpr const char* ACTIVATE = "activate";
  static constexpr const char* DEACTIVATE = "deactivate";
  static constexpr const char* EXITING = "exiting";
  static constexpr const char* NETWORK_CHANGE = "networkChange";
  static constexpr const char* RESIZE = "resize";

 private:
  friend class EventDispatcher;
  std::string type_;
  bool bubbles_;
  bool cancelable_;
  EventDispatcher* target_ = nullptr;
  EventDispatcher* currentTarget_ = nullptr;
  EventPhase phase_ = EventPhase::None;
  bool stopped_ = false;
  bool stoppedImmediate_ = false;
  bool defaultPrevented_ = false;
};

// An event that carries one line of text (link presses, service messages).
class TextEvent : public Event {
 public:
  TextEvent(std::string type, std::string text, bool bubbles = false)
      : Event(std::move(type), bubbles), text(std::move(text)) {}
  std::string text;
  static constexpr const char* LINK = "link";
};

// Identity of a listener, used to refuse duplicates and to remove it.
struct ListenerKey {
  const void* object = nullptr;
  std::array<unsigned char, 16> function{};
  friend bool operator==(const ListenerKey&, const ListenerKey&) = default;

  template <class T, class M>
  static ListenerKey of(const T* obj, M member) {
    static_assert(sizeof(M) <= 16, "member pointer too large");
    ListenerKey k;
    k.object = obj;
    std::memcpy(k.function.data(), &member, sizeof(M));
    return k;
  }
  // A fresh key for a callable that has no object of its own.
  static ListenerKey unique();
};

// A listener that lets go when it goes: its destructor (or cancel) removes it. Safe when the
// thing it listens on went first. Move-only.
class Subscription {
 public:
  Subscription() = default;
  Subscription(std::weak_ptr<void> alive, std::function<void()> remove)
      : alive_(std::move(alive)), remove_(std::move(remove)) {}
  Subscription(Subscription&& other) noexcept { *this = std::move(other); }
  Subscription& operator=(Subscription&& other) noexcept;
  Subscription(const Subscription&) = delete;
  Subscription& operator=(const Subscription&) = delete;
  ~Subscription() { cancel(); }

  void cancel();
  bool active() const { return remove_ && !alive_.expired(); }

 private:
  std::weak_ptr<void> alive_;
  std::function<void()> remove_;
};

// The listeners of one owner: everything added through it is removed together, by clear() or
// when the scope goes.
class ListenerScope {
 public:
  template <class E = Event, class F>
  void on(EventDispatcher& source, std::string_view type, F handler, bool useCapture = false,
          int priority = 0);
  void add(Subscription s) { subs_.push_back(std::move(s)); }
  void clear() { subs_.clear(); }
  bool empty() const { return subs_.empty(); }

 private:
  std::vector<Subscription> subs_;
};

class EventDispatcher {
 public:
  using Handler = std::function<void(Event&)>;

  EventDispatcher() = default;
  virtual ~EventDispatcher() = default;
  EventDispatcher(const EventDispatcher&) = delete;
  EventDispatcher& operator=(const EventDispatcher&) = delete;

  // Member listener: obj->fn(event). E is the event class the listener expects.
  template <class T, class E>
  void addEventListener(std::string_view type, T* obj, void (T::*fn)(E&), bool useCapture = false,
                        int priority = 0) {
    addListener(type, ListenerKey::of(obj, fn), makeHandler<E>([obj, fn](E& e) { (obj->*fn)(e); }),
                useCapture, priority);
  }
  template <class T, class E>
  void removeEventListener(std::string_view type, T* obj, void (T::*fn)(E&),
                           bool useCapture = false) {
    removeListener(type, ListenerKey::of(obj, fn), useCapture);
  }
  template <class T, class E>
  bool hasListener(std::string_view type, T* obj, void (T::*fn)(E&),
                   bool useCapture = false) const {
    return hasListenerKey(type, ListenerKey::of(obj, fn), useCapture);
  }

  // Callable listener; keep the key to remove it.
  ListenerKey addEventListener(std::string_view type, Handler handler, bool useCapture = false,
                               int priority = 0);
  // Callable listener under a caller-chosen key (so re-adding it adds nothing).
  void addListener(std::string_view type, const ListenerKey& key, Handler handler,
                   bool useCapture = false, int priority = 0);
  void removeListener(std::string_view type, const ListenerKey& key, bool useCapture = false);
  bool hasListenerKey(std::string_view type, const ListenerKey& key, bool useCapture = false) const;
  // A listener owned by the returned subscription; E is the event class the handler expects.
  template <class E = Event, class F>
  [[nodiscard]] Subscription listen(std::string_view type, F handler, bool useCapture = false,
                                    int priority = 0) {
    ListenerKey key = ListenerKey::unique();
    addListener(type, key, makeHandler<E>(std::move(handler)), useCapture, priority);
    return Subscription(life_, [this, t = std::string(type), key, useCapture] {
      removeListener(t, key, useCapture);
    });
  }
  bool hasEventListener(std::string_view type) const;
  void removeAllListeners();

  // Dispatches through the propagation path; returns false if the default was prevented.
  bool dispatchEvent(Event& event);

  // The next dispatcher up the propagation path (display objects: the parent).
  virtual EventDispatcher* propagationParent() const { return nullptr; }

 protected:
  // Display objects keep themselves and their ancestors alive while an event travels.
  virtual std::shared_ptr<void> keepAlive() { return {}; }

 private:
  struct Entry {
    ListenerKey key;
    Handler handler;
    int priority;
    bool removed = false;
  };
  using List = std::vector<std::shared_ptr<Entry>>;

  template <class E, class F>
  static Handler makeHandler(F f) {
    if constexpr (std::is_same_v<E, Event>) {
      return [f](Event& e) { f(e); };
    } else {
      return [f](Event& e) {
        if (auto* typed = dynamic_cast<E*>(&e))
          f(*typed);
        else
          reportWrongEventClass(e);
      };
    }
  }
  static void reportWrongEventClass(const Event& e);
  static std::string slot(std::string_view type, bool capture);
  void invoke(Event& event, bool capturePhase);

  std::unordered_map<std::string, List> listeners_;
  std::shared_ptr<char> life_ = std::make_shared<char>();
};

template <class E, class F>
void ListenerScope::on(EventDispatcher& source, std::string_view type, F handler, bool useCapture,
                       int priority) {
  subs_.push_back(source.listen<E>(type, std::move(handler), useCapture, priority));
}

}  // namespace rt
