/*
 * Drives the trash boat between two boundaries and drops a piece at each stop. Event_GameStarted
 * starts DropLoopCO, which picks an x, awaits the drive and then the drop, and pauses before the
 * next round of the loop. Event_TimeUp sets stopSpawner and cancels the routines. OnFrame works
 * beside this, turning the boat by comparing its position with that of the frame before. The pool
 * is looked up once, in OnStarted; without it the boat still drives and sounds but drops nothing.
 */
#include "app/games/physics/ocean/TrashSpawner.h"

#include "app/games/physics/ocean/OceanCleanupGameManager.h"
#include "app/games/physics/ocean/TrashObjectPool.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/render/Screen.h"
#include "framework/events/EventManager.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::OceanCleanup {

ENGINE_REGISTER(TrashSpawner)

namespace {
// Bounds the random draws in GetRandomPosition, which might otherwise never find an acceptable x.
constexpr int kMaxAttempts = 100;
}

// Picks the boat's height from exact screen sizes. 1199 by 899 gives 3.0, while 800 by 899 matches
// no case and gives 2.5.
float TrashSpawner::BoatHeightFor(int width, int height) {
    if (height == 223 || height == 864) {
        return 2.0f;
    }
    if (height == 372 || (height == 899 && width == 1199)) {
        return 3.0f;
    }
    return 2.5f;
}

void TrashSpawner::OnCreated() {
    Component::OnCreated();
    m_tbpStruct.maxDistanceFromBoat = 5.0f;
    m_tbpStruct.scaleDirection = 2.0f;
    scalePosX = 0.7f;
    m_tbpStruct.trashBoatYOffset = BoatHeightFor(engine::Screen::Width(), engine::Screen::Height());
    // Half a unit below the boat: a boat at 2.5 drops from 2.0, plus this object's own y, which
    // DropCO adds.
    m_trashSpawnOffsetY = m_tbpStruct.trashBoatYOffset - 0.5f;
}

void TrashSpawner::OnEnabled() {
    Component::OnEnabled();
    Kavri::EventManager::AddListener(this, &TrashSpawner::StopSpawner);
    Kavri::EventManager::AddListener(this, &TrashSpawner::InitiateGame);
    if (m_trashBoat) {
        m_trashBoat->GetTransform().SetPosition({0.0f, m_tbpStruct.trashBoatYOffset, 0.0f});
        // Both positions start equal, so the jump back to the middle is not taken for a drive that
        // turns the boat.
        m_lastTrashBoatPos = m_currentTrashBoatPos = m_trashBoat->GetTransform().Position();
    }
    // StopSpawner leaves this set, and DropLoopCO would end at once in the next round if it stayed
    // so.
    m_tbpStruct.stopSpawner = false;
    if (m_touchOnceUI) {
        m_touchOnceUI->SetActive(true);
    }
}

void TrashSpawner::OnStarted() {
    Component::OnStarted();
    m_objPool = engine::Ref<TrashObjectPool>(TrashObjectPool::Instance());
    m_oc_GameManager = engine::Ref<OceanCleanupGameManager>(OceanCleanupGameManager::Find());
}

void TrashSpawner::OnDisabled() {
    Component::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &TrashSpawner::StopSpawner);
    Kavri::EventManager::RemoveListener(this, &TrashSpawner::InitiateGame);
    m_movedPositionsList.clear();
    StopAllRoutines();
}

void TrashSpawner::InitiateGame(const Event_GameStarted&) {
    if (m_touchOnceUI) {
        m_touchOnceUI->SetActive(false);
    }
    if (GetGameObject().ActiveInHierarchy()) {
        StartRoutine(DropLoopCO());
    }
}

void TrashSpawner::StopSpawner(const Event_TimeUp&) {
    // The flag ends the loops at their next check, and StopAllRoutines below also cancels a wait
    // in progress, so no drop follows time-up.
    m_tbpStruct.stopSpawner = true;
    if (m_trashBoatParticleSystem) {
        m_trashBoatParticleSystem->Stop();
    }
    StopAllRoutines();
}

float TrashSpawner::LeftX() const {
    return m_boundaryL ? m_boundaryL->GetTransform().Position().x : -6.0f;
}

