/*
 * Pushes dynamic bodies that touch this object's trigger colliders as if they were in a fluid with
 * a flat, level surface. The effector registers with the physics system while enabled, and Apply
 * then works fixture by fixture. For each one it measures the area below the surface and turns
 * that into lift, drag and flow at the submerged centroid, plus a torque against spin.
 */
#include "platform/physics/BuoyancyEffector2D.h"

#include <cmath>

#include <box2d/box2d.h>
#include <glm/gtc/constants.hpp>

#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/ShapeMath.h"

namespace dino {

void BuoyancyEffector2D::Describe(Fields<BuoyancyEffector2D>& f) {
  f.Add("surfaceLevel", &BuoyancyEffector2D::surfaceLevel)
      .Add("density", &BuoyancyEffector2D::density)
      .Add("linearDrag", &BuoyancyEffector2D::linearDrag)
      .Add("angularDrag", &BuoyancyEffector2D::angularDrag)
      .Add("flowAngle", &BuoyancyEffector2D::flowAngle)
      .Add("flowMagnitude", &BuoyancyEffector2D::flowMagnitude);
}

void BuoyancyEffector2D::OnEnable() {
  physics_ = world().GetSystem<PhysicsWorld>();
  if (physics_) physics_->AddEffector(*this);
}

void BuoyancyEffector2D::OnDisable() {
  // physics_ stays null when OnEnable found no physics system, so there is nothing to unregister
  // from.
  if (physics_) physics_->RemoveEffector(*this);
}

float BuoyancyEffector2D::SurfaceY() const { return transform().position().y + surfaceLevel; }

namespace {

// Submerged area and its centroid for one fixture; total is the fixture's whole area.
float Submerged(const b2Fixture* f, float level, glm::vec2& centroid, float& total) {
  const b2Transform& xf = f->GetBody()->GetTransform();
  const b2Shape* shape = f->GetShape();
  if (shape->GetType() == b2Shape::e_polygon) {
    auto* poly = static_cast<const b2PolygonShape*>(shape);
    glm::vec2 pts[b2_maxPolygonVertices];
    float area = 0;
    for (int32 i = 0; i < poly->m_count; ++i) {
      b2Vec2 w = b2Mul(xf, poly->m_vertices[i]);
      pts[i] = {w.x, w.y};
    }
    // Shoelace sum over the world-space corners. It gives twice the signed area, hence the fabs
    // and the half below; a unit square sums to 2 or -2 and yields 1.
    for (int32 i = 0; i < poly->m_count; ++i) {
      const glm::vec2& u = pts[i];
      const glm::vec2& v = pts[(i + 1) % poly->m_count];
      area += u.x * v.y - v.x * u.y;
    }
    total = std::fabs(area) * 0.5f;
    return SubmergedPolygon(pts, poly->m_count, level, centroid);
  }
  if (shape->GetType() == b2Shape::e_circle) {
    auto* circle = static_cast<const b2CircleShape*>(shape);
    b2Vec2 c = b2Mul(xf, circle->m_p);
    total = glm::pi<float>() * circle->m_radius * circle->m_radius;
    return SubmergedCircle({c.x, c.y}, circle->m_radius, level, centroid);
  }
  total = 0;
  return 0;  // edges displace nothing
}

}  // namespace

void BuoyancyEffector2D::Apply(PhysicsWorld& physics) {
  float level = SurfaceY();
  b2Vec2 g = physics.box2d().GetGravity();
  // The angle runs anticlockwise from world +x: 90 degrees with magnitude 5 flows at about (0, 5).
  float flowRad = flowAngle * glm::pi<float>() / 180.0f;
  b2Vec2 flow(std::cos(flowRad) * flowMagnitude, std::sin(flowRad) * flowMagnitude);
  for (const auto& owned : gameObject().Components()) {
    auto* area = dynamic_cast<Collider2D*>(owned.get());
    if (!area || !area->isTrigger() || !area->slot()) continue;
    physics.ForEachPartnerOf(area, [&](Collider2D* other) {
      // Triggers have no substance here, so they neither float nor drag.
      if (other->isTrigger()) return;
      for (b2Fixture* f : other->fixtures()) {
        b2Body* body = f->GetBody();
        // Leaves the whole collider, not just this fixture, because static and kinematic bodies
        // don't respond to forces.
        if (body->GetType() != b2_dynamicBody) return;
        glm::vec2 c;
        float total = 0;
        float sub = Submerged(f, level, c, total);
        if (sub <= 0 || total <= 0) continue;
        // The clamp keeps rounding in the two area sums from pushing the submerged share above 1.
        float fraction = std::min(sub / total, 1.0f);
        b2Vec2 at(c.x, c.y);
        // Opposes gravity, scaled as the body feels it: density 1, area 2, gravity scale 1 and
        // gravity (0, -10) lift by (0, 20).
        b2Vec2 lift = -density * sub * body->GetGravityScale() * g;
        b2Vec2 v = body->GetLinearVelocityFromWorldPoint(at);
        b2Vec2 drag = -linearDrag * fraction * body->GetMass() * v;
        // Acting at the submerged centroid rather than the centre of mass lets a tilted or
        // half-sunk body turn.
        body->ApplyForce(lift + drag + fraction * body->GetMass() * flow, at, true);
        // Box2D reports inertia about the body origin; subtracting mass times squared centre
        // distance moves it to the centre of mass, which the body spins about.
        float inertia = body->GetInertia() - body->GetMass() * b2Dot(body->GetLocalCenter(), body->GetLocalCenter());
        body->ApplyTorque(-angularDrag * fraction * inertia * body->GetAngularVelocity(), true);
      }
    });
  }
}

}  // namespace dino
