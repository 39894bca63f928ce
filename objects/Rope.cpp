/*
 * Draws a chain of child objects as one line. Start calls SetupLine, which collects the children,
 * prepares the LineRenderer and hides the sprites; from then on Update copies the segment
 * positions into the line each frame. With UseLineRenderer off, none of this runs, the removal of
 * an empty rope included.
 */
#include "objects/Rope.h"

#include "platform/render/SpriteRenderer.h"

namespace dino {

void Rope::Describe(Fields<Rope>& f) {
  f.Add("UseLineRenderer", &Rope::UseLineRenderer)
      .Add("Width", &Rope::Width)
      .Add("RenderOrder", &Rope::RenderOrder)
      .Add("RopeMaterial", &Rope::RopeMaterial)
      .Add("SegmentsPrefabs", &Rope::SegmentsPrefabs)
      .Add("SegmentsMode", &Rope::SegmentsMode)
      .Add("OverflowMode", &Rope::OverflowMode)
      .Add("useBendLimit", &Rope::useBendLimit)
      .Add("bendLimit", &Rope::bendLimit)
      .Add("HangFirstSegment", &Rope::HangFirstSegment)
      .Add("FirstSegmentConnectionAnchor", &Rope::FirstSegmentConnectionAnchor)
      .Add("LastSegmentConnectionAnchor", &Rope::LastSegmentConnectionAnchor)
      .Add("HangLastSegment", &Rope::HangLastSegment)
      .Add("BreakableJoints", &Rope::BreakableJoints)
      .Add("BreakForce", &Rope::BreakForce)
      .Add("overlapFactor", &Rope::overlapFactor)
      .Add("nodes", &Rope::nodes)
      .Add("EnablePhysics", &Rope::EnablePhysics);
}

void Rope::Start() {
  if (UseLineRenderer) SetupLine();
}

void Rope::SetupLine() {
  rootTransform = &transform();
  // The children are collected once, so a repeated call keeps the same segments in the same order,
  // and point i of the line stays with segment i.
  if (!collected_) {
    collected_ = true;
    segments.clear();
    for (Transform* child : transform().children()) segments.emplace_back(child);
  }
  LineRenderer* l = GetComponent<LineRenderer>();
  // A line already on the object keeps its own colour; one is added only when there are segments
  // to draw.
  if (!segments.empty() && !l) {
    l = gameObject().AddComponent<LineRenderer>();
    l->color = RopeMaterial;
  }
  line = l;
  if (!l) return;
  if (Width <= 0) Width = kDefaultWidth;
  l->sortingOrder = RenderOrder;
  l->SetWidth(Width);
  // UpdatePoints passes world positions, which would be offset by the rope's own transform in a
  // local-space line.
  l->useWorldSpace = true;
  // The line stands in for the segment pictures.
  for (SpriteRenderer* sprite : gameObject().GetComponentsInChildren<SpriteRenderer>(true)) sprite->SetEnabled(false);
  UpdatePoints();
}

void Rope::UpdatePoints() {
  LineRenderer* l = line.Get();
  if (!l) return;
  // The count follows the collected list, not the living children, so it does not shrink as
  // segments go.
  if (l->positionCount() != static_cast<int>(segments.size())) l->SetPositionCount(static_cast<int>(segments.size()));
  // A segment removed before the others keeps its last point rather than breaking the line.
  for (size_t i = 0; i < segments.size(); ++i)
    if (const Transform* s = segments[i].Get()) l->SetPosition(static_cast<int>(i), s->position());
}

void Rope::Update() {
  if (!UseLineRenderer) return;
  // Checks the actual children, since `segments` keeps its entries after they are gone.
  if (transform().childCount() == 0) {
    world().Destroy(&gameObject());
    return;
  }
  UpdatePoints();
}

}  // namespace dino