float TrashSpawner::RightX() const {
    return m_boundaryR ? m_boundaryR->GetTransform().Position().x : 6.0f;
}

void TrashSpawner::OnFrame() {
    Component::OnFrame();
    if (!m_trashBoat) {
        return;
    }
    // The old position must be saved before the new one is read. Equal positions match neither
    // branch below, so a standing boat keeps its last facing.
    m_lastTrashBoatPos = m_currentTrashBoatPos;
    m_currentTrashBoatPos = m_trashBoat->GetTransform().Position();
    engine::Transform& boat = m_trashBoat->GetTransform();
    const float yScale = boat.LocalScale().y;
    // The boat faces the way it drives; z scale stays 1 so the picture keeps a usable matrix.
    if (m_currentTrashBoatPos.x > m_lastTrashBoatPos.x) {
        boat.SetLocalScale({scalePosX, yScale, 1.0f});
    } else if (m_currentTrashBoatPos.x < m_lastTrashBoatPos.x) {
        boat.SetLocalScale({-scalePosX, yScale, 1.0f});
    }
}

// Sets how many stops are remembered before the list starts over. With ends at -6 and 6, a least
// distance of 1 and an interval of 2, the span is 7 - (-7) = 14, which gives 7. The early return
// avoids dividing by zero.
int TrashSpawner::GetPossiblePositionsCount() const {
    if (m_tbpStruct.spawnInterval <= 0.0f) {
        return 0;
    }
    const float span =
        (RightX() + m_tbpStruct.minDistanceFromBoat) - (LeftX() - m_tbpStruct.minDistanceFromBoat);
    return static_cast<int>(std::floor(span / m_tbpStruct.spawnInterval));
}

bool TrashSpawner::IsPositionValid(engine::Vector2 position) const {
    engine::Vector2 boat{};
    if (m_trashBoat) {
        const engine::Vector3 p = m_trashBoat->GetTransform().Position();
        boat = {p.x, p.y};
    }
    // Accepts a point closer than the least distance or farther than the greatest, and refuses the
    // band between, limits included. With a greatest distance of 5 and the boat at 0, x = 6 passes
    // at the same height.
    const float d = std::hypot(position.x - boat.x, position.y - boat.y);
    if (d < m_tbpStruct.minDistanceFromBoat) {
        return true;
    }
    return d > m_tbpStruct.maxDistanceFromBoat;
}

engine::Vector2 TrashSpawner::GetRandomPosition() {
    const float left = LeftX();
    const float right = RightX();
    const float boatX = m_trashBoat ? m_trashBoat->GetTransform().Position().x : 0.0f;
    const float y = GetTransform().Position().y + m_tbpStruct.trashBoatYOffset;
    for (int attempt = 1; attempt < kMaxAttempts; ++attempt) {
        float x = engine::Random::Range(left, right);
        // Near an end the stop goes to the other side of the middle: |x| near the left end,
        // -|x| near the right one.
        if (boatX <= left + m_tbpStruct.maxDistanceFromBoat) {
            x = std::abs(x);
        } else if (boatX >= right - m_tbpStruct.maxDistanceFromBoat) {
            x = -std::abs(x);
        }
        const engine::Vector2 candidate{x, y};
        if (std::find(m_movedPositionsList.begin(), m_movedPositionsList.end(), x) !=
                m_movedPositionsList.end() ||
            !IsPositionValid(candidate)) {
            continue;
        }
        m_movedPositionsList.push_back(x);
        return candidate;
    }
    // After failed draws the caller gets x = 0, the middle, and nothing is added to the list of
    // used stops.
    engine::Log::Info(std::to_string(kMaxAttempts));
    engine::Log::Error("Max attempts reached in generating random position!");
    return {0.0f, 0.0f};
}

