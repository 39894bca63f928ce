#pragma once
// Plays one clip. Its time follows the world's unscaled clock (position = time since Play,
// pauses left out), so a headless run knows exactly when a sound ends; with an open mixer
// it also sounds on a channel of its own.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/data/Fields.h"
#include "platform/object/Behaviour.h"

namespace dino {

class AudioSystem;

class AudioSource : public Behaviour {
 public:
  static void Describe(Fields<AudioSource>& f);

  bool loop = false;  // read by Play; changing it mid-play takes effect at the next Play
  // 1 is normal. The mixer cannot resample per channel, so other values are kept but not
  // heard: the clip plays at normal speed and ends after its length (logged once per world).
  float pitch = 1;
  bool playOnAwake = true;  // play the clip when the source becomes enabled

  const std::shared_ptr<AudioClip>& clip() const { return clip_; }
  // A new clip stops what the source was playing.
  void SetClip(std::shared_ptr<AudioClip> clip);
  float volume() const { return volume_; }
  void SetVolume(float volume);  // clamped to 0..1
  bool mute() const { return mute_; }
  void SetMute(bool mute);  // silences the channel; the time runs on

  void Play();  // from the start, also when already playing; nothing without a clip
  void Stop();
  void Pause();
  void UnPause();

  // True from Play until Stop, Pause or (not looping) the clip's end.
  bool isPlaying() const;
  bool isPaused() const { return state_ == State::Paused; }
  // Position in the clip in seconds (wraps when looping); 0 when stopped or ended.
  double time() const;
  int channel() const { return channel_; }  // mixer channel, -1 when silent

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

 private:
  enum class State { Stopped, Playing, Paused };
  double Now() const;
  double Position() const;  // seconds played since Play, not wrapped
  AudioSystem* Audio() const;
  float MixVolume() const { return mute_ ? 0.0f : volume_; }
  void DropChannel(bool halt);

  std::shared_ptr<AudioClip> clip_;
  float volume_ = 1;
  bool mute_ = false;
  State state_ = State::Stopped;
  bool playingLoop_ = false;
  double startTime_ = 0;    // clock reading when the current stretch of playing began
  double accumulated_ = 0;  // seconds played before the current stretch (pauses)
  int channel_ = -1;
  friend class AudioSystem;
};

}  // namespace dino
