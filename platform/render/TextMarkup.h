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
  // A base colour no tag can give (channels below 0): spans parsed against it that keep it
  // are the untagged ones.
  static constexpr Color kUntagged{-1, -1, -1, -1};

  // Spans in order, neighbours of the same colour merged; empty spans dropped.
  static std::vector<TextSpan> Parse(std::string_view text, Color base);
  // The text without its tags.
  static std::string Strip(std::string_view text);
  // Spans back as text: "[rrggbbaa]text[-]" for each span, spans of colour `untagged` bare.
  static std::string Write(const std::vector<TextSpan>& spans, Color untagged = kUntagged);
};

}  // namespace dino
