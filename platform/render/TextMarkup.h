#pragma once
// Colour markup inside texts: "[ff0000]red[-]" (RRGGBB or RRGGBBAA, "[-]" returns to the
// colour before) and the rich-text form "<color=#A90404FF>...</color>". Anything else,
// malformed tags included, is plain text.
#include <string>
#include <string_view>
#include <vector>

#include "platform/object/Color.h"

namespace dino {

struct TextSpan {
  std::string text;
  Color color;
};

class TextMarkup {
 public:
  // Spans in order, neighbours of the same colour merged; empty spans dropped.
  static std::vector<TextSpan> Parse(std::string_view text, Color base);
  // The text without its tags.
  static std::string Strip(std::string_view text);
};

}  // namespace dino
