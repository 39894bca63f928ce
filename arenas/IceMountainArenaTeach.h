#pragma once
// The ice-mountain tutorial: the common tutorial frame and a snowman that jumps, with jump
// sounds, while the player's car stands in its zone.
#include "arenas/TeachArena.h"

namespace dino {

class IceMountainArenaTeach : public TeachArena {
 public:
  Ref<GameObject> snowMan;  // a trigger zone and a skeleton with "tiao" (jumping) and "daiji" (idle)
  bool snowManActive = false;

  static constexpr float kFirstJump = 0.2f;
  static constexpr float kJumpEvery = 0.69f;

  static void Describe(Fields<IceMountainArenaTeach>& f) {
    f.Inherit<TeachArena>().Add("snowMan", &IceMountainArenaTeach::snowMan);
  }

  void Start() override;
  Routine OpenArena(int index) override;

  void OnSnowManEnter(GameObject* self, Collider2D* other);
  void OnSnowManExit(GameObject* self, Collider2D* other);

 private:
  void SetSnowManAnimation(const char* name);
  Routine SnowManJumpSounds();
};

}  // namespace dino
