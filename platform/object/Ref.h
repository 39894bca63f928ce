#pragma once
// Ref<T>: the only way to hold an object or component past the current call.
// It reads as empty once its target is destroyed.
#include <cstddef>
#include <memory>
#include <type_traits>

#include "platform/object/Object.h"

namespace dino {

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* target) { Reset(target); }
  template <class U>
    requires std::is_convertible_v<U*, T*>
  Ref(const Ref<U>& other) : life_(other.life_), ptr_(other.ptr_) {}

  void Reset(T* target = nullptr) {
    ptr_ = target;
    life_ = target ? static_cast<const Object*>(target)->Life() : nullptr;
  }

  [[nodiscard]] T* Get() const { return (life_ && life_->alive) ? ptr_ : nullptr; }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }

  // True when a target was set, even if it has died since (for "was destroyed" checks).
  bool WasSet() const { return life_ != nullptr; }

  friend bool operator==(const Ref& a, const Ref& b) { return a.Get() == b.Get(); }
  friend bool operator==(const Ref& a, const T* b) { return a.Get() == b; }

 private:
  std::shared_ptr<LifeToken> life_;
  T* ptr_ = nullptr;
  template <class U>
  friend class Ref;
};

}  // namespace dino
