#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"

namespace engine {
class Camera;
}

// Sets the camera's orthographic size so the screen shows the width of the authored 16:9
// reference screen, whatever its shape.
class AspectRatioScaler : public engine::Component {
    ENGINE_OBJECT(AspectRatioScaler, engine::Component, "AspectRatioScaler")
public:
    AspectRatioScaler() = default;

    float defaultOrthoSize() const { return m_defaultOrthoSize; }

    void OnCreated() override;

private:
    engine::Ref<engine::Camera> m_mainCam;
    float m_defaultOrthoSize = 5.0f;
    float m_customOrthoOffset = 0.0f;
    int m_defaultScreenWidth = 1920;
    int m_defaultScreenHeight = 1080;
    bool m_ignoreSmallerOrthoSize = false;
    bool m_ignoreLargerOrthoSize = false;
    float m_orthoWidth = 0.0f;

    ENGINE_FIELDS(m_mainCam, m_defaultOrthoSize, m_customOrthoOffset, m_defaultScreenWidth,
                  m_defaultScreenHeight, m_ignoreSmallerOrthoSize, m_ignoreLargerOrthoSize)
};
