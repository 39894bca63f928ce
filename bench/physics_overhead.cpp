// The cost of the physics facade over plain Box2D: one arena (static floors and walls,
// 8 cars of a body and two wheel joints, 40 loose props) stepped 10,800 times (three
// minutes of play), once in raw Box2D and once through a platform world whose cars carry
// a Behaviour with FixedUpdate and OnCollisionStay2D. The last line is platform / raw.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <vector>

#include <box2d/box2d.h>

#include "platform/PlatformTypes.h"
#include "platform/object/World.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/physics/CircleCollider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/physics/WheelJoint2D.h"

namespace {

// Both benchmarks build from these same numbers, so a change here alters the two sides alike.
constexpr int kSteps = 10800;
constexpr int kCars = 8;
constexpr int kProps = 40;
constexpr float kDt = 0.02f;

// Centre and full size. Box2D wants half sizes, so the raw side halves w and h, while the platform
// side passes them whole.
struct Box { float x, y, w, h; };
const Box kArena[] = {{0, -0.5f, 40, 1}, {-20, 5, 1, 12}, {20, 5, 1, 12}, {-10, 3, 6, 0.4f}, {10, 3, 6, 0.4f}};

// Cars stand 4.5 apart, from -16 to 15.5, clear of the walls at -20 and 20.
float CarX(int i) { return -16 + i * 4.5f; }
// Props fill two rows of 20: prop 25 is column 5 of row 1, at x = -18 + 5 * 1.8 = -9 and y = 7.5.
float PropX(int i) { return -18 + (i % 20) * 1.8f; }
float PropY(int i) { return 6 + (i / 20) * 1.5f; }
// Each car turns round every two seconds.
float DriveSign(int step, int car) { return ((step / 100 + car) % 2) ? 1.0f : -1.0f; }

// Seconds spent in the step loops alone, without building the scene. A benchmark that did not run
// leaves its value at 0.
double g_raw = 0, g_platform = 0;

void RawBox2D(benchmark::State& state) {
  for (auto _ : state) {
    b2World world(b2Vec2(0, -9.81f));
    for (const Box& b : kArena) {
      b2BodyDef def;
      def.position.Set(b.x, b.y);
      b2Body* body = world.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(b.w / 2, b.h / 2);
      body->CreateFixture(&shape, 0)->SetFriction(0.4f);
    }
    std::vector<b2WheelJoint*> wheels;
    std::vector<b2Body*> cars;
    int touching = 0;
    for (int i = 0; i < kCars; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(CarX(i), 1.5f);
      b2Body* car = world.CreateBody(&def);
      b2PolygonShape shape;
      // Half sizes again: a 2 x 0.5 body, the size the platform car gives its BoxCollider2D.
      shape.SetAsBox(1, 0.25f);
      car->CreateFixture(&shape, 1)->SetFriction(0.4f);
      cars.push_back(car);
      for (float dx : {-0.8f, 0.8f}) {
        b2BodyDef wd;
        wd.type = b2_dynamicBody;
        // 0.9 is the car's 1.5 less 0.6, the same offset the platform wheel gets as its local
        // position.
        wd.position.Set(CarX(i) + dx, 0.9f);
        b2Body* wheel = world.CreateBody(&wd);
        b2CircleShape circle;
        circle.m_radius = 0.3f;
        wheel->CreateFixture(&circle, 1)->SetFriction(0.4f);
        b2WheelJointDef jd;
        jd.Initialize(car, wheel, wheel->GetPosition(), b2Vec2(0, 1));
        jd.enableMotor = true;
        jd.maxMotorTorque = 50;
        // Turns 4 Hz and a damping ratio of 0.7 into stiffness and damping using the masses of
        // both bodies, so the fixtures that give them mass must already exist.
        b2LinearStiffness(jd.stiffness, jd.damping, 4, 0.7f, car, wheel);
        // Pushed in car order, two per car, so car i owns entries 2 * i and 2 * i + 1; the step
        // loop relies on this.
        wheels.push_back(static_cast<b2WheelJoint*>(world.CreateJoint(&jd)));
      }
    }
    for (int i = 0; i < kProps; ++i) {
      b2BodyDef def;
      def.type = b2_dynamicBody;
      def.position.Set(PropX(i), PropY(i));
      b2Body* prop = world.CreateBody(&def);
      b2PolygonShape shape;
      shape.SetAsBox(0.3f, 0.3f);
      prop->CreateFixture(&shape, 1)->SetFriction(0.4f);
    }
    auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kSteps; ++step) {
      for (int i = 0; i < kCars; ++i) {
        // Car 0 gets sign -1 in steps 0 to 99, hence +12 rad/s, then -12 for the next hundred; odd
        // cars run the opposite way.
        for (int w = 0; w < 2; ++w) wheels[2 * i + w]->SetMotorSpeed(DriveSign(step, i) * -12.0f);
        // A sleeping body drops out of the solver and would make the steps cheaper.
        cars[i]->SetAwake(true);
      }
      world.Step(kDt, 8, 3);
      // What a game would read back: every contact of every car.
      for (b2Body* car : cars)
        for (b2ContactEdge* e = car->GetContactList(); e; e = e->next)
          if (e->contact->IsTouching()) ++touching;
    }
    g_raw = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Using the count keeps the contact walk from being optimised away.
    benchmark::DoNotOptimize(touching);
  }
}

