#pragma once
// A rope laid out in the scene as a chain of segment objects (the rope object's children).
// At run time it is drawn as one line through the segments' positions in place of their
// pictures, and it removes itself once all its segments are gone.
#include <memory>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/LineRenderer.h"
#include "platform/render/Sprite.h"

namespace dino {

// How a laid-out rope picks its segment pictures and fills a path that is not a whole
// number of segments long (used when the rope is authored).
DINO_ENUM(RopeSegmentsMode, RoundRobin, Random)
DINO_ENUM(RopeOverflowMode, Round, Shrink, Extend)

class Rope : public Behaviour {
 public:
  static constexpr float kDefaultWidth = 0.5f;

  bool UseLineRenderer = false;
  float Width = 0;  // 0 or less draws kDefaultWidth
  int RenderOrder = 0;
  Color RopeMaterial = Color::White();  // the line's colour when the rope adds its line

  // Authoring settings: how the segments and joints were laid out; not read at run time.
  std::vector<std::shared_ptr<Sprite>> SegmentsPrefabs;
  RopeSegmentsMode SegmentsMode = RopeSegmentsMode::RoundRobin;
  RopeOverflowMode OverflowMode = RopeOverflowMode::Round;
  bool useBendLimit = true;
  float bendLimit = 45;  // degrees
  bool HangFirstSegment = false;
  glm::vec2 FirstSegmentConnectionAnchor{0, 0};
  glm::vec2 LastSegmentConnectionAnchor{0, 0};
  bool HangLastSegment = false;
  bool BreakableJoints = false;
  float BreakForce = 100;
  float overlapFactor = 0;
  std::vector<glm::vec3> nodes{{-3, 0, 0}, {3, 0, 0}};
  bool EnablePhysics = true;

  std::vector<Ref<Transform>> segments;
  Ref<Transform> rootTransform;
  Ref<LineRenderer> line;

  static void Describe(Fields<Rope>& f);

  void Start() override;
  void Update() override;
  void SetupLine();

 private:
  void UpdatePoints();
  bool collected_ = false;
};

}  // namespace dino
