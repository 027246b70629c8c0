#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Ref.h"

#include <vector>

namespace engine {

// Delivery of one event kind (a handler interface) to the components of an object.
class ExecuteEvents {
public:
    // Whether an active, enabled component of the object implements the handler.
    template <typename Handler>
    static bool CanHandle(const GameObject& object) {
        for (std::size_t i = 0; i < object.ComponentCount(); ++i) {
            Component* component = object.ComponentAt(i);
            if (dynamic_cast<Handler*>(component) && component->IsActiveAndEnabled() &&
                !component->IsDestroyPending()) {
                return true;
            }
        }
        return false;
    }

    // The object itself or its nearest parent that handles the event; null when none does.
    template <typename Handler>
    static GameObject* GetEventHandler(GameObject* start) {
        for (GameObject* object = start; object; object = object->Parent()) {
            if (CanHandle<Handler>(*object)) {
                return object;
            }
        }
        return nullptr;
    }

    // Calls `call(handler)` on every handling component of the object, in component order;
    // exceptions are logged per component. False when nothing handled it.
    template <typename Handler, typename Call>
    static bool Execute(GameObject* target, Call&& call) {
        if (!target) {
            return false;
        }
        std::vector<Ref<Component>> handlers;
        for (std::size_t i = 0; i < target->ComponentCount(); ++i) {
            Component* component = target->ComponentAt(i);
            if (dynamic_cast<Handler*>(component)) {
                handlers.emplace_back(component);
            }
        }
        bool handled = false;
        for (const Ref<Component>& ref : handlers) {
            Component* component = ref.Get();
            if (!component || !component->IsActiveAndEnabled() || component->IsDestroyPending()) {
                continue;
            }
            auto* handler = dynamic_cast<Handler*>(component);
            Lifecycle::Guard(*component, Handler::kEventName, [&] { call(*handler); });
            handled = true;
        }
        return handled;
    }

    // Execute on the nearest handling object upwards from `start`; answers that object.
    template <typename Handler, typename Call>
    static GameObject* ExecuteHierarchy(GameObject* start, Call&& call) {
        GameObject* target = GetEventHandler<Handler>(start);
        if (target) {
            Execute<Handler>(target, call);
        }
        return target;
    }
};

} // namespace engine
