/*
 * Keeps the list of weights in one hanging container and carries their values over into the mass
 * of its rigid body. AddWeight attaches a weight to a slot or to the stack and raises the mass;
 * OrganizeList then gives the listed weights their local positions. Which slot is taken is not
 * stored anywhere: WeightInSlot reads it from the parents of the listed weights. List entries are
 * references that can be empty, so readers test each one or go through LiveWeights.
 */
#include "app/games/physics/balance_bridge/WeightContainerScript.h"

#include "app/games/physics/balance_bridge/BalancingGameRope.h"
#include "app/games/physics/balance_bridge/WeightScript.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::Balancing {

ENGINE_REGISTER(WeightContainerScript)

void WeightContainerScript::OnCreated() {
    Component::OnCreated();
    if (!m_containerSpriteRenderer && m_fixedContainerTransform) {
        m_containerSpriteRenderer = engine::Ref<engine::SpriteRenderer>(
            m_fixedContainerTransform->GetComponent<engine::SpriteRenderer>());
    }
    m_weightsList.clear();
    // Mass starts at 0 because AddWeight and RemoveWeight only apply differences: values 2 and 3
    // bring it to 5, and taking out the 2 leaves 3.
    if (m_rigidbody) {
        m_rigidbody->SetMass(0.0f);
    } else {
        engine::Log::Error(GetGameObject().Name() + " does not container rigidbody");
    }
}

// Skips empty references and keeps the order of adding, which GetLastWeight relies on. The result
// is a copy; m_weightsList itself is not pruned.
std::vector<engine::Ref<WeightScript>> WeightContainerScript::LiveWeights() const {
    std::vector<engine::Ref<WeightScript>> live;
    for (const auto& weight : m_weightsList) {
        if (weight) {
            live.push_back(weight);
        }
    }
    return live;
}

void WeightContainerScript::AddWeight(WeightScript* weight, engine::Collider2D* slot) {
    // Listing a weight twice would count its value twice in the mass.
    if (!weight || std::find(m_weightsList.begin(), m_weightsList.end(),
                             engine::Ref<WeightScript>(weight)) != m_weightsList.end()) {
        return;
    }
    m_weightsList.emplace_back(weight);
    // Without a slot the parent is m_containerTransform, and without that the container itself.
    // OrganizeList treats a weight under either of them as stacked.
    engine::Transform* parent = slot ? &slot->GetTransform() : m_containerTransform.Get();
    weight->GetTransform().SetParent(parent ? parent : &GetTransform(), false);
    if (m_rigidbody) {
        m_rigidbody->SetMass(m_rigidbody->Mass() + weight->GetWeight());
    } else {
        engine::Log::Error(GetGameObject().Name() + " does not container rigidbody to add to");
    }
    ++m_interactableWeightCount;
}

void WeightContainerScript::RemoveWeight(WeightScript* weight) {
    const auto it =
        std::find(m_weightsList.begin(), m_weightsList.end(), engine::Ref<WeightScript>(weight));
    if (!weight || it == m_weightsList.end()) {
        return;
    }
    m_weightsList.erase(it);
    if (m_rigidbody) {
        // Subtracts the value the weight has now, so that value must not change while the weight
        // is listed. The floor keeps a rounding remainder from making the mass negative.
        m_rigidbody->SetMass(std::max(0.0f, m_rigidbody->Mass() - weight->GetWeight()));
    } else {
        engine::Log::Error(GetGameObject().Name() + " does not container rigidbody to remove from");
    }
    --m_interactableWeightCount;
    // The start position is local to the parent, so the one set for this container means nothing
    // under the next parent.
    weight->SetStartPosition(engine::Vector3::Zero());
}

void WeightContainerScript::ClearWeights() {
    // Goes over the list directly, since RemoveWeight would erase entries in the middle of the
    // loop.
    for (const auto& weight : m_weightsList) {
        if (weight) {
            engine::Destroy(&weight->GetGameObject());
        }
    }
    m_weightsList.clear();
    if (m_rigidbody) {
        m_rigidbody->SetMass(0.0f);
    }
    m_interactableWeightCount = 0;
    // ApplyLineRenderer may have given the rope children of a weight that is now being destroyed.
    if (m_hinges) {
        m_hinges->ResetLists();
    }
}

