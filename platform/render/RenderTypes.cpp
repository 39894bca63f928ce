/*
 * Registers the drawing component types with a world's type registry and then installs its render
 * system.
 */
#include "platform/render/RenderTypes.h"

#include "platform/object/World.h"
#include "platform/render/Camera.h"
#include "platform/render/FrameAnimator.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Mesh2DRenderer.h"
#include "platform/render/MeshFilter2D.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

void RegisterRenderTypes(World& world) {
  TypeRegistry& types = world.Types();
  // The quoted names are independent of the C++ class names, so renaming a class leaves its
  // registered name as it was. Renderer has no entry because it is abstract.
  types.Register<Camera>("Camera");
  types.Register<SpriteRenderer>("SpriteRenderer");
  types.Register<MeshFilter2D>("MeshFilter2D");
  types.Register<Mesh2DRenderer>("Mesh2DRenderer");
  types.Register<LineRenderer>("LineRenderer");
  types.Register<ParticleSystem>("ParticleSystem");
  types.Register<FrameAnimator>("FrameAnimator");
  InstallRender(world);
}

}  // namespace dino
