/*
 * Plays clips by name and remembers the sources in sets, so that a later call can find, replay,
 * pause or release them. A play call first looks for a live source under the name; failing that,
 * it loads the clip, puts a source on a new holder object, starts it and enters it in the set.
 * Sounds that do not loop also get a timer that releases them after the clip's length. Sources on
 * the caller's own objects are kept under the object's name instead, and sequences run as a
 * routine that feeds one source clip after clip.
 */
#include "core/MgrAudio.h"

#include <algorithm>

#include "core/App.h"
#include "core/MgrBundle.h"
#include "platform/assets/BundleName.h"
#include "core/MgrPrefab.h"
#include "core/MgrResource.h"
#include "core/MgrTool.h"

namespace dino {

namespace {
const char* const kMissingClip = "There is no this audio clip : ";
const std::string kAudioPrefix = "Audio:";
const std::string kSequencePrefix = "JointAudio:";
}  // namespace

// ---- sets ----

SoundEntry* SoundSet::Find(const std::string& name) {
  // The pointer leads into the map itself: it survives later additions but dangles once the entry
  // is removed, so callers finish with it before calling Remove.
  auto it = table_.find(name);
  return it == table_.end() ? nullptr : &it->second;
}

AudioSource* SoundSet::Live(const std::string& name) {
  SoundEntry* entry = Find(name);
  if (!entry) return nullptr;
  // A destroyed source leaves an empty reference behind. Dropping the entry here lets the caller
  // add a new one, because Add ignores a name that is still in the table.
  if (!entry->source) {
    Remove(name);
    return nullptr;
  }
  return entry->source.Get();
}

void SoundSet::Add(const std::string& name, SoundEntry entry) {
  if (table_.count(name)) return;  // a name is entered at most once
  table_.emplace(name, std::move(entry));
  // keys_ keeps the order in which names were added, while the map sorts them; both must change
  // together, as the loops over a set walk keys_ and look up table_.
  keys_.push_back(name);
}

void SoundSet::Remove(const std::string& name) {
  table_.erase(name);
  std::erase(keys_, name);
}

void SoundSet::Clear() {
  table_.clear();
  keys_.clear();
}

// ---- helpers ----

GameObject* MgrAudio::AudioRoot() {
  // Made on first use, and made again when the earlier root has been destroyed and the reference
  // has gone empty.
  if (!audioRoot_) audioRoot_ = world().CreateGameObject("Audio Root");
  return audioRoot_.Get();
}

std::shared_ptr<AudioClip> MgrAudio::LoadClip(const std::string& name) {
  MgrResource* resource = App::GetResource();
  // A missing resource manager gives null just like a missing clip, so callers handle both with
  // one check.
  return resource ? resource->Load<AudioClip>(name, ResourceRoot::AudioRoot) : nullptr;
}

float MgrAudio::Effective(float requested, bool ignoreRatio) const {
  // With the reduction on, a requested 0.8 becomes 0.8 * 0.25 = 0.2; a sound that ignores the
  // ratio stays at 0.8.
  return reducedVolume_ && !ignoreRatio ? requested * VolumeRatio : requested;
}

AudioSource* MgrAudio::MakeSource(GameObject* holder, const std::shared_ptr<AudioClip>& clip, bool loop, float volume,
                                  float pitch) {
  auto* source = holder->AddComponent<AudioSource>();
  // The settings go in before Play, so the sound starts with the right clip, loop flag, volume and
  // pitch. PlaySequence passes a null clip and sets the real ones later.
  source->playOnAwake = false;
  source->SetClip(clip);
  source->loop = loop;
  source->SetVolume(volume);
  source->pitch = pitch;
  source->Play();
  return source;
}

void MgrAudio::ScheduleRelease(const std::string& name, SoundSet* set, Ref<AudioSource> source, float after,
                               std::function<void()> release) {
  MgrTool* tool = App::GetTool();
  // Without the tool manager no release is scheduled, and the entry stays until something else
  // removes it.
  if (!tool) return;
  Ref<MgrAudio> self(this);
  tool->DelayCall(after, [self, name, set, source, release] {
    // If the manager or the source is gone by now, release is not called. That is why the release
    // callbacks can capture a bare this.
    if (!self || !source) return;
    SoundEntry* entry = set->Find(name);
    // Say a 3 s clip is stopped and then replayed 2 s after its first start. The timer fires at 3
    // s and finds it playing at 1 s, so it waits another 3 - 1 = 2 s and checks again.
    if (entry && entry->source == source && source->isPlaying() && source->clip()) {
      // Replayed since: let the replay finish.
      float remaining = static_cast<float>(source->clip()->length() - source->time());
      self->ScheduleRelease(name, set, source, std::max(remaining, 0.0f), release);
      return;
    }
    release();
  });
}

void MgrAudio::DestroySourceObject(AudioSource* source, const std::string& prefix) {
  if (!source) return;
  GameObject& object = source->gameObject();
  // True only when the name starts with the prefix: "Audio:click" is a holder made here and goes
  // as a whole, while on any other object just the source component is destroyed. "JointAudio:x"
  // does not match "Audio:", since the match must be at position 0.
  if (object.name.rfind(prefix, 0) == 0)
    world().Destroy(&object);
  else
    world().Destroy(source);
}

// ---- effects ----

AudioSource* MgrAudio::PlaySound(const std::string& name, bool loop, float volume, float pitch, Started onStarted,
                                 bool ignoreRatio) {
  AudioSource* source = effects_.Live(name);
  // A live source is reused, and one that is still sounding is not restarted. No second release is
  // scheduled for a replay, because the timer of the first play finds it running and waits for it.
  if (source) {
    if (!source->isPlaying()) source->Play();  // keeps its own settings
  } else {
    auto clip = LoadClip(name);
    if (!clip) {
      Log::Warning(kMissingClip + name);
      return nullptr;
    }
    GameObject* holder = world().CreateGameObject(kAudioPrefix + name, &AudioRoot()->transform());
    source = MakeSource(holder, clip, loop, Effective(volume, ignoreRatio), pitch);
    effects_.Add(name, {Ref<AudioSource>(source), volume, ignoreRatio});
    if (!loop) {
      Ref<GameObject> holderRef(holder);
      ScheduleRelease(name, &effects_, Ref<AudioSource>(source), static_cast<float>(clip->length()),
                      [this, name, holderRef] {
                        // A delay of 0 makes ReleaseAfter release at once, within this callback.
                        if (holderRef) ReleaseAfter(name, 0, false);
                      });
    }
  }
  // Called for a replay as well as for a new source, but not when the clip could not be loaded.
  if (onStarted) onStarted(source);
  return source;
}

AudioSource* MgrAudio::PlayOneShot(const std::string& name, float volume, float pitch, bool ignoreRatio) {
  auto clip = LoadClip(name);
  if (!clip) {
    Log::Warning(kMissingClip + name);
    return nullptr;
  }
  // The source is entered in no set, so the same clip can overlap itself, and IsPlaying, StopSound
  // and the calls on whole sets do not reach it. The delayed Destroy below is its only release.
  GameObject* holder = world().CreateGameObject(kAudioPrefix + name, &AudioRoot()->transform());
  AudioSource* source = MakeSource(holder, clip, false, Effective(volume, ignoreRatio), pitch);
  world().Destroy(holder, static_cast<float>(clip->length()));
  return source;
}

AudioSource* MgrAudio::PlayRandom(const std::vector<std::string>& names, bool loop) {
  // An empty list must stop here, as there would be no valid index to draw.
  if (names.empty()) {
    Log::Warning("PlayRandom: no clip names to choose from");
    return nullptr;
  }
  const std::string& name = names[world().random().Range(0, static_cast<int>(names.size()))];
  // A loop goes through PlaySound so that it can be found and stopped by name later; a single play
  // may overlap earlier ones.
  return loop ? PlaySound(name, true, 1, 1, {}, false) : PlayOneShot(name, 1, 1, false);
}

bool MgrAudio::IsPlaying(const std::string& name) {
  // The first set with a live source under the name decides, and later sets are not asked.
  // Sequences and sources on callers' objects are not looked at.
  for (SoundSet* set : {&effects_, &music_, &loaded_})
    if (SoundEntry* e = set->Find(name); e && e->source) return e->source->isPlaying();
  return false;
}

void MgrAudio::StopSound(const std::string& name) {
  // Stops the source but keeps its entry, so a later play call under this name can start the same
  // source again. Music is not touched.
  for (SoundSet* set : {&effects_, &loaded_})
    if (SoundEntry* e = set->Find(name); e && e->source) e->source->Stop();
}

AudioSource* MgrAudio::GetSource(const std::string& name) {
  for (SoundSet* set : {&effects_, &loaded_, &music_, &objects_})
    if (SoundEntry* e = set->Find(name); e && e->source) return e->source.Get();
  return nullptr;
}

// ---- music ----

AudioSource* MgrAudio::PlayMusic(const std::string& name, bool loop, float volume, float pitch) {
  // Only the same name is looked up: music playing under another name goes on beside the new one.
  if (AudioSource* playing = music_.Live(name)) {
    if (!playing->isPlaying()) playing->Play();
    return playing;
  }
  auto clip = LoadClip(name);
  if (!clip) {
    Log::Warning(kMissingClip + name);
    return nullptr;
  }
  // Unlike the other holders made here, this one is not put under the audio root, and it is marked
  // persistent.
  GameObject* holder = world().CreateGameObject(kAudioPrefix + name);
  world().MarkPersistent(holder);
  AudioSource* source = MakeSource(holder, clip, loop, Effective(volume, false), pitch);
  music_.Add(name, {Ref<AudioSource>(source), volume, false});
  if (!loop) ReleaseAfter(name, static_cast<float>(clip->length()), true);
  return source;
}

// ---- release ----

void MgrAudio::ReleaseAfter(const std::string& name, float delay, bool isMusic) {
  // At once when there is nothing to wait for: a deferred release would silence a replay
  // asked for in the same frame.
  if (delay <= 0) {
    ReleaseNow(name, isMusic);
    return;
  }
  MgrTool* tool = App::GetTool();
  if (!tool) return;
  Ref<MgrAudio> self(this);
  tool->DelayCall(delay, [self, name, isMusic] {
    // The name is looked up when the timer fires, so this releases whatever source stands under it
    // then.
    if (self) self->ReleaseNow(name, isMusic);
  });
}

void MgrAudio::ReleaseNow(const std::string& name, bool isMusic) {
  // Music is released on its own; the other branch tries effects, objects and loaded clips in
  // turn, since one name may stand in more than one of them.
  if (isMusic) {
    if (SoundEntry* e = music_.Find(name)) {
      // The source must be destroyed before Remove, which ends the life of the entry that e points
      // to.
      DestroySourceObject(e->source.Get(), kAudioPrefix);
      music_.Remove(name);
    }
    return;
  }
  if (SoundEntry* e = effects_.Find(name)) {
    DestroySourceObject(e->source.Get(), kAudioPrefix);
    effects_.Remove(name);
  }
  if (SoundEntry* e = objects_.Find(name)) {
    // Drops this source's hold on the clip; other sources sharing it keep playing.
    if (e->source && !e->source->isPlaying()) e->source->SetClip(nullptr);
    objects_.Remove(name);
  }
  if (SoundEntry* e = loaded_.Find(name)) {
    if (e->source) {
      DestroySourceObject(e->source.Get(), kAudioPrefix);
      world().RequestFreeUnusedAssets();
    }
    // Gives up the manager's own share of the clip, taken in PlayLoadedSound.
    loadedAssets_.erase(name);
    loaded_.Remove(name);
  }
}

void MgrAudio::ClearAll() {
  // Only forgets: no source is stopped or destroyed here. music_ is left out, so music that is
  // still playing can be found by name afterwards.
  loadedAssets_.clear();
  objects_.Clear();
  sequences_.Clear();
  effects_.Clear();
  loaded_.Clear();
}

// ---- sources on the caller's objects ----

AudioSource* MgrAudio::PlaySoundOn(GameObject* object, const std::string& name, bool loop, float volume, float pitch) {
  if (!object) return nullptr;
  auto clip = LoadClip(name);
  if (!clip) {
    Log::Warning(kMissingClip + name);
    return nullptr;
  }
  // An object has one source for this, so a new call replaces the clip that was playing on it.
  auto* source = object->GetComponent<AudioSource>();
  if (!source) source = object->AddComponent<AudioSource>();
  // The key is the object's name, not the clip's, and MuteOn and the queries below look it up the
  // same way. The volume is applied without the reduction, and SetReducedVolume does not visit
  // this set.
  objects_.Add(object->name, {Ref<AudioSource>(source), volume, true});
  source->playOnAwake = false;
  source->SetClip(clip);
  source->loop = loop;
  source->SetVolume(volume);
  source->pitch = pitch;
  source->Play();
  if (!loop) {
    std::string key = object->name;
    Ref<AudioSource> ref(source);
    ScheduleRelease(key, &objects_, ref, static_cast<float>(clip->length()), [this, key, ref] {
      if (!ref) return;
      objects_.Remove(key);
      // The release also runs when the entry was removed in the meantime, for example by ClearAll,
      // and the source may then still be playing; in that case it keeps its clip.
      if (!ref->isPlaying()) ref->SetClip(nullptr);
    });
  }
  return source;
}

AudioSource* MgrAudio::PlayRandomOn(GameObject* object, const std::vector<std::string>& names, bool loop) {
  if (names.empty()) {
    Log::Warning("PlayRandomOn: no clip names to choose from");
    return nullptr;
  }
  return PlaySoundOn(object, names[world().random().Range(0, static_cast<int>(names.size()))], loop, 1, 1);
}

void MgrAudio::MuteOn(GameObject* object, bool mute) {
  if (!object) return;
  // Reaches only objects that PlaySoundOn has entered; for others the call does nothing.
  if (SoundEntry* e = objects_.Find(object->name); e && e->source) e->source->SetMute(mute);
}

bool MgrAudio::IsPlayingOn(GameObject* object) {
  if (!object) return false;
  SoundEntry* e = objects_.Find(object->name);
  return e && e->source && e->source->isPlaying();
}

bool MgrAudio::IsMutedOn(GameObject* object) {
  if (!object) return false;
  SoundEntry* e = objects_.Find(object->name);
  return e && e->source && e->source->mute();
}

AudioSource* MgrAudio::GetObjectSource(const std::string& objectName) {
  SoundEntry* e = objects_.Find(objectName);
  return e ? e->source.Get() : nullptr;
}

std::vector<AudioSource*> MgrAudio::GetObjectSources() {
  std::vector<AudioSource*> out;
  for (auto& key : objects_.keys())
    if (AudioSource* s = GetObjectSource(key)) out.push_back(s);
  return out;
}

// ---- sequences ----

AudioSource* MgrAudio::PlaySequence(const std::string& name, const std::vector<std::string>& clips,
                                    std::vector<float> gaps, Started onStarted, float volume, float pitch) {
  // The entry stays after the last clip has ended. The same name can start again only after
  // StopSequence, ClearAll or the destruction of its source.
  if (sequences_.Live(name)) return nullptr;  // a running sequence is not restarted
  if (gaps.size() < clips.size()) {
    Log::Warning("PlaySequence '" + name + "': fewer gaps than clips; the missing gaps are 0");
    // Three clips with the gaps {0.5} become {0.5, 0, 0}, which keeps gaps[i] in range for each
    // clip in SequenceSteps; surplus gaps are not used.
    gaps.resize(clips.size(), 0.0f);
  }
  GameObject* holder = world().CreateGameObject(kSequencePrefix + name, &AudioRoot()->transform());
  AudioSource* source = MakeSource(holder, nullptr, false, Effective(volume, false), pitch);
  sequences_.Add(name, {Ref<AudioSource>(source), volume, false});
  StartRoutine(SequenceSteps(Ref<AudioSource>(source), clips, gaps), "Sequence:" + name);
  if (onStarted) onStarted(source);
  return source;
}

// The lists are taken by value because the routine outlives the call that started it and needs its
// own copies across the waits.
Routine MgrAudio::SequenceSteps(Ref<AudioSource> source, std::vector<std::string> clips, std::vector<float> gaps) {
  for (size_t i = 0; i < clips.size(); ++i) {
    // Checked after each wait: StopSequence destroys the source, and this ends the routine at its
    // next step.
    if (!source) co_return;
    auto clip = LoadClip(clips[i]);
    if (!clip) {
      Log::Warning(kMissingClip + clips[i]);
      // A missing clip ends the whole sequence; the clips after it are not played.
      co_return;
    }
    Log::Info("i: " + std::to_string(i) + " clipName: " + clips[i] + ",time:" + std::to_string(world().time().time));
    source->SetClip(clip);
    source->Play();
    // A 2 s clip with a gap of 0.5 holds the next one back for 2.5 s. The gap after the last clip
    // is waited for too.
    co_await Seconds(static_cast<float>(clip->length()) + gaps[i]);
  }
  Log::Info("sequence over, time:" + std::to_string(world().time().time));
}

void MgrAudio::StopSequence(const std::string& name) {
  if (SoundEntry* e = sequences_.Find(name)) {
    DestroySourceObject(e->source.Get(), kSequencePrefix);
    sequences_.Remove(name);
  }
}

// ---- clips loaded as assets ----

void MgrAudio::PlayBundleSound(const std::string& name, Started onStarted, bool loop, float volume) {
  if (loop) {
    // A loop that is already running is left alone, and onStarted is not called in that case.
    if (SoundEntry* e = loaded_.Find(name); e && e->source && e->source->isPlaying()) return;
  }
  App* app = App::GetInstance();
  Ref<MgrAudio> self(this);
  if (app && app->assetType == AssetType::Bundle) {
    MgrBundle* bundle = App::GetBundle();
    if (!bundle) return;
    std::function<void(std::shared_ptr<AudioClip>)> play = [self, onStarted, name, loop, volume](
                                                              std::shared_ptr<AudioClip> clip) {
      if (self) self->PlayLoadedSound(std::move(clip), onStarted, name, loop, volume);
    };
    // The final true asks for the bundle to be unloaded after the load. The callback is skipped
    // when the asset is missing, so onStarted is not called then either.
    StartRoutine(bundle->LoadAssetAsync<AudioClip>(BundleNameOf(name), name, std::move(play), true), "BundleSound");
    return;
  }
  MgrResource* resource = App::GetResource();
  auto clip = resource ? resource->Load<AudioClip>("BundleAudios/" + name, ResourceRoot::Root) : nullptr;
  if (!clip) {
    Log::Warning(kMissingClip + name);
    return;
  }
  MgrTool* tool = App::GetTool();
  if (!tool) return;
  // The lambda holds the clip, which keeps it alive until the delayed call has run.
  tool->DelayCall(0.1f, [self, clip, onStarted, name, loop, volume] {
    if (self) self->PlayLoadedSound(clip, onStarted, name, loop, volume);
  });
}

void MgrAudio::PlayRandomBundle(const std::vector<std::string>& names, Started onStarted, bool loop) {
  if (names.empty()) {
    Log::Warning("PlayRandomBundle: no clip names to choose from");
    return;
  }
  PlayBundleSound(names[world().random().Range(0, static_cast<int>(names.size()))], std::move(onStarted), loop, 1);
}

AudioSource* MgrAudio::PlayLoadedSound(std::shared_ptr<AudioClip> asset, Started onStarted, const std::string& name,
                                       bool loop, float volume) {
  AudioSource* source = loaded_.Live(name);
  // A live source is replayed with its own clip, loop flag and volume; the asset passed in is
  // ignored and may be null.
  if (source) {
    if (!source->isPlaying()) source->Play();
  } else {
    if (!asset) {
      Log::Warning(kMissingClip + name);
      return nullptr;
    }
    // Keeps a share of the clip under its name until the sound is released or ClearAll runs.
    loadedAssets_[name] = asset;
    GameObject* holder = world().CreateGameObject(kAudioPrefix + name, &AudioRoot()->transform());
    source = MakeSource(holder, asset, loop, Effective(volume, false), 1);
    loaded_.Add(name, {Ref<AudioSource>(source), volume, false});
    if (!loop) {
      Ref<GameObject> holderRef(holder);
      ScheduleRelease(name, &loaded_, Ref<AudioSource>(source), static_cast<float>(asset->length()),
                      [this, name, holderRef] {
                        if (!holderRef) return;
                        App* app = App::GetInstance();
                        if (app && app->assetType == AssetType::Bundle) {
                          loadedAssets_.erase(name);
                          if (MgrPrefab* prefab = App::GetPrefab()) prefab->DestroyObject(holderRef.Get(), 0);
                        }
                        // Runs in both modes and clears the entry from loaded_; in bundle mode the
                        // holder has been handed to the prefab manager first.
                        ReleaseAfter(name, 0, false);
                      });
    }
  }
  if (onStarted) onStarted(source);
  return source;
}

// ---- everything at once ----

template <class Fn>
void MgrAudio::ForSelection(bool includeLoaded, bool includeMusic, Fn&& fn) {
  // Sequences and sources on callers' objects are not part of any selection. The loop uses Find
  // because Live could remove a name from keys_ while it is being walked; for the same reason fn
  // must not add or remove sounds.
  std::vector<SoundSet*> sets{&effects_};
  if (includeLoaded) sets.push_back(&loaded_);
  if (includeMusic) sets.push_back(&music_);
  for (SoundSet* set : sets)
    for (const auto& key : set->keys())
      if (SoundEntry* e = set->Find(key); e && e->source) fn(*e->source);
}

void MgrAudio::PauseSound(const std::string& name) {
  if (SoundEntry* e = effects_.Find(name); e && e->source) e->source->Pause();
}

void MgrAudio::PauseAll(bool includeLoaded, bool includeMusic) {
  ForSelection(includeLoaded, includeMusic, [](AudioSource& s) { s.Pause(); });
}

void MgrAudio::MuteAll(bool mute, bool includeLoaded, bool includeMusic) {
  ForSelection(includeLoaded, includeMusic, [mute](AudioSource& s) { s.SetMute(mute); });
}

void MgrAudio::StopAllSounds(bool includeLoaded, bool includeMusic) {
  // The entries stay in their sets, so ResumeAllSounds can start these sounds again until they are
  // released.
  ForSelection(includeLoaded, includeMusic, [](AudioSource& s) { s.Stop(); });
}

void MgrAudio::ResumeAllSounds(bool includeLoaded, bool includeMusic) {
  // A paused source goes on from where it was, while one that is merely idle, such as after
  // StopSound, is started with Play.
  ForSelection(includeLoaded, includeMusic, [](AudioSource& s) {
    if (s.isPaused())
      s.UnPause();
    else if (!s.isPlaying())
      s.Play();
  });
}

void MgrAudio::SetReducedVolume(bool on) {
  if (on == reducedVolume_) return;
  reducedVolume_ = on;
  // The volume is worked out from the requested one, not the current one: 0.8 goes to 0.2 and back
  // to exactly 0.8, however often this is switched.
  for (SoundSet* set : {&effects_, &loaded_, &music_, &sequences_})
    for (const auto& key : set->keys())
      if (SoundEntry* e = set->Find(key); e && e->source) e->source->SetVolume(Effective(e->requestedVolume, e->ignoreRatio));
}

}  // namespace dino
