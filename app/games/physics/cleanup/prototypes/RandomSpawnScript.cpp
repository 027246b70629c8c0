/*
 * Copies the listed templates into the scene once, from a routine begun at the start, with a
 * frame's wait after each entry to spread the work.
 */
#include "app/games/physics/cleanup/prototypes/RandomSpawnScript.h"

#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"

ENGINE_REGISTER(RandomSpawnScript)

void RandomSpawnScript::OnStarted() {
    Component::OnStarted();
    StartRoutine(SpawnCO());
}

engine::Routine RandomSpawnScript::SpawnCO() {
    for (std::size_t i = 0; i < m_spawnObjectsGO.size(); ++i) {
        const auto& original = m_spawnObjectsGO[i];
        // An entry without a template or root is not counted, but still uses up its index and its
        // frame.
        if (original && original->Root()) {
            const float x = engine::Random::Range(m_minPosX, m_maxPosX);
            // The gap is drawn anew and multiplied by the index, not added up, so entry 3 may land
            // at 7.5 and entry 4 below it at 6.
            const float y =
                m_startingSpawnPos.y + static_cast<float>(i) * engine::Random::Range(1.5f, 2.5f);
            engine::GameObject* copy = engine::Instantiate(*original->Root(), nullptr, {x, y, 0.0f},
                                                           engine::Quaternion::Identity());
            copy->GetTransform().SetLocalScale(copy->GetTransform().LocalScale() * m_spawnScale);
            ++m_spawned;
        }
        co_await engine::NextFrame();
    }
}
