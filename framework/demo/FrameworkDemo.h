#pragma once

#include "engine/core/Component.h"

namespace Kavri {

// Drives the framework demo scene: shows the menu, then opens the panel over it and starts
// the music, then closes both again, so every stack and the audio handler run once.
class FrameworkDemo : public engine::Component {
    ENGINE_OBJECT(FrameworkDemo, engine::Component, "Kavri::FrameworkDemo")
public:
    void OnStarted() override;

private:
    engine::Routine Run();

    float m_holdSeconds = 2.0f;
    bool m_closeAtEnd = true;
    ENGINE_FIELDS(m_holdSeconds, m_closeAtEnd)
};

} // namespace Kavri
