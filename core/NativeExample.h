#pragma once
// The example hook to the host store's page of an app; the desktop build has none, so the
// operation does nothing.
#include <string>

#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class NativeExample : public Behaviour {
 public:
  static void Describe(Fields<NativeExample>& f) { f.Method("OpenAppStoreWithId", &NativeExample::OpenAppStoreWithId); }

  void OpenAppStoreWithId(std::string) {}
};

}  // namespace dino
