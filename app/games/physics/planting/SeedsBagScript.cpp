/*
 * Plays out the planting of one seed bag. OnStarted records the home position that GoHome restores
 * after a missed drop. A successful drop reaches PerformAction, which locks the bag, asks the
 * manager for the two positions and starts TipCO. That routine runs strictly in sequence: tip the
 * bag, fly the seed, pause, let the bag fall, destroy it.
 */
#include "app/games/physics/planting/SeedsBagScript.h"

#include "app/games/physics/planting/PlantingEvents.h"
#include "app/games/physics/planting/PlantingGameManager.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/math/Quaternion.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::PlantingGame {

ENGINE_REGISTER(SeedsBagScript)

void SeedsBagScript::OnStarted() {
    Component::OnStarted();
    const engine::Vector3 p = GetTransform().Position();
    // The home position has no z; GoHome puts the bag back at z 0.
    m_startingPos = {p.x, p.y};
    m_canSelect = true;
    m_plantingManager = engine::Ref<PlantingGameManager>(PlantingGameManager::GetInstance());
}

void SeedsBagScript::GoHome() {
    GetTransform().SetPosition({m_startingPos.x, m_startingPos.y, 0.0f});
}

void SeedsBagScript::PerformAction() {
    if (!m_canSelect || !m_plantingManager) {
        return;
    }
    // Cleared before anything else happens, so a second release cannot plant the same bag twice.
    m_canSelect = false;
    m_planted = true;
    const engine::Vector3 fixedPos = m_plantingManager->SetBagsFixedPos();
    const engine::Vector3 seedPos = m_plantingManager->SetPlantedSeedsPos();
    // The angle is chosen before EventPlantSeeds is raised, so listeners to that event cannot
    // influence it. The default 285 degrees is the same turn as -75, which makes the two tipping
    // angles mirror images.
    const float angle = m_plantingManager->seedsPlantedAmount == 0 ? m_firstAngleZ : m_secondAngleZ;
    StartRoutine(TipCO(fixedPos, seedPos, angle));
    Kavri::EventManager::AddEvent(EventPlantSeeds{});
    if (Kavri::AudioManager::AudioHandler::HasInstance()) {
        Kavri::AudioManager::AudioHandler::GetInstance().Play(
            Kavri::AudioManager::EAudioClip::PLANTING_SEED);
    }
}

engine::Routine SeedsBagScript::TipCO(engine::Vector3 fixedPos, engine::Vector3 seedPos,
                                      float angle) {
    engine::Transform& transform = GetTransform();
    transform.SetPosition(fixedPos);
    const engine::Quaternion start = transform.Rotation();
    const engine::Vector3 euler = start.EulerAngles();
    // Only the z angle changes; x and y are carried over from the current rotation.
    const engine::Quaternion goal = engine::Quaternion::Euler(euler.x, euler.y, angle);
    float elapsed = 0.0f;
    while (elapsed < m_bagRotationSpeed) {
        transform.SetRotation(engine::Quaternion::Slerp(start, goal, elapsed / m_bagRotationSpeed));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The loop stops once the time is used up, short of a fraction of 1, so the final rotation is
    // set outright. It also covers a tipping time of 0.
    transform.SetRotation(goal);
    engine::GameObject* seedTemplate =
        m_plantingManager ? m_plantingManager->seedPrefab() : nullptr;
    if (seedTemplate) {
        // The seed gets no parent, so it neither follows the bag's fall nor goes away when the bag
        // is destroyed.
        engine::GameObject* seed = engine::Instantiate(*seedTemplate, nullptr, transform.Position(),
                                                       engine::Quaternion::Identity());
        m_plantingManager->AddPlantedSeedsToList(*seed);
        // The reference lets the flight loop stop if the seed is destroyed in mid-air.
        engine::Ref<engine::GameObject> flying(seed);
        const engine::Vector3 from = transform.Position();
        const engine::Vector3 control{(from.x + seedPos.x) * 0.5f,
                                      (from.y + seedPos.y) * 0.5f + m_offsetY,
                                      (from.z + seedPos.z) * 0.5f};
        float t = 0.0f;
        while (t < m_dropSeedDuration && flying) {
            t += engine::Time::DeltaTime();
            const float u = std::clamp(t / std::max(m_dropSeedDuration, 1e-4f), 0.0f, 1.0f);
            // Three nested Lerps trace a quadratic curve. Halfway, u is 0.5 and the control point
            // counts for half, so the default offset of 0.5 lifts the seed 0.25 above the
            // midpoint. The clamp makes u exactly 1 on the last pass, which lands the seed on
            // seedPos.
            const engine::Vector3 a = engine::Vector3::Lerp(transform.Position(), control, u);
            const engine::Vector3 b = engine::Vector3::Lerp(control, seedPos, u);
            flying->GetTransform().SetPosition(engine::Vector3::Lerp(a, b, u));
            co_await engine::NextFrame();
        }
    }
    co_await engine::WaitSeconds(0.5);
    const engine::Vector3 here = transform.Position();
    const engine::Vector3 target{here.x, m_dropPosY, here.z};
    while (true) {
        const engine::Vector3 p = transform.Position();
        const float dy = target.y - p.y;
        if (dy * dy < 1e-10f) {
            break;
        }
        // m_dropSpeed must be above 0, or the loop never reaches its goal and the bag is not
        // destroyed. At the default 2 units a second, a fall from y 1 to -7 takes 4 s.
        const float reach = m_dropSpeed * engine::Time::DeltaTime();
        transform.SetPosition(
            {p.x, std::abs(dy) <= reach ? target.y : p.y + (dy > 0 ? reach : -reach), p.z});
        co_await engine::NextFrame();
    }
    engine::Destroy(&GetGameObject());
}

} // namespace Pemlo::PlantingGame
