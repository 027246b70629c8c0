/*
 * Enabling the truck sets off the engine loop, the manager's throws and a timed drive whose last
 * step deactivates the object, which in turn stops the loop. OnCreated has to run before the first
 * drive, since it fixes the start position and the height that later drives reuse.
 */
#include "app/games/physics/cleanup/GarbageTruckScript.h"

#include "app/games/physics/cleanup/CleanUpManager.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/Screen.h"
#include "framework/audio/AudioHandler.h"

#include <algorithm>

namespace Pemlo::CleanUp {

ENGINE_REGISTER(GarbageTruckScript)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

void GarbageTruckScript::OnCreated() {
    Component::OnCreated();
    const float referenceRatio = m_defaultScreenWidth / std::max(m_defaultScreenHeight, 1.0f);
    const float screenRatio = static_cast<float>(engine::Screen::Width()) /
                              static_cast<float>(std::max(engine::Screen::Height(), 1));
    engine::Transform& transform = GetTransform();
    // The reference 1920x1080 gives 1.778, so a 4:3 screen at 1.333 gets the lowered y, while the
    // 1e-4 tolerance keeps an exact 16:9 screen from being taken as narrower through rounding.
    if (referenceRatio > screenRatio + 1e-4f) {
        const engine::Vector3 p = transform.Position();
        transform.SetPosition({p.x, m_loweredYPos, p.z});
        m_extendLowerBounds = true;
    }
    m_startingPosition = transform.Position();
}

void GarbageTruckScript::OnEnabled() {
    Component::OnEnabled();
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().PlayLoopSingleSource(EAudioClip::CLEAN_LORRY, 3.0f);
    }
    if (CleanUpManager* manager = CleanUpManager::GetInstance()) {
        // Clears the flag the previous round's last piece set, before new throws start.
        manager->isGameOver = false;
        manager->StartSpawnTrash();
    }
    StartRoutine(DriveCO());
}

void GarbageTruckScript::OnDisabled() {
    Component::OnDisabled();
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().StopLoopSingleSource(EAudioClip::CLEAN_LORRY);
    }
}

engine::Routine GarbageTruckScript::DriveCO() {
    engine::Transform& transform = GetTransform();
    const engine::Vector3 end{m_destinationXPos,
                              m_extendLowerBounds ? m_loweredYPos : m_defaultYPos, 0.0f};
    const float duration = std::max(m_moveDuration, 1e-4f);
    float elapsed = 0.0f;
    // A duration of zero or less skips the loop, so the truck switches off at once; the floor on
    // the divisor only keeps the fraction defined.
    while (elapsed < m_moveDuration) {
        transform.SetPosition(engine::Vector3::Lerp(m_startingPosition, end,
                                                    std::clamp(elapsed / duration, 0.0f, 1.0f)));
        elapsed += engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    GetGameObject().SetActive(false);
}

} // namespace Pemlo::CleanUp
