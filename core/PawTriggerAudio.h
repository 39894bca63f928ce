#pragma once
// A trigger that plays one clip when the named body comes onto it and another when it goes
// (a paw pressing a key). A body with several colliders counts once: the first of its
// colliders in plays the down clip, the last one out plays the up clip.
#include <string>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/physics/Collider2D.h"

namespace dino {

class PawTriggerAudio : public Behaviour {
 public:
  std::string downAudioName;  // empty: silent on entering
  std::string upAudioName;    // empty: silent on leaving
  std::string targetName;     // the object whose body counts

  static void Describe(Fields<PawTriggerAudio>& f);

  void OnTriggerEnter2D(Collider2D* other) override;
  void OnTriggerExit2D(Collider2D* other) override;

 private:
  bool IsTarget(const Collider2D& collider) const;
  void Play(const std::string& name);
  void ForgetGone();

  std::vector<Ref<Collider2D>> inside_;  // the target's colliders on the trigger now
};

}  // namespace dino
