#pragma once
// Reads ".skel.json" skeleton files. Everything is checked at load: an unknown bone or
// slot, a key out of order, a misspelt field or a missing attachment fails the whole file
// with one error line naming the file and the animation, and the result is nullptr.
//
// {
//   "bones": [{"name": "root"}, {"name": "body", "parent": "root", "x": 0, "y": 0.2,
//              "rotation": 0, "scaleX": 1, "scaleY": 1, "length": 0.8}],
//   "slots": [{"name": "body", "bone": "body", "attachment": "body", "color": "#ffffff"}],
//   "skins": {"default": {"body": {"body": {"sprite": "Textures/Dino/body", "x": 0, "y": 0,
//              "rotation": 0, "scaleX": 1, "scaleY": 1, "width": 1, "height": 1, "color": "#8fd14f"}}}},
//   "animations": {"idle": {
//      "bones": {"body": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": 5, "curve": "stepped"}],
//                         "translate": [{"time": 0, "x": 0, "y": 0}], "scale": [{"time": 0, "x": 1, "y": 1}]}},
//      "slots": {"eyes": {"attachment": [{"time": 0, "name": "eyes_shut"}],
//                         "color": [{"time": 0, "color": "#ffffff"}]}}}}
// }
// Bones are listed parents first; slots in draw order. A key's "curve" is "linear"
// (default), "stepped" or bezier controls [cx1, cy1, cx2, cy2].
#include <memory>
#include <string>
#include <string_view>

#include "platform/render/skeleton/SkeletonData.h"

namespace dino {

class Resources;

class SkeletonJson {
 public:
  // name is used in messages (the file path).
  static std::shared_ptr<SkeletonData> Parse(std::string_view text, const std::string& name);
  // A resource path without extension, e.g. "Animations/Dinosaur/Dinosaur".
  static std::shared_ptr<SkeletonData> Load(const Resources& resources, const std::string& path);
};

}  // namespace dino
