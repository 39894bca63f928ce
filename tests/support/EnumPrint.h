#pragma once
// Test output names the game's enums by value name, so parameterised cases read the same
// in every build ("Bundle", not "4-byte object <01-00 00-00>").
#include <ostream>

#include "platform/data/Enum.h"

namespace dino {

template <NamedEnum E>
void PrintTo(const E& value, std::ostream* os) {
  *os << EnumName(value);
}

}  // namespace dino
