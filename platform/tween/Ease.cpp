/*
 * Turns linear progress into eased progress with one formula per curve, and looks curves up by
 * name. Ease answers t at or beyond either end first, leaving the formulas the values in between.
 * The functions keep no state.
 */
#include "platform/tween/Ease.h"

#include <algorithm>
#include <cctype>
#include <cmath>
#include <numbers>

namespace dino {
namespace {

constexpr float kPi = std::numbers::pi_v<float>;
constexpr float kBack = 1.70158f;

float OutBounce(float t) {
  // Four parabolas with n = d * d, so the first reaches 1 at t = 1 / d. Each later one is centred
  // on its shifted t and dips less: to 0.75, 0.9375, then 0.984375. They meet at 1: at t = 2 / d
  // the second gives 7.5625 * (0.5 / 2.75)^2 + 0.75 = 1.
  constexpr float n = 7.5625f, d = 2.75f;
  if (t < 1 / d) return n * t * t;
  if (t < 2 / d) {
    t -= 1.5f / d;
    return n * t * t + 0.75f;
  }
  if (t < 2.5f / d) {
    t -= 2.25f / d;
    return n * t * t + 0.9375f;
  }
  t -= 2.625f / d;
  return n * t * t + 0.984375f;
}

// The second half is the first turned about (0.5, 0.5). With p = 2, t = 0.25 gives 0.5^2 / 2 =
// 0.125 and t = 0.75 gives 1 - 0.125 = 0.875.
float InOutPow(float t, float p) {
  return t < 0.5f ? std::pow(2 * t, p) / 2 : 1 - std::pow(-2 * t + 2, p) / 2;
}

}  // namespace

float Ease(EaseType type, float t) {
  // Exact ends whatever the float rounding inside the formulas.
  if (t <= 0) return 0;
  if (t >= 1) return type == EaseType::punch ? 0 : 1;
  switch (type) {
    case EaseType::linear: return t;
    case EaseType::easeInQuad: return t * t;
    case EaseType::easeOutQuad: return 1 - (1 - t) * (1 - t);
    case EaseType::easeInOutQuad: return InOutPow(t, 2);
    case EaseType::easeInCubic: return t * t * t;
    case EaseType::easeOutCubic: return 1 - std::pow(1 - t, 3.0f);
    case EaseType::easeInOutCubic: return InOutPow(t, 3);
    case EaseType::easeInQuart: return std::pow(t, 4.0f);
    case EaseType::easeOutQuart: return 1 - std::pow(1 - t, 4.0f);
    case EaseType::easeInOutQuart: return InOutPow(t, 4);
    case EaseType::easeInQuint: return std::pow(t, 5.0f);
    case EaseType::easeOutQuint: return 1 - std::pow(1 - t, 5.0f);
    case EaseType::easeInOutQuint: return InOutPow(t, 5);
    case EaseType::easeInSine: return t >= 1 ? 1 : 1 - std::cos(t * kPi / 2);
    case EaseType::easeOutSine: return std::sin(t * kPi / 2);
    case EaseType::easeInOutSine: return t >= 1 ? 1 : -(std::cos(kPi * t) - 1) / 2;
    case EaseType::easeInExpo: return t <= 0 ? 0 : std::pow(2.0f, 10 * t - 10);
    case EaseType::easeOutExpo: return t >= 1 ? 1 : 1 - std::pow(2.0f, -10 * t);
    case EaseType::easeInOutExpo:
      if (t <= 0 || t >= 1) return t;
      return t < 0.5f ? std::pow(2.0f, 20 * t - 10) / 2 : (2 - std::pow(2.0f, -20 * t + 10)) / 2;
    case EaseType::easeInCirc: return 1 - std::sqrt(1 - t * t);
    case EaseType::easeOutCirc: return std::sqrt(1 - (t - 1) * (t - 1));
    case EaseType::easeInOutCirc:
      return t < 0.5f ? (1 - std::sqrt(1 - 4 * t * t)) / 2 : (std::sqrt(1 - std::pow(-2 * t + 2, 2.0f)) + 1) / 2;
    // The subtracted square wins early on, so the curve first dips below 0: t = 0.5 gives about
    // 0.338 - 0.425 = -0.088.
    case EaseType::easeInBack: return (kBack + 1) * t * t * t - kBack * t * t;
    case EaseType::easeOutBack: {
      float u = t - 1;
      return 1 + (kBack + 1) * u * u * u + kBack * u * u;
    }
    case EaseType::easeInOutBack: {
      constexpr float c = kBack * 1.525f;
      return t < 0.5f ? (std::pow(2 * t, 2.0f) * ((c + 1) * 2 * t - c)) / 2
                      : (std::pow(2 * t - 2, 2.0f) * ((c + 1) * (2 * t - 2) + c) + 2) / 2;
    }
    case EaseType::easeInElastic:
      if (t <= 0 || t >= 1) return t;
      return -std::pow(2.0f, 10 * t - 10) * std::sin((t * 10 - 10.75f) * (2 * kPi / 3));
    case EaseType::easeOutElastic:
      if (t <= 0 || t >= 1) return t;
      return std::pow(2.0f, -10 * t) * std::sin((t * 10 - 0.75f) * (2 * kPi / 3)) + 1;
    case EaseType::easeInOutElastic: {
      if (t <= 0 || t >= 1) return t;
      constexpr float c = 2 * kPi / 4.5f;
      return t < 0.5f ? -(std::pow(2.0f, 20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2
                      : (std::pow(2.0f, -20 * t + 10) * std::sin((20 * t - 11.125f) * c)) / 2 + 1;
    }
    case EaseType::easeInBounce: return 1 - OutBounce(1 - t);
    case EaseType::easeOutBounce: return OutBounce(t);
    case EaseType::easeInOutBounce: return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    case EaseType::spring:
      // The sine wobble fades with the power of 1 - t and the last factor tends to 1, so the curve
      // ends at 1; at t = 0.5 it is already about 1.05.
      return (std::sin(t * kPi * (0.2f + 2.5f * t * t * t)) * std::pow(1 - t, 2.2f) + t) * (1 + 1.2f * (1 - t));
    case EaseType::punch: {
      if (t <= 0 || t >= 1) return 0;
      constexpr float period = 0.3f;
      // A sine whose swing halves every 0.1 of t: at 0.075, a quarter period, it is about 0.59,
      // and at 0.225 about -0.21.
      return std::pow(2.0f, -10 * t) * std::sin(t * 2 * kPi / period);
    }
  }
  return t;
}

std::optional<EaseType> ParseEaseType(std::string_view name) {
  const auto& names = EnumNames<EaseType>::Get();
  // The position in the name list is cast to the enum, so the list must follow the enum values
  // counted from 0.
  for (size_t i = 0; i < names.size(); ++i) {
    const std::string& n = names[i];
    // Equal sizes are checked first because std::equal reads as many characters from name as n
    // has.
    if (n.size() == name.size() &&
        std::equal(n.begin(), n.end(), name.begin(), [](char a, char b) { return std::tolower(a) == std::tolower(b); }))
      return static_cast<EaseType>(i);
  }
  return std::nullopt;
}

}  // namespace dino
