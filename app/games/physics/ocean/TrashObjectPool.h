#pragma once

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Reflection.h"
#include "engine/math/Quaternion.h"
#include "engine/math/Vector3.h"
#include "engine/render/Sprite.h"
#include "framework/runtime/SceneSingleton.h"

#include <deque>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace Pemlo::OceanCleanup {

class OceanCleanupGameManager;

// Queues of inactive trash pieces by tag. Pieces are made on demand as children of the pool's
// object and never destroyed; an object is queued at most once, however often it is given back.
class TrashObjectPool : public Kavri::SceneSingleton<TrashObjectPool> {
    ENGINE_OBJECT(TrashObjectPool, engine::Component, "Pemlo::OceanCleanup::TrashObjectPool")
public:
    struct Pool {
        ENGINE_RECORD(Pool, "Pemlo::OceanCleanup::TrashObjectPool::Pool")
        std::string tag;
        engine::Ref<engine::GameObject> prefab;
        ENGINE_FIELDS(tag, prefab)
    };

    TrashObjectPool() = default;

    void OnCreated() override;
    void OnStarted() override;

    engine::GameObject* SpawnFromPool(const std::string& tag, const engine::Vector3& position,
                                      const engine::Quaternion& rotation);
    void ReturnToPool(const std::string& tag, engine::GameObject& objectToReturn);
    void DebugPools() const;

    // The pieces waiting under a tag (0 for an unknown tag).
    std::size_t QueuedCount(const std::string& tag) const;
    // Every piece the pool ever made.
    std::size_t MadeCount() const { return m_made; }

    // The last created pool.
    static TrashObjectPool* Instance() { return s_instance.Get(); }

    std::vector<Pool> poolsList;
    std::vector<std::shared_ptr<engine::Sprite>> trashSprites;

private:
    // Runtime state.
    std::map<std::string, std::deque<engine::Ref<engine::GameObject>>> m_poolDictionary;
    engine::Ref<OceanCleanupGameManager> m_oc_GameManager;
    std::size_t m_made = 0;
    static inline engine::Ref<TrashObjectPool> s_instance;

    ENGINE_FIELDS(poolsList, trashSprites)
};

} // namespace Pemlo::OceanCleanup
