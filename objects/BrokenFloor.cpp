/*
 * Trigger enter and exit maintain carCount and the counting flag, Update turns that flag into
 * elapsed time, and Break ends the process for good. Once broken_ is set, both trigger handlers
 * return early and carCount is no longer kept up to date.
 */
#include "objects/BrokenFloor.h"

#include "core/App.h"
#include "core/MgrAudio.h"
#include "objects/PieceWave.h"
#include "platform/physics/BoxCollider2D.h"
#include "platform/render/SpriteRenderer.h"

namespace dino {

namespace {
constexpr const char* kCreak = "break_road";

bool IsCarCollider(Collider2D* other) {
  return other && (other->gameObject().CompareTag("Car") || other->gameObject().CompareTag("CarAcce"));
}
}  // namespace

void BrokenFloor::Start() {
  box = gameObject().GetComponent<BoxCollider2D>();
  if (!box) Log::Warning("BrokenFloor on '" + gameObject().name + "': no box collider; it never breaks");
}

void BrokenFloor::OnTriggerEnter2D(Collider2D* other) {
  if (broken_ || !IsCarCollider(other)) return;
  ++carCount;
  counting = true;
  MgrAudio* audio = App::GetAudio();
  if (audio && !audio->IsPlaying(kCreak)) audio->PlaySound(kCreak, 1);
}

void BrokenFloor::OnTriggerExit2D(Collider2D* other) {
  // Switching the box off at the break lets every car go at once; the creak then runs on
  // with the falling pieces.
  if (broken_ || !IsCarCollider(other)) return;
  const int before = carCount;
  if (carCount > 0) --carCount;
  // The count from before the exit decides: going from 2 to 1 leaves the clock running, while
  // going from 1 to 0 stops both the clock and the creak.
  if (before <= 1) {
    counting = false;
    if (MgrAudio* audio = App::GetAudio(); audio && audio->IsPlaying(kCreak)) audio->StopSound(kCreak);
  }
}

void BrokenFloor::Update() {
  if (!counting) return;
  // With brokenTime 3, two seconds of standing, a gap and one more second are enough to break the
  // floor.
  timer += world().time().deltaTime;
  if (timer >= brokenTime) Break();
}

void BrokenFloor::Break() {
  counting = false;
  // Must be set before the box is switched off, or the exits this causes would be handled as cars
  // leaving and would silence the creak.
  broken_ = true;
  if (BoxCollider2D* own = box.Get()) own->SetEnabled(false);
  PieceWave wave;
  wave.pause = kPieceGap;
  wave.onPiece = [](GameObject& piece) {
    if (auto* sprite = piece.GetComponent<SpriteRenderer>()) sprite->sortingOrder = kFallingOrder;
  };
  wave.onDone = [] {
    if (MgrAudio* audio = App::GetAudio(); audio && audio->IsPlaying(kCreak)) audio->StopSound(kCreak);
  };
  StartRoutine(BreakPieces(Ref<Transform>(&transform()), wave), "BreakPieces");
}

}  // namespace dino
