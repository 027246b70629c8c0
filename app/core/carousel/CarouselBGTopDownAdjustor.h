#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/render/Camera.h"
#include "framework/ui/AspectRatioScaler.h"

namespace Pemlo {

// A strip of the main menu's background (sky on top, ground below) that stays on the screen's
// edge when the camera's fitter shows more or less height than the 16:9 reference. Authored at
// y = 0 for the reference view; moved once, at creation.
class CarouselBGTopDownAdjustor : public engine::Component {
    ENGINE_OBJECT(CarouselBGTopDownAdjustor, engine::Component, "Pemlo::CarouselBGTopDownAdjustor")
public:
    CarouselBGTopDownAdjustor() = default;

    void OnCreated() override;

private:
    bool m_isTop = true;
    bool m_ignoreSmallerOrthoSize = false;
    bool m_ignoreLargerOrthoSize = false;
    ENGINE_FIELDS(m_isTop, m_ignoreSmallerOrthoSize, m_ignoreLargerOrthoSize)

    // Runtime: the main camera and its fitter, taken at creation.
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<AspectRatioScaler> m_aspectRatioScaler;
};

} // namespace Pemlo
