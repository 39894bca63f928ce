#pragma once
// Every sound of the game by clip name: effects, voices, ambience loops and music.
// Callers pass a name; the manager loads the clip, makes and remembers a source under that
// name and releases it when a clip that does not loop has played to its end.
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "platform/object/World.h"

namespace dino {

// One source per name, with the volume the caller asked for (the reduced-volume factor is
// applied on top, so switching it on and off never drifts).
struct SoundEntry {
  Ref<AudioSource> source;
  float requestedVolume = 1;
  bool ignoreRatio = false;
};

class SoundSet {
 public:
  SoundEntry* Find(const std::string& name);
  // The live source under the name; an entry whose source was destroyed is forgotten.
  AudioSource* Live(const std::string& name);
  void Add(const std::string& name, SoundEntry entry);
  void Remove(const std::string& name);
  void Clear();
  const std::vector<std::string>& keys() const { return keys_; }
  bool Contains(const std::string& name) const { return table_.count(name) != 0; }

 private:
  std::map<std::string, SoundEntry> table_;
  std::vector<std::string> keys_;
};

class MgrAudio : public Behaviour {
 public:
  using Started = std::function<void(AudioSource*)>;
  static constexpr float VolumeRatio = 0.25f;

  AudioSource* PlaySound(const std::string& name, bool loop, float volume, float pitch, Started onStarted,
                         bool ignoreRatio);
  AudioSource* PlaySound(const std::string& name, float volume) { return PlaySound(name, false, volume, 1, {}, false); }
  AudioSource* PlaySound(const std::string& name, float volume, bool ignoreRatio) {
    return PlaySound(name, false, volume, 1, {}, ignoreRatio);
  }
  AudioSource* PlaySound(GameObject*, const std::string& name, bool loop) { return PlaySound(name, loop, 1, 1, {}, false); }
  AudioSource* PlaySound(GameObject*, const std::string& name, float volume) {
    return PlaySound(name, false, volume, 1, {}, false);
  }
  AudioSource* PlayOneShot(const std::string& name, float volume, float pitch, bool ignoreRatio);
  AudioSource* PlayOneShot(const std::string& name, bool ignoreRatio = false) { return PlayOneShot(name, 1, 1, ignoreRatio); }
  AudioSource* PlayRandom(const std::vector<std::string>& names, bool loop);
  bool IsPlaying(const std::string& name);
  void StopSound(const std::string& name);
  AudioSource* GetSource(const std::string& name);
  AudioSource* PlayMusic(const std::string& name, bool loop, float volume, float pitch);
  void ReleaseAfter(const std::string& name, float delay, bool isMusic);
  void ClearAll();

  AudioSource* PlaySoundOn(GameObject* object, const std::string& name, bool loop, float volume = 1, float pitch = 1);
  AudioSource* PlayRandomOn(GameObject* object, const std::vector<std::string>& names, bool loop);
  void MuteOn(GameObject* object, bool mute);
  bool IsPlayingOn(GameObject* object);
  bool IsMutedOn(GameObject* object);
  AudioSource* GetObjectSource(const std::string& objectName);
  std::vector<AudioSource*> GetObjectSources();

  AudioSource* PlaySequence(const std::string& name, const std::vector<std::string>& clips, std::vector<float> gaps,
                            Started onStarted, float volume = 1, float pitch = 1);
  void StopSequence(const std::string& name);

  void PlayBundleSound(const std::string& name, Started onStarted, bool loop, float volume);
  void PlayBundleSound(const std::string& name) { PlayBundleSound(name, {}, false, 1); }
  void PlayBundleSound(const std::string& name, bool loop, float volume) { PlayBundleSound(name, {}, loop, volume); }
  void PlayBundleSound(const std::string& name, float volume) { PlayBundleSound(name, {}, false, volume); }
  void PlayRandomBundle(const std::vector<std::string>& names, Started onStarted, bool loop);
  AudioSource* PlayLoadedSound(std::shared_ptr<AudioClip> asset, Started onStarted, const std::string& name, bool loop,
                               float volume);

  void PauseSound(const std::string& name);
  void PauseAll(bool includeLoaded, bool includeMusic);
  void MuteAll(bool mute, bool includeLoaded, bool includeMusic);
  void StopAllSounds(bool includeLoaded, bool includeMusic);
  void ResumeAllSounds(bool includeLoaded, bool includeMusic);
  bool IsReducedVolume() const { return reducedVolume_; }
  void SetReducedVolume(bool on);

  GameObject* AudioRoot();

 private:
  std::shared_ptr<AudioClip> LoadClip(const std::string& name);
  AudioSource* MakeSource(GameObject* holder, const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                          float pitch);
  float Effective(float requested, bool ignoreRatio) const;
  // Releases a non-looping sound after its length; if it is playing again by then
  // (replayed), waits for what remains instead of cutting it short.
  void ScheduleRelease(const std::string& name, SoundSet* set, Ref<AudioSource> source, float after,
                       std::function<void()> release);
  void ReleaseNow(const std::string& name, bool isMusic);
  void DestroySourceObject(AudioSource* source, const std::string& prefix);
  Routine SequenceSteps(Ref<AudioSource> source, std::vector<std::string> clips, std::vector<float> gaps);
  template <class Fn>
  void ForSelection(bool includeLoaded, bool includeMusic, Fn&& fn);

  Ref<GameObject> audioRoot_;
  bool reducedVolume_ = false;
  SoundSet effects_, objects_, sequences_, loaded_, music_;
  std::map<std::string, std::shared_ptr<AudioClip>> loadedAssets_;
};

}  // namespace dino
