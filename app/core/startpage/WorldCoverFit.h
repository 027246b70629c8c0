#pragma once

#include "engine/core/Component.h"

namespace Pemlo {

// Scales the sprite on its object, uniformly, so that it covers the main camera's whole view
// (cut at the edges rather than leaving bars), centred on the camera: a world picture fills
// screens of every shape. Checked again whenever the screen changes size.
class WorldCoverFit : public engine::Component {
    ENGINE_OBJECT(WorldCoverFit, engine::Component, "Pemlo::WorldCoverFit")
public:
    WorldCoverFit() = default;

    void OnCreated() override;
    void OnLateFrame() override;

    // The uniform scale that makes `spriteSize` cover `viewSize` (both in world units); 1 for
    // an empty sprite.
    static float CoverScale(float spriteWidth, float spriteHeight, float viewWidth,
                            float viewHeight);

private:
    void Fit();

    // Runtime: the screen the scale was taken for.
    int m_fittedWidth = 0;
    int m_fittedHeight = 0;
};

} // namespace Pemlo
