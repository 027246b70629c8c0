#pragma once

#include "engine/core/Layers.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/runtime/SceneSingleton.h"

namespace Pemlo {
class IInteractable;
}

namespace Pemlo::PlantingGame {

class PlantingCharacter;
class PlantingGameManager;

// Drags the piece under the finger (a selectable interactable) and hands its release to the
// game's current state. One finger drags at a time; a cancelled touch drops the piece without
// effect.
class PlantingClickManager : public Kavri::SceneSingleton<PlantingClickManager> {
    ENGINE_OBJECT(PlantingClickManager, engine::Component,
                  "Pemlo::PlantingGame::PlantingClickManager")
public:
    PlantingClickManager() = default;

    void OnStarted() override;
    void OnFrame() override;
    void OnDisabled() override;

    // Feeds the dragged fruit to the character; false (the fruit stays) when there is none.
    bool FeedCharacter(PlantingCharacter* character);
    // The pointer's world point of the release (z 0).
    engine::Vector2 PointerWorld() const { return m_pointerWorld; }
    engine::Camera* camera() const { return mainCam.Get(); }
    bool isDragging() const { return m_isDragging; }
    static IInteractable* InteractableOn(engine::GameObject& object);

    // Bits of the planting and watering zone's layer, and of the characters' layer.
    int wateringZoneLayer = 1 << 12;
    int characterLayer = 1 << 13;
    engine::Ref<engine::Camera> mainCam;

private:
    void Press(engine::Vector2 screen);
    void Release(engine::Vector2 screen, bool cancelled);
    engine::Vector3 WorldAt(engine::Vector2 screen) const;

    // Bits of the draggable pieces' layer.
    int m_interactableLayer = 1 << 9;

    // Runtime state.
    engine::Ref<PlantingGameManager> m_gameManager;
    engine::Ref<engine::Transform> m_target;
    bool m_isDragging = false;
    engine::Vector3 m_screenPoint;
    engine::Vector3 m_offset;
    engine::Vector2 m_pointerWorld;
    int m_fingerId = -1;

    ENGINE_FIELDS(m_interactableLayer, wateringZoneLayer, characterLayer, mainCam)
};

} // namespace Pemlo::PlantingGame
