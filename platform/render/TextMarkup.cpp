/*
 * Turns tagged text into coloured spans and back. Parse walks the text once with a stack of
 * colours: an opening tag pushes, either closing form pops, and the characters in between take the
 * colour on top. Write emits the bracket form only, and Strip is Parse with the colours thrown
 * away.
 */
#include "platform/render/TextMarkup.h"

#include <algorithm>
#include <cmath>
#include <optional>

namespace dino {

namespace {

std::optional<Color> ParseHex(std::string_view hex) {
  // Six digits leave alpha at its initial 1: "ff8000" gives 1, 128/255, 0 and 1.
  if (hex.size() != 6 && hex.size() != 8) return std::nullopt;
  float channels[4] = {1, 1, 1, 1};
  for (size_t i = 0; i < hex.size(); i += 2) {
    int value = 0;
    for (size_t k = i; k < i + 2; ++k) {
      char c = hex[k];
      int digit = c >= '0' && c <= '9' ? c - '0' : c >= 'a' && c <= 'f' ? c - 'a' + 10 : c >= 'A' && c <= 'F' ? c - 'A' + 10 : -1;
      if (digit < 0) return std::nullopt;
      value = value * 16 + digit;
    }
    channels[i / 2] = value / 255.f;
  }
  return Color{channels[0], channels[1], channels[2], channels[3]};
}

}  // namespace

std::vector<TextSpan> TextMarkup::Parse(std::string_view text, Color base) {
  std::vector<TextSpan> spans;
  std::vector<Color> stack{base};
  std::string current;
  // Ends the current run in the colour on top of the stack, so it has to be called before a push
  // or pop changes that top.
  auto flush = [&] {
    if (current.empty()) return;
    if (!spans.empty() && spans.back().color == stack.back()) {
      spans.back().text += current;
    } else {
      spans.push_back({current, stack.back()});
    }
    current.clear();
  };
  size_t i = 0;
  while (i < text.size()) {
    std::string_view rest = text.substr(i);
    if (rest.starts_with("[-]")) {
      flush();
      // The base colour stays on the stack, so a surplus closing tag vanishes from the text
      // without changing the colour.
      if (stack.size() > 1) stack.pop_back();
      i += 3;
      continue;
    }
    if (rest.starts_with("</color>")) {
      flush();
      if (stack.size() > 1) stack.pop_back();
      i += 8;
      continue;
    }
    if (rest[0] == '[') {
      size_t close = rest.find(']');
      if (close != std::string_view::npos) {
        // When this fails, only the bracket is taken as text and scanning resumes right after it:
        // in "[x[ff0000]" the "[" and "x" are plain and the tag is still found.
        if (auto color = ParseHex(rest.substr(1, close - 1))) {
          flush();
          stack.push_back(*color);
          i += close + 1;
          continue;
        }
      }
    }
    if (rest.starts_with("<color=#")) {
      size_t close = rest.find('>');
      if (close != std::string_view::npos) {
        if (auto color = ParseHex(rest.substr(8, close - 8))) {
          flush();
          stack.push_back(*color);
          i += close + 1;
          continue;
        }
      }
    }
    current += text[i];
    ++i;
  }
  flush();
  return spans;
}

std::string TextMarkup::Write(const std::vector<TextSpan>& spans, Color untagged) {
  constexpr char kHex[] = "0123456789abcdef";
  std::string out;
  for (const TextSpan& span : spans) {
    if (span.color == untagged) {
      out += span.text;
      continue;
    }
    out += '[';
    for (float channel : {span.color.r, span.color.g, span.color.b, span.color.a}) {
      // Clamping keeps both digits inside kHex: 0.5 gives 127.5, rounds to 128 and is written as
      // "80".
      auto value = static_cast<int>(std::lround(std::clamp(channel, 0.f, 1.f) * 255.f));
      out += kHex[value >> 4];
      out += kHex[value & 0xf];
    }
    out += ']';
    out += span.text;
    out += "[-]";
  }
  return out;
}

std::string TextMarkup::Strip(std::string_view text) {
  std::string plain;
  // The base colour does not matter here, as only the text of the spans is joined.
  for (const TextSpan& span : Parse(text, Color::White())) plain += span.text;
  return plain;
}

}  // namespace dino
