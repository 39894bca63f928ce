#include "frontend/FrontendTypes.h"

#include "frontend/ConfirmView.h"
#include "frontend/NumLockView.h"
#include "frontend/PageButton.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/Rate.h"
#include "frontend/SceneAnalytics.h"
#include "platform/object/World.h"

namespace dino {

void RegisterFrontendTypes(World& world) {
  auto& t = world.Types();
  t.Register<NumLockView>("NumLockView");
  t.Register<SceneAnalytics>("SceneAnalytics");
  t.Register<PrivacyButton>("PrivacyButton");
  t.Register<ContactUs>("ContactUs");
  t.Register<PrivacyPolicy>("PrivacyPolicy");
  t.Register<ConfirmView>("ConfirmView");
  t.Register<Rate>("Rate");
  t.Register<CenterRate>("CenterRate");
  t.Register<AppleRateInApp>("AppleRateInApp");
  t.Register<StoreProductView>("StoreProductView");
}

}  // namespace dino
