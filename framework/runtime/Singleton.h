#pragma once

#include "framework/runtime/RuntimeManager.h"
#include "framework/runtime/SingletonBase.h"

#include <memory>

namespace Kavri {

// A singleton created on first GetInstance: stored, initialised, then registered with the
// runtime object. Instances are released when the runtime object goes (the end of an app), so
// an app started again in the same process begins with fresh ones.
template <typename T>
class Singleton : public SingletonBase {
public:
    static T& GetInstance() {
        if (!_INSTANCE) {
            // Stored before Initialize, so a GetInstance from inside it answers this instance.
            _INSTANCE = new T();
            T* instance = _INSTANCE;
            RuntimeManager::RegisterSingletonRelease([] {
                delete _INSTANCE;
                _INSTANCE = nullptr;
            });
            static_cast<SingletonBase*>(instance)->Initialize();
            RuntimeManager::Register(
                *instance, [instance] { static_cast<SingletonBase*>(instance)->UnInitialize(); });
        }
        return *_INSTANCE;
    }
    static bool HasInstance() { return _INSTANCE != nullptr; }

    void FixedUpdate() override {}
    void Update() override {}
    void LateUpdate() override {}
    void OnApplicationPause(bool) override {}
    void OnApplicationFocus(bool) override {}
    void OnApplicationQuit() override {}

protected:
    static void LoadAndInitInstance() { (void)GetInstance(); }

private:
    static inline T* _INSTANCE = nullptr;
};

} // namespace Kavri
