/*
 * Describes the mesh fields for data files and checks that a mesh's arrays agree with each other.
 */
#include "platform/render/MeshFilter2D.h"

namespace dino {

void Mesh2D::Describe(Fields<Mesh2D>& f) {
  f.Add("vertices", &Mesh2D::vertices)
      .Add("colors", &Mesh2D::colors)
      .Add("uv", &Mesh2D::uv)
      .Add("triangles", &Mesh2D::triangles);
}

bool Mesh2D::IsValid() const {
  if (triangles.size() % 3 != 0) return false;
  if (!colors.empty() && colors.size() != vertices.size()) return false;
  if (!uv.empty() && uv.size() != vertices.size()) return false;
  // Four vertices allow indices 0 to 3. A mesh with no triangles passes.
  for (int i : triangles)
    if (i < 0 || static_cast<size_t>(i) >= vertices.size()) return false;
  return true;
}

void MeshFilter2D::Describe(Fields<MeshFilter2D>& f) {
  f.Add("mesh", &MeshFilter2D::mesh);
}

}  // namespace dino
