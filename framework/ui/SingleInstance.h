#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"

namespace Kavri {

// The one instance of a menu or panel class T (its creation hook stores it, its destruction
// hook clears it). Base is the stack's common base class.
template <typename T, typename Base>
class SingleInstance : public Base {
public:
    // The instance, or null.
    static T* GetInstance() { return _INSTANCE.Get(); }

    void OnCreated() override {
        Base::OnCreated();
        _INSTANCE = static_cast<T*>(this);
    }
    void OnDestroyed() override {
        if (_INSTANCE.Get() == static_cast<T*>(this)) {
            _INSTANCE.Reset();
        }
        Base::OnDestroyed();
    }

protected:
    static void SetInstance(T* instance) { _INSTANCE = instance; }
    static void ClearInstance() { _INSTANCE.Reset(); }
    // The instance; without one, logs that there is nothing to close.
    static T* InstanceToClose() {
        T* instance = _INSTANCE.Get();
        if (!instance) {
            engine::Log::ErrorF("Trying to close menu {} but Instance is null",
                                T::StaticType().simpleName);
        }
        return instance;
    }
    // An instance closed earlier in this frame is on its way out: opening makes a new one.
    static T* LiveInstance() {
        T* instance = _INSTANCE.Get();
        return instance && !instance->GetGameObject().IsDestroyPending() ? instance : nullptr;
    }

private:
    static inline engine::Ref<T> _INSTANCE;
};

} // namespace Kavri
