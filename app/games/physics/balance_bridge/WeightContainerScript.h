#pragma once

#include "app/games/physics/balance_bridge/BalancingGameRope.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <vector>

namespace Pemlo::Balancing {

class WeightScript;

// A container hanging from one end of the beam. Its rigid body's mass is always the sum of the
// values of the weights it lists; the slots are child colliders (m_slots), one weight each.
class WeightContainerScript : public engine::Component {
    ENGINE_OBJECT(WeightContainerScript, engine::Component,
                  "Pemlo::Balancing::WeightContainerScript")
public:
    WeightContainerScript() = default;

    void OnCreated() override;

    // `slot` null: the weight sits in m_containerTransform.
    void AddWeight(WeightScript* weight, engine::Collider2D* slot);
    void RemoveWeight(WeightScript* weight);
    void ClearWeights();
    // The listed values' sum, rounded half to even to a whole number.
    float GetTotalWeight();
    // The last listed weight when it can be picked up, else none.
    WeightScript* GetLastWeight() const;
    // true: weights in a slot sit on it (in front); weights without one stack up from the
    // container's origin, m_stackOffset apart.
    void OrganizeList(bool useInteractableAsWeight);
    void ShowFixedContainer(bool isEnabled);
    void ApplyLineRenderer(bool useDefault, WeightScript* newWeight = nullptr);
    bool AtCapacity() const;
    int GetWeightCount() const { return static_cast<int>(m_weightsList.size()); }
    const std::vector<engine::Ref<WeightScript>>& Weights() const { return m_weightsList; }

    // The weight in `slot`, or none.
    WeightScript* WeightInSlot(const engine::Collider2D& slot) const;
    // The first slot holding no weight, or none.
    engine::Collider2D* FreeSlot() const;
    const std::vector<engine::Ref<engine::Collider2D>>& Slots() const { return m_slots; }
    engine::Rigidbody2D* Body() const { return m_rigidbody.Get(); }
    int MaxContainerCapacity() const { return m_maxContainerCapacity; }

private:
    std::vector<engine::Ref<WeightScript>> LiveWeights() const;

    engine::Ref<engine::SpriteRenderer> m_containerSpriteRenderer;
    float m_stackOffset = 0.5f;
    engine::Ref<engine::Transform> m_containerTransform;
    engine::Ref<engine::GameObject> m_fixedContainerTransform;
    engine::Ref<engine::Rigidbody2D> m_rigidbody;
    engine::Ref<BalancingGameRope> m_hinges;
    engine::Ref<engine::Transform> m_hingeParent;
    std::vector<engine::Ref<engine::Collider2D>> m_slots;
    int m_maxContainerCapacity = 4;

    ENGINE_FIELDS(m_containerSpriteRenderer, m_stackOffset, m_containerTransform,
                  m_fixedContainerTransform, m_rigidbody, m_hinges, m_hingeParent, m_slots,
                  m_maxContainerCapacity)

    // Runtime state.
    std::vector<engine::Ref<WeightScript>> m_weightsList;
    int m_interactableWeightCount = 0;
    float m_totalWeight = 0.0f;
};

} // namespace Pemlo::Balancing
