/*
 * Makes the 2D physics components known to a world by name and installs its physics system. The
 * settings are loaded first, since layer names, the fixed step and the system's constructor all
 * draw on them.
 */
#include "platform/physics/PhysicsTypes.h"

#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/BuoyancyEffector2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/EdgeCollider2D.h"
#include "platform/physics/HingeJoint2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/PolygonCollider2D.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/SpringJoint2D.h"
#include "platform/physics/SurfaceEffector2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace dino {

void RegisterPhysicsTypes(World& world) {
  auto& types = world.Types();
  types.Register<Rigidbody2D>("Rigidbody2D");
  types.Register<BoxCollider2D>("BoxCollider2D");
  types.Register<CircleCollider2D>("CircleCollider2D");
  types.Register<PolygonCollider2D>("PolygonCollider2D");
  types.Register<EdgeCollider2D>("EdgeCollider2D");
  types.Register<WheelJoint2D>("WheelJoint2D");
  types.Register<HingeJoint2D>("HingeJoint2D");
  types.Register<SpringJoint2D>("SpringJoint2D");
  types.Register<SurfaceEffector2D>("SurfaceEffector2D");
  types.Register<BuoyancyEffector2D>("BuoyancyEffector2D");
  // A second call registers the types again but leaves the running system and its settings alone.
  if (world.GetSystem<PhysicsWorld>()) return;
  // A missing or bad file has been logged by Load; the world then runs on defaults.
  PhysicsSettings settings = PhysicsSettings::Load(PhysicsSettings::DefaultPath()).value_or(PhysicsSettings{});
  settings.ApplyLayerNames(world.Layers());
  world.time().fixedDeltaTime = settings.fixedTimestep;
  auto& physics = world.AddSystem<PhysicsWorld>(world, settings);
  // From here on transform changes reach TransformChanged, which marks poses for the next sync.
  world.WatchTransforms(&physics);
}

}  // namespace dino
