/*
 * Keeps trash objects for reuse in one first-in, first-out queue per tag. SpawnFromPool takes the
 * piece that has waited longest, or makes one if none waits, then gives it a random sprite,
 * activates it, places it and clears its motion. ReturnToPool deactivates it and queues it again.
 * Pieces in use are not tracked, so whoever takes one must see that it comes back. OnStarted has
 * to run first, because it creates the tags both methods look up.
 */
#include "app/games/physics/ocean/TrashObjectPool.h"

#include "app/games/physics/ocean/OceanCleanupGameManager.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/SpriteRenderer.h"

#include <algorithm>

namespace Pemlo::OceanCleanup {

ENGINE_REGISTER(TrashObjectPool::Pool)
ENGINE_REGISTER(TrashObjectPool)

void TrashObjectPool::OnCreated() {
    SceneSingleton::OnCreated();
    s_instance = engine::Ref<TrashObjectPool>(this);
    m_oc_GameManager = engine::Ref<OceanCleanupGameManager>(OceanCleanupGameManager::Find());
}

void TrashObjectPool::OnStarted() {
    SceneSingleton::OnStarted();
    if (!m_oc_GameManager) {
        m_oc_GameManager = engine::Ref<OceanCleanupGameManager>(OceanCleanupGameManager::Find());
    }
    // On a stopped level no tags are set up, so a later spawn gets null with a warning and a
    // return does nothing.
    if (m_oc_GameManager && m_oc_GameManager->stoppedLevel) {
        return;
    }
    m_poolDictionary.clear();
    for (const Pool& pool : poolsList) {
        // Indexing alone inserts an empty queue, which makes the tag known before its first piece
        // exists.
        m_poolDictionary[pool.tag];
    }
    const bool hasTrash = std::any_of(poolsList.begin(), poolsList.end(),
                                      [](const Pool& pool) { return pool.tag == "Trash"; });
    // Without a "Trash" entry in the list, one is added with the game manager's prefab, so the tag
    // the spawner asks for can grow.
    if (!hasTrash && m_oc_GameManager) {
        Pool trash;
        trash.tag = "Trash";
        trash.prefab = m_oc_GameManager->trashPrefab;
        poolsList.push_back(trash);
        m_poolDictionary["Trash"];
    }
}

engine::GameObject* TrashObjectPool::SpawnFromPool(const std::string& tag,
                                                   const engine::Vector3& position,
                                                   const engine::Quaternion& rotation) {
    auto found = m_poolDictionary.find(tag);
    if (found == m_poolDictionary.end()) {
        engine::Log::Warning("Pool with tag " + tag + " doesn't exist.");
        return nullptr;
    }
    auto& queue = found->second;
    // Pieces destroyed behind the pool's back are dropped rather than handed out.
    while (!queue.empty() && !queue.front()) {
        queue.pop_front();
    }
    // Growth happens only when nothing waits: with three pieces in use a fourth is made, but if
    // one of them has come back it is handed out instead. The new piece passes through the queue
    // so that both cases share the code below.
    if (queue.empty()) {
        auto pool = std::find_if(poolsList.begin(), poolsList.end(),
                                 [&tag](const Pool& p) { return p.tag == tag; });
        if (pool == poolsList.end() || !pool->prefab) {
            engine::Log::Warning("Pool with tag " + tag + " has no template to grow from.");
            return nullptr;
        }
        engine::GameObject* made = engine::Instantiate(*pool->prefab, &GetTransform());
        made->SetActive(false);
        queue.emplace_back(made);
        ++m_made;
    }
    engine::GameObject* piece = queue.front().Get();
    queue.pop_front();
    if (!trashSprites.empty()) {
        if (auto* renderer = piece->GetComponent<engine::SpriteRenderer>()) {
            // The upper end passed is the sprite count, one past the last index, so Range must
            // exclude it.
            renderer->SetSprite(trashSprites[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(trashSprites.size())))]);
        }
    }
    piece->SetActive(true);
    piece->GetTransform().SetPositionAndRotation(position, rotation);
    // A recycled piece falls afresh, not with the speed it had when it was taken away.
    if (auto* body = piece->GetComponent<engine::Rigidbody2D>()) {
        body->SetVelocity({0.0f, 0.0f});
        body->SetAngularVelocity(0.0f);
    }
    return piece;
}

void TrashObjectPool::ReturnToPool(const std::string& tag, engine::GameObject& objectToReturn) {
    auto found = m_poolDictionary.find(tag);
    if (found == m_poolDictionary.end()) {
        return;
    }
    auto& queue = found->second;
    // A piece can be given back twice, for example by the cleaner and again at time-up. A second
    // entry would let two spawns hand out the same object, so the queue is searched first.
    const bool queued = std::any_of(queue.begin(), queue.end(), [&objectToReturn](const auto& r) {
        return r.Get() == &objectToReturn;
    });
    if (!queued) {
        queue.emplace_back(&objectToReturn);
    }
    objectToReturn.SetActive(false);
}

// Counts queue entries, including those whose object has since been destroyed, as these are
// dropped only when a spawn finds them at the front.
std::size_t TrashObjectPool::QueuedCount(const std::string& tag) const {
    auto found = m_poolDictionary.find(tag);
    return found == m_poolDictionary.end() ? 0 : found->second.size();
}

void TrashObjectPool::DebugPools() const {
    for (const auto& [tag, queue] : m_poolDictionary) {
        engine::Log::Info("Pool with tag " + tag + " has " + std::to_string(queue.size()) +
                          " objects.");
    }
}

} // namespace Pemlo::OceanCleanup
