#pragma once
// The named sorting layers in drawing order (first drawn first). Read from the project's
// settings file assets/ProjectSettings/sorting.json: {"layers": ["Background", "Default", ...]}.
#include <string>
#include <string_view>
#include <vector>

namespace dino {

class SortingLayers {
 public:
  // Only "Default" until a list is loaded or set.
  SortingLayers() = default;

  // False (logged) when the file cannot be read or is not a list of names; the list is kept.
  bool LoadFile(const std::string& path);
  bool LoadJson(std::string_view text, const std::string& name);
  // "Default" is added at the front when the list lacks it.
  void Set(std::vector<std::string> names);

  // The position of the layer in the drawing order; unknown names sort as "Default".
  int Order(std::string_view name) const;
  bool Has(std::string_view name) const;
  const std::vector<std::string>& Names() const { return names_; }

  static std::string DefaultFile();

 private:
  std::vector<std::string> names_{"Default"};
};

}  // namespace dino
