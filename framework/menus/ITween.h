#pragma once

#include "framework/events/Actions.h"

namespace engine {
class Transform;
}

namespace Kavri {

// The show and hide animation of a tweened menu, a component on the menu's object.
class ITween {
public:
    virtual ~ITween() = default;
    virtual engine::Transform* targetTransform() = 0;
    virtual VoidAction& onShowComplete() = 0;
    virtual VoidAction& onHideComplete() = 0;
    virtual void PlayShow() = 0;
    virtual void PlayHide() = 0;
};

} // namespace Kavri
