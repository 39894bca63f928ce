#pragma once
// Rating: a button that opens the store's rating page, and a prompt that comes back every
// so many visits until answered. Plus the two small store bridges.
#include <functional>
#include <string>
#include <vector>

#include "platform/data/Fields.h"
#include "platform/object/World.h"

namespace dino {

class Rate : public Behaviour {
 public:
  static constexpr float kOpenGuard = 0.5f;

  Ref<GameObject> OK;
  Ref<GameObject> chinese, english;
  bool openReady = true;

  static void Describe(Fields<Rate>& f);
  void Start() override;
  void OnClick();

  // Read and written through these only; nothing in the game uses the value.
  int RateInterval() const;
  void SetRateInterval(int value);
};

class CenterRate : public Behaviour {
 public:
  static constexpr const char* kCounterKey = "CenterRateInterval";
  static constexpr int kAfterAnswer = -7;
  static constexpr float kButtonsAfter = 1.0f;

  Ref<GameObject> all, oK, late;
  std::vector<Ref<GameObject>> platforms;  // Google, Amazon, Huawei badges
  std::vector<Ref<GameObject>> chinese, chineseTr, english;
  int num = 2;
  bool first = false;

  static void Describe(Fields<CenterRate>& f);
  void Start() override;
  void OnOK();
  void OnLate();

  bool shown() const { return shown_; }

 private:
  void Answered();
  bool shown_ = false;
};

class AppleRateInApp : public Behaviour {
 public:
  static constexpr const char* kKey = "AppleRateInApp";
  static void Describe(Fields<AppleRateInApp>&) {}
  void Start() override;
  int Value() const;
  void SetValue(int value);
};

// The bridge to a store page shown inside the app. The desktop build has no such page, so
// opening does nothing; the four bridge messages are still answered.
class StoreProductView : public Behaviour {
 public:
  std::function<void(const std::string&)> onOpenAppStore;
  std::function<void()> AppStoreFinished;
  std::function<void()> AppStoreSuccess;

  static void Describe(Fields<StoreProductView>& f);
  static StoreProductView* Instance();
  void Awake() override;
  void OpenAppStoreWithId(const std::string& storeId);
  void OnOpenAppStoreSuccess(std::string result);
  void OnOpenAppStoreFinished(std::string result);
  void OnOpenAppStoreSuccessURL(std::string result);
  void OnOpenAppStoreFailed(std::string result);

 private:
  void FinishLater();
  Routine FinishAtEndOfFrame();
};

struct StoreProductViewStatics {
  Ref<StoreProductView> instance;
};

}  // namespace dino
