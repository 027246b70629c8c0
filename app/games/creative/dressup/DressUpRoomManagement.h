#pragma once

#include "app/games/creative/dressup/ClothesHangerScript.h"
#include "app/games/creative/dressup/EClothingCategory.h"
#include "engine/core/Ref.h"
#include "framework/runtime/SceneSingleton.h"

namespace engine {
class Transform;
}

namespace Pemlo::DressUp {

class ClothesBasketScript;
class ClothesHangerScript;
class DressUpRoomPlan;

// The room's hangers (children of its own object) and, once a room is set up, its plan and
// basket.
class DressUpRoomManagement : public Kavri::SceneSingleton<DressUpRoomManagement> {
    ENGINE_OBJECT(DressUpRoomManagement, engine::Component, "Pemlo::DressUp::DressUpRoomManagement")
public:
    void OnCreated() override;

    // Takes the manager's room plan and its basket; shows the hangers and basket it has points for.
    void LoadPoints();
    void ResetHangerPosition();
    void UnloadHangers();
    void ScaleHangers(bool scaleUp, float scaleDifference);
    ClothesHangerScript* GetHanger(EClothingCategory category) const;
    ClothesBasketScript* GetBasket() const { return m_basketParent.Get(); }
    DressUpRoomPlan* RoomPlan() const { return m_roomPlan.Get(); }

private:
    engine::Ref<ClothesHangerScript> m_hatHangerParent;
    engine::Ref<ClothesHangerScript> m_shirtHangerParent;
    engine::Ref<ClothesHangerScript> m_shoeHangerParent;
    engine::Ref<ClothesHangerScript> m_eyeHangerParent;
    engine::Ref<ClothesHangerScript> m_pantHangerParent;
    engine::Ref<ClothesHangerScript> m_packHangerParent;

    // Runtime state.
    engine::Ref<DressUpRoomPlan> m_roomPlan;
    engine::Ref<engine::Transform> m_hangerParent;
    engine::Ref<ClothesBasketScript> m_basketParent;

    ENGINE_FIELDS(m_hatHangerParent, m_shirtHangerParent, m_shoeHangerParent, m_eyeHangerParent,
                  m_pantHangerParent, m_packHangerParent)
};

} // namespace Pemlo::DressUp
