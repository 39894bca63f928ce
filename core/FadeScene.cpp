/*
 * Draws a white rectangle over the whole screen whose alpha StartFade sets and OnGUI moves on each
 * pass. A finished FadeOut stays white until FadeIn is called.
 */
#include "core/FadeScene.h"

#include <algorithm>

#include "platform/render/ImmediateGui.h"
#include "platform/render/RenderSystem.h"

namespace dino {

FadeScene* FadeScene::GetInstance() {
  World* world = World::Current();
  if (!world) return nullptr;
  auto& slot = world->Statics<FadeSceneStatics>().instance;
  if (FadeScene* live = slot.Get()) return live;
  GameObject* holder = world->CreateGameObject("Fade Scene");
  FadeScene* fade = holder->AddComponent<FadeScene>();
  slot = Ref<FadeScene>(fade);
  return fade;
}

void FadeScene::StartFade(float alpha, int direction) {
  world().MarkPersistent(&gameObject());
  alpha_ = std::clamp(alpha, 0.0f, 1.0f);
  // Zero counts as towards white, so the direction is always +1 or -1 and alpha comes to rest at 0
  // or 1.
  direction_ = direction >= 0 ? 1 : -1;
}

// At 60 frames per second a pass changes alpha by 6 / 60 = 0.1, so a whole fade takes ten.
void FadeScene::OnGUI() {
  // Real frame time: a fade must finish even while the game's clock is stopped.
  alpha_ = std::clamp(alpha_ + direction_ * kRate * world().time().unscaledDeltaTime, 0.0f, 1.0f);
  if (alpha_ <= 0) return;
  auto* render = world().GetSystem<RenderSystem>();
  ImmediateGui* gui = render ? render->Gui() : nullptr;
  if (!gui) return;
  gui->DrawRect(Rect{0, 0, float(gui->ScreenWidth()), float(gui->ScreenHeight())}, Color{1, 1, 1, alpha_});
}

}  // namespace dino
