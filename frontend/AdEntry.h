#pragma once
// One downloaded picture of the page, an app icon (AdItem) or a poster (AdPoster): a
// placeholder until it arrives, up to four downloads, then a tap opens the app.
#include <string>

#include <glm/vec2.hpp>

#include "frontend/AdMessages.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class PosterMove;
class UILabel;
class UISprite;
class UITexture;

class AdEntry : public Behaviour {
 public:
  static constexpr int kMaxTries = 4;

  Ref<UISprite> empty;      // "_Empty"
  Ref<GameObject> loading;  // "_Loading"
  int loadTries = 0;

  void Init(AdItemMessage entry);
  Routine LoadTexture(AdItemMessage entry);
  void OpenStoreAddress(GameObject* clicked);

  const std::optional<AdItemMessage>& message() const { return message_; }
  bool Loaded() const { return loaded_; }

 protected:
  // The picture's name in the entry and its extension.
  virtual std::string PictureName(const AdItemMessage& entry) const = 0;
  virtual const char* Extension() const = 0;
  virtual glm::vec2 ShownSize() const = 0;
  virtual void OnEntrySet(const AdItemMessage&) {}
  virtual void OnShown() {}
  UITexture* Texture();

  std::optional<AdItemMessage> message_;

 private:
  bool loaded_ = false;
};

class AdItem : public AdEntry {
 public:
  Ref<UILabel> iconName;  // "_IconName"

  static void Describe(Fields<AdItem>& f);

 protected:
  std::string PictureName(const AdItemMessage& entry) const override { return entry.IconAdTexName; }
  const char* Extension() const override { return ".png"; }
  glm::vec2 ShownSize() const override { return {100, 100}; }
  void OnEntrySet(const AdItemMessage& entry) override;
  void OnShown() override;
};

class AdPoster : public AdEntry {
 public:
  static constexpr float kDragThreshold = 20.f;

  static void Describe(Fields<AdPoster>& f);
  void Start() override;
  void OnPosterDrag(GameObject* object, glm::vec2 delta);
  PosterMove* posterMove() const { return posterMove_.Get(); }

 protected:
  std::string PictureName(const AdItemMessage& entry) const override { return entry.BigAdTexName; }
  const char* Extension() const override { return ".jpg"; }
  glm::vec2 ShownSize() const override { return {556, 268}; }

 private:
  Ref<PosterMove> posterMove_;
};

}  // namespace dino
