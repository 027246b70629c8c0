/*
 * Draws the plant from a table of pictures by kind and stage, and drives its animator. The kind
 * has to be set before the object is activated, because enabling shows stage 0 at once.
 */
#include "app/games/physics/planting/PlantGrowthScript.h"

#include "app/games/physics/planting/PlantingGameManager.h"
#include "engine/core/GameObject.h"

namespace Pemlo::PlantingGame {

ENGINE_REGISTER(SPlantStages)
ENGINE_REGISTER(PlantGrowthScript)

engine::Animator* PlantGrowthScript::m_plantAnimator() {
    // Looked up on first use, and tried again on a later call if none was found.
    if (!m_animator) {
        m_animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    }
    return m_animator.Get();
}

void PlantGrowthScript::OnEnabled() {
    Component::OnEnabled();
    if (engine::Animator* a = m_plantAnimator()) {
        // Takes back the flag CollapsePlant raised, since the same object serves for the next
        // plant.
        a->SetBool("FruitsEaten", false);
    }
    ShowStage(0);
}

void PlantGrowthScript::SetKind(int kind) {
    m_kind = kind;
}

void PlantGrowthScript::ShowStage(int stage) {
    m_stageShown = stage;
    // A kind or stage outside the table leaves the sprite as it was, though m_stageShown already
    // holds the new number.
    if (!m_renderer || m_kind < 0 || static_cast<std::size_t>(m_kind) >= m_kinds.size()) {
        return;
    }
    const auto& stages = m_kinds[static_cast<std::size_t>(m_kind)].stages;
    if (stage >= 0 && static_cast<std::size_t>(stage) < stages.size()) {
        m_renderer->SetSprite(stages[static_cast<std::size_t>(stage)]);
    }
}

void PlantGrowthScript::SpawnFruits() {
    if (PlantingGameManager* manager = PlantingGameManager::GetInstance()) {
        manager->SpawnFruits();
    }
}

void PlantGrowthScript::DisablePlantGO() {
    GetGameObject().SetActive(false);
}

void PlantGrowthScript::CollapsePlant() {
    if (engine::Animator* a = m_plantAnimator()) {
        a->SetBool("FruitsEaten", true);
    }
}

} // namespace Pemlo::PlantingGame
