#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"

namespace Kavri {

// A singleton that lives on a scene object. Found among the active objects of the loaded
// scenes on first use and cached; searched again once its object is gone.
template <typename T>
class SceneSingleton : public engine::Component {
public:
    static T* GetInstance(bool createNewIfNotFound = false) {
        if (!_INSTANCE) {
            _INSTANCE = engine::Ref<T>(FindInstancesInScene());
        }
        if (!_INSTANCE) {
            if (createNewIfNotFound) {
                engine::GameObject* object = engine::GameObject::Create(T::StaticType().simpleName);
                _INSTANCE = engine::Ref<T>(object->AddComponent<T>());
            } else {
                engine::Log::ErrorF("{} instance has not been created: the scene holds none",
                                    T::StaticType().simpleName);
            }
        }
        return _INSTANCE.Get();
    }

protected:
    // The authoring tool's reset; nothing at run time.
    virtual void Reset() {}

private:
    static T* FindInstancesInScene() {
        auto found = engine::FindObjectsOfType<T>();
        if (found.size() > 1) {
            engine::Log::WarningF("More than one {} exists in the scene",
                                  T::StaticType().simpleName);
        }
        return found.empty() ? nullptr : found.front();
    }

    static inline engine::Ref<T> _INSTANCE;
};

} // namespace Kavri
