#pragma once
// Easing curves by their usual names, so option tables can say "easeType": "easeOutExpo".
#include <optional>
#include <string_view>

#include "platform/data/Enum.h"

namespace dino {

DINO_ENUM(EaseType, linear, easeInQuad, easeOutQuad, easeInOutQuad, easeInCubic, easeOutCubic, easeInOutCubic,
          easeInQuart, easeOutQuart, easeInOutQuart, easeInQuint, easeOutQuint, easeInOutQuint, easeInSine,
          easeOutSine, easeInOutSine, easeInExpo, easeOutExpo, easeInOutExpo, easeInCirc, easeOutCirc,
          easeInOutCirc, easeInBack, easeOutBack, easeInOutBack, easeInElastic, easeOutElastic, easeInOutElastic,
          easeInBounce, easeOutBounce, easeInOutBounce, spring, punch)

// Eased progress for t in 0..1 (clamped). Every curve maps 0 to 0 and 1 to 1, except punch,
// which kicks out and settles back to 0. Back, elastic and spring overshoot in between.
float Ease(EaseType type, float t);

// Case-insensitive lookup ("easeoutexpo" works too); nullopt for an unknown name.
std::optional<EaseType> ParseEaseType(std::string_view name);

}  // namespace dino
