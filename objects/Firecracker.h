#pragma once
// A string of firecrackers a car sets off by touching it. The crackers (the children of the
// string's first child, in order along it) burst one every 0.1 s from the far end: each
// cracker's bang (a skeleton child, if it has one) goes off at the top of the scene, the
// cracker burning before it is removed and the next one takes the burning look. When the
// last has burst the string calls its end handlers and removes itself. It goes off once.
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/Sprite.h"

namespace dino {

class Firecracker : public Behaviour {
 public:
  std::shared_ptr<Sprite> fireSprite;  // a cracker while it bursts
  std::string firecrackerAudioName;    // played once when the string is set off
  bool triggered = false;
  Ref<Transform> crackers;  // the string's first child, taken when it starts
  // Called when the last cracker has burst; arenas add theirs (those added before stay).
  std::vector<std::function<void()>> endHandle;

  static constexpr float kStep = 0.1f;     // between two crackers
  static constexpr float kBangLife = 3;    // a bang is removed this long after it went off

  static void Describe(Fields<Firecracker>& f) {
    f.Add("fireSprite", &Firecracker::fireSprite).Add("firecrackerAudioName", &Firecracker::firecrackerAudioName);
  }

  void AddEndHandler(std::function<void()> handler) { endHandle.push_back(std::move(handler)); }

  void Start() override;
  void OnTriggerEnter2D(Collider2D* other) override;

 private:
  Routine BurnSequence();
  void Burst(GameObject* cracker);
};

}  // namespace dino
