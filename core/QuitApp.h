#pragma once
// The back key of a scene: go to the scene's back scene, quit, or open the leave dialog.
#include <string>

#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

DINO_ENUM(BackType, Defult, Quit, Title, EXP)

class QuitApp : public Behaviour {
 public:
  static constexpr const char* kConfirmTemplate = "Confirm/ConfirmView";

  BackType backType = BackType::Title;
  std::string LevelName = "title";

  static void Describe(Fields<QuitApp>& f);
  void Update() override;

  GameObject* page() const { return page_.Get(); }

 private:
  void OpenConfirmPage();

  // Only a press that began while this scene was up counts: a key held through a switch
  // must not act again on arrival.
  bool armed_ = false;
  Ref<GameObject> page_;
};

}  // namespace dino
