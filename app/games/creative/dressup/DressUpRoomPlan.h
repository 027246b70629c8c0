/*
 * Holds the points of one room and answers whether, and where, each hanger and the basket stand. A
 * caller asks IsClothingNull or HasBasketPoint first, since the position getters return a default
 * vector for a missing point. The basket script is looked up once, in OnCreated, from the basket
 * point. The two furniture calls work on the same list and are each other's inverse when given the
 * same factor.
 */
#pragma once

#include "app/games/creative/dressup/ClothesBasketScript.h"
#include "app/games/creative/dressup/EClothingCategory.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"

#include <vector>

namespace engine {
class Camera;
class Transform;
} // namespace engine

namespace Pemlo::DressUp {

class ClothesBasketScript;

// On a room background template: where each hanger and the basket stand (a missing point: no
// hanger or basket in this room) and the furniture that is scaled with the room.
class DressUpRoomPlan : public engine::Component {
    ENGINE_OBJECT(DressUpRoomPlan, engine::Component, "Pemlo::DressUp::DressUpRoomPlan")
public:
    void OnCreated() override;

    engine::Vector3 GetClothingWorldPos(EClothingCategory category) const;
    bool IsClothingNull(EClothingCategory category) const;
    engine::Vector3 GetBasketWorldPos() const;
    bool HasBasketPoint() const { return static_cast<bool>(m_basketPoint); }
    // Can be null even when HasBasketPoint is true: the point may have no ClothesBasketScript
    // beneath it.
    ClothesBasketScript* GetBasketScript() const { return m_basketScript.Get(); }
    void ChangeFurnitureSize(float scale);
    // Divides by scale, so pass the factor that was given to ChangeFurnitureSize; 0 is ignored.
    void ResetFurnitureSize(float scale);
    void SetAllPivots();
    void ResetAllPivots();

    engine::Ref<engine::Camera> m_mainCam;
    engine::Ref<engine::Transform> m_hatPoint;
    engine::Ref<engine::Transform> m_shirtPoint;
    engine::Ref<engine::Transform> m_shoePoint;
    engine::Ref<engine::Transform> m_eyewearPoint;
    engine::Ref<engine::Transform> m_pantPoint;
    engine::Ref<engine::Transform> m_packPoint;
    engine::Ref<engine::Transform> m_basketPoint;
    // Empty entries are allowed; both scaling methods skip them.
    std::vector<engine::Ref<engine::Transform>> m_furnitureList;
    // Not listed in ENGINE_FIELDS: OnCreated fills it from m_basketPoint.
    engine::Ref<ClothesBasketScript> m_basketScript;

private:
    engine::Transform* PointOf(EClothingCategory category) const;
    static engine::Vector3 WorldOf(const engine::Transform* point);

    int m_defaultScreenWidth = 1920;
    int m_defaultScreenHeight = 1080;

    ENGINE_FIELDS(m_mainCam, m_hatPoint, m_shirtPoint, m_shoePoint, m_eyewearPoint, m_pantPoint,
                  m_packPoint, m_basketPoint, m_furnitureList, m_defaultScreenWidth,
                  m_defaultScreenHeight)
};

} // namespace Pemlo::DressUp
