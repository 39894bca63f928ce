/*
 * Shares out SDL_mixer channels among audio sources, with owners_ holding one entry per channel
 * for the source that has it. A source acquires a channel, starts a chunk on it and releases it
 * later; FrameStart takes back channels whose source has ended or gone. While the mixer is not
 * open, decoding, acquiring and starting return failure values, so the game carries on silently.
 * InstallAudio ties the system, the source type and the clip loader to a world.
 */
#include "platform/audio/AudioSystem.h"

#include <SDL.h>
#include <SDL_mixer.h>

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/object/Log.h"
#include "platform/object/World.h"

namespace dino {

namespace {

// Text after the last slash: "sfx/jump" gives "jump", and a path without a slash comes back whole.
std::string BaseName(const std::string& path) {
  size_t slash = path.find_last_of('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Maps 0..1 to SDL_mixer's 0..128, so 0.5 gives 64. The clamp matters below zero too: Mix_Volume
// takes a negative value as a query and would leave the volume unchanged.
int MixVolumeOf(float volume) {
  return static_cast<int>(std::lround(std::clamp(volume, 0.0f, 1.0f) * MIX_MAX_VOLUME));
}

}  // namespace

AudioSystem::AudioSystem(World& world) : world_(world) {
  if (world.Options().headless) return;
  if (SDL_InitSubSystem(SDL_INIT_AUDIO) != 0) {
    Log::Warning(std::string("Audio: no audio device (") + SDL_GetError() + "); the game stays silent");
    return;
  }
  // Set as soon as this stage succeeds, because Close undoes just the stages whose flags are set.
  sdlAudio_ = true;
  mixFlags_ = Mix_Init(MIX_INIT_OGG);
  // Not fatal: the mixer still opens and formats that need no OGG decoder still play.
  if (!(mixFlags_ & MIX_INIT_OGG)) Log::Warning(std::string("Audio: no OGG decoder (") + Mix_GetError() + ")");
  if (Mix_OpenAudio(MIX_DEFAULT_FREQUENCY, MIX_DEFAULT_FORMAT, 2, 1024) != 0) {
    Log::Warning(std::string("Audio: cannot open the mixer (") + Mix_GetError() + "); the game stays silent");
    // open_ is still false here, so Close skips the channel and clip work and only undoes Mix_Init
    // and the SDL subsystem.
    Close();
    return;
  }
  open_ = true;
  Uint16 format = 0;
  // The mixer may run at a spec other than the one asked for, so ChunkLength works from what it
  // reports.
  Mix_QuerySpec(&outFrequency_, &format, &outChannels_);
  outBytesPerSample_ = SDL_AUDIO_BITSIZE(format) / 8;
  // owners_ must stay as long as the mixer's own channel list, since an index into one is used as
  // a channel number in the other.
  owners_.resize(static_cast<size_t>(std::max(Mix_AllocateChannels(kMinChannels), 0)));
}

AudioSystem::~AudioSystem() { Close(); }

// Runs on a failed open and again from the destructor; each flag is cleared once handled, so a
// repeated call does nothing.
void AudioSystem::Close() {
  if (open_) {
    // -1 means all channels. Playback stops first so that no channel is still reading samples when
    // they are released below.
    Mix_HaltChannel(-1);
    // Sources may outlive the system at world teardown; they must not think they hold a channel.
    for (auto& owner : owners_)
      if (auto* source = owner.Get()) source->channel_ = -1;
    owners_.clear();
    // Clips can outlive the mixer (held by the asset cache or a test); free their samples now.
    for (auto& weak : decoded_)
      if (auto clip = weak.lock()) clip->ReleaseChunk();
    decoded_.clear();
    Mix_CloseAudio();
    open_ = false;
  }
  if (mixFlags_) Mix_Quit();
  mixFlags_ = 0;
  if (sdlAudio_) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  sdlAudio_ = false;
}

// Counts owned channels, not audible ones: a paused source counts, a tail ringing on after its
// release does not.
int AudioSystem::BusyChannels() const {
  return static_cast<int>(std::count_if(owners_.begin(), owners_.end(), [](const auto& o) { return bool(o); }));
}

AudioSource* AudioSystem::ChannelOwner(int channel) const {
  if (channel < 0 || channel >= ChannelCount()) return nullptr;
  return owners_[static_cast<size_t>(channel)].Get();
}

Mix_Chunk* AudioSystem::Decode(std::span<const uint8_t> bytes, const std::string& clipName) {
  if (!open_ || bytes.empty()) return nullptr;
  // Reads the bytes in place without copying them, so they must stay valid until the load below
  // returns.
  SDL_RWops* rw = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The 1 hands rw to SDL_mixer, which frees it whether or not decoding succeeds.
  Mix_Chunk* chunk = rw ? Mix_LoadWAV_RW(rw, 1) : nullptr;
  if (!chunk) Log::Warning("AudioClip '" + clipName + "': cannot decode (" + Mix_GetError() + "); it stays silent");
  return chunk;
}

std::optional<double> AudioSystem::ChunkLength(const Mix_Chunk* chunk) const {
  // Bytes for one moment across all output channels. With 16-bit stereo at 44100 Hz that is 4, so
  // a chunk of 352800 bytes has 88200 frames and lasts 2 seconds. These fields are 0 until the
  // mixer opens, which gives no length.
  int frameBytes = outChannels_ * outBytesPerSample_;
  if (!chunk || frameBytes <= 0 || outFrequency_ <= 0) return std::nullopt;
  return static_cast<double>(chunk->alen / static_cast<Uint32>(frameBytes)) / outFrequency_;
}

void AudioSystem::Track(const std::shared_ptr<AudioClip>& clip) {
  // Entries are weak, so tracking keeps no clip alive; dropping dead ones on each add stops the
  // list from filling up with them.
  std::erase_if(decoded_, [](const auto& w) { return w.expired(); });
  decoded_.push_back(clip);
}

int AudioSystem::AcquireChannel(AudioSource& owner) {
  if (!open_) return -1;
  // A free channel that has gone quiet; else one still ringing out the tail of an ended clip.
  int ringing = -1;
  for (int i = 0; i < ChannelCount(); ++i) {
    if (owners_[static_cast<size_t>(i)]) continue;
    if (!Mix_Playing(i)) {
      owners_[static_cast<size_t>(i)].Reset(&owner);
      return i;
    }
    if (ringing < 0) ringing = i;
  }
  if (ringing >= 0) {
    owners_[static_cast<size_t>(ringing)].Reset(&owner);
    return ringing;
  }
  // Every channel has an owner. Doubling 64 gives 128, and the first new index, 64, goes to the
  // caller.
  int before = ChannelCount();
  int after = Mix_AllocateChannels(std::max(before * 2, kMinChannels));
  if (after <= before) {
    Log::Warning("Audio: cannot add mixer channels beyond " + std::to_string(before));
    return -1;
  }
  owners_.resize(static_cast<size_t>(after));
  owners_[static_cast<size_t>(before)].Reset(&owner);
  return before;
}

// With halt false the channel loses its owner but keeps sounding, and AcquireChannel will prefer a
// quiet one over it.
void AudioSystem::ReleaseChannel(int channel, bool halt) {
  if (!open_ || channel < 0 || channel >= ChannelCount()) return;
  if (halt) Mix_HaltChannel(channel);
  owners_[static_cast<size_t>(channel)].Reset();
}

bool AudioSystem::StartChannel(int channel, Mix_Chunk* chunk, bool loop, float volume) {
  if (!open_ || !chunk) return false;
  // Set before playing, so the clip does not begin at the volume left by the channel's previous
  // user.
  Mix_Volume(channel, MixVolumeOf(volume));
  if (Mix_PlayChannel(channel, chunk, loop ? -1 : 0) < 0) {
    Log::Warning(std::string("Audio: cannot play on channel ") + std::to_string(channel) + " (" + Mix_GetError() + ")");
    // After a failed play the channel is already given up, so the caller must not go on using its
    // number. The early return above releases nothing.
    ReleaseChannel(channel, false);
    return false;
  }
  return true;
}

void AudioSystem::PauseChannel(int channel) {
  if (open_) Mix_Pause(channel);
}

void AudioSystem::ResumeChannel(int channel) {
  if (open_) Mix_Resume(channel);
}

void AudioSystem::SetChannelVolume(int channel, float volume) {
  if (open_) Mix_Volume(channel, MixVolumeOf(volume));
}

bool AudioSystem::ChannelSounding(int channel) const {
  // Mix_Playing also reports paused channels as playing, hence the separate pause test.
  return open_ && channel >= 0 && channel < ChannelCount() && Mix_Playing(channel) && !Mix_Paused(channel);
}

void AudioSystem::NotePitchUnsupported() {
  if (pitchNoted_) return;
  pitchNoted_ = true;
  Log::Warning("AudioSource: pitch other than 1 is not supported; clips play at normal speed");
}

void AudioSystem::FrameStart() {
  for (size_t i = 0; i < owners_.size(); ++i) {
    auto& owner = owners_[i];
    // Get gives null both for an unused entry and for a source that has gone; WasSet tells them
    // apart, so unowned channels with a ringing tail are not halted.
    if (!owner.WasSet()) continue;
    AudioSource* source = owner.Get();
    if (!source) {
      // Its source went without saying so; silence the channel.
      Mix_HaltChannel(static_cast<int>(i));
      owner.Reset();
    } else if (!source->isPlaying() && !source->isPaused()) {
      // The clip reached its end by the world's clock; let the mixer finish the tail.
      source->channel_ = -1;
      owner.Reset();
    }
  }
}

void InstallAudio(World& world) {
  // A second call leaves the world as it is, so the type and the loader are not registered twice.
  if (world.GetSystem<AudioSystem>()) return;
  world.AddSystem<AudioSystem>(world);
  world.Types().Register<AudioSource>("AudioSource");
  world.Assets().RegisterLoader<AudioClip>([&world](const std::string& path) -> std::shared_ptr<AudioClip> {
    auto file = world.ResourceFolders().Resolve(path, {".wav", ".ogg"});
    if (!file) return nullptr;  // callers report missing clips in their own words
    return AudioClip::FromFile(BaseName(path), *file, world.GetSystem<AudioSystem>());
  });
}

}  // namespace dino
