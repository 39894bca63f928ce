#pragma once
// The cross-promotion page: a carousel of posters over a grid of app icons, built from the
// configuration the button fetched. It lives under the scene's UI root like the other pages,
// laid out for a 1024-wide screen from the top edge down.
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec2.hpp>
#include <glm/vec3.hpp>

#include "frontend/AdMessages.h"
#include "platform/data/Fields.h"
#include "platform/data/Prefab.h"
#include "platform/object/World.h"

namespace dino {

class AdButton;
class PosterMove;
class UIPanel;

// Shared by every button and page of a run.
struct AdViewStatics {
  std::optional<std::string> AdUrlRoot;  // unset: the table's initial root
  std::optional<AdMessage> Message;
  int posterMaxNum = 0;
  int maxNum = 0;
  std::vector<int32_t> RandomPosterList, RandomList;
};

class AdView : public Behaviour {
 public:
  static constexpr const char* kTemplate = "Ad/AdView";
  static constexpr float kDesignWidth = 1024.f;
  static constexpr float kPosterStep = 0.1f;
  static constexpr float kItemStep = 0.06f;

  std::shared_ptr<Prefab> adItem;    // "_AdItem"
  std::shared_ptr<Prefab> adPoster;  // "_AdPoster"
  Ref<GameObject> close;             // "_Close"
  Ref<GameObject> moveView;          // "_MoveView"
  Ref<GameObject> posterParent;      // "_PosterMove"
  Ref<GameObject> down;              // "_Down"
  Ref<AdButton> adButton;            // "_AdButton", set by the button
  int posterSpacing = 570;
  glm::vec3 itemOrigin{-310, -345, 0};
  glm::vec2 itemStep{122, 128};

  static void Describe(Fields<AdView>& f);
  static AdViewStatics& Shared(World& world);
  // The server root of the button and the page.
  static std::string AdUrlRoot(World& world);

  void Awake() override;
  void Start() override;

  void ShowPosters(std::vector<int32_t>& ids);
  Routine PlacePosters(std::vector<int32_t> ids);
  Routine PlaceItems(std::vector<int32_t> ids);
  void ShowItems(std::vector<int32_t> ids);
  void OnClosePress(GameObject* object, bool pressed);

  // Height of the screen in page units (the page is 1024 wide).
  float ScreenHeight() const;
  PosterMove* Posters() const { return posterMove_.Get(); }

 private:
  void FitToScreen();
  std::vector<AdItemMessage> EntriesOf(int32_t appId);

  Ref<PosterMove> posterMove_;
  Ref<UIPanel> panel_;
};

}  // namespace dino
