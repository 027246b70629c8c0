#pragma once

#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

#include <memory>
#include <vector>

namespace Pemlo::PlantingGame {

// One kind of plant: its pictures from sprout to grown.
struct SPlantStages {
    ENGINE_RECORD(SPlantStages, "Pemlo::PlantingGame::SPlantStages")
    std::vector<std::shared_ptr<engine::Sprite>> stages;
    ENGINE_FIELDS(stages)
};

// The plant: its animation grows it (the stage events swap its pictures) and ends in the fruits;
// after the last fruit is eaten it collapses and its animation hides it.
class PlantGrowthScript : public engine::Component {
    ENGINE_OBJECT(PlantGrowthScript, engine::Component, "Pemlo::PlantingGame::PlantGrowthScript")
public:
    PlantGrowthScript() = default;

    void OnEnabled() override;

    void SetKind(int kind);
    void ShowStage(int stage);
    void StageSprout() { ShowStage(0); }
    void StageYoung() { ShowStage(1); }
    void StageGrown() { ShowStage(2); }
    void SpawnFruits();
    void DisablePlantGO();
    void CollapsePlant();
    engine::Animator* m_plantAnimator();
    int stageShown() const { return m_stageShown; }

private:
    std::vector<SPlantStages> m_kinds;
    engine::Ref<engine::SpriteRenderer> m_renderer;

    // Runtime state.
    engine::Ref<engine::Animator> m_animator;
    int m_kind = 0;
    int m_stageShown = -1;

    ENGINE_FIELDS(m_kinds, m_renderer)
    ENGINE_METHODS(StageSprout, StageYoung, StageGrown, SpawnFruits, DisablePlantGO, CollapsePlant)
};

} // namespace Pemlo::PlantingGame
