/*
 * Keeps a clip's playing state and position by the world's clock, and drives a mixer channel
 * alongside when there is one. Play, Pause and UnPause update state_, accumulated_ and startTime_,
 * from which Position derives the time, so timing does not depend on sound coming out. channel_ is
 * -1 or a channel obtained from AudioSystem, and DropChannel gives it back.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSystem.h"
#include "platform/object/World.h"

namespace dino {

void AudioSource::Describe(Fields<AudioSource>& f) {
  f.Add("clip", &AudioSource::clip_)
      .Add("loop", &AudioSource::loop)
      .Add("volume", &AudioSource::volume_)
      .Add("pitch", &AudioSource::pitch)
      .Add("mute", &AudioSource::mute_)
      .Add("playOnAwake", &AudioSource::playOnAwake);
}

void AudioSource::SetClip(std::shared_ptr<AudioClip> clip) {
  if (clip == clip_) return;
  // Stops first, while the old clip is still held: letting go of it may free the samples its
  // channel is playing.
  Stop();
  clip_ = std::move(clip);
}

void AudioSource::SetVolume(float volume) {
  // NaN is caught separately because std::clamp would let it through.
  volume_ = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  if (channel_ >= 0)
    if (auto* audio = Audio()) audio->SetChannelVolume(channel_, MixVolume());
}

void AudioSource::SetMute(bool mute) {
  mute_ = mute;
  if (channel_ >= 0)
    if (auto* audio = Audio()) audio->SetChannelVolume(channel_, MixVolume());
}

void AudioSource::Play() {
  if (!clip_) return;
  if (!isActiveAndEnabled()) {
    Log::Warning("AudioSource.Play on '" + gameObject().name + "': the source is disabled");
    return;
  }
  AudioSystem* audio = Audio();
  if (audio && pitch != 1) audio->NotePitchUnsupported();
  state_ = State::Playing;
  playingLoop_ = loop;
  accumulated_ = 0;
  startTime_ = Now();
  // Without samples the source still counts as playing; a channel left from an earlier Play is
  // halted and returned.
  if (!audio || !clip_->chunk()) {
    DropChannel(true);
    return;
  }
  // A channel still held from an earlier Play is reused.
  if (channel_ < 0) channel_ = audio->AcquireChannel(*this);
  if (channel_ >= 0 && !audio->StartChannel(channel_, clip_->chunk(), playingLoop_, MixVolume())) DropChannel(false);
}

void AudioSource::Stop() {
  state_ = State::Stopped;
  accumulated_ = 0;
  DropChannel(true);
}

void AudioSource::Pause() {
  if (!isPlaying()) return;
  // Read before state_ changes, since Position adds the running stretch only while Playing.
  // Started at 10 and paused at 12.5, this stores 2.5; resumed at 20, the position at 21 is 3.5.
  accumulated_ = Position();
  state_ = State::Paused;
  if (channel_ >= 0)
    if (auto* audio = Audio()) audio->PauseChannel(channel_);
}

void AudioSource::UnPause() {
  if (state_ != State::Paused) return;
  state_ = State::Playing;
  startTime_ = Now();
  if (channel_ >= 0)
    if (auto* audio = Audio()) audio->ResumeChannel(channel_);
}

// state_ stays Playing after a clip runs out; the end is found by comparing the position with the
// length, so no callback is needed.
bool AudioSource::isPlaying() const {
  if (state_ != State::Playing || !clip_) return false;
  return playingLoop_ || Position() < clip_->length();
}

double AudioSource::time() const {
  if (!clip_ || state_ == State::Stopped) return 0;
  double position = Position();
  double length = clip_->length();
  // A 2-second looping clip at position 5 reports 1. The length test avoids fmod by zero, which
  // gives NaN.
  if (playingLoop_) return length > 0 ? std::fmod(position, length) : 0;
  return position < length ? position : 0;
}

// Describe binds the volume_ field directly, so a loaded value gets its clamping here.
void AudioSource::Awake() { SetVolume(volume_); }

void AudioSource::OnEnable() {
  if (playOnAwake && clip_) Play();
}

void AudioSource::OnDisable() { Stop(); }

void AudioSource::OnDestroy() {
  Stop();
  clip_.reset();  // let the asset cache free the clip as soon as nothing else plays it
}

double AudioSource::Now() const { return world().time().unscaledTime; }

double AudioSource::Position() const {
  if (state_ == State::Playing) return accumulated_ + (Now() - startTime_);
  return accumulated_;
}

AudioSystem* AudioSource::Audio() const { return world().GetSystem<AudioSystem>(); }

void AudioSource::DropChannel(bool halt) {
  if (channel_ < 0) return;
  if (auto* audio = Audio()) audio->ReleaseChannel(channel_, halt);
  channel_ = -1;
}

}  // namespace dino
