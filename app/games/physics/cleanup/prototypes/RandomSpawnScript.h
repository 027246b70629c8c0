#pragma once

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "engine/core/Template.h"
#include "engine/math/Vector2.h"

#include <memory>
#include <vector>

// A test piece that scatters its templates: one a frame, the i-th between 1.5 i and 2.5 i above
// the start height at a random x.
class RandomSpawnScript : public engine::Component {
    ENGINE_OBJECT(RandomSpawnScript, engine::Component, "RandomSpawnScript")
public:
    RandomSpawnScript() = default;

    void OnStarted() override;

    int spawned() const { return m_spawned; }

private:
    engine::Routine SpawnCO();

    std::vector<std::shared_ptr<engine::Template>> m_spawnObjectsGO;
    engine::Vector2 m_startingSpawnPos;
    float m_minPosX = 0.0f;
    float m_maxPosX = 0.0f;
    float m_spawnScale = 0.8f;

    // Runtime state.
    int m_spawned = 0;

    ENGINE_FIELDS(m_spawnObjectsGO, m_startingSpawnPos, m_minPosX, m_maxPosX, m_spawnScale)
};
