/*
 * Steps a UI sprite through the atlas pictures that share m_Prefix. RebuildFrames gathers their
 * names in frameNames, Play picks the first one and sets the clock, and Update moves frameIndex by
 * one when the current frame's duration is over. Display hands the name to the widget; hiding
 * works apart from it, through alpha. The list can be rebuilt during playback, so indices are
 * checked against its present size.
 */
#include "objects/SpriteAnimation.h"

#include <algorithm>

namespace dino {

void SpriteAnimation::Describe(Fields<SpriteAnimation>& f) {
  f.Add("m_Delay", &SpriteAnimation::m_Delay)
      .Add("m_Prefix", &SpriteAnimation::m_Prefix)
      .Add("m_Loop", &SpriteAnimation::m_Loop)
      .Add("m_AutoPlay", &SpriteAnimation::m_AutoPlay)
      .Add("m_StartHide", &SpriteAnimation::m_StartHide)
      .Add("m_PixelPerfect", &SpriteAnimation::m_PixelPerfect)
      .Add("m_LastFrameType", &SpriteAnimation::m_LastFrameType)
      .Add("m_DefaultDelta", &SpriteAnimation::m_DefaultDelta)
      .Add("m_StartFrame", &SpriteAnimation::m_StartFrame)
      .Add("m_FixedDeltas", &SpriteAnimation::m_FixedDeltas)
      .Add("sprite", &SpriteAnimation::sprite)
      .Method("Play", &SpriteAnimation::Play)
      .Method("Pause", &SpriteAnimation::Pause)
      .Method("Resume", &SpriteAnimation::Resume)
      .Method("Hide", &SpriteAnimation::Hide)
      .Method("Show", &SpriteAnimation::Show)
      .Method("ResetToFirst", &SpriteAnimation::ResetToFirst)
      .Method("ShowFrame", &SpriteAnimation::ShowFrame)
      .Method("SetPrefix", &SpriteAnimation::SetPrefix);
}

void SpriteAnimation::RebuildFrames() {
  if (!sprite) sprite = Ref<UIAtlasSprite>(gameObject().GetComponent<UIAtlasSprite>());
  frameNames.clear();
  if (UIAtlasSprite* widget = sprite.Get()) {
    for (std::string& name : widget->SpriteNames())
      if (name.compare(0, m_Prefix.size(), m_Prefix) == 0) frameNames.push_back(std::move(name));
    // Plain string order decides the sequence: "run_10" comes before "run_2", so frame numbers
    // need leading zeros to play in order.
    std::sort(frameNames.begin(), frameNames.end());
  }
  // Filled for the frames found now. With no frames the list stays empty, so a later rebuild fills
  // it; frames beyond a shorter list get m_DefaultDelta from FrameDuration.
  if (m_FixedDeltas.empty()) FillDefaultDeltas();
}

void SpriteAnimation::FillDefaultDeltas() { m_FixedDeltas.assign(frameNames.size(), m_DefaultDelta); }

void SpriteAnimation::SetPrefix(const std::string& prefix) {
  if (prefix == m_Prefix) return;
  m_Prefix = prefix;
  RebuildFrames();
}

float SpriteAnimation::FrameDuration(int i) const {
  return i >= 0 && i < static_cast<int>(m_FixedDeltas.size()) ? m_FixedDeltas[i] : m_DefaultDelta;
}

int SpriteAnimation::StartFrame() const {
  int count = static_cast<int>(frameNames.size());
  if (m_StartFrame >= 0 && m_StartFrame < count) return m_StartFrame;
  return 0;
}

void SpriteAnimation::Start() {
  RebuildFrames();
  if (!sprite) Log::Warning("SpriteAnimation on '" + gameObject().name + "': no atlas sprite to animate");
  if (m_StartFrame < 0 || (m_StartFrame > 0 && m_StartFrame >= static_cast<int>(frameNames.size())))
    Log::Warning("SpriteAnimation on '" + gameObject().name + "': start frame " + std::to_string(m_StartFrame) +
                 " is outside its " + std::to_string(frameNames.size()) + " frames; frame 0 is used");
  // Update takes isPlaying from m_Loop after the last frame, so these two endings would not hold
  // with looping left on.
  if (m_LastFrameType == SpriteLastFrame::Empty || m_LastFrameType == SpriteLastFrame::FirstFrame) m_Loop = false;
  // Comes before Play: without a delay Play shows the sprite again at once, with one it stays
  // hidden until ShowAfter runs.
  if (m_StartHide) SetAlpha(0);
  if (m_AutoPlay) Play(true);
}

void SpriteAnimation::Play(bool playForward) {
  forward = playForward;
  RebuildFrames();
  int count = static_cast<int>(frameNames.size());
  if (count == 0) {
    isPlaying = false;  // nothing to show
    return;
  }
  if (m_Delay > 0)
    StartRoutine(ShowAfter(m_Delay), "Show", RoutineStart::ReplaceByName);
  else
    Show();
  isPlaying = true;
  // The delay is a debt on the first frame: with a delay of 0.5 and a frame of 0.1, Update moves
  // on only after 0.6 seconds.
  elapsed = -m_Delay;
  // Forward restarts; backward goes on from the present frame. Of 5 frames, index 3 plays back
  // from 3, while 0 or an index out of range starts at 4.
  if (forward)
    frameIndex = StartFrame();
  else if (frameIndex <= 0 || frameIndex >= count)
    frameIndex = count - 1;
  Display(frameIndex);
}

Routine SpriteAnimation::ShowAfter(float seconds) {
  co_await Seconds(seconds);
  Show();
}

void SpriteAnimation::Update() {
  int count = static_cast<int>(frameNames.size());
  if (!isPlaying || count < 2) return;
  if (frameIndex < 0 || frameIndex >= count) frameIndex = StartFrame();  // the frames changed under it
  elapsed += world().time().deltaTime;
  if (elapsed <= FrameDuration(frameIndex)) return;
  // At most one step per update, and time beyond the duration is dropped: a long update delays the
  // animation rather than skipping pictures.
  elapsed = 0;
  frameIndex += forward ? 1 : -1;
  if (frameIndex >= count || frameIndex < 0) {
    if (m_LastFrameType == SpriteLastFrame::FirstFrame) ResetToFirst();
    if (m_LastFrameType == SpriteLastFrame::Empty) SetAlpha(0);
    // A backward run starts again from the last frame; from the start frame it would end at once.
    frameIndex = forward ? StartFrame() : count - 1;
    // Without looping the last picture stays up under Null, while frameIndex already holds the
    // start of the next run for Resume.
    isPlaying = m_Loop;
  }
  if (isPlaying) Display(frameIndex);
}

void SpriteAnimation::Display(int index) {
  UIAtlasSprite* widget = sprite.Get();
  if (!widget || index < 0 || index >= static_cast<int>(frameNames.size())) return;
  widget->SetSpriteName(frameNames[index]);
  if (m_PixelPerfect) widget->MakePixelPerfect();
}

void SpriteAnimation::ResetToFirst() {
  isPlaying = false;
  frameIndex = 0;
  Display(0);
}

void SpriteAnimation::ShowFrame(int index) {
  if (index < 0 || index >= static_cast<int>(frameNames.size())) {
    Log::Warning("SpriteAnimation on '" + gameObject().name + "': no frame " + std::to_string(index) + " of " +
                 std::to_string(frameNames.size()));
    return;
  }
  isPlaying = false;
  frameIndex = index;
  Display(index);
  Show();
}

void SpriteAnimation::SetAlpha(float a) {
  if (UIAtlasSprite* widget = sprite.Get()) widget->SetAlpha(a);
}

void SpriteAnimation::Show() { SetAlpha(1); }
void SpriteAnimation::Hide() { SetAlpha(0); }
bool SpriteAnimation::IsHidden() const {
  const UIAtlasSprite* widget = sprite.Get();
  return !widget || widget->alpha() <= 0;
}

}  // namespace dino
