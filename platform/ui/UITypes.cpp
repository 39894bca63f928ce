/*
 * Makes the UI usable in a world: it registers the root, panel, widget, scroll view, collider and
 * listener types under their names, then the tween types, and finally installs the UI system.
 */
#include "platform/ui/UITypes.h"

#include "platform/object/World.h"
#include "platform/ui/UIAtlasSprite.h"
#include "platform/ui/UIEventListener.h"
#include "platform/ui/UIEventSystem.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UIPanel.h"
#include "platform/ui/UIRoot.h"
#include "platform/ui/UIScrollView.h"
#include "platform/ui/UISprite.h"
#include "platform/ui/UITexture.h"
#include "platform/ui/UITweener.h"
#include "platform/ui/UIWidgetCollider.h"

namespace dino {

void RegisterUITypes(World& world) {
  TypeRegistry& types = world.Types();
  types.Register<UIRoot>("UIRoot");
  types.Register<UIPanel>("UIPanel");
  types.Register<UISprite>("UISprite");
  types.Register<UIAtlasSprite>("UIAtlasSprite");
  types.Register<UILabel>("UILabel");
  types.Register<UITexture>("UITexture");
  types.Register<UIScrollView>("UIScrollView");
  types.Register<UIWidgetCollider>("UIWidgetCollider");
  types.Register<UIEventListener>("UIEventListener");
  // The tween kinds keep their own list beside their code; a new kind is added there, not here.
  RegisterUITweenTypes(world);
  InstallUI(world);
}

}  // namespace dino
