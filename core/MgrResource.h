#pragma once
// Assets by name from the built-in resource folders, below a fixed set of roots.
#include <memory>
#include <optional>
#include <string>

#include "core/GameEnums.h"
#include "platform/assets/TextAsset.h"
#include "platform/object/World.h"

namespace dino {

class MgrResource : public Behaviour {
 public:
  // The asset at the root's prefix followed by the name, or nullptr.
  template <class T>
  std::shared_ptr<T> Load(const std::string& name, ResourceRoot root) {
    return world().Assets().Load<T>(std::string(ResourceRootPrefix(root)) + name);
  }
  // The text of "Jsons/" + name; warns and gives nothing when missing or empty.
  std::optional<std::string> LoadJsonText(const std::string& name);
};

}  // namespace dino
