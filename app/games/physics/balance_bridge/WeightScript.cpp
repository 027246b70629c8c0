/*
 * Moves a weight between its spawner and the container slots and keeps its own record in step with
 * the container's list. SetContainer is the centre: it settles who gets the slot, takes the weight
 * out of its old container, sends a displaced one away, and only then adds the weight to the new
 * container. With unlimited spawners, a weight leaving its spawner is replaced by a clone, and one
 * taken out of a container is destroyed instead of sent back.
 */
#include "app/games/physics/balance_bridge/WeightScript.h"

#include "app/games/physics/balance_bridge/BalancingGameManagerPhysics.h"
#include "app/games/physics/balance_bridge/WeightContainerScript.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/AudioHandler.h"

namespace Pemlo::Balancing {

ENGINE_REGISTER(WeightScript)

namespace {
// Without a manager in the scene, spawners count as limited.
bool Unlimited() {
    BalancingGameManagerPhysics* manager = BalancingGameManagerPhysics::Find();
    return manager && manager->IsInfiniteSpawn();
}
} // namespace

// Taken when the weight is made rather than on its first frame: the level places new weights in
// their containers in the frame they are made, and that must not be undone a frame later.
void WeightScript::OnCreated() {
    Component::OnCreated();
    m_spriteRenderer =
        engine::Ref<engine::SpriteRenderer>(GetGameObject().GetComponent<engine::SpriteRenderer>());
    if (!m_collider) {
        m_collider =
            engine::Ref<engine::Collider2D>(GetGameObject().GetComponent<engine::Collider2D>());
    }
    // Both are reflected fields, so values set before creation are discarded here: a new weight
    // starts outside any container.
    m_isInContainer = false;
    m_weightContainer = {};
    // The parent at this moment becomes the spawner, so a weight has to be placed under it before
    // creation or be given one through SetSpawner.
    m_spawner = engine::Ref<engine::Transform>(GetTransform().Parent());
    m_defaultScale = GetTransform().LocalScale();
}

// A weight without a collider counts as fixed, the same as one whose collider is disabled.
bool WeightScript::IsInteractable() const {
    return m_collider && m_collider->Enabled();
}

void WeightScript::SetWeightCollision(bool enabled) {
    if (m_collider) {
        m_collider->SetEnabled(enabled);
    }
}

engine::SpriteRenderer* WeightScript::GetSpriteRenderer() {
    if (!m_spriteRenderer) {
        m_spriteRenderer = engine::Ref<engine::SpriteRenderer>(
            GetGameObject().GetComponent<engine::SpriteRenderer>());
    }
    return m_spriteRenderer.Get();
}

void WeightScript::SetDefaultScale() {
    GetTransform().SetLocalScale(m_defaultScale);
}

WeightContainerScript* WeightScript::GetContainer() const {
    if (!m_weightContainer) {
        return nullptr;
    }
    // m_weightContainer is the transform of the slot, so the container script is looked up through
    // the slot's parents.
    return m_weightContainer->GetGameObject().GetComponentInParent<WeightContainerScript>();
}

// The container is found through m_weightContainer, so the removal has to come before the fields
// are cleared. The transform keeps its old parent; the caller moves or destroys the weight.
void WeightScript::LeaveContainer() {
    if (WeightContainerScript* from = m_isInContainer ? GetContainer() : nullptr) {
        from->RemoveWeight(this);
    }
    m_weightContainer = {};
    m_isInContainer = false;
}

void WeightScript::SetContainer(WeightContainerScript* container, engine::Collider2D* slot) {
    const bool unlimited = Unlimited();
    if (!container || !slot) {
        if (m_isInContainer) {
            LeaveContainer();
            if (unlimited) {
                engine::Destroy(&GetGameObject());
                return;
            }
        }
        ReturnToSpawner();
        return;
    }
    WeightScript* occupant = container->WeightInSlot(*slot);
    // Dropped on its own slot, the weight displaces nobody: it leaves and enters again, and the
    // mass ends up unchanged.
    if (occupant == this) {
        occupant = nullptr;
    } else if (occupant && !occupant->IsInteractable()) {
        // A fixed weight keeps its slot: the next free one takes the drop, or nothing does.
        slot = container->FreeSlot();
        occupant = nullptr;
        if (!slot) {
            // Nothing has been taken out yet at this point, so a weight that was in a container is
            // still listed there and just goes back to its slot.
            if (m_isInContainer) {
                ReturnToPosition();
            } else {
                ReturnToSpawner();
            }
            return;
        }
    }
    // Read before LeaveContainer clears the flag; the refill below depends on it.
    const bool fromSpawner = !m_isInContainer;
    LeaveContainer();
    // Also for a weight coming from the other container: one slot never holds two weights.
    if (occupant) {
        occupant->LeaveContainer();
        if (unlimited) {
            engine::Destroy(&occupant->GetGameObject());
        } else {
            occupant->ReturnToSpawner();
        }
    }
    // Only a weight coming from the spawner leaves a gap to fill. One moved from slot to slot was
    // already replaced when it first left.
    if (fromSpawner && unlimited) {
        if (BalancingGameManagerPhysics* manager = BalancingGameManagerPhysics::Find()) {
            manager->CloneWeight(*this, m_spawner.Get());
        }
    }
    m_weightContainer = engine::Ref<engine::Transform>(&slot->GetTransform());
    container->AddWeight(this, slot);
    m_isInContainer = true;
}

void WeightScript::ReturnToPosition() {
    // The start position is local, so the slot must be the parent again before it is applied.
    if (m_isInContainer && m_weightContainer) {
        GetTransform().SetParent(m_weightContainer.Get(), false);
    }
    GetTransform().SetLocalPosition(m_startPosition);
}

void WeightScript::ReturnToSpawner() {
    GetTransform().SetParent(m_spawner.Get(), false);
    GetTransform().SetLocalPosition(engine::Vector3::Zero());
}

void WeightScript::CopyWeight(const WeightScript& oldWeight) {
    // Cleared before ReturnToPosition, which would otherwise attach this weight to a slot.
    m_isInContainer = false;
    m_weightContainer = {};
    SetWeightCollision(true);
    ReturnToPosition();
    // Taken from the old weight because OnCreated records whatever scale this one happened to have
    // when it was made.
    m_defaultScale = oldWeight.m_defaultScale;
    SetDefaultScale();
}

void WeightScript::PlaySFXFromIndex() const {
    Kavri::AudioManager::AudioHandler::GetInstance().Play(m_pickupDropSFX);
}

} // namespace Pemlo::Balancing
