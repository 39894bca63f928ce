/*
 * Splits an enum's value list at commas and drops all whitespace, so "None, Init" gives "None" and
 * "Init".
 */
#include "platform/data/Enum.h"

#include <cctype>

namespace dino {

std::vector<std::string> SplitEnumNames(std::string_view list) {
  std::vector<std::string> out;
  std::string current;
  for (char c : list) {
    if (c == ',') {
      out.push_back(current);
      current.clear();
    } else if (!std::isspace(static_cast<unsigned char>(c))) {
      current.push_back(c);
    }
  }
  // A trailing comma adds no empty name.
  if (!current.empty()) out.push_back(current);
  return out;
}

}  // namespace dino
