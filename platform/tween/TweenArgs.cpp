/*
 * Stores tween options by lower-cased key, so "easeType" and "easetype" share one entry and a
 * later Set replaces the earlier value.
 */
#include "platform/tween/TweenArgs.h"

#include <cctype>

namespace dino {
namespace {
std::string Lower(std::string_view s) {
  std::string out(s);
  // std::tolower needs the unsigned cast because a negative char is outside its range.
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}
}  // namespace

TweenArgs& TweenArgs::Set(std::string_view key, TweenValue value) {
  values_[Lower(key)] = std::move(value);
  return *this;
}

bool TweenArgs::Has(std::string_view key) const { return values_.count(Lower(key)) > 0; }

const TweenValue* TweenArgs::Find(std::string_view key) const {
  auto it = values_.find(Lower(key));
  return it == values_.end() ? nullptr : &it->second;
}

}  // namespace dino
