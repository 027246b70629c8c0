/*
 * Declares a scene singleton with two sound routes, its own audio source and the shared audio
 * handler, and registers its two sound methods with the engine.
 */
#pragma once

#include "engine/audio/AudioSource.h"
#include "engine/core/Ref.h"
#include "framework/runtime/SceneSingleton.h"

namespace Pemlo::OceanCleanup {

// Sounds bound to the scene's controls.
class OceanCleanupSfx : public Kavri::SceneSingleton<OceanCleanupSfx> {
    ENGINE_OBJECT(OceanCleanupSfx, engine::Component, "Pemlo::OceanCleanup::OceanCleanupSfx")
public:
    OceanCleanupSfx() = default;

    void OnEnabled() override;

    // BUTTON_SELECT through the audio handler.
    void InteractablePressed();
    void SelectDifficultyAudio();

private:
    // May be left unset; OnEnabled and SelectDifficultyAudio then play nothing.
    engine::Ref<engine::AudioSource> m_audioSource;

    ENGINE_FIELDS(m_audioSource)
    ENGINE_METHODS(InteractablePressed, SelectDifficultyAudio)
};

} // namespace Pemlo::OceanCleanup
