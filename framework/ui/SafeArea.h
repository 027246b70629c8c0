#pragma once

#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "framework/ui/ARectTransform.h"

namespace Kavri {

// Fits its UI rectangle to the part of the screen free of notches and rounded corners.
class SafeArea : public ARectTransform {
    ENGINE_OBJECT(SafeArea, ARectTransform, "Kavri::SafeArea")
public:
    SafeArea() = default;

    void OnCreated() override;

private:
    void SetSafeArea();

    // Only the authoring tool reads it.
    bool m_updateInEditMode = false;
    engine::Rect m_safeAreaRect;
    engine::Vector2 m_minAnchor;
    engine::Vector2 m_maxAnchor;

    ENGINE_FIELDS(m_updateInEditMode)
};

} // namespace Kavri
