#pragma once

#include <functional>

namespace engine {

// Anything a routine can wait on: content loads, downloads, scene loads.
// Polled once per frame on the main thread.
class AsyncOperation {
public:
    virtual ~AsyncOperation() = default;
    virtual bool IsDone() const = 0;
    // 0..1
    virtual float Progress() const { return IsDone() ? 1.0f : 0.0f; }
};

} // namespace engine
