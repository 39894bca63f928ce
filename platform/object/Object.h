#pragma once
// Base of everything a Ref can point at: game objects and components.
#include <cstdint>
#include <memory>

namespace dino {

// Shared between an object and every Ref to it; flips to dead once the object is destroyed.
struct LifeToken {
  bool alive = true;
};

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  const std::shared_ptr<LifeToken>& Life() const { return life_; }
  bool IsAlive() const { return life_->alive; }
  uint64_t GetInstanceID() const { return id_; }

 protected:
  void MarkDead() { life_->alive = false; }

 private:
  std::shared_ptr<LifeToken> life_;
  uint64_t id_;
  friend class World;
};

}  // namespace dino
