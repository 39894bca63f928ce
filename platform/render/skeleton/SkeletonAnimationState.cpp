/*
 * Moves track entries through time, reports when they complete or end, and writes their keyed
 * values onto a Skeleton. Changes to a track's current entry are made first and recorded in
 * events_; Flush then runs the callbacks in the order recorded. Apply only reads the tracks, so
 * one moment can be posed repeatedly. Key lists must be sorted by time, because they are searched
 * by bisection.
 */
#include "platform/render/skeleton/SkeletonAnimationState.h"

#include <algorithm>
#include <cmath>

#include "platform/object/Log.h"
#include "platform/render/skeleton/Skeleton.h"

namespace dino {

namespace {

// The last key at or before time, or -1 before the first key.
template <class Key>
int KeyAt(const std::vector<Key>& keys, float time) {
  // Finds the first key later than time, then steps back one. With keys at 0, 1 and 2, time 1
  // gives index 1 and time -0.5 gives -1. Of several keys at one time, the last wins.
  auto it = std::upper_bound(keys.begin(), keys.end(), time, [](float t, const Key& k) { return t < k.time; });
  return static_cast<int>(it - keys.begin()) - 1;
}

// Eased fraction from key i towards key i + 1 (0 past the last key).
template <class Key>
float Fraction(const std::vector<Key>& keys, int i, float time) {
  if (i + 1 >= static_cast<int>(keys.size())) return 0.f;
  // With i from KeyAt, key i is at or before time and key i + 1 after it, so the span is above
  // zero. Keys at 1 and 3 with time 1.5 give 0.25 before easing.
  float span = keys[i + 1].time - keys[i].time;
  return keys[i].curve.Apply((time - keys[i].time) / span);
}

// The time (in the current entry's own time) at which `next` takes over.
float TriggerTime(const TrackEntry& current, const TrackEntry& next, float previousTime) {
  if (next.delay > 0) return next.delay;
  float d = current.animation().duration;
  if (!current.loop) return d;
  // A loop without length has no cycle to finish, so the next entry takes over in the same update.
  if (d <= 0) return previousTime;
  // Counted from the time before the step, so the cycle end just crossed is found. With duration
  // 2, a step from 5 to 6.5 triggers at 6; counting from 6.5 would wait until 8.
  return (std::floor(previousTime / d) + 1.f) * d;
}

}  // namespace

float TrackEntry::AnimationTime() const {
  float d = animation_->duration;
  // Keeps fmod from a zero divisor, which would give NaN.
  if (d <= 0) return 0;
  if (loop) return std::fmod(trackTime, d);
  return std::min(trackTime, d);
}

SkeletonAnimationState::SkeletonAnimationState(std::shared_ptr<const SkeletonData> data) : data_(std::move(data)) {}

std::shared_ptr<TrackEntry> SkeletonAnimationState::NewEntry(int track, std::string_view name, bool loop, float delay,
                                                     const char* op) {
  if (track < 0 || track >= kMaxTracks) {
    Log::Warning(std::string(op) + ": track " + std::to_string(track) + " is out of range (skeleton " + data_->name +
                 ")");
    return nullptr;
  }
  const Animation* animation = data_->FindAnimation(name);
  if (!animation) {
    Log::Warning(std::string(op) + ": skeleton " + data_->name + " has no animation '" + std::string(name) + "'");
    return nullptr;
  }
  // The constructor is private and open to this class as a friend; make_shared could not reach it.
  return std::shared_ptr<TrackEntry>(new TrackEntry(animation, track, loop, delay));
}

SkeletonAnimationState::Track& SkeletonAnimationState::TrackAt(int track) {
  // Growing the list may move the tracks, so a Track reference must not be kept across this call.
  if (track >= static_cast<int>(tracks_.size())) tracks_.resize(track + 1);
  return tracks_[track];
}

TrackEntry* SkeletonAnimationState::SetAnimation(int track, std::string_view name, bool loop) {
  auto entry = NewEntry(track, name, loop, 0, "SetAnimation");
  if (!entry) return nullptr;
  Track& t = TrackAt(track);
  // Queued entries are dropped without an onEnd, since they never became current.
  t.queue.clear();
  if (t.current) Retire(std::move(t.current));
  t.current = entry;
  NoteCompletions(entry, 0, 0);
  Flush();
  return entry.get();
}

TrackEntry* SkeletonAnimationState::AddAnimation(int track, std::string_view name, bool loop, float delay) {
  auto entry = NewEntry(track, name, loop, delay, "AddAnimation");
  if (!entry) return nullptr;
  Track& t = TrackAt(track);
  if (!t.current) {
    t.current = entry;
    NoteCompletions(entry, 0, 0);
    Flush();
  } else {
    t.queue.push_back(entry);
  }
  return entry.get();
}

void SkeletonAnimationState::ClearTrack(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return;
  Track& t = tracks_[track];
  // The emptied track keeps its place, so TrackCount does not shrink.
  t.queue.clear();
  if (t.current) Retire(std::move(t.current));
  t.current.reset();
  Flush();
}

void SkeletonAnimationState::ClearTracks() {
  for (Track& t : tracks_) {
    t.queue.clear();
    if (t.current) Retire(std::move(t.current));
    t.current.reset();
  }
  Flush();
}

const TrackEntry* SkeletonAnimationState::GetCurrent(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].current.get();
}

TrackEntry* SkeletonAnimationState::GetCurrent(int track) {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return nullptr;
  return tracks_[track].current.get();
}

size_t SkeletonAnimationState::QueuedCount(int track) const {
  if (track < 0 || track >= static_cast<int>(tracks_.size())) return 0;
  return tracks_[track].queue.size();
}

