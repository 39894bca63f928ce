#pragma once
// Playback of a skeleton's animations on numbered tracks. Each track has a current entry
// and a queue. Higher tracks are applied after lower ones and overwrite what they key.
//
// Queueing (AddAnimation): an entry starts when the one before it in the track reaches
// its trigger, and the time past the trigger carries over into the new entry.
//   delay <= 0: when the entry before it ends; when that one loops, at the end of the
//               cycle it is in at the time (so a loop finishes its current cycle first).
//   delay >  0: that many seconds after the entry before it started (at once when it
//               started longer ago than that).
// On an empty track a queued entry starts at once, whatever its delay.
// A non-looping entry with nothing behind it stays current, holding its last pose.
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/render/skeleton/SkeletonData.h"

namespace dino {

class Skeleton;

class TrackEntry {
 public:
  const Animation& animation() const { return *animation_; }
  const std::string& Name() const { return animation_->name; }
  int Track() const { return track_; }
  bool loop = false;
  float delay = 0;
  // Seconds this entry has played (scaled), counting every loop.
  float trackTime = 0;

  // Time within the animation: wraps when looping, otherwise stops at the duration.
  float AnimationTime() const;
  // Each time the animation reaches its end (every cycle of a loop).
  std::function<void(const TrackEntry&)> onComplete;
  // When it stops being current: replaced, cleared, or followed by the next entry.
  std::function<void(const TrackEntry&)> onEnd;

 private:
  TrackEntry(const Animation* animation, int track, bool loop, float delay)
      : loop(loop), delay(delay), animation_(animation), track_(track) {}
  const Animation* animation_;
  int track_;
  bool completed_ = false;  // a non-looping entry reports completion once
  friend class SkeletonAnimationState;
};

class SkeletonAnimationState {
 public:
  static constexpr int kMaxTracks = 16;

  explicit SkeletonAnimationState(std::shared_ptr<const SkeletonData> data);

  // Multiplies every Update's time; 0 pauses.
  float timeScale = 1;

  // Replaces the track's current entry and its queue at once. Unknown name or track:
  // a warning, the track unchanged, nullptr. The entry lives while it is current or queued.
  TrackEntry* SetAnimation(int track, std::string_view name, bool loop);
  // Queues behind the track's last entry (see the rules above).
  TrackEntry* AddAnimation(int track, std::string_view name, bool loop, float delay = 0);
  void ClearTrack(int track);
  void ClearTracks();

  // The entry playing on a track, or nullptr.
  const TrackEntry* GetCurrent(int track) const;
  TrackEntry* GetCurrent(int track);
  // Entries waiting on a track.
  size_t QueuedCount(int track) const;
  int TrackCount() const { return static_cast<int>(tracks_.size()); }

  void Update(float deltaTime);
  // Poses the skeleton from the tracks, lowest first; call on a skeleton reset to set-up.
  void Apply(Skeleton& skeleton) const;

  // Writes one animation's keys at a time (seconds) over the set-up values.
  static void ApplyAnimation(const Animation& animation, float time, Skeleton& skeleton);

 private:
  struct Track {
    std::shared_ptr<TrackEntry> current;
    std::vector<std::shared_ptr<TrackEntry>> queue;
  };
  struct Event {
    std::shared_ptr<TrackEntry> entry;
    bool end;  // false: completion
  };
  std::shared_ptr<TrackEntry> NewEntry(int track, std::string_view name, bool loop, float delay, const char* op);
  Track& TrackAt(int track);
  void Retire(std::shared_ptr<TrackEntry> entry);
  void NoteCompletions(const std::shared_ptr<TrackEntry>& entry, float from, float to);
  void Flush();

  std::shared_ptr<const SkeletonData> data_;
  std::vector<Track> tracks_;
  std::vector<Event> events_;
  bool flushing_ = false;
};

}  // namespace dino
