#pragma once
// Option tables for tweens: Hash("position", p, "time", 2.0, "easeType", "easeOutExpo").
// Keys are case-insensitive, as callers spell them both ways ("easeType", "easetype").
#include <map>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <variant>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/object/Color.h"

namespace dino {

class GameObject;

using TweenValue = std::variant<float, bool, std::string, glm::vec3, std::vector<glm::vec3>, Color, GameObject*>;

class TweenArgs {
 public:
  TweenArgs& Set(std::string_view key, TweenValue value);
  bool Has(std::string_view key) const;
  const TweenValue* Find(std::string_view key) const;
  // The value when it has kind T, else nullptr.
  template <class T>
  const T* Get(std::string_view key) const {
    const TweenValue* v = Find(key);
    return v ? std::get_if<T>(v) : nullptr;
  }
  const std::map<std::string, TweenValue>& Values() const { return values_; }

 private:
  std::map<std::string, TweenValue> values_;  // lower-case keys
};

namespace detail {
template <class V>
TweenValue ToTweenValue(V&& v) {
  using D = std::decay_t<V>;
  if constexpr (std::is_same_v<D, bool>)
    return v;
  else if constexpr (std::is_arithmetic_v<D>)
    return static_cast<float>(v);
  else if constexpr (std::is_same_v<D, glm::vec2>)
    return glm::vec3(v, 0.0f);
  else if constexpr (std::is_convertible_v<D, std::string> && !std::is_same_v<D, std::nullptr_t>)
    return std::string(std::forward<V>(v));
  else if constexpr (std::is_pointer_v<D> || std::is_same_v<D, std::nullptr_t>)
    return static_cast<GameObject*>(v);
  else
    return TweenValue(std::forward<V>(v));
}

inline void Fill(TweenArgs&) {}
template <class K, class V, class... Rest>
void Fill(TweenArgs& args, K&& key, V&& value, Rest&&... rest) {
  args.Set(std::string_view(key), ToTweenValue(std::forward<V>(value)));
  Fill(args, std::forward<Rest>(rest)...);
}
}  // namespace detail

// Builds a table from key, value pairs; ints and doubles become floats, vec2 a vec3 with z 0.
template <class... A>
TweenArgs Hash(A&&... pairs) {
  static_assert(sizeof...(A) % 2 == 0, "Hash takes key, value pairs");
  TweenArgs args;
  detail::Fill(args, std::forward<A>(pairs)...);
  return args;
}

}  // namespace dino
