#pragma once
// Shared game state in memory, set up from the app template (never saved).
#include "core/GameEnums.h"
#include "platform/object/World.h"

namespace dino {

class MgrData : public Behaviour {
 public:
  CarType userChooseCar = CarType::ambulancecarblue;
  ThemeType nowThemeType = ThemeType::boattheme;
  int obstacleNum = 0;
  int nextDinoIndex = 0;
  int nextCarIndex = 0;

  static void Describe(Fields<MgrData>& f) {
    f.Add("userChooseCar", &MgrData::userChooseCar)
        .Add("nowThemeType", &MgrData::nowThemeType)
        .Add("obstacleNum", &MgrData::obstacleNum)
        .Add("nextDinoIndex", &MgrData::nextDinoIndex)
        .Add("nextCarIndex", &MgrData::nextCarIndex);
  }
};

}  // namespace dino
