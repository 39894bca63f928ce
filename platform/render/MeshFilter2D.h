#pragma once
// Holds a 2D mesh in the object's local space (x, y; z ignored) that scripts change every
// frame (the water surface). Mesh2DRenderer on the same object draws it.
#include <vector>

#include <glm/vec2.hpp>

#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/object/Color.h"

namespace dino {

struct Mesh2D {
  std::vector<glm::vec2> vertices;
  std::vector<Color> colors;  // one per vertex, or empty (white)
  std::vector<glm::vec2> uv;  // one per vertex, or empty (0, 0)
  std::vector<int> triangles;  // three indices per triangle

  static void Describe(Fields<Mesh2D>& f);
  void Clear() { vertices.clear(), colors.clear(), uv.clear(), triangles.clear(); }
  // Structurally drawable: indices in range, whole triangles, colours/uv absent or complete.
  bool IsValid() const;
};

class MeshFilter2D : public Component {
 public:
  Mesh2D mesh;
  static void Describe(Fields<MeshFilter2D>& f);
};

}  // namespace dino
