#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "framework/runtime/SceneSingleton.h"

namespace Pemlo::SpotTheDifference {

class SpotTheDifferenceManager;

// Reads the child's taps while a round is played: a new difference is ticked on both pictures
// and counted; a tap on a picture anywhere else (or on a difference already found) leaves a miss
// mark.
class SpotDifferenceClickManager : public Kavri::SceneSingleton<SpotDifferenceClickManager> {
    ENGINE_OBJECT(SpotDifferenceClickManager, engine::Component,
                  "Pemlo::SpotTheDifference::SpotDifferenceClickManager")
public:
    SpotDifferenceClickManager() = default;

    void OnCreated() override;
    void OnFrame() override;

    int spottedDifferencesAmount() const { return m_spottedDifferencesAmount; }
    void ResetSpottedDifferencesAmount() { m_spottedDifferencesAmount = 0; }

private:
    void Tap(engine::Vector3 world);

    engine::Ref<engine::Camera> m_mainCam;
    engine::Ref<engine::Transform> m_imagesCanvasTransform;
    // Bits of the differences' and pictures' layers.
    int m_interactableLayer = 1 << 9;
    engine::Ref<SpotTheDifferenceManager> m_gameManager;

    // Runtime state.
    int m_spottedDifferencesAmount = 0;

    ENGINE_FIELDS(m_mainCam, m_imagesCanvasTransform, m_interactableLayer)
};

} // namespace Pemlo::SpotTheDifference
