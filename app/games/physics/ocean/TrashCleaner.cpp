/*
 * Gives objects tagged "Trash" that enter its trigger back to the pool without touching the score,
 * looking the pool up again on contact if there was none at start.
 */
#include "app/games/physics/ocean/TrashCleaner.h"

#include "app/games/physics/ocean/TrashObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"

namespace Pemlo::OceanCleanup {

ENGINE_REGISTER(TrashCleaner)

void TrashCleaner::OnStarted() {
    Component::OnStarted();
    m_objPool = engine::Ref<TrashObjectPool>(TrashObjectPool::Instance());
}

void TrashCleaner::OnTriggerEnter2D(engine::Collider2D& other) {
    Component::OnTriggerEnter2D(other);
    if (!other.GetGameObject().CompareTag("Trash")) {
        return;
    }
    // The pool is made with the first round's spawner, after the cleaner started.
    if (!m_objPool) {
        m_objPool = engine::Ref<TrashObjectPool>(TrashObjectPool::Instance());
    }
    // With still no pool, the piece is left active as it is.
    if (m_objPool) {
        m_objPool->ReturnToPool("Trash", other.GetGameObject());
    }
}

} // namespace Pemlo::OceanCleanup
