#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/runtime/SceneSingleton.h"

namespace Pemlo::MatchingOutline {

class StickerScript;

// Drags stickers with one finger and drops them on outlines. The finger that picked a sticker up
// owns the drag: other fingers are ignored until it lifts, and a cancelled touch sends the
// sticker back as a wrong drop would, without a sound.
class ClickManager : public Kavri::SceneSingleton<ClickManager> {
    ENGINE_OBJECT(ClickManager, engine::Component, "Pemlo::MatchingOutline::ClickManager")
public:
    ClickManager() = default;

    void OnCreated() override;
    void OnFrame() override;
    void OnDisabled() override;

    bool IsDragging() const { return m_isDragging; }

private:
    void PickUp(engine::Vector2 screen, int finger);
    void Follow(engine::Vector2 screen);
    void Drop(engine::Vector2 screen, bool cancelled);
    // Slot outlines under a screen point that a sticker of m_stickerIndex may fill.
    void CheckCorrectSlot(engine::Vector2 screen);
    void ReturnToTray(bool withSound);
    engine::Vector3 WorldPoint(engine::Vector2 screen) const;

    engine::Ref<engine::Camera> m_mainCam;
    engine::Ref<engine::Transform> m_slotParentTransform;
    // Bits of the outlines' layers.
    int m_slotLayer = 1 << 9;

    // Runtime state.
    bool m_isDragging = false;
    int m_dragFinger = -1;
    engine::Ref<engine::Transform> m_target;
    engine::Ref<StickerScript> m_selectedSticker;
    engine::Vector3 m_screenPoint;
    engine::Vector3 m_offset;
    int m_stickerIndex = -1;
    float m_stickersDefaultScaleFactor = 0.8f;
    float m_stickersEnlargedScaleFactor = 1.25f;

    ENGINE_FIELDS(m_mainCam, m_slotParentTransform, m_slotLayer)
};

} // namespace Pemlo::MatchingOutline
