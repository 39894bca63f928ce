/*
 * Fills the world's type registry with the frontend components, each under a text key equal to its
 * class name. The function only adds entries and creates no component itself.
 */
#include "frontend/FrontendTypes.h"

#include "frontend/AdButton.h"
#include "frontend/AdItem.h"
#include "frontend/AdPoster.h"
#include "frontend/AdView.h"
#include "frontend/AiAdIcon.h"
#include "frontend/AiAdPanel.h"
#include "frontend/ChooseCamera.h"
#include "frontend/ChooseCarManager.h"
#include "frontend/ChooseCarPanel.h"
#include "frontend/ChooseSceneManager.h"
#include "frontend/ChooseScenePanel.h"
#include "frontend/ConfirmView.h"
#include "frontend/FixAdView.h"
#include "frontend/Home.h"
#include "frontend/NumLockView.h"
#include "frontend/PageButton.h"
#include "frontend/PosterMove.h"
#include "frontend/PrivacyPolicy.h"
#include "frontend/Rate.h"
#include "frontend/SceneAnalytics.h"
#include "frontend/ScreenMask.h"
#include "frontend/TeachSceneManager.h"
#include "frontend/Title.h"
#include "platform/object/World.h"

namespace dino {

// A new component needs its header above and a line here. The key is a plain string, so renaming a
// class does not change it, and whoever looks a type up must use the same spelling.
void RegisterFrontendTypes(World& world) {
  // Bound by reference so that the entries land in the world's own registry and not in a copy.
  auto& t = world.Types();
  t.Register<NumLockView>("NumLockView");
  t.Register<SceneAnalytics>("SceneAnalytics");
  // PrivacyButton and ContactUs both come from PageButton.h. Their base PageButton has pure
  // virtual methods and cannot be created, so it gets no entry.
  t.Register<PrivacyButton>("PrivacyButton");
  t.Register<ContactUs>("ContactUs");
  t.Register<PrivacyPolicy>("PrivacyPolicy");
  t.Register<ConfirmView>("ConfirmView");
  t.Register<Rate>("Rate");
  t.Register<CenterRate>("CenterRate");
  t.Register<AppleRateInApp>("AppleRateInApp");
  t.Register<StoreProductView>("StoreProductView");
  t.Register<ChooseCamera>("ChooseCamera");
  t.Register<Title>("Title");
  t.Register<Home>("Home");
  t.Register<ChooseCarPanel>("ChooseCarPanel");
  t.Register<ChooseCarManager>("ChooseCarManager");
  t.Register<ChooseSceneManager>("ChooseSceneManager");
  t.Register<ChooseScenePanel>("ChooseScenePanel");
  t.Register<TeachSceneManager>("TeachSceneManager");
  t.Register<ScreenMask>("ScreenMask");
  t.Register<AdButton>("AdButton");
  t.Register<AdView>("AdView");
  t.Register<AdItem>("AdItem");
  t.Register<AdPoster>("AdPoster");
  t.Register<PosterMove>("PosterMove");
  t.Register<FixAdView>("FixAdView");
  t.Register<AiAdPanel>("AiAdPanel");
  t.Register<AiAdIcon>("AiAdIcon");
}

}  // namespace dino
