/*
 * A car's touch starts BurnSequence, which lists the crackers once and walks them from last to
 * first, calling Burst on each. Burst takes a cracker's bang out of the string and gives it a
 * lifetime of its own. After the last cracker the end handlers run, and only then is the string
 * destroyed.
 */
#include "objects/Firecracker.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "objects/ContactObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/skeleton/SkeletonAnimation.h"

namespace dino {


void Firecracker::Start() {
  if (transform().childCount() > 0)
    crackers = transform().GetChild(0);
  else
    Log::Warning("Firecracker on '" + gameObject().name + "': no crackers");
}

void Firecracker::OnTriggerEnter2D(Collider2D* other) {
  if (triggered || !IsCarCollider(other)) return;
  // Set before the routine starts, so further colliders of the same car cannot set the string off
  // again.
  triggered = true;
  StartRoutine(BurnSequence(), "BurnSequence", RoutineStart::ReplaceByName);
}

void Firecracker::Burst(GameObject* cracker) {
  if (!cracker || cracker->transform().childCount() == 0) return;
  GameObject& bang = cracker->transform().GetChild(0)->gameObject();
  // Unparented because the cracker is destroyed one step later, while its bang stays for
  // kBangLife.
  bang.transform().SetParent(nullptr, true);
  if (auto* skeleton = bang.GetComponent<SkeletonAnimation>(); skeleton && skeleton->State())
    skeleton->State()->SetAnimation(0, "boom" + std::to_string(world().random().Range(1, 2)), false);
  world().Destroy(&bang, kBangLife);
}

Routine Firecracker::BurnSequence() {
  // Taken once: removing a burnt cracker must not shift the ones still to come.
  std::vector<Ref<GameObject>> string;
  if (Transform* row = crackers.Get())
    for (Transform* c : row->children()) string.emplace_back(&c->gameObject());
  const int n = static_cast<int>(string.size());
  if (MgrAudio* audio = App::GetAudio()) audio->PlayOneShot(firecrackerAudioName, 1, 1, false);
  // With 3 crackers, index 2 bursts first and keeps its picture; a step later it is removed as
  // index 1 bursts and takes fireSprite, then the same happens with 1 and 0. Cracker 0 goes with
  // the string itself. With no crackers the handlers run at once.
  for (int index = n - 1; index >= 0; --index) {
    GameObject* cracker = string[index].Get();
    Burst(cracker);
    if (index < n - 1) {
      if (GameObject* burnt = string[index + 1].Get()) world().Destroy(burnt);
      if (cracker)
        if (auto* picture = cracker->GetComponent<SpriteRenderer>()) picture->sprite = fireSprite;
    }
    co_await Seconds(kStep);
  }
  // A handler may stop this sequence (its arena goes): work on a copy.
  const auto handlers = endHandle;
  for (const auto& handler : handlers)
    if (handler) handler();
  world().Destroy(&gameObject());
}

}  // namespace dino
