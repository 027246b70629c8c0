#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IClipper.h"

namespace engine {

// Clips the descendants to the rectangle of its object, without a graphic of its own.
class RectMask2D : public Component, public IClipper {
    ENGINE_OBJECT(RectMask2D, Component, "engine::RectMask2D")
public:
    RectMask2D() = default;

    bool ClipsChildren() const override { return IsActiveAndEnabled(); }
};

} // namespace engine
