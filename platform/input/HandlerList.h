#pragma once
// A list of event handlers with ids. Raising is safe while handlers add or remove handlers
// (themselves included): removed ones are not called again, added ones wait for the next raise.
#include <cstdint>
#include <functional>
#include <vector>

namespace dino {

template <class... Args>
class HandlerList {
 public:
  using Handler = std::function<void(Args...)>;
  using Id = uint64_t;

  Id Add(Handler handler) {
    Id id = nextId_++;
    entries_.push_back({id, std::move(handler), false});
    return id;
  }

  // False when no handler has the id (already removed).
  bool Remove(Id id) {
    for (auto& e : entries_) {
      if (e.id != id || e.removed) continue;
      e.removed = true;
      if (raising_)
        dirty_ = true;
      else
        Compact();
      return true;
    }
    return false;
  }

  void Raise(Args... args) {
    ++raising_;
    size_t count = entries_.size();
    for (size_t i = 0; i < count; ++i) {
      if (entries_[i].removed) continue;
      // A copy: the handler may add entries and move the list.
      Handler handler = entries_[i].handler;
      handler(args...);
    }
    if (--raising_ == 0 && dirty_) Compact();
  }

  size_t Count() const {
    size_t n = 0;
    for (auto& e : entries_) n += e.removed ? 0 : 1;
    return n;
  }

  void Clear() {
    for (auto& e : entries_) e.removed = true;
    if (raising_)
      dirty_ = true;
    else
      Compact();
  }

 private:
  struct Entry {
    Id id;
    Handler handler;
    bool removed;
  };

  void Compact() {
    std::erase_if(entries_, [](const Entry& e) { return e.removed; });
    dirty_ = false;
  }

  std::vector<Entry> entries_;
  Id nextId_ = 1;
  int raising_ = 0;
  bool dirty_ = false;
};

}  // namespace dino
