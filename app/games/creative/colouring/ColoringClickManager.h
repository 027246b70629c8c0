/*
 * Declares the per-frame touch handler of the sticker mode, with the limits that the scene can set
 * and the state of the gesture in progress. The tray's buttons switch it on and announce a new
 * sticker through the two setters; OnFrame does the rest.
 */
#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/runtime/SceneSingleton.h"

namespace engine {
class Camera;
class GameObject;
class SpriteRenderer;
} // namespace engine

namespace Pemlo::ColoringGame {

class ColoringGameManager;
class ColoringStickersScript;

// The touches of the sticker mode: one finger drags a sticker (a new one from the tray or one
// already placed), two fingers scale and turn it; lifting every finger places and saves it.
class ColoringClickManager : public Kavri::SceneSingleton<ColoringClickManager> {
    ENGINE_OBJECT(ColoringClickManager, engine::Component,
                  "Pemlo::ColoringGame::ColoringClickManager")
public:
    ColoringClickManager() = default;
    void OnCreated() override;
    void OnFrame() override;

    // Starts out false; the button that opens the tray sets it.
    void SetCanClick(bool canClick) { m_canClick = canClick; }
    // Set when a tray sticker is pressed and cleared at the end of the gesture.
    void SetIsDraggingNewSticker(bool dragging) { m_isDraggingNewSticker = dragging; }
    bool canClick() const { return m_canClick; }
    bool isDraggingNewSticker() const { return m_isDraggingNewSticker; }
    bool isDragging() const { return m_isDragging; }

    engine::Ref<engine::Camera> m_mainCam;
    // A bit mask and not a layer number: the default selects layer 10.
    int m_stickersLayer = 1 << 10;
    // Half the width and height of the permitted area, in the space of the sticker's parent.
    float m_xPosBounds = 5.0f;
    float m_yPosBounds = 3.2f;
    // The minimum must not exceed the maximum, as both go straight into std::clamp.
    float m_minimumScale = 0.75f;
    float m_maximumScale = 1.5f;

private:
    void SetStickerOrder(engine::Transform& target);
    void DeselectSticker();
    engine::Vector3 WorldAt(engine::Vector2 screen, float depth) const;

    bool m_canClick = false;
    bool m_isDraggingNewSticker = false;
    bool m_isDragging = false;
    bool m_hasSpawnedNewSticker = false;
    engine::Vector3 m_initialStickerScale{1.0f, 1.0f, 1.0f};
    // Handles are used because a sticker can be destroyed during a drag; they then test false.
    engine::Ref<engine::Transform> m_target;
    engine::Ref<ColoringStickersScript> m_selectedSticker;
    // Outlives the gesture, so that the next selection can lower this sprite again.
    engine::Ref<engine::SpriteRenderer> m_stickerSprite;
    engine::Ref<ColoringStickersScript> m_spawnedSticker;
    // Only z is read after a drag has begun: the depth of the dragged sticker.
    engine::Vector3 m_screenPoint;
    engine::Vector3 m_offset;
    float m_initialFingersDistance = 0.0f;
    int m_dragFinger = -1;

    ENGINE_FIELDS(m_mainCam, m_stickersLayer, m_xPosBounds, m_yPosBounds, m_minimumScale,
                  m_maximumScale)
};

} // namespace Pemlo::ColoringGame
