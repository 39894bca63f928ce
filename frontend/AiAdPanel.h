#pragma once
// The small top panel of three promoted apps, from its own configuration. It slides in only
// when exactly three apps result; its icons then shake one after another, endlessly.
#include <optional>
#include <string>
#include <vector>

#include "frontend/AdMessages.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class AiAdIcon;
class TweenPosition;

struct AiAdPanelStatics {
  std::string AdUrl;
};

class AiAdPanel : public Behaviour {
 public:
  static constexpr float kBeforeRequest = 0.1f;
  static constexpr float kShakeAfter = 1.5f;
  static constexpr float kShakeStep = 0.6f;
  static constexpr float kCyclePause = 2.f;
  static constexpr int kShownApps = 3;

  Ref<GameObject> ad;                   // "_Ad": moved on wide screens
  std::vector<Ref<AiAdIcon>> icons;     // "_Icons": the three slots
  Ref<GameObject> bG;                   // "_BG": tinted with the configuration's colour
  Ref<TweenPosition> tweenPosition;     // "_TweenPosition": forward slides the panel in
  std::optional<AiAdMessage> aiAdMessage;
  std::vector<int32_t> appIds;
  std::vector<AdUnitMessage> UnitList;
  int MaxNum = 0;

  static void Describe(Fields<AiAdPanel>& f);
  static std::string& AdUrl(World& world);

  void Start() override;
  Routine AdTopShow();
  void SwithAdress();
  Routine IE_ShakeAni();

 private:
  void ChooseAppIds();
};

}  // namespace dino
