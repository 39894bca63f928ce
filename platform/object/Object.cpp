#include "platform/object/Object.h"

#include <atomic>

namespace dino {

namespace {
// Ids only need to be unique and are never reset: not game state.
std::atomic<uint64_t> g_nextId{1};
}  // namespace

Object::Object() : life_(std::make_shared<LifeToken>()), id_(g_nextId++) {}

Object::~Object() { life_->alive = false; }

}  // namespace dino
