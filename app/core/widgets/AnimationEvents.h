#pragma once

#include "engine/core/Component.h"

namespace Pemlo {

// Lets an animation event switch its own object off.
class AnimationEvents : public engine::Component {
    ENGINE_OBJECT(AnimationEvents, engine::Component, "Pemlo::AnimationEvents")
public:
    void SetObjectInactive();

private:
    ENGINE_METHODS(SetObjectInactive)
};

} // namespace Pemlo
