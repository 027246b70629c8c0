#pragma once

#include <cstddef>

#if defined(__SANITIZE_ADDRESS__)
#define ENGINE_COMPONENT_POOL_BYPASSED 1
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
#define ENGINE_COMPONENT_POOL_BYPASSED 1
#endif
#endif
#ifndef ENGINE_COMPONENT_POOL_BYPASSED
#define ENGINE_COMPONENT_POOL_BYPASSED 0
#endif

namespace engine {

// Storage for components, by size class. Components of one class made one after another lie
// side by side, so a frame pass over thousands of them walks memory in order instead of
// hopping across the heap. Freed blocks are reused by the next component of their size; the
// pool's chunks live as long as the process. Thread-safe.
//
// Under AddressSanitizer every block comes from the global allocator instead, so the sanitizer
// still sees each component's use after its destruction.
class ComponentPool {
public:
    static void* Allocate(std::size_t size);
    static void Free(void* block, std::size_t size) noexcept;
    // Blocks above this size come from the global allocator.
    static constexpr std::size_t kLargestPooled = 512;
    // True under AddressSanitizer: every block then comes from the global allocator.
    static constexpr bool kBypassed = ENGINE_COMPONENT_POOL_BYPASSED;
};

} // namespace engine
