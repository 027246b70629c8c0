#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace engine {

class Component;

// The per-frame hooks the lifecycle calls on every enabled component that has them. A class
// that does not override a hook is left out of that hook's pass: a scene full of images and
// colliders costs nothing per frame.
enum class FrameHook : std::uint8_t { Frame, LateFrame, FixedStep, BeforeRender };
inline constexpr std::size_t kFrameHookCount = 4;
using FrameHookMask = std::uint8_t;
inline constexpr FrameHookMask kAllFrameHooks = (1u << kFrameHookCount) - 1;

constexpr FrameHookMask FrameHookBit(FrameHook hook) {
    return static_cast<FrameHookMask>(1u << static_cast<unsigned>(hook));
}

namespace frame_hooks_detail {
// A hook named through T is the base's own when its member pointer still points into Component.
template <typename MemberPointer>
constexpr bool Overridden() {
    return !std::is_same_v<MemberPointer, void (Component::*)()>;
}
} // namespace frame_hooks_detail

// The frame hooks class T (a component) overrides, itself or through a base. A hook that cannot
// be named from outside (a private override in a base) counts as overridden.
template <typename T>
constexpr FrameHookMask FrameHooksOf() {
    using frame_hooks_detail::Overridden;
    FrameHookMask mask = 0;
#define ENGINE_FRAME_HOOK_BIT(method, hook)                                                        \
    if constexpr (requires { &T::method; }) {                                                      \
        if constexpr (Overridden<decltype(&T::method)>()) {                                        \
            mask |= FrameHookBit(hook);                                                            \
        }                                                                                          \
    } else {                                                                                       \
        mask |= FrameHookBit(hook);                                                                \
    }
    ENGINE_FRAME_HOOK_BIT(OnFrame, FrameHook::Frame)
    ENGINE_FRAME_HOOK_BIT(OnLateFrame, FrameHook::LateFrame)
    ENGINE_FRAME_HOOK_BIT(OnFixedStep, FrameHook::FixedStep)
    ENGINE_FRAME_HOOK_BIT(OnBeforeRender, FrameHook::BeforeRender)
#undef ENGINE_FRAME_HOOK_BIT
    return mask;
}

} // namespace engine
