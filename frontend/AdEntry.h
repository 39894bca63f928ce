#pragma once
// One downloaded picture of the page, an app icon (AdItem) or a poster (AdPoster): a
// placeholder until it arrives, up to four downloads, then a tap opens the app.
#include <string>

#include <glm/vec2.hpp>

#include "frontend/AdMessages.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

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

}  // namespace dino
