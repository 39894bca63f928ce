#pragma once
// Kept so scenes that carry it load: its job was to hand bundle-loaded materials the
// shaders of the running app by name. Our renderers draw without materials or shaders,
// so nothing is left to fix up; it only checks that its object has a renderer.
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/Renderer.h"

namespace dino {

class ApplyCustomShader : public Behaviour {
 public:
  static void Describe(Fields<ApplyCustomShader>&) {}

  void Start() override {
    if (!gameObject().GetComponent<Renderer>())
      Log::Warning("ApplyCustomShader on '" + gameObject().name + "': no renderer");
  }
};

}  // namespace dino
