#pragma once

#include "engine/core/Component.h"

namespace Pemlo {

// Scales a world object once, at creation, so that it keeps its place in a 16:9 layout on
// screens of other shapes.
class CustomWorldObjectAspectRatioScaler : public engine::Component {
    ENGINE_OBJECT(CustomWorldObjectAspectRatioScaler, engine::Component,
                  "Pemlo::CustomWorldObjectAspectRatioScaler")
public:
    void OnCreated() override;

    // The uniform scale for a screen of this size (before the ignore rules and the offset).
    float ScaleFor(int screenWidth, int screenHeight);
    void ApplyFor(int screenWidth, int screenHeight);

private:
    float m_defaultScaleSize = 1.0f;
    // Added on screens wider than the reference.
    float m_customScaleOffset = 0.0f;
    int m_defaultScreenWidth = 1920;
    int m_defaultScreenHeight = 1080;
    bool m_ignoreSmallerScaleSize = false;
    bool m_ignoreLargerScaleSize = false;

    // Runtime state.
    float m_orthoWidth = 0.0f;

    ENGINE_FIELDS(m_defaultScaleSize, m_customScaleOffset, m_defaultScreenWidth,
                  m_defaultScreenHeight, m_ignoreSmallerScaleSize, m_ignoreLargerScaleSize)
};

} // namespace Pemlo
