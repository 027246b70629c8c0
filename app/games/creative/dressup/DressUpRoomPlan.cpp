/*
 * Turns the points placed in a room into positions for the hangers and the basket, and scales the
 * room's furniture. Category queries go through PointOf, and positions through WorldOf, which
 * flattens them to z = 0. OnCreated finds the basket script under the basket point, so it has to
 * run before GetBasketScript is of use.
 */
#include "app/games/creative/dressup/DressUpRoomPlan.h"

#include "app/games/creative/dressup/ClothesBasketScript.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(DressUpRoomPlan)

void DressUpRoomPlan::OnCreated() {
    Component::OnCreated();
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    if (m_basketPoint) {
        m_basketScript = engine::Ref<ClothesBasketScript>(
            m_basketPoint->GetGameObject().GetComponentInChildren<ClothesBasketScript>(true));
    }
}

engine::Transform* DressUpRoomPlan::PointOf(EClothingCategory category) const {
    return ByCategory(category, m_hatPoint.Get(), m_shirtPoint.Get(), m_shoePoint.Get(),
                      m_eyewearPoint.Get(), m_pantPoint.Get(), m_packPoint.Get(), nullptr);
}

engine::Vector3 DressUpRoomPlan::WorldOf(const engine::Transform* point) {
    // A missing point gives a default vector, which a caller cannot tell from a real position;
    // IsClothingNull and HasBasketPoint answer that question.
    if (!point) {
        return {};
    }
    engine::Vector3 world = point->Position();
    // Only the copy is flattened: a point at (3, 2, 5) gives (3, 2, 0) and stays where it is.
    world.z = 0.0f;
    return world;
}

engine::Vector3 DressUpRoomPlan::GetClothingWorldPos(EClothingCategory category) const {
    return WorldOf(PointOf(category));
}

bool DressUpRoomPlan::IsClothingNull(EClothingCategory category) const {
    return PointOf(category) == nullptr;
}

engine::Vector3 DressUpRoomPlan::GetBasketWorldPos() const {
    return WorldOf(m_basketPoint.Get());
}

void DressUpRoomPlan::ChangeFurnitureSize(float scale) {
    for (auto& furniture : m_furnitureList) {
        if (furniture) {
            // Factors accumulate: two calls with 0.5 take a scale of 1.0 to 0.25, and it then
            // takes two resets to get back.
            furniture->SetLocalScale(furniture->LocalScale() * scale);
        }
    }
}

void DressUpRoomPlan::ResetFurnitureSize(float scale) {
    if (scale == 0.0f) {
        return;
    }
    for (auto& furniture : m_furnitureList) {
        if (furniture) {
            furniture->SetLocalScale(furniture->LocalScale() / scale);
        }
    }
}

// The room's points are plain world transforms placed per room (16:9 and 4:3), so there is no
// anchor layout to switch.
void DressUpRoomPlan::SetAllPivots() {}
void DressUpRoomPlan::ResetAllPivots() {}

} // namespace Pemlo::DressUp