// Does through callbacks what the raw loop does inline: sets the motors before a step and counts
// the car's contacts.
class CarDrive : public dino::Behaviour {
 public:
  int index = 0;
  int contacts = 0;
  // Not owned: the joints are components of the car's own object.
  std::vector<dino::WheelJoint2D*> wheels;
  void FixedUpdate() override {
    // Takes the place of the raw loop's step counter, so the direction changes follow physics
    // steps and not frames.
    int step = static_cast<int>(world().time().physicsStepCount);
    // The raw motor speed in degrees: 12 rad/s * 57.29578 is about 687.5 degrees per second. The
    // 50 matches maxMotorTorque.
    dino::JointMotor2D m{DriveSign(step, index) * -12.0f * 57.29578f, 50};
    for (auto* w : wheels) w->SetMotor(m);
  }
  void OnCollisionStay2D(const dino::Collision2D& c) override { contacts += c.contactCount(); }
};

void PlatformWorld(benchmark::State& state) {
  using namespace dino;
  for (auto _ : state) {
    World world;
    world.log().SetEcho(false);
    RegisterPlatformTypes(world);
    for (const Box& b : kArena) {
      GameObject* go = world.CreateGameObject("Floor");
      go->transform().SetPosition({b.x, b.y, 0});
      go->AddComponent<BoxCollider2D>()->SetSize({b.w, b.h});
    }
    for (int i = 0; i < kCars; ++i) {
      GameObject* car = world.CreateGameObject("Car");
      car->transform().SetPosition({CarX(i), 1.5f, 0});
      // The raw car also gets its mass from its shape: 2 x 0.5 at density 1 gives 1.
      car->AddComponent<Rigidbody2D>()->SetUseAutoMass(true);
      car->AddComponent<BoxCollider2D>()->SetSize({2, 0.5f});
      auto* drive = car->AddComponent<CarDrive>();
      drive->index = i;
      for (float dx : {-0.8f, 0.8f}) {
        GameObject* wheel = world.CreateGameObject("Wheel", &car->transform());
        wheel->transform().SetLocalPosition({dx, -0.6f, 0});
        wheel->AddComponent<Rigidbody2D>()->SetUseAutoMass(true);
        wheel->AddComponent<CircleCollider2D>()->SetRadius(0.3f);
        auto* joint = car->AddComponent<WheelJoint2D>();
        joint->SetAnchor({dx, -0.6f});
        // Damping ratio, frequency and axis angle: 90 degrees is the raw joint's (0, 1) axis.
        joint->SetSuspension({0.7f, 4, 90});
        joint->SetUseMotor(true);
        // The wheel's Rigidbody2D has to be added before this lookup.
        joint->SetConnectedBody(wheel->GetComponent<Rigidbody2D>());
        drive->wheels.push_back(joint);
      }
    }
    for (int i = 0; i < kProps; ++i) {
      GameObject* prop = world.CreateGameObject("Prop");
      prop->transform().SetPosition({PropX(i), PropY(i), 0});
      prop->AddComponent<Rigidbody2D>()->SetUseAutoMass(true);
      prop->AddComponent<BoxCollider2D>()->SetSize({0.6f, 0.6f});
    }
    // Kept ahead of the clock so that start-up work does not count as stepping.
    world.Frame(0);  // Start
    auto start = std::chrono::steady_clock::now();
    for (int step = 0; step < kSteps; ++step) world.Frame(kDt);
    g_platform = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    // Reads the final state after the clock has stopped, so hashing costs nothing in the result.
    benchmark::DoNotOptimize(world.GetSystem<PhysicsWorld>()->StateHash());
  }
}

}  // namespace

// One iteration, because each pass overwrites the global that main prints.
BENCHMARK(RawBox2D)->Iterations(1)->Unit(benchmark::kMillisecond);
BENCHMARK(PlatformWorld)->Iterations(1)->Unit(benchmark::kMillisecond);

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  std::printf("raw %.3f s, platform %.3f s\n", g_raw, g_platform);
  // If a filter leaves out the raw run, g_raw is 0 and the guard prints 0.00 instead of dividing
  // by zero.
  std::printf("platform / raw: %.2f\n", g_raw > 0 ? g_platform / g_raw : 0.0);
  return 0;
}
