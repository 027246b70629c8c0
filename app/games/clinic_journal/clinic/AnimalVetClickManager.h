#pragma once

#include "app/games/clinic_journal/clinic/AnimalVetTrash.h"

#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/math/Vector2.h"
#include "engine/math/Vector3.h"
#include "engine/render/Camera.h"
#include "framework/audio/EAudioClip.h"
#include "framework/runtime/SceneSingleton.h"

namespace Pemlo::AnimalVet {

class AnimalVetInjurySlot;
class AnimalVetToolKey;
class AnimalVetTrash;
class AnimalVetUISpawner;

// Turns the clinic's touches into grabs: a tool from the tool bar, a tool of the open close-up,
// the dart, or a tap on the trap. Only the finger that began a grab moves or ends it; a
// cancelled touch ends it as a lift does.
class AnimalVetClickManager : public Kavri::SceneSingleton<AnimalVetClickManager> {
    ENGINE_OBJECT(AnimalVetClickManager, engine::Component,
                  "Pemlo::AnimalVet::AnimalVetClickManager")
public:
    AnimalVetClickManager() = default;

    void OnCreated() override;
    void OnStarted() override;
    void OnFrame() override;

    void ReleaseGrabbedTool(bool keepOnScreen, bool forceCenter);
    void ClearObjects();
    void ClearMinigameItems();
    void SetupPages();
    void UpdatePages();
    // Hides the tool bar's content (back on the selection).
    void HidePages();
    void EnabledPageColliders(engine::Transform& page, bool isEnabled);

    AnimalVetToolKey* GetGrabbedTool() const { return m_grabbedTool.Get(); }
    AnimalVetInjurySlot* GetGrabbedInjury() const { return m_grabbedInjury.Get(); }
    bool GetMiniGamePlayState() const { return m_inMinigameSection; }
    void StartMiniGame(bool inMinigame) { m_inMinigameSection = inMinigame; }
    AnimalVetTrash* GetTrashCan() const { return m_trashCan.Get(); }
    bool GetEnabled() const { return m_isEnabled; }
    void SetEnabled(bool enabled);
    engine::Vector2 GetWorldPos(engine::Vector2 screen) const;
    bool IsObjectHeld() const { return m_isObjectHeld; }
    int CurrentPage() const { return m_currentPage; }

private:
    void TouchBegan(engine::Vector2 screen);
    void TouchMoved(engine::Vector2 screen);
    void TouchEnded();
    void Grab(engine::Vector2 world);
    void PlaceGrabbed(engine::Vector2 world);
    void SetSwipe(bool on) { m_swipeEnabled = on; }

    bool m_isEnabled = true;
    engine::Ref<engine::Camera> m_mainCamera;
    engine::Ref<engine::Transform> m_scrollSnap;
    engine::Ref<AnimalVetTrash> m_trashCan;
    Kavri::AudioManager::EAudioClip m_defaultPickupSFX =
        Kavri::AudioManager::EAudioClip::BUTTON_POP_OPEN;
    Kavri::AudioManager::EAudioClip m_defaultDropSFX =
        Kavri::AudioManager::EAudioClip::BUTTON_POP_CLOSE;

    // Runtime state.
    engine::Ref<AnimalVetToolKey> m_grabbedTool;
    engine::Ref<AnimalVetInjurySlot> m_grabbedInjury;
    engine::Ref<AnimalVetUISpawner> m_selectedToolSpawner;
    bool m_isObjectHeld = false;
    int m_grabbedObjectSortingLayer = 0;
    bool m_inMinigameSection = false;
    engine::Vector3 m_offset;
    bool m_swipeEnabled = true;
    int m_touchFinger = -1;
    int m_currentPage = 0;

    ENGINE_FIELDS(m_isEnabled, m_mainCamera, m_scrollSnap, m_trashCan, m_defaultPickupSFX,
                  m_defaultDropSFX)
    ENGINE_METHODS(UpdatePages)
};

} // namespace Pemlo::AnimalVet
