#pragma once
// The leave dialog the back key opens: the game stops behind it; confirm goes to the back
// scene, cancel resumes.
#include <string>

#include "core/BackLevelTarget.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class ConfirmView : public Behaviour, public BackLevelTarget {
 public:
  Ref<GameObject> chinese, chineseTr, japanese, english;
  Ref<GameObject> closeButton;
  Ref<GameObject> trueButton;
  std::string backLevelName = "title";

  static void Describe(Fields<ConfirmView>& f);
  void SetBackLevelName(const std::string& name) override { backLevelName = name; }
  void Start() override;
  // However the dialog goes, the game must not stay frozen.
  void OnDestroy() override;
  void Cancel();
  void Confirm();

 private:
  void Leave();
  bool stopped_ = false;
};

}  // namespace dino