// The event shares ownership, so the entry outlives its removal from the track until its onEnd has
// run.
void SkeletonAnimationState::Retire(std::shared_ptr<TrackEntry> entry) { events_.push_back({std::move(entry), true}); }

// The two times are the entry's trackTime before and after a step. For a loop of duration 1, a
// step from 0.8 to 3.1 compares cycles 0 and 3 and records one event. Landing exactly on the end
// counts as reaching it.
void SkeletonAnimationState::NoteCompletions(const std::shared_ptr<TrackEntry>& entry, float from, float to) {
  float d = entry->animation().duration;
  if (!entry->loop) {
    if (!entry->completed_ && to >= d) {
      entry->completed_ = true;
      events_.push_back({entry, false});
    }
    return;
  }
  // One report per update even when a short loop wrapped several times.
  if (d > 0 && std::floor(to / d) > std::floor(from / d)) events_.push_back({entry, false});
}

void SkeletonAnimationState::Update(float deltaTime) {
  float dt = deltaTime * timeScale;
  // Written as a negation so that NaN is turned away along with zero and negative steps.
  if (!(dt > 0)) return;
  for (Track& t : tracks_) {
    if (!t.current) continue;
    std::shared_ptr<TrackEntry> current = t.current;
    float previous = current->trackTime;
    current->trackTime += dt;
    // Recorded before the entry can be retired below, so its onComplete runs ahead of its onEnd.
    NoteCompletions(current, previous, current->trackTime);
    // A long step may pass through several queued entries, each taking what time the one before it
    // left over.
    while (!t.queue.empty()) {
      std::shared_ptr<TrackEntry> next = t.queue.front();
      float trigger = TriggerTime(*current, *next, previous);
      // Suppose duration 1 without looping: a step from 0.9 to 1.4 triggers at 1 and carries 0.4.
      // If the trigger lies before this step, as with delay 1 and a step from 5 to 5.1, just the
      // step's own 0.1 is carried.
      if (current->trackTime < trigger) break;
      // Time past the trigger within this update carries into the next entry.
      float carried = current->trackTime - std::max(trigger, previous);
      t.queue.erase(t.queue.begin());
      Retire(current);
      t.current = next;
      current = next;
      // The new entry starts from zero, so the next round must measure its trigger from there.
      previous = 0;
      current->trackTime = carried;
      NoteCompletions(current, 0, carried);
    }
  }
  Flush();
}

void SkeletonAnimationState::Flush() {
  // Callbacks may set or queue animations on this state; they run after the tracks are
  // consistent, and the entries stay alive while their callback runs.
  if (flushing_) return;
  flushing_ = true;
  // Size is read again each round, so events added by a callback, whose own Flush returns at once,
  // are handled here too.
  for (size_t i = 0; i < events_.size(); ++i) {
    // Copied because a callback can grow events_ and move its elements.
    Event event = events_[i];
    auto& callback = event.end ? event.entry->onEnd : event.entry->onComplete;
    if (callback) callback(*event.entry);
  }
  events_.clear();
  flushing_ = false;
}

void SkeletonAnimationState::Apply(Skeleton& skeleton) const {
  for (const Track& t : tracks_)
    if (t.current) ApplyAnimation(t.current->animation(), t.current->AnimationTime(), skeleton);
}

void SkeletonAnimationState::ApplyAnimation(const Animation& animation, float time, Skeleton& skeleton) {
  auto& bones = skeleton.Bones();
  for (const BoneTimeline& timeline : animation.bones) {
    int i = KeyAt(timeline.keys, time);
    if (i < 0) continue;  // before the first key the set-up pose holds
    const BoneKey& a = timeline.keys[i];
    // At the last key b is the same key as a, so its value holds from then on.
    const BoneKey& b = timeline.keys[std::min<size_t>(i + 1, timeline.keys.size() - 1)];
    float f = Fraction(timeline.keys, i, time);
    float x = a.x + (b.x - a.x) * f, y = a.y + (b.y - a.y) * f;
    Bone& bone = bones[timeline.bone];
    const BoneData& setup = *bone.data;
    switch (timeline.property) {
      case BoneProperty::Rotate:
        // Rotation keys are offsets in degrees, blended as plain numbers: halfway from 350 to 10
        // is 180, not 0.
        bone.rotation = setup.rotation + x;
        break;
      case BoneProperty::Translate:
        bone.x = setup.x + x;
        bone.y = setup.y + y;
        break;
      case BoneProperty::Scale:
        // Scale keys are factors on the set-up scale, so a key of 1 leaves it unchanged.
        bone.scaleX = setup.scaleX * x;
        bone.scaleY = setup.scaleY * y;
        break;
    }
  }
  auto& slots = skeleton.Slots();
  for (const SlotTimeline& timeline : animation.slots) {
    Slot& slot = slots[timeline.slot];
    // Attachments switch at their key without blending, and an empty name hides the slot. Before
    // the first key the slot keeps what set-up or a lower track gave it.
    if (int i = KeyAt(timeline.attachments, time); i >= 0) slot.attachment = timeline.attachments[i].name;
    if (int i = KeyAt(timeline.colors, time); i >= 0) {
      const ColorKey& a = timeline.colors[i];
      const ColorKey& b = timeline.colors[std::min<size_t>(i + 1, timeline.colors.size() - 1)];
      // Colour keys replace the set-up colour, unlike scale keys, which multiply.
      slot.color = Color::Lerp(a.color, b.color, Fraction(timeline.colors, i, time));
    }
  }
}

}  // namespace dino

