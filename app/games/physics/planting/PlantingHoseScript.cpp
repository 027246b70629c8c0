/*
 * Runs one use of the watering hose: it is kept inside a box while it can be dragged, waters once
 * released, then leaves upwards. PerformAction starts two routines that share m_isWatering:
 * SprinkleCO makes drops while the flag is set, and ReturnCO lifts the hose and clears it.
 * ReturnCO then sets m_isExiting, which ends the clamping in OnFrame, and hands over to ExitCO.
 * OnEnabled resets these flags, so the same object can go through the sequence again.
 */
#include "app/games/physics/planting/PlantingHoseScript.h"

#include "app/games/physics/planting/PlantingGameManager.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "framework/audio/AudioHandler.h"

#include <algorithm>
#include <cmath>

namespace Pemlo::PlantingGame {

ENGINE_REGISTER(PlantingHoseScript)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

// Looked up on first use and then cached; callers must check for null, as the object may have no
// animator.
engine::Animator* PlantingHoseScript::animator() {
    if (!m_animator) {
        m_animator = engine::Ref<engine::Animator>(GetComponent<engine::Animator>());
    }
    return m_animator.Get();
}

void PlantingHoseScript::OnEnabled() {
    Component::OnEnabled();
    m_isExiting = false;
    m_isWatering = false;
    m_canSelect = true;
    m_gameManager = engine::Ref<PlantingGameManager>(PlantingGameManager::GetInstance());
}

void PlantingHoseScript::OnFrame() {
    Component::OnFrame();
    if (m_isExiting) {
        return;
    }
    engine::Transform& transform = GetTransform();
    const engine::Vector3 p = transform.Position();
    // The box also holds while ReturnCO moves the hose. With the defaults its goal, y 3.5, lies
    // exactly on the upper edge and is not cut off.
    transform.SetPosition({std::clamp(p.x, m_minPosBounds.x, m_maxPosBounds.x),
                           std::clamp(p.y, m_minPosBounds.y, m_maxPosBounds.y), 0.0f});
}

void PlantingHoseScript::DisableAnimator() {
    if (engine::Animator* a = animator()) {
        a->SetEnabled(false);
    }
}

void PlantingHoseScript::PerformAction() {
    if (!m_canSelect) {
        return;
    }
    if (m_gameManager) {
        m_gameManager->ShowPlantGrowth();
    }
    m_canSelect = false;
    // Must be set before SprinkleCO starts, because that loop ends as soon as it finds the flag
    // false.
    m_isWatering = true;
    StartRoutine(SprinkleCO());
    StartRoutine(ReturnCO());
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().Play(EAudioClip::PLANTING_WATER);
        AudioHandler::GetInstance().Play(EAudioClip::PLANTING_TREE_GROW);
    }
}

engine::Routine PlantingHoseScript::SprinkleCO() {
    while (m_isWatering) {
        engine::GameObject* droplet = m_gameManager ? m_gameManager->waterDropletPrefab() : nullptr;
        if (droplet) {
            engine::Instantiate(*droplet,
                                m_dropletParent ? &m_dropletParent->GetTransform() : nullptr,
                                GetTransform().Position(), engine::Quaternion::Identity());
        }
        // One drop per 0.2 s gives about 15 drops in the default 3 s of watering.
        co_await engine::WaitSeconds(0.2);
    }
}

engine::Routine PlantingHoseScript::ReturnCO() {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 from = transform.Position();
    const engine::Vector3 to{from.x, m_hoseDefaultYPos, from.z};
    float elapsed = 0.0f;
    // The rise is linear: from y -0.5 to 3.5 in 3 s, the hose is at 1.5 after 1.5 s. A duration of
    // 0 skips the loop and its division.
    while (elapsed < m_wateringDuration) {
        transform.SetPosition(
            engine::Vector3::Lerp(from, to, std::clamp(elapsed / m_wateringDuration, 0.0f, 1.0f)));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    transform.SetPosition(to);
    m_isWatering = false;
    co_await engine::WaitSeconds(1.0);
    // ExitCO climbs to 7.5 by default, above the box. With the clamp still active, OnFrame would
    // pull the hose back to 3.5 and the climb would not end.
    m_isExiting = true;
    co_await ExitCO();
}

engine::Routine PlantingHoseScript::ExitCO() {
    engine::Transform& transform = GetTransform();
    while (true) {
        const engine::Vector3 p = transform.Position();
        const float dy = m_hoseTopYPos - p.y;
        if (dy * dy < 1e-10f) {
            break;
        }
        // At 3 units a second the default way from 3.5 to 7.5 takes about 1.3 s; the last step is
        // cut to the distance left, so the hose cannot swing around its goal.
        const float reach = 3.0f * engine::Time::DeltaTime();
        transform.SetPosition(
            {p.x, std::abs(dy) <= reach ? m_hoseTopYPos : p.y + (dy > 0 ? reach : -reach), p.z});
        co_await engine::NextFrame();
    }
    if (engine::Animator* a = animator()) {
        a->SetEnabled(true);
    }
    if (m_gameManager) {
        m_gameManager->EnablePlantWatering(false);
    }
}

} // namespace Pemlo::PlantingGame
