/*
 * Transforms the mesh of the neighbouring filter into world space on each submit and hands it to
 * the draw list with texture and tint. The filter is looked up on every call, and without one
 * there are neither bounds nor drawing.
 */
#include "platform/render/Mesh2DRenderer.h"

#include <algorithm>

#include "platform/object/Log.h"
#include "platform/object/Transform.h"
#include "platform/render/MeshFilter2D.h"

namespace dino {

void Mesh2DRenderer::Describe(Fields<Mesh2DRenderer>& f) {
  f.Inherit<Renderer>().Add("texture", &Mesh2DRenderer::texture).Add("color", &Mesh2DRenderer::color);
}

MeshFilter2D* Mesh2DRenderer::Filter() const { return GetComponent<MeshFilter2D>(); }

std::optional<Rect> Mesh2DRenderer::Bounds() const {
  MeshFilter2D* filter = Filter();
  if (!filter || filter->mesh.vertices.empty()) return std::nullopt;
  glm::mat4 m = transform().localToWorldMatrix();
  // Starting from inverted extremes lets the first vertex set both corners.
  glm::vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
  for (glm::vec2 v : filter->mesh.vertices) {
    glm::vec4 w = m * glm::vec4(v.x, v.y, 0.f, 1.f);
    lo = glm::min(lo, glm::vec2(w.x, w.y));
    hi = glm::max(hi, glm::vec2(w.x, w.y));
  }
  return Rect{lo.x, lo.y, hi.x - lo.x, hi.y - lo.y};
}

void Mesh2DRenderer::Submit(DrawList& list, const Camera&) {
  MeshFilter2D* filter = Filter();
  if (!filter) return;
  const Mesh2D& mesh = filter->mesh;
  // This check must precede the loop, which indexes colors and uv by vertex number and relies on
  // them being empty or complete.
  if (!mesh.IsValid()) {
    Log::Warning("Mesh2DRenderer on '" + gameObject().name + "': mesh has bad indices or colour/uv counts");
    return;
  }
  glm::mat4 m = transform().localToWorldMatrix();
  scratch_.resize(mesh.vertices.size());
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    glm::vec4 w = m * glm::vec4(mesh.vertices[i].x, mesh.vertices[i].y, 0.f, 1.f);
    MeshVertex& v = scratch_[i];
    v.position = {w.x, w.y};
    // Without vertex colours the tint stands alone, the same result as multiplying it with white.
    v.color = mesh.colors.empty() ? color : Multiply(mesh.colors[i], color);
    v.uv = mesh.uv.empty() ? glm::vec2(0.f) : mesh.uv[i];
  }
  // A sprite may be set without holding a texture; both cases pass null.
  const Texture* tex = texture && texture->texture ? texture->texture.get() : nullptr;
  list.AddMesh(Key(), tex, scratch_, mesh.triangles);
}

}  // namespace dino
