/*
 * Supplies a component and a record whose fields range from plain numbers to lists, references and
 * templates. Each Describe ties the names used in data files to members, and a world needs
 * RegisterDataTestTypes before it loads text that names Holder.
 */
#pragma once
// Component and record kinds that exercise every kind of field.
#include <memory>

#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"

namespace dino::test {

DINO_ENUM(TestMode, Idle, Run, Jump)

struct SpawnRecord {
  glm::vec3 position{0, 0, 0};
  TestMode mode = TestMode::Idle;
  static void Describe(Fields<SpawnRecord>& f) { f.Add("position", &SpawnRecord::position).Add("mode", &SpawnRecord::mode); }
};

class Holder : public Behaviour {
 public:
  int count = 0;
  float speed = 1;
  bool flag = false;
  std::string label;
  TestMode mode = TestMode::Idle;
  glm::vec3 offset{0, 0, 0};
  Color tint;
  std::vector<int> numbers;
  std::vector<SpawnRecord> spawns;
  Ref<GameObject> target;
  Ref<Holder> partner;
  std::shared_ptr<Prefab> spawnTemplate;
  NamedMessage onDone;
  // Not listed in Describe, so it is no data field; it changes through Ping.
  int pings = 0;
  int destroyed = 0;
  // Shared by every Holder. A test points it at its own int to count destructions, and must set it
  // back to null before that int goes away, because OnDestroy writes through it.
  static int* destroyCounter;

  void Ping() { ++pings; }
  void OnDestroy() override {
    if (destroyCounter) ++*destroyCounter;
  }

  static void Describe(Fields<Holder>& f) {
    f.Add("count", &Holder::count)
        .Add("speed", &Holder::speed)
        .Add("flag", &Holder::flag)
        .Add("label", &Holder::label)
        .Add("mode", &Holder::mode)
        .Add("offset", &Holder::offset)
        .Add("tint", &Holder::tint)
        .Add("numbers", &Holder::numbers)
        .Add("spawns", &Holder::spawns)
        .Add("target", &Holder::target)
        .Add("partner", &Holder::partner)
        .Add("spawnTemplate", &Holder::spawnTemplate)
        .Add("onDone", &Holder::onDone)
        .Method("Ping", &Holder::Ping);
  }
};

inline void RegisterDataTestTypes(World& world) { world.Types().Register<Holder>("Holder"); }

}  // namespace dino::test
