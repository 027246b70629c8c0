#pragma once

#include "engine/core/Component.h"
#include "engine/ui/IClipper.h"

namespace engine {

// Clips the descendants to the rectangle of its object, whose graphic it may hide. Clipping is
// by the rectangle's screen box: the graphic's shape does not cut.
class Mask : public Component, public IClipper {
    ENGINE_OBJECT(Mask, Component, "engine::Mask")
public:
    Mask() = default;

    bool ShowMaskGraphic() const { return m_showMaskGraphic; }
    void SetShowMaskGraphic(bool show) { m_showMaskGraphic = show; }
    bool ClipsChildren() const override { return IsActiveAndEnabled(); }

private:
    bool m_showMaskGraphic = true;

    ENGINE_FIELDS(m_showMaskGraphic)
};

} // namespace engine