// Values 1.5 and 1 add up to 2.5 and give 2, while a sum of 3.5 gives 4. The body's mass is left
// unrounded.
float WeightContainerScript::GetTotalWeight() {
    float sum = 0.0f;
    for (const auto& weight : m_weightsList) {
        if (weight) {
            sum += weight->GetWeight();
        }
    }
    m_totalWeight = std::nearbyint(sum); // the default rounding mode: half to even
    return m_totalWeight;
}

WeightScript* WeightContainerScript::GetLastWeight() const {
    const auto live = LiveWeights();
    if (live.empty()) {
        return nullptr;
    }
    // Only the last weight is considered: if it is fixed the result is null, even when an earlier
    // one could be picked up.
    WeightScript* last = live.back().Get();
    if (last->IsInteractable()) {
        return last;
    }
    engine::Log::Info(last->GetGameObject().Name() + " collider disabled");
    return nullptr;
}

void WeightContainerScript::OrganizeList(bool useInteractableAsWeight) {
    // Advances for stacked weights only, so a slotted one leaves no gap: with an offset of 0.5,
    // the two stacked weights after it lie at 0 and 0.5.
    int stacked = 0;
    for (const auto& weight : LiveWeights()) {
        engine::Transform& t = weight->GetTransform();
        const bool inSlot =
            t.Parent() && t.Parent() != m_containerTransform.Get() && t.Parent() != &GetTransform();
        if (useInteractableAsWeight && inSlot) {
            // In front of the slot, so a touch finds the weight before the slot under it.
            const engine::Vector3 onSlot(0.0f, 0.0f, -5.0f);
            t.SetLocalPosition(onSlot);
            weight->SetStartPosition(onSlot);
        } else {
            const engine::Vector3 stack(0.0f, m_stackOffset * static_cast<float>(stacked++), 0.0f);
            t.SetLocalPosition(stack);
            weight->SetStartPosition(stack);
        }
    }
}

void WeightContainerScript::ShowFixedContainer(bool isEnabled) {
    if (m_fixedContainerTransform) {
        m_fixedContainerTransform->SetActive(isEnabled);
    }
}

void WeightContainerScript::ApplyLineRenderer(bool useDefault, WeightScript* newWeight) {
    std::vector<engine::Transform*> targets;
    engine::Transform* ends = nullptr;
    float width = 0.0f;
    // A missing weight also means the default look, and useDefault is corrected so that
    // GrabTargets is told the choice really made.
    if (useDefault || !newWeight) {
        if (m_containerSpriteRenderer) {
            m_containerSpriteRenderer->SetEnabled(true);
        }
        ends = m_hingeParent.Get();
        useDefault = true;
    } else {
        if (m_containerSpriteRenderer) {
            m_containerSpriteRenderer->SetEnabled(false);
        }
        ends = &newWeight->GetTransform();
        // The line grows with the value: a weight of 5 gives a width of 0.15.
        width = newWeight->GetWeight() * 0.03f;
    }
    // At most the first three children become targets; with no parent to take them from, the rope
    // gets an empty list.
    for (std::size_t i = 0; ends && i < 3 && i < ends->ChildCount(); ++i) {
        targets.push_back(ends->GetChild(i));
    }
    if (m_hinges) {
        m_hinges->SetLineWidth(width);
        m_hinges->GrabTargets(targets, useDefault);
    }
}

// Fixed weights take up no capacity: with a limit of 4, one fixed and three movable weights still
// leave room.
bool WeightContainerScript::AtCapacity() const {
    int interactable = 0;
    for (const auto& weight : LiveWeights()) {
        interactable += weight->IsInteractable() ? 1 : 0;
    }
    return interactable >= m_maxContainerCapacity;
}

WeightScript* WeightContainerScript::WeightInSlot(const engine::Collider2D& slot) const {
    for (const auto& weight : LiveWeights()) {
        // A weight waiting to be destroyed can still be parented to the slot, and must not block
        // it.
        if (weight->GetTransform().Parent() == &slot.GetTransform() &&
            !weight->GetGameObject().IsDestroyPending()) {
            return weight.Get();
        }
    }
    return nullptr;
}

engine::Collider2D* WeightContainerScript::FreeSlot() const {
    // The order of m_slots decides which free slot is used first.
    for (const auto& slot : m_slots) {
        if (slot && !WeightInSlot(*slot)) {
            return slot.Get();
        }
    }
    return nullptr;
}

} // namespace Pemlo::Balancing
