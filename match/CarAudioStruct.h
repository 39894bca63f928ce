#pragma once
// Engine clip names of one car family; any of them may be empty.
#include <string>

#include "platform/data/Fields.h"

namespace dino {

struct CarAudioStruct {
  std::string start;
  std::string speedUp;
  std::string idle;
  std::string drive;
  std::string stop;

  static void Describe(Fields<CarAudioStruct>& f) {
    f.Add("start", &CarAudioStruct::start)
        .Add("speedUp", &CarAudioStruct::speedUp)
        .Add("idle", &CarAudioStruct::idle)
        .Add("drive", &CarAudioStruct::drive)
        .Add("stop", &CarAudioStruct::stop);
  }
};

}  // namespace dino
