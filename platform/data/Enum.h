#pragma once
// Enums whose value names appear in data files: DINO_ENUM(CarState, None, Init, RunLeft)
// declares the enum class and its name table. Values are numbered from 0 in order.
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

namespace dino {

// DINO_ENUM declares DinoEnumNames(E*) beside the enum; it is found by argument lookup,
// so enums can live in any namespace.
template <class E>
struct EnumNames {
  static const std::vector<std::string>& Get() { return DinoEnumNames(static_cast<E*>(nullptr)); }
};

std::vector<std::string> SplitEnumNames(std::string_view list);

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires(E* e) { DinoEnumNames(e); };

template <NamedEnum E>
std::string_view EnumName(E value) {
  const auto& names = EnumNames<E>::Get();
  size_t i = static_cast<size_t>(value);
  return i < names.size() ? std::string_view(names[i]) : std::string_view("?");
}

template <NamedEnum E>
std::optional<E> EnumFromName(std::string_view name) {
  const auto& names = EnumNames<E>::Get();
  for (size_t i = 0; i < names.size(); ++i)
    if (names[i] == name) return static_cast<E>(i);
  return std::nullopt;
}

template <NamedEnum E>
int EnumCount() {
  return static_cast<int>(EnumNames<E>::Get().size());
}

}  // namespace dino

#define DINO_ENUM(Name, ...)                                                        \
  enum class Name { __VA_ARGS__ };                                                  \
  inline const std::vector<std::string>& DinoEnumNames(Name*) {                     \
    static const std::vector<std::string> names = ::dino::SplitEnumNames(#__VA_ARGS__); \
    return names;                                                                   \
  }
