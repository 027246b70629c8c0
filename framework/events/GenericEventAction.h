#pragma once

#include "engine/core/Object.h"
#include "engine/core/Ref.h"
#include "framework/events/Actions.h"

#include <functional>
#include <type_traits>

namespace Kavri {

// A typed listener: the object it is bound to plus its operation (the listener's identity).
// Listeners bound to engine objects hold them weakly and are skipped once the object is gone.
template <typename T>
struct GenericEventAction {
    CallbackKey key;
    std::function<void(const T&)> call;
    std::function<bool()> alive;

    template <typename C, typename Arg>
    static GenericEventAction Bind(C* target, void (C::*method)(Arg)) {
        static_assert(std::is_same_v<std::remove_cvref_t<Arg>, T>,
                      "the listener must take the event class it listens for");
        GenericEventAction action;
        action.key = CallbackKey::Of(target, method);
        if constexpr (std::is_base_of_v<engine::Object, C>) {
            engine::Ref<C> weak(target);
            action.call = [weak, method](const T& evt) {
                if (C* object = weak.Get()) {
                    (object->*method)(evt);
                }
            };
            action.alive = [weak] { return static_cast<bool>(weak); };
        } else {
            action.call = [target, method](const T& evt) { (target->*method)(evt); };
        }
        return action;
    }

    // A listener that is not a member operation; `identity` tells it apart.
    static GenericEventAction FromFunction(const void* identity, std::function<void(const T&)> fn) {
        GenericEventAction action;
        action.key = CallbackKey::OfPointer(identity);
        action.call = std::move(fn);
        return action;
    }
};

} // namespace Kavri
