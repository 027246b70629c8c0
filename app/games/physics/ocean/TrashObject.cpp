/*
 * Handles one piece of trash from contact to its return to the pool. A "Player" contact marks it
 * collected, fires the animation trigger and starts a 0.2 s wait, after which one point is added
 * and the piece goes back. Event_TimeUp takes the shorter way, straight to the pool without a
 * point.
 */
#include "app/games/physics/ocean/TrashObject.h"

#include "app/games/physics/ocean/ScoreScript.h"
#include "app/games/physics/ocean/TrashObjectPool.h"
#include "engine/core/GameObject.h"
#include "engine/physics/Collider2D.h"
#include "framework/events/EventManager.h"

namespace Pemlo::OceanCleanup {

ENGINE_REGISTER(TrashObject)

void TrashObject::OnStarted() {
    Component::OnStarted();
    m_trashObjectPool = engine::Ref<TrashObjectPool>(TrashObjectPool::Instance());
}

// Looks the pool up again while the reference is empty, so a piece started before the pool existed
// can still be returned.
TrashObjectPool* TrashObject::Pool() {
    if (!m_trashObjectPool) {
        m_trashObjectPool = engine::Ref<TrashObjectPool>(TrashObjectPool::Instance());
    }
    return m_trashObjectPool.Get();
}

void TrashObject::OnEnabled() {
    Component::OnEnabled();
    m_trashAnimator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    Kavri::EventManager::AddListener(this, &TrashObject::StopObject);
    // Pieces are reused, so the flags of the last use must be cleared or the piece would ignore
    // the submarine.
    m_stopCollision = false;
    m_collected = false;
}

void TrashObject::OnDisabled() {
    Component::OnDisabled();
    if (m_trashAnimator) {
        m_trashAnimator->SetTrigger("ResetCollect");
    }
    Kavri::EventManager::RemoveListener(this, &TrashObject::StopObject);
}

void TrashObject::OnTriggerEnter2D(engine::Collider2D& other) {
    Component::OnTriggerEnter2D(other);
    if (m_stopCollision || m_collected || !other.GetGameObject().CompareTag("Player")) {
        return;
    }
    // Set before the wait begins, so a second contact during it stops at the check above.
    m_collected = true;
    if (m_trashAnimator) {
        m_trashAnimator->SetTrigger("TrashCollect");
    }
    // Owned by the piece: a piece taken away meanwhile (time-up, the cleaner) is not scored.
    StartRoutine(CollectCO());
}

engine::Routine TrashObject::CollectCO() {
    co_await engine::WaitSeconds(0.2);
    OnTrashCollided();
}

void TrashObject::OnTrashCollided() {
    // The point comes first, since returning the piece deactivates the object this runs on;
    // without a score object the piece still goes back.
    if (ScoreScript* score = ScoreScript::Instance()) {
        score->AddScore(1);
    }
    if (TrashObjectPool* pool = Pool()) {
        pool->ReturnToPool("Trash", GetGameObject());
    }
}

void TrashObject::StopObject(const Event_TimeUp&) {
    m_stopCollision = true;
    if (TrashObjectPool* pool = Pool()) {
        pool->ReturnToPool("Trash", GetGameObject());
    }
}

} // namespace Pemlo::OceanCleanup
