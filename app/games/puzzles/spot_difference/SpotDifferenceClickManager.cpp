/*
 * Turns a mouse press into a found difference or a miss mark. OnFrame filters presses by the state
 * of the round and converts the screen point to a world point, and Tap looks up what lies there. A
 * find is marked through the spot's owner and announced as an event, which carries the running
 * count kept here.
 */
#include "app/games/puzzles/spot_difference/SpotDifferenceClickManager.h"

#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/puzzles/spot_difference/EventSpotDifference.h"
#include "app/games/puzzles/spot_difference/SpotDifferenceObject.h"
#include "app/games/puzzles/spot_difference/SpotTheDifferenceManager.h"
#include "app/games/puzzles/spot_difference/VariantDifferencesManager.h"
#include "engine/core/Instantiate.h"
#include "engine/input/Input.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

namespace Pemlo::SpotTheDifference {

ENGINE_REGISTER(SpotDifferenceClickManager)

void SpotDifferenceClickManager::OnCreated() {
    SceneSingleton::OnCreated();
    // A camera assigned in the scene data takes precedence over the main one.
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
}

void SpotDifferenceClickManager::OnFrame() {
    SceneSingleton::OnFrame();
    // Looked up until found, since the game manager may come to life after this object.
    if (!m_gameManager) {
        m_gameManager =
            engine::Ref<SpotTheDifferenceManager>(SpotTheDifferenceManager::GetInstance());
    }
    if (!m_gameManager || !m_gameManager->isGamePlaying || m_gameManager->IsCovered() ||
        !m_mainCam || !engine::Input::GetMouseButtonDown(0) ||
        SceneTransitionLoadingPanel::IsTransitionRunning()) {
        return;
    }
    const engine::Vector3 mouse = engine::Input::MousePosition();
    // The screen depth of the world origin, so that under a perspective camera too the point lands
    // at the origin's depth.
    const float depth = m_mainCam->WorldToScreenPoint(engine::Vector3::Zero()).z;
    Tap(m_mainCam->ScreenToWorldPoint(engine::Vector3(mouse.x, mouse.y, depth)));
}

void SpotDifferenceClickManager::Tap(engine::Vector3 world) {
    // A ray of zero direction tests the single point under the tap.
    const engine::RaycastHit2D hit = engine::Physics2D::Raycast(
        {world.x, world.y}, engine::Vector2::Zero(), 100.0f,
        engine::LayerMask{static_cast<std::uint32_t>(m_interactableLayer)});
    if (!hit) {
        return;
    }
    SpotDifferenceObject* spot =
        hit.GetCollider()->GetGameObject().GetComponent<SpotDifferenceObject>();
    // A tap that hits no collider has already returned, so a miss mark needs a hit on the
    // interactable layer.
    if (!spot || spot->alreadyClicked) {
        const auto& miss = m_gameManager->negativeSelectionGO;
        if (miss && miss->Root()) {
            engine::Instantiate(*miss->Root(), m_imagesCanvasTransform.Get(),
                                engine::Vector3(world.x, world.y, 0.0f),
                                engine::Quaternion::Identity());
        }
        return;
    }
    VariantDifferencesManager* owner = spot->owner();
    const auto& tick = m_gameManager->positiveSelectionGO;
    if (tick && tick->Root() && owner) {
        // Hotspots and clones share difference indices, so one find puts a tick on both pictures.
        for (const auto* list : {&owner->Hotspots(), &owner->Clones()}) {
            for (const auto& same : *list) {
                if (same && same->differenceIndex() == spot->differenceIndex()) {
                    engine::GameObject* mark =
                        engine::Instantiate(*tick->Root(), same->GetTransform().Parent());
                    if (mark) {
                        // The tick has the same parent as its spot, so local positions match; the
                        // z shift separates their depths.
                        mark->GetTransform().SetLocalPosition(same->GetTransform().LocalPosition() +
                                                              engine::Vector3(0.0f, 0.0f, -0.3f));
                    }
                }
            }
        }
    }
    if (owner) {
        owner->SetDifferenceAsClicked(spot->differenceIndex());
    } else {
        spot->SetClicked();
    }
    // Sent before the increment: the first find carries 0, the second 1.
    Kavri::EventManager::AddEvent(EventSpotDifference(m_spottedDifferencesAmount));
    ++m_spottedDifferencesAmount;
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::SPOT_DIFF_SPOTTED);
}

} // namespace Pemlo::SpotTheDifference
