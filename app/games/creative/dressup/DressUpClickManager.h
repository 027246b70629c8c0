#pragma once

#include "app/games/creative/dressup/ClothesScript.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/runtime/SceneSingleton.h"

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Pemlo::DressUp {

class ClothesScript;

// The room's fingers: one piece dragged at a time by the finger that picked it (tracked by its
// finger id, wherever it stands in the touch list); other fingers are ignored until it lifts.
class DressUpClickManager : public Kavri::SceneSingleton<DressUpClickManager> {
    ENGINE_OBJECT(DressUpClickManager, engine::Component, "Pemlo::DressUp::DressUpClickManager")
public:
    void OnCreated() override;
    void OnFrame() override;
    void OnDisabled() override;

    float GetDefaultScale() const { return m_clothesDefaultScaleFactor; }
    float GetEnlargeBasketScale() const { return m_clothesEnlargedScaleFactor; }
    bool GetIsDragging() const { return m_isDragEnabled; }
    ClothesScript* Selected() const { return m_selectedClothes.Get(); }
    int TrackedFinger() const { return m_touchID; }

private:
    void GetTouchPoint(const engine::Touch& touch);
    void Follow(const engine::Touch& touch);
    void Drop();
    void RescaleClothes();
    void CheckBySprite();
    void Forget();
    engine::Camera* Cam() const;

    engine::Ref<engine::Camera> m_mainCam;
    int m_slotLayer = 0;

    // Runtime state.
    bool m_isDragEnabled = false;
    engine::Ref<engine::Transform> m_target;
    engine::Ref<ClothesScript> m_selectedClothes;
    int m_clothesIndex = 0;
    bool m_fromCharacterSlot = false;
    engine::Vector3 m_screenPoint;
    float m_clothesDefaultScaleFactor = 0.8f;
    float m_clothesEnlargedScaleFactor = 1.1f;
    int m_touchID = -1;

    ENGINE_FIELDS(m_mainCam, m_slotLayer)
};

} // namespace Pemlo::DressUp
