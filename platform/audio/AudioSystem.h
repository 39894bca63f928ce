#pragma once
// The world's mixer. Opens SDL_mixer when the world has a window and a device exists;
// otherwise runs silent, and sources keep their timing from the world's clock either way.
// Every playing source that has samples holds one mixer channel; channels are handed out
// here and the table grows when all are busy. SDL_mixer is one per process, so only one
// world with a window opens it at a time (the app's).
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/object/Ref.h"
#include "platform/object/WorldSystem.h"

struct Mix_Chunk;

namespace dino {

class AudioClip;
class AudioSource;
class World;

class AudioSystem : public WorldSystem {
 public:
  static constexpr int kMinChannels = 64;

  explicit AudioSystem(World& world);
  ~AudioSystem() override;
  AudioSystem(const AudioSystem&) = delete;
  AudioSystem& operator=(const AudioSystem&) = delete;

  bool IsOpen() const { return open_; }
  int ChannelCount() const { return static_cast<int>(owners_.size()); }
  int BusyChannels() const;
  AudioSource* ChannelOwner(int channel) const;

  // Samples for the mixer from a clip's file bytes; nullptr when silent or undecodable.
  Mix_Chunk* Decode(std::span<const uint8_t> bytes, const std::string& clipName);
  // Length of decoded samples at the mixer's output format (for files whose header we do not read).
  std::optional<double> ChunkLength(const Mix_Chunk* chunk) const;
  // Remembers a clip with samples so closing the mixer frees them first.
  void Track(const std::shared_ptr<AudioClip>& clip);

  // Channel use by sources. Acquire returns -1 when silent.
  int AcquireChannel(AudioSource& owner);
  void ReleaseChannel(int channel, bool halt);
  bool StartChannel(int channel, Mix_Chunk* chunk, bool loop, float volume);
  void PauseChannel(int channel);
  void ResumeChannel(int channel);
  void SetChannelVolume(int channel, float volume);
  bool ChannelSounding(int channel) const;

  // Pitch is not applied by the mixer; said once per world.
  void NotePitchUnsupported();

  // Frees the channels of sources whose clip came to its end (and of destroyed sources).
  void FrameStart() override;

 private:
  void Close();

  World& world_;
  bool open_ = false;
  bool sdlAudio_ = false;
  int mixFlags_ = 0;
  int outFrequency_ = 0;
  int outChannels_ = 0;
  int outBytesPerSample_ = 0;
  bool pitchNoted_ = false;
  std::vector<Ref<AudioSource>> owners_;  // one per mixer channel
  std::vector<std::weak_ptr<AudioClip>> decoded_;
};

// Adds the audio system, the AudioSource type and the clip loader ("<path>.wav", then
// ".ogg", in the resource folders) to a world. Every world needs it.
void InstallAudio(World& world);

}  // namespace dino
