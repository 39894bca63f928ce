/*
 * Walks a path one step at a time from a built root object, matching each parsed step against the
 * children of the object reached so far. Only the last step may land on a component. The walk
 * changes no object, and the first step that fails ends it with a message in `why`.
 */
#include "platform/data/OverridePath.h"

#include <charconv>

#include "platform/data/TypeRegistry.h"
#include "platform/object/GameObject.h"
#include "platform/object/Transform.h"

namespace dino {

namespace {

struct Step {
  std::string_view name;
  int index = 0;
  bool indexed = false;
};

// "Name" or "Name[i]"; false when the brackets are malformed.
bool ParseStep(std::string_view text, Step& step) {
  step = {};
  if (text.empty()) return false;
  if (text.back() != ']') {
    step.name = text;
    // A bracket without a closing one at the end, as in "A[1]b", is malformed, not part of a name.
    return text.find('[') == std::string_view::npos;
  }
  size_t open = text.rfind('[');
  if (open == std::string_view::npos || open == 0) return false;
  // For "Wheel[12]", size 9 and open 5 give 9 - 5 - 2 = 2 digits.
  std::string_view digits = text.substr(open + 1, text.size() - open - 2);
  // Six characters at most keep the number within an int.
  if (digits.empty() || digits.size() > 6) return false;
  auto [end, ec] = std::from_chars(digits.data(), digits.data() + digits.size(), step.index);
  // from_chars stops at the first non-digit and accepts a minus sign, so "1x" and "-1" must be
  // refused here.
  if (ec != std::errc() || end != digits.data() + digits.size() || step.index < 0) return false;
  step.name = text.substr(0, open);
  step.indexed = true;
  return true;
}

GameObject* NthChildNamed(GameObject& parent, std::string_view name, int index) {
  for (Transform* child : parent.transform().children()) {
    GameObject& object = child->gameObject();
    // The index drops only on a live child with this name, so the test order matters: for index 1
    // the first match lowers it to 0 and the second is returned.
    if (object.name == name && !object.IsDestroying() && index-- == 0) return &object;
  }
  return nullptr;
}

Component* NthComponentOf(GameObject& object, const TypeInfo& type, int index) {
  for (auto& c : object.Components())
    if (&c->Type() == &type && !c->IsDestroying() && index-- == 0) return c.get();
  return nullptr;
}

}  // namespace

std::optional<OverrideTarget> ResolveOverridePath(GameObject& root, std::string_view path, const TypeRegistry& types,
                                                  std::string_view shownPrefix, std::string& why) {
  auto shown = [&](std::string_view part) {
    std::string text(shownPrefix);
    if (!text.empty()) text += '/';
    text += part;
    return text;
  };
  GameObject* at = &root;
  size_t start = 0;
  while (true) {
    size_t slash = path.find('/', start);
    bool last = slash == std::string_view::npos;
    std::string_view stepText = path.substr(start, last ? std::string_view::npos : slash - start);
    // Messages stop at the failing step: if B is missing in "A/B/C", they name "A/B".
    std::string_view sofar = path.substr(0, last ? path.size() : slash);
    Step step;
    if (!ParseStep(stepText, step)) {
      why = "has no valid path '" + shown(path) + "' (a step is a name, or a name and [index])";
      return std::nullopt;
    }
    if (last) {
      const TypeInfo* type = types.Find(step.name);
      GameObject* child = NthChildNamed(*at, step.name, step.index);
      // A plain name prefers a child over a component type; an index always means the component
      // when the name is a registered type.
      if (type && (step.indexed || !child)) {
        Component* c = NthComponentOf(*at, *type, step.index);
        if (!c) {
          why = "has no component '" + shown(sofar) + "'";
          return std::nullopt;
        }
        return OverrideTarget{at, c};
      }
      if (!child) {
        why = "has no object '" + shown(sofar) + "'";
        return std::nullopt;
      }
      return OverrideTarget{child, nullptr};
    }
    at = NthChildNamed(*at, step.name, step.index);
    if (!at) {
      why = "has no object '" + shown(sofar) + "'";
      return std::nullopt;
    }
    start = slash + 1;
  }
}

}  // namespace dino
