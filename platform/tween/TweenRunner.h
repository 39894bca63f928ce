#pragma once
// One running tween, as a component on the object it changes. The tween system steps it
// in the frame's tween phase; it removes itself when done or stopped.
#include <utility>
#include <vector>

#include <glm/vec3.hpp>

#include "platform/object/Behaviour.h"
#include "platform/object/Color.h"
#include "platform/object/Ref.h"
#include "platform/tween/PathCurve.h"
#include "platform/tween/TweenOptions.h"

namespace dino {

class TweenRunner : public Behaviour {
 public:
  void Awake() override;

  void Configure(TweenOptions options);
  const TweenOptions& Options() const { return options_; }
  const std::string& Name() const { return options_.name; }
  bool IsConfigured() const { return configured_; }
  bool IsFinished() const { return finished_; }
  // Seconds of the current lap (after the delay); 0 while waiting.
  float Elapsed() const { return elapsed_; }
  float Duration() const { return duration_; }

  // Advances by the frame's scaled or unscaled time, as the options say.
  void Step();
  // Ends the tween where it stands: no completion call.
  void Stop();

  // Which property the tween drives; a new tween on the same one replaces the old.
  enum class Channel { Position, Scale, Rotation, Color, Value, Other };
  static Channel ChannelOf(TweenKind kind);
  Channel GetChannel() const { return ChannelOf(options_.kind); }

 private:
  void Begin();
  void Apply(float progress);
  void Finish();
  void Call(const TweenCallback& cb, const MessageArg& arg);
  glm::vec3 Current() const;
  void Set(const glm::vec3& v);
  float ComputeDuration() const;

  TweenOptions options_;
  bool configured_ = false;
  bool begun_ = false;
  bool finished_ = false;
  bool reverse_ = false;
  int64_t createdFrame_ = 0;
  float delayLeft_ = 0;
  float elapsed_ = 0;
  float duration_ = 0;
  glm::vec3 start_{0};
  glm::vec3 end_{0};
  PathCurve curve_;
  float value_ = 0;
  std::vector<std::pair<Ref<Component>, Color>> tints_;
};

}  // namespace dino
