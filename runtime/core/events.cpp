/*
 * Stores listeners per event type in priority order and carries an event along the propagation
 * chain. dispatchEvent fixes the chain first, then calls invoke for the ancestors from the root
 * down, for the target, and for the ancestors again on the way up if the event bubbles. Entries
 * are shared and carry a removed flag, so handlers can add or remove listeners during a dispatch
 * without upsetting the loop that is calling them.
 */
#include "runtime/core/events.hpp"

#include <algorithm>
#include <atomic>

#include "runtime/core/log.hpp"

namespace rt {

// The anchor's address sets these keys apart from keys made for other objects, and the atomic
// counter tells them from one another, even across threads.
ListenerKey ListenerKey::unique() {
  static std::atomic<std::uint64_t> next{1};
  static const char anchor = 0;
  ListenerKey k;
  k.object = &anchor;
  std::uint64_t n = next++;
  std::memcpy(k.function.data(), &n, sizeof n);
  return k;
}

// The subscription held so far is cancelled before the new one is taken over. The source is
// cleared explicitly because a moved-from std::function may still hold something; without the self
// check, assigning to itself would cancel it.
Subscription& Subscription::operator=(Subscription&& other) noexcept {
  if (this != &other) {
    cancel();
    alive_ = std::move(other.alive_);
    remove_ = std::move(other.remove_);
    other.remove_ = nullptr;
  }
  return *this;
}

// The callback is moved out before it runs, so a second cancel, even from inside it, finds nothing
// to call. It is skipped once the object watched by alive_ is gone.
void Subscription::cancel() {
  auto remove = std::move(remove_);
  remove_ = nullptr;
  if (remove && !alive_.expired()) remove();
  alive_.reset();
}

// Capture listeners share the map under their own name: "update" becomes "update#capture".
std::string EventDispatcher::slot(std::string_view type, bool capture) {
  std::string s(type);
  if (capture) s.append("#capture");
  return s;
}

// Every call makes a new key, so adding the same handler twice gives two listeners; the returned
// key is needed to remove one of them.
ListenerKey EventDispatcher::addEventListener(std::string_view type, Handler handler,
                                              bool useCapture, int priority) {
  ListenerKey key = ListenerKey::unique();
  addListener(type, key, std::move(handler), useCapture, priority);
  return key;
}

void EventDispatcher::addListener(std::string_view type, const ListenerKey& key, Handler handler,
                                  bool useCapture, int priority) {
  List& list = listeners_[slot(type, useCapture)];
  // A repeated key is ignored, and the first handler and priority stay.
  for (auto& e : list)
    if (!e->removed && e->key == key) return;
  auto entry = std::make_shared<Entry>(Entry{key, std::move(handler), priority});
  // Stable: after every entry of the same or higher priority.
  auto pos = std::find_if(list.begin(), list.end(),
                          [&](const std::shared_ptr<Entry>& e) { return e->priority < priority; });
  // With priorities 5, 0, 0 a new 3 goes in after the 5, and a new 0 goes to the end.
  list.insert(pos, std::move(entry));
}

// The entry is flagged as well as erased, because a dispatch in progress may still hold it in its
// snapshot and must skip it.
void EventDispatcher::removeListener(std::string_view type, const ListenerKey& key,
                                     bool useCapture) {
  auto it = listeners_.find(slot(type, useCapture));
  if (it == listeners_.end()) return;
  List& list = it->second;
  for (auto e = list.begin(); e != list.end(); ++e) {
    if ((*e)->key == key) {
      (*e)->removed = true;
      list.erase(e);
      return;
    }
  }
}

bool EventDispatcher::hasListenerKey(std::string_view type, const ListenerKey& key,
                                     bool useCapture) const {
  auto it = listeners_.find(slot(type, useCapture));
  if (it == listeners_.end()) return false;
  return std::any_of(it->second.begin(), it->second.end(),
                     [&](const std::shared_ptr<Entry>& e) { return e->key == key; });
}

bool EventDispatcher::hasEventListener(std::string_view type) const {
  for (bool capture : {false, true}) {
    auto it = listeners_.find(slot(type, capture));
    // Removing the last listener leaves an empty list in the map, so finding the slot is not
    // enough.
    if (it != listeners_.end() && !it->second.empty()) return true;
  }
  return false;
}

void EventDispatcher::removeAllListeners() {
  for (auto& [_, list] : listeners_)
    for (auto& e : list) e->removed = true;
  listeners_.clear();
}

void EventDispatcher::reportWrongEventClass(const Event& e) {
  log::write("[runtime] ", "listener for '" + e.type() + "' expects another event class");
}

void EventDispatcher::invoke(Event& event, bool capturePhase) {
  auto it = listeners_.find(slot(event.type(), capturePhase));
  if (it == listeners_.end() || it->second.empty()) return;
  // Listeners added by a handler wait for the next dispatch, and the copy stays valid even if a
  // handler clears the whole map.
  List snapshot = it->second;  // fixed for this object and this event
  event.currentTarget_ = this;
  for (auto& entry : snapshot) {
    if (entry->removed) continue;
    entry->handler(event);
    if (event.stoppedImmediate_) return;
  }
}

bool EventDispatcher::dispatchEvent(Event& event) {
  // Lets the same event be dispatched again; defaultPrevented_ is not reset and carries over.
  event.stopped_ = event.stoppedImmediate_ = false;
  event.target_ = this;

  // Handlers may drop the last reference to the target or an ancestor, so what keepAlive returns
  // is held until the dispatch ends.
  std::vector<std::shared_ptr<void>> alive;
  alive.push_back(keepAlive());
  std::vector<EventDispatcher*> ancestors;  // nearest first
  for (EventDispatcher* p = propagationParent(); p; p = p->propagationParent()) {
    ancestors.push_back(p);
    alive.push_back(p->keepAlive());
  }

  event.phase_ = EventPhase::Capturing;
  // Ancestors are stored nearest first, so the reverse walk starts at the root. This phase runs
  // for events that do not bubble too.
  for (auto it = ancestors.rbegin(); it != ancestors.rend() && !event.stopped_; ++it)
    (*it)->invoke(event, true);

  if (!event.stopped_) {
    event.phase_ = EventPhase::AtTarget;
    invoke(event, true);
    // Capture listeners on the target run first. Stopping propagation there still lets its
    // ordinary listeners run; only an immediate stop prevents them.
    if (!event.stoppedImmediate_) invoke(event, false);
  }

  if (event.bubbles_) {
    event.phase_ = EventPhase::Bubbling;
    for (auto* p : ancestors) {
      if (event.stopped_) break;
      p->invoke(event, false);
    }
  }

  event.phase_ = EventPhase::None;
  event.currentTarget_ = nullptr;
  return !event.defaultPrevented_;
}

}  // namespace rt
