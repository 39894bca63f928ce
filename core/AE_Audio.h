#pragma once
// Sound operations for the object's animation events: each takes a clip name (or, for the
// random pick, names separated by blanks). The "IfVisible" ones play only while the
// object's sprite is on a camera, so off-screen animations stay quiet.
#include <string>

#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

class AE_Audio : public Behaviour {
 public:
  Ref<SpriteRenderer> spriteRenderer;  // the object's own

  static void Describe(Fields<AE_Audio>& f);

  void Start() override;

  void PlayAudio(std::string name);
  void PlayAudioOnce(std::string name);
  void PlayAudioIfVisible(std::string name);
  void PlayAudioOnceIfVisible(std::string name);
  void StopAudio(std::string name);
  void PlayAudioLoop(std::string name);
  void PlayRandomIfVisible(std::string names);

 private:
  bool Visible();
};

}  // namespace dino
