#pragma once
// A sound asset: WAV or OGG. Shared by every source that plays it (std::shared_ptr), so
// it lives as long as any source holds it. Length, channels and frequency come from the
// file's header, so they hold with or without an audio device; the decoded samples exist
// only while the mixer is open.
#include <cstdint>
#include <memory>
#include <span>
#include <string>

struct Mix_Chunk;

namespace dino {

class AudioSystem;

class AudioClip {
 public:
  // Largest clip file read (several minutes of stereo music as WAV).
  static constexpr size_t kMaxClipBytes = size_t(64) << 20;
  AudioClip(std::string name, int channels, int frequency, double length);
  ~AudioClip();
  AudioClip(const AudioClip&) = delete;
  AudioClip& operator=(const AudioClip&) = delete;

  // From a file on disk; nullptr (warning logged) when it cannot be read or is not WAV/OGG.
  // Decoded for the mixer when `audio` is open; without it, the current world's system.
  static std::shared_ptr<AudioClip> FromFile(std::string name, const std::string& file, AudioSystem* audio = nullptr);
  // From bytes taken out of a bundle; the same rules.
  static std::shared_ptr<AudioClip> FromBytes(std::string name, std::span<const uint8_t> bytes,
                                              AudioSystem* audio = nullptr);

  const std::string& name() const { return name_; }
  double length() const { return length_; }  // seconds
  int channels() const { return channels_; }
  int frequency() const { return frequency_; }

  // The mixer's samples; nullptr in silent mode or when decoding failed.
  Mix_Chunk* chunk() const { return chunk_; }
  // The audio system frees the samples when it closes the mixer (clips may outlive it).
  void ReleaseChunk();

 private:
  std::string name_;
  int channels_;
  int frequency_;
  double length_;
  Mix_Chunk* chunk_ = nullptr;
  friend class AudioSystem;
};

}  // namespace dino
