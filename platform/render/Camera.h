#pragma once
// An orthographic camera on an object: it shows the world around its object's x, y on its
// viewport (normalised, origin bottom left) and draws the layers of its culling mask.
#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"
#include "platform/object/LayerMask.h"
#include "platform/render/OrthoCamera.h"

namespace dino {

// SolidColor fills the viewport with the background first; Depth and Nothing draw over
// what lower cameras left (there is no depth buffer, so both mean "keep").
DINO_ENUM(CameraClearFlags, SolidColor, Depth, Nothing)

// [x, y, width, height].
template <>
struct FieldCodec<Rect> {
  static void Load(Rect& v, const Json& j, LoadContext& ctx) {
    glm::vec4 r;
    FieldCodec<glm::vec4>::Load(r, j, ctx);
    v = {r.x, r.y, r.z, r.w};
  }
  static Json Dump(const Rect& v) { return Json::array({v.x, v.y, v.width, v.height}); }
};

class World;

class Camera : public Behaviour {
 public:
  float orthographicSize = 5.f;
  float depth = 0.f;
  LayerMask cullingMask;
  Color backgroundColor{0.19f, 0.3f, 0.47f, 1.f};
  CameraClearFlags clearFlags = CameraClearFlags::SolidColor;
  Rect rect{0.f, 0.f, 1.f, 1.f};  // viewport, normalised, origin bottom left
  bool orthographic = true;       // only orthographic drawing exists; kept for code that asks

  static void Describe(Fields<Camera>& f);

  // The first enabled camera tagged "MainCamera" in the world, or nullptr.
  static Camera* Main(World& world);

  // Size of the whole output in pixels (the window or the offscreen target).
  int pixelWidth() const;
  int pixelHeight() const;
  float aspect() const;

  // Screen space: pixels of the whole output, origin bottom left; z is kept.
  glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
  glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
  // Viewport space: 0..1 over this camera's viewport.
  glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
  glm::vec3 ViewportToWorldPoint(const glm::vec3& viewport) const;
  // What the camera shows, in world units.
  Rect VisibleWorldRect() const;
  bool SeesLayer(int layer) const { return cullingMask.Contains(layer); }

  // The camera maths for this frame's output size.
  OrthoCamera Ortho() const;
};

}  // namespace dino
