#pragma once
// What the tutorial arena scripts of every world share: a driverless car ("PropCar") stands
// in the arena with a driver figure; pushed into the pocket, its driver pops out; a hit on
// the arena's edge shows the air puff; the exit trigger takes the player's car out through
// the end gate, pocketed car or not. No side gates open: the player's car is there from the
// start.
#include <glm/vec3.hpp>

#include "match/ArenaPanel.h"
#include "platform/physics/Collision2D.h"

namespace dino {

class TeachArena : public ArenaPanel {
 public:
  Ref<GameObject> propCar;             // named "PropCar" in the scene
  Ref<GameObject> targetTrigger;       // the exit
  Ref<GameObject> pocketEnterTrigger;  // inside the pocket
  Ref<GameObject> edgeCollider;        // solid, at the arena's edge
  Ref<CarClass> propCarClass;
  glm::vec3 propCarStartPos{0, 0, 0};  // world position, read when the script starts
  bool pocketDone = false;

  static constexpr int kDriverOrder = 26;  // the prop car's driver draws over its car

  static void Describe(Fields<TeachArena>& f) {
    f.Inherit<ArenaPanel>()
        .Add("propCar", &TeachArena::propCar)
        .Add("targetTrigger", &TeachArena::targetTrigger)
        .Add("pocketEnterTrigger", &TeachArena::pocketEnterTrigger)
        .Add("edgeCollider", &TeachArena::edgeCollider);
  }

  void Start() override;
  // The prop car back where it stood, upright (the tutorials that keep its start).
  void ResetArena() override;

  void BindPropCar();
  void ShowPropCarDriver();
  // Binds the exit, pocket and edge handlers (and the world's own triggers).
  void BeginTeachStep();
  void OnPropCarCollision(GameObject* self, const Collision2D& collision);
  void OnPocketEnter(GameObject* self, Collider2D* other);

 protected:
  // The ice, Indian and spring tutorials put the prop car back when they open.
  virtual bool KeepsPropCarStart() const { return true; }
  virtual int DriverSortingOrder() const { return kDriverOrder; }
  virtual void BindWorldTriggers() {}

  // OpenArena of the tutorials: music, scenery back, handlers bound.
  Routine OpenTutorial(int index, const char* music, const char* ambience);

 private:
  Routine PopOutWhenSeated();
  std::string Where() const;
};

}  // namespace dino
