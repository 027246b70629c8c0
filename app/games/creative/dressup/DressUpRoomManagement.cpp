/*
 * Shows, places, scales and clears the six clothing hangers and the basket according to the room
 * plan that DressUpManager holds. LoadPoints must run first: it stores the plan and basket and
 * switches on the hangers that have a point, and ResetHangerPosition then moves just those that
 * are switched on. ScaleHangers multiplies or divides sizes by one factor, so a call is undone by
 * the opposite call with the same factor. UnloadHangers drops the plan and basket and hides the
 * hangers until the next LoadPoints.
 */
#include "app/games/creative/dressup/DressUpRoomManagement.h"
#include "app/games/creative/dressup/Lookup.h"

#include "app/games/creative/dressup/ClothesBasketScript.h"
#include "app/games/creative/dressup/ClothesHangerScript.h"
#include "app/games/creative/dressup/ClothesScript.h"
#include "app/games/creative/dressup/DressUpManager.h"
#include "app/games/creative/dressup/DressUpRoomPlan.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"

namespace Pemlo::DressUp {

ENGINE_REGISTER(DressUpRoomManagement)

void DressUpRoomManagement::OnCreated() {
    SceneSingleton::OnCreated();
    m_hangerParent = engine::Ref<engine::Transform>(&GetGameObject().GetTransform());
}

ClothesHangerScript* DressUpRoomManagement::GetHanger(EClothingCategory category) const {
    // The arguments follow EClothingCategory's order, since ByCategory picks by position. The
    // result is null for an unassigned hanger or an unknown category, so callers test it.
    return ByCategory(category, m_hatHangerParent.Get(), m_shirtHangerParent.Get(),
                      m_shoeHangerParent.Get(), m_eyeHangerParent.Get(), m_pantHangerParent.Get(),
                      m_packHangerParent.Get(), nullptr);
}

void DressUpRoomManagement::LoadPoints() {
    DressUpManager* manager = Find<DressUpManager>();
    m_roomPlan = engine::Ref<DressUpRoomPlan>(manager ? manager->GetRoomPlan() : nullptr);
    m_basketParent =
        engine::Ref<ClothesBasketScript>(m_roomPlan ? m_roomPlan->GetBasketScript() : nullptr);
    for (int c = 0; c < kClothingCategoryCount; ++c) {
        const auto category = static_cast<EClothingCategory>(c);
        // Without a plan the condition below is false for each category, so the hangers are
        // hidden.
        if (ClothesHangerScript* hanger = GetHanger(category)) {
            hanger->GetGameObject().SetActive(m_roomPlan && !m_roomPlan->IsClothingNull(category));
        }
    }
    if (m_basketParent) {
        // The plan needs no test here: m_basketParent is set only when there is a plan.
        m_basketParent->GetGameObject().SetActive(m_roomPlan->HasBasketPoint());
    }
}

void DressUpRoomManagement::ResetHangerPosition() {
    if (!m_roomPlan) {
        engine::Log::Error("Room Management variable missing.");
        return;
    }
    for (int c = 0; c < kClothingCategoryCount; ++c) {
        ClothesHangerScript* hanger = GetHanger(static_cast<EClothingCategory>(c));
        if (hanger && hanger->GetGameObject().ActiveSelf()) {
            hanger->ResetHanger(m_roomPlan.Get());
        }
    }
    if (m_basketParent && m_basketParent->GetGameObject().ActiveSelf()) {
        // The basket stands under its point: it goes onto the point wherever its parent is.
        m_basketParent->GetGameObject().GetTransform().SetPosition(m_roomPlan->GetBasketWorldPos());
    }
}

void DressUpRoomManagement::UnloadHangers() {
    m_roomPlan = {};
    m_basketParent = {};
    for (int c = 0; c < kClothingCategoryCount; ++c) {
        ClothesHangerScript* hanger = GetHanger(static_cast<EClothingCategory>(c));
        if (hanger && hanger->GetClothes()) {
            hanger->GetClothes()->SetClothSprite(nullptr);
            hanger->SetShadow(nullptr);
        }
        // Empty hangers are not left standing in front of the selection.
        if (hanger) {
            hanger->GetGameObject().SetActive(false);
        }
    }
}

void DressUpRoomManagement::ScaleHangers(bool scaleUp, float scaleDifference) {
    // Zero would lead to a division by zero below, and a negative factor would mirror the
    // children.
    if (scaleDifference <= 0.0f) {
        return;
    }
    engine::Transform& own = GetGameObject().GetTransform();
    for (std::size_t i = 0; i < own.ChildCount(); ++i) {
        engine::Transform* child = own.GetChild(i);
        // With 0.8, a child at scale 1.0 goes to 0.8 when scaleUp is true and back to 1.0 when it
        // is false; scaleUp picks the operation, so a factor below 1 shrinks.
        child->SetLocalScale(scaleUp ? child->LocalScale() * scaleDifference
                                     : child->LocalScale() / scaleDifference);
    }
    // Factors above 1 resize the hangers but leave the furniture as it is.
    if (scaleDifference <= 1.0f && m_roomPlan) {
        if (scaleUp) {
            m_roomPlan->ChangeFurnitureSize(scaleDifference);
        } else {
            m_roomPlan->ResetFurnitureSize(scaleDifference);
        }
    }
    if (m_basketParent) {
        m_basketParent->SetDefault();
    }
}

} // namespace Pemlo::DressUp
