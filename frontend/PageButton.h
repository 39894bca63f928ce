#pragma once
// A menu button that opens an information page in the player's language: a short guard
// against double taps, a soft bounce and the press sound. The privacy and contact buttons.
#include <string>

#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class PageButton : public Behaviour {
 public:
  Ref<GameObject> oK;      // visual root, moved on wide screens
  Ref<GameObject> center;  // the part that bounces
  Ref<GameObject> chinese, english;
  bool tapReady = true;

  void OnTap(GameObject* tapped);
  // The copy of the page under the scene's UI root, or nullptr (logged).
  static GameObject* OpenPage(World& world, const std::string& templateName);

 protected:
  // Shows the label of the language and hands back the one that takes taps.
  GameObject* ShowLanguage();
  void MoveOnWideScreen(float x);
  void ListenTo(GameObject* button);

  virtual float Guard() const = 0;
  virtual const char* ChinesePage() const = 0;
  virtual const char* EnglishPage() const = 0;
};

class PrivacyButton : public PageButton {
 public:
  static void Describe(Fields<PrivacyButton>& f);
  void Start() override;

 protected:
  float Guard() const override { return 0.2f; }
  const char* ChinesePage() const override { return "privacy_chinese"; }
  const char* EnglishPage() const override { return "privacy_english"; }
};

class ContactUs : public PageButton {
 public:
  Ref<GameObject> button;  // the tappable button

  static void Describe(Fields<ContactUs>& f);
  void Start() override;

 protected:
  float Guard() const override { return 0.5f; }
  const char* ChinesePage() const override { return "contactus_cn"; }
  const char* EnglishPage() const override { return "contactus_en"; }
};

}  // namespace dino
