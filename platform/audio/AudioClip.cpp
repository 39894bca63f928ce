#include "platform/audio/AudioClip.h"

#include <SDL_mixer.h>

#include <vector>

#include "platform/assets/FileBytes.h"
#include "platform/audio/AudioHeader.h"
#include "platform/audio/AudioSystem.h"
#include "platform/object/Log.h"
#include "platform/object/World.h"

namespace dino {

AudioClip::AudioClip(std::string name, int channels, int frequency, double length)
    : name_(std::move(name)), channels_(channels), frequency_(frequency), length_(length) {}

AudioClip::~AudioClip() { ReleaseChunk(); }

void AudioClip::ReleaseChunk() {
  if (chunk_) Mix_FreeChunk(chunk_);  // also halts any channel still playing it
  chunk_ = nullptr;
}

std::shared_ptr<AudioClip> AudioClip::FromFile(std::string name, const std::string& file, AudioSystem* audio) {
  if (!audio)
    if (World* world = World::Current()) audio = world->GetSystem<AudioSystem>();
  std::string why;
  if (!audio || !audio->IsOpen()) {
    // Silent: nothing is decoded, so the headers are all there is to read.
    auto info = ReadAudioInfoFromFile(file, kMaxClipBytes, &why);
    if (!why.empty()) {
      Log::Warning("AudioClip '" + name + "': cannot read " + file + ": " + why);
      return nullptr;
    }
    if (!info) {
      Log::Warning("AudioClip '" + name + "': not a WAV or OGG file");
      return nullptr;
    }
    return std::make_shared<AudioClip>(std::move(name), info->channels, info->frequency, info->length);
  }
  // One sized read: music clips run to megabytes, too many to take a character at a time.
  auto bytes = ReadFileBytes(file, kMaxClipBytes, &why);
  if (!bytes) {
    Log::Warning("AudioClip '" + name + "': cannot read " + file + ": " + why);
    return nullptr;
  }
  return FromBytes(std::move(name), *bytes, audio);
}

std::shared_ptr<AudioClip> AudioClip::FromBytes(std::string name, std::span<const uint8_t> bytes, AudioSystem* audio) {
  if (!audio)
    if (World* world = World::Current()) audio = world->GetSystem<AudioSystem>();
  Mix_Chunk* chunk = audio ? audio->Decode(bytes, name) : nullptr;
  auto info = ReadAudioInfo(bytes);
  if (!info && chunk) {
    // A format the mixer knows and we do not: take the length from the decoded samples.
    if (auto length = audio->ChunkLength(chunk)) info = AudioInfo{0, 0, *length};
  }
  if (!info) {
    if (chunk) Mix_FreeChunk(chunk);
    Log::Warning("AudioClip '" + name + "': not a WAV or OGG file");
    return nullptr;
  }
  auto clip = std::make_shared<AudioClip>(std::move(name), info->channels, info->frequency, info->length);
  clip->chunk_ = chunk;
  if (chunk) audio->Track(clip);
  return clip;
}

}  // namespace dino
