/*
 * Drives a dragged tool from its spawn until it is disabled. On touching an injury slot of the
 * matching kind it passes itself to that slot's ToolInteraction. SetInjury ties a slot to the
 * tool, and OnFrame then pulls the slot along until ReleaseInjury or ReturnToSpawnPosition lets
 * go. A looping sound starts in OnStarted and is ended by StopLoop.
 */
#include "app/games/clinic_journal/clinic/AnimalVetToolKey.h"

#include "app/games/clinic_journal/clinic/AnimalVetClickManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetGameManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetInjurySlot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(AnimalVetToolKey)

void AnimalVetToolKey::OnCreated() {
    ASpawnable::OnCreated();
    m_groupSortLayer = engine::Ref<engine::SortingGroup>(
        GetGameObject().GetComponentInChildren<engine::SortingGroup>(true));
}

void AnimalVetToolKey::OnStarted() {
    ASpawnable::OnStarted();
    // A position given through SetSpawnPosition before the start is kept; otherwise the tool's
    // present place becomes its spawn position.
    if (!m_spawnTaken) {
        m_spawnTaken = true;
        const engine::Vector3 at = GetTransform().Position();
        SetSpawnPosition(at.x, at.y);
    }
    // The handle is the first direct child with a collider; a collider on the tool itself is not
    // considered.
    for (std::size_t i = 0; i < GetTransform().ChildCount(); ++i) {
        if (auto* collider =
                GetTransform().GetChild(i)->GetGameObject().GetComponent<engine::Collider2D>()) {
            m_handleCollider = engine::Ref<engine::Collider2D>(collider);
            break;
        }
    }
    if (m_loopOnSpawned && !m_looping) {
        // The flag is raised only when a manager took the request, so StopLoop never ends a loop
        // this tool did not start.
        if (AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance()) {
            m_looping = true;
            manager->PlayLoopSFX(m_loopSFX, true);
        }
    }
}

void AnimalVetToolKey::OnFrame() {
    ASpawnable::OnFrame();
    if (m_inUse && m_injuryfollowTool && m_injury) {
        // Only x and y follow the tool; the injury keeps its own z and with it its depth.
        const engine::Vector3 at = GetTransform().Position();
        m_injury->GetTransform().SetPosition({at.x, at.y, m_injury->GetTransform().Position().z});
    }
}

void AnimalVetToolKey::OnDisabled() {
    ASpawnable::OnDisabled();
    // A tool's loop stops with the tool, however it goes.
    StopLoop();
}

void AnimalVetToolKey::StopLoop() {
    if (!m_looping) {
        return;
    }
    m_looping = false;
    if (AnimalVetGameManager* manager = AnimalVetGameManager::GetInstance()) {
        manager->PlayLoopSFX(m_loopSFX, false);
    }
}

void AnimalVetToolKey::OnTriggerEnter2D(engine::Collider2D& other) {
    ASpawnable::OnTriggerEnter2D(other);
    auto* slot = other.GetGameObject().GetComponent<AnimalVetInjurySlot>();
    if (!slot) {
        return;
    }
    // A slot with another slot still below it (the spot under its dart) takes no tool.
    if (other.GetGameObject().GetComponentsInChildren<AnimalVetInjurySlot>().size() != 1) {
        return;
    }
    // The two enums share their numbering, so the values are compared: BANDAGE and CUT are both 3
    // and match. A tool already in use ignores further slots.
    if (static_cast<int>(slot->GetInjuryType()) != static_cast<int>(m_toolType) || m_inUse) {
        return;
    }
    slot->ToolInteraction(this);
}

void AnimalVetToolKey::ReturnToSpawnPosition() {
    GetTransform().SetPosition({m_spawnPosition.x, m_spawnPosition.y, 0.0f});
    if (m_injury) {
        AnimalVetInjurySlot* injury = m_injury.Get();
        // Following ends before the reset, so OnFrame cannot pull the injury back to the tool.
        m_inUse = false;
        m_injuryfollowTool = false;
        injury->ResetInjury(false);
    }
}

void AnimalVetToolKey::ReleaseInjury() {
    // An injury that is already gone needs no reset, but the in-use flag must still drop or the
    // tool would refuse every later slot.
    if (!m_injury) {
        m_injury = {};
        m_inUse = false;
        return;
    }
    m_injuryfollowTool = false;
    m_injury->ResetInjury(false);
    m_injury = {};
    m_inUse = false;
}

// Null unties the slot and lowers both flags, without the ResetInjury call that ReleaseInjury
// makes.
void AnimalVetToolKey::SetInjury(AnimalVetInjurySlot* injury) {
    m_injury = engine::Ref<AnimalVetInjurySlot>(injury);
    m_inUse = injury != nullptr;
    m_injuryfollowTool = injury != nullptr;
}

// Also records the present scale, so call it before the tool is scaled for dragging, or ResetScale
// will return to the wrong size.
void AnimalVetToolKey::SetSpawnPosition(float x, float y) {
    m_spawnTaken = true;
    m_spawnPosition = {x, y};
    const engine::Vector3 scale = GetTransform().LocalScale();
    m_spawnScale = {scale.x, scale.y};
}

void AnimalVetToolKey::ResetScale() {
    GetTransform().SetLocalScale({m_spawnScale.x, m_spawnScale.y, 1.0f});
}

// Null before OnStarted has run, or when no direct child has a collider.
engine::Transform* AnimalVetToolKey::GetHandle() const {
    return m_handleCollider ? &m_handleCollider->GetTransform() : nullptr;
}

void AnimalVetToolKey::SetSortGroup(int layer) {
    if (m_groupSortLayer) {
        m_groupSortLayer->SetSortingOrder(layer);
    } else if (auto* renderer = spriteRenderer()) {
        renderer->SetSortingOrder(layer);
    }
}

int AnimalVetToolKey::GetSortGroup() {
    if (m_groupSortLayer) {
        return m_groupSortLayer->SortingOrder();
    }
    auto* renderer = spriteRenderer();
    return renderer ? renderer->SortingOrder() : 0;
}

void AnimalVetToolKey::OnHealEvent() {
    if (!m_healCompleteEvents.Calls().empty() || m_healCompleteEvents.ListenerCount() > 0) {
        m_healCompleteEvents.Invoke();
    }
}

} // namespace Pemlo::AnimalVet
