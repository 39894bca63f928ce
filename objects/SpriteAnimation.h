#pragma once
// A frame animation over the pictures of a UI atlas whose names share a prefix, with
// per-frame durations, looping, playing backward and three ways to end.
#include <string>
#include <vector>

#include "platform/data/Enum.h"
#include "platform/data/Fields.h"
#include "platform/object/World.h"
#include "platform/ui/UIAtlasSprite.h"

namespace dino {

DINO_ENUM(SpriteLastFrame, Null, Empty, FirstFrame)

class SpriteAnimation : public Behaviour {
 public:
  float m_Delay = 0;
  std::string m_Prefix;
  bool m_Loop = true;
  bool m_AutoPlay = true;
  bool m_StartHide = false;
  bool m_PixelPerfect = false;
  SpriteLastFrame m_LastFrameType = SpriteLastFrame::Null;
  float m_DefaultDelta = 0.1f;
  int m_StartFrame = 0;
  std::vector<float> m_FixedDeltas;

  bool isPlaying = false;
  int frameIndex = 0;
  Ref<UIAtlasSprite> sprite;  // the own one when not set
  std::vector<std::string> frameNames;
  float elapsed = 0;
  bool forward = true;

  static void Describe(Fields<SpriteAnimation>& f);

  void Start() override;
  void Update() override;

  void Play(bool playForward);
  void Pause() { isPlaying = false; }
  void Resume() { isPlaying = true; }
  bool IsPlaying() const { return isPlaying; }
  void Hide();
  void Show();
  bool IsHidden() const;
  void ResetToFirst();
  void ShowFrame(int index);
  const std::string& GetPrefix() const { return m_Prefix; }
  void SetPrefix(const std::string& prefix);
  void RebuildFrames();
  void FillDefaultDeltas();

  // Seconds frame i lasts: its own duration, or m_DefaultDelta where none is given.
  float FrameDuration(int i) const;

 private:
  Routine ShowAfter(float seconds);
  // m_StartFrame, or 0 when it lies outside the frames.
  int StartFrame() const;
  void Display(int index);
  void SetAlpha(float a);
};

}  // namespace dino
