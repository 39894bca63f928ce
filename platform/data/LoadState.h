#pragma once
// What the loader keeps in the world while builds run: the templates being built, innermost
// last (to refuse cycles), how deep objects nest across them, how many one load has made, and
// the error of a template that failed inside another load, so the outermost load reports it once.
#include <cstddef>
#include <optional>
#include <string>
#include <vector>

namespace dino {

struct Prefab;

// Caps on one load, far above real content.
constexpr int kMaxTemplateDepth = 16;      // templates inside templates
constexpr int kMaxObjectDepth = 256;       // objects nested, across templates
constexpr size_t kMaxLoadObjects = 100000;  // objects built by one load

struct LoadState {
  std::vector<const Prefab*> templates;
  int builds = 0;
  int objectDepth = 0;
  size_t objects = 0;
  std::optional<std::string> nestedError;
};

}  // namespace dino
