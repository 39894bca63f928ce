#pragma once
// Which engine callbacks a component type overrides. Computed at compile time when the
// type is registered or added, so the world calls only what a type really implements.
#include <cstdint>
#include <type_traits>

namespace dino {

enum Hook : uint32_t {
  kHookAwake = 1u << 0,
  kHookOnEnable = 1u << 1,
  kHookStart = 1u << 2,
  kHookUpdate = 1u << 3,
  kHookFixedUpdate = 1u << 4,
  kHookLateUpdate = 1u << 5,
  kHookOnGUI = 1u << 6,
  kHookOnDisable = 1u << 7,
  kHookOnDestroy = 1u << 8,
  kHookCollisionEnter = 1u << 9,
  kHookCollisionStay = 1u << 10,
  kHookCollisionExit = 1u << 11,
  kHookTriggerEnter = 1u << 12,
  kHookTriggerStay = 1u << 13,
  kHookTriggerExit = 1u << 14,
  kHookBecameVisible = 1u << 15,
  kHookBecameInvisible = 1u << 16,
  kHookApplicationQuit = 1u << 17,
};

class Behaviour;

// A hook counts as overridden when &T::Hook no longer names Behaviour's own member.
// Overrides must therefore be public.
#define DINO_HOOK_BIT(T, Fn, Bit) \
  (std::is_same_v<decltype(&T::Fn), decltype(&B::Fn)> ? 0u : static_cast<uint32_t>(Bit))

template <class T, class B = Behaviour>
constexpr uint32_t HookMaskOf() {
  if constexpr (!std::is_base_of_v<B, T>) {
    return 0;
  } else {
    return DINO_HOOK_BIT(T, Awake, kHookAwake) | DINO_HOOK_BIT(T, OnEnable, kHookOnEnable) |
           DINO_HOOK_BIT(T, Start, kHookStart) | DINO_HOOK_BIT(T, Update, kHookUpdate) |
           DINO_HOOK_BIT(T, FixedUpdate, kHookFixedUpdate) | DINO_HOOK_BIT(T, LateUpdate, kHookLateUpdate) |
           DINO_HOOK_BIT(T, OnGUI, kHookOnGUI) | DINO_HOOK_BIT(T, OnDisable, kHookOnDisable) |
           DINO_HOOK_BIT(T, OnDestroy, kHookOnDestroy) |
           DINO_HOOK_BIT(T, OnCollisionEnter2D, kHookCollisionEnter) |
           DINO_HOOK_BIT(T, OnCollisionStay2D, kHookCollisionStay) |
           DINO_HOOK_BIT(T, OnCollisionExit2D, kHookCollisionExit) |
           DINO_HOOK_BIT(T, OnTriggerEnter2D, kHookTriggerEnter) |
           DINO_HOOK_BIT(T, OnTriggerStay2D, kHookTriggerStay) |
           DINO_HOOK_BIT(T, OnTriggerExit2D, kHookTriggerExit) |
           DINO_HOOK_BIT(T, OnBecameVisible, kHookBecameVisible) |
           DINO_HOOK_BIT(T, OnBecameInvisible, kHookBecameInvisible) |
           DINO_HOOK_BIT(T, OnApplicationQuit, kHookApplicationQuit);
  }
}

}  // namespace dino
