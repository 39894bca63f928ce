/*
 * Describes the sorting fields shared by all renderers and turns them into the sort key their draw
 * items carry.
 */
#include "platform/render/Renderer.h"

#include "platform/object/World.h"
#include "platform/render/RenderSystem.h"

namespace dino {

void Renderer::Describe(Fields<Renderer>& f) {
  f.Add("sortingLayerName", &Renderer::sortingLayerName).Add("sortingOrder", &Renderer::sortingOrder);
}

RenderSystem* Renderer::System() const { return world().GetSystem<RenderSystem>(); }

SortKey Renderer::Key() const {
  RenderSystem* render = System();
  // Without a render system the layer counts as 0, so only sortingOrder and z tell renderers
  // apart.
  return {render ? render->Sorting().Order(sortingLayerName) : 0, sortingOrder, transform().position().z};
}

}  // namespace dino