engine::Routine TrashSpawner::DropLoopCO() {
    co_await engine::WaitSeconds(0.6);
    while (!m_tbpStruct.stopSpawner) {
        // The list grows by at most one per pass, so it meets a positive count exactly while the
        // boundaries and the interval stay the same.
        if (static_cast<int>(m_movedPositionsList.size()) == GetPossiblePositionsCount()) {
            m_movedPositionsList.clear();
        }
        // Mirroring can leave the range when the ends are not symmetric: between -8 and 4 a draw
        // of -7 may become 7, which is cut to 4. The left end must not lie beyond the right one,
        // as std::clamp requires.
        const float x = std::clamp(GetRandomPosition().x, LeftX(), RightX());
        co_await MoveBoatCO(x);
        co_await DropCO();
        // DropCO has already waited one interval, so the pause is two intervals plus the stop
        // time: 1 s and 0.5 s make 2.5 s.
        co_await engine::WaitSeconds(m_tbpStruct.spawnInterval);
        co_await engine::WaitSeconds(m_tbpStruct.stopDurationAfterSpawn);
    }
}

// Moves at a steady speed, one step a frame, and returns on arrival, on stopSpawner or when the
// boat is gone.
engine::Routine TrashSpawner::MoveBoatCO(float x) {
    if (!m_trashBoat) {
        co_return;
    }
    if (!m_tbpStruct.stopSpawner && m_trashBoatParticleSystem) {
        m_trashBoatParticleSystem->Play();
    }
    const engine::Vector3 target{x, m_tbpStruct.trashBoatYOffset, 0.0f};
    bool first = true;
    while (true) {
        // Each later pass first sets the particle lifetime to 0, and only a boat with way still to
        // go gets it back to 1 below. Every exit after the first step thus leaves it at 0.
        if (!first && m_trashBoatParticleSystem) {
            m_trashBoatParticleSystem->SetStartLifetime(0.0f);
        }
        first = false;
        if (m_tbpStruct.stopSpawner || !m_trashBoat) {
            co_return;
        }
        engine::Transform& boat = m_trashBoat->GetTransform();
        const engine::Vector3 position = boat.Position();
        const float dx = target.x - position.x;
        const float dy = target.y - position.y;
        const float distance = std::sqrt(dx * dx + dy * dy);
        // Must come before the steps below, which divide by the distance. The limit on the square
        // means about 0.00001 units.
        if (distance * distance < 1e-10f) {
            co_return;
        }
        if (m_trashBoatParticleSystem) {
            m_trashBoatParticleSystem->SetStartLifetime(1.0f);
        }
        // At speed 4 and a 0.02 s frame the reach is 0.08; with 0.05 left the boat is put on the
        // target instead of past it.
        const float reach = m_tbpStruct.lerpSpeed * engine::Time::DeltaTime();
        if (reach >= distance) {
            boat.SetPosition(target);
        } else {
            boat.SetPosition(
                {position.x + dx / distance * reach, position.y + dy / distance * reach, 0.0f});
        }
        co_await engine::NextFrame();
    }
}

engine::Routine TrashSpawner::DropCO() {
    if (m_trashBoatAudioSource) {
        m_trashBoatAudioSource->Play();
    }
    if (m_objPool && m_trashBoat) {
        const float boatX = m_trashBoat->GetTransform().Position().x;
        const engine::Vector3 at{boatX, GetTransform().Position().y + m_trashSpawnOffsetY, 0.0f};
        if (engine::GameObject* piece =
                m_objPool->SpawnFromPool("Trash", at, engine::Quaternion::Identity())) {
            // Set on every drop, because a recycled piece would otherwise keep the scale of its
            // last one.
            GravityScale(*piece);
            ++m_drops;
        }
    }
    co_await engine::WaitSeconds(m_tbpStruct.spawnInterval);
}

void TrashSpawner::GravityScale(engine::GameObject& trashPrefab) const {
    auto* body = trashPrefab.GetComponent<engine::Rigidbody2D>();
    if (!body || !m_oc_GameManager) {
        return;
    }
    switch (m_oc_GameManager->difficultyLevel) {
    case 0:
        body->SetGravityScale(0.8f);
        break;
    case 1:
        body->SetGravityScale(1.0f);
        break;
    case 2:
        body->SetGravityScale(1.2f);
        break;
    // Other levels leave the body's scale as it is.
    default:
        break;
    }
}

} // namespace Pemlo::OceanCleanup
