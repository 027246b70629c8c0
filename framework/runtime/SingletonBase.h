#pragma once

#include "framework/runtime/RoutineOwner.h"

#include <string>

namespace Kavri {

class RuntimeManager;

// A plain (non-scene) singleton driven by the runtime object.
class SingletonBase : public RoutineOwner {
public:
    virtual ~SingletonBase() = default;

    virtual void FixedUpdate() = 0;
    virtual void Update() = 0;
    virtual void LateUpdate() = 0;
    virtual void OnApplicationPause(bool isPaused) = 0;
    virtual void OnApplicationFocus(bool hasFocused) = 0;
    virtual void OnApplicationQuit() = 0;

protected:
    friend class RuntimeManager;
    template <typename T>
    friend class Singleton;

    virtual void Initialize() = 0;
    virtual void UnInitialize() = 0;
    // The simple name of the object's class.
    std::string name() const;
};

} // namespace Kavri
