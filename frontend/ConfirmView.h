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
  Ref<GameObject> _Chinese, _ChineseTr, _Japanese, _English;
  Ref<GameObject> closeButton;
  Ref<GameObject> trueButton;
  std::string _BackLevelName = "title";

  static void Describe(Fields<ConfirmView>& f);
  void SetBackLevelName(const std::string& name) override { _BackLevelName = name; }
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
