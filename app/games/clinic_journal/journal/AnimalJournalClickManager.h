#pragma once

#include "app/games/clinic_journal/journal/AnimalJournalTypes.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/input/Touch.h"
#include "engine/math/Vector2.h"
#include "engine/render/Camera.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/PointerEventData.h"
#include "framework/runtime/SceneSingleton.h"

#include <vector>

namespace Pemlo::AnimalJournal {

// The journal's touch router: each new touch is ray-cast into the active canvas and starts the
// drag of the lever or carousel it hit; later moves and ends reach the tracked levers (by finger)
// and carousels. A canvas switch ends the drags it tracked before forgetting them, so nothing
// stays held across screens.
class AnimalJournalClickManager : public Kavri::SceneSingleton<AnimalJournalClickManager> {
    ENGINE_OBJECT(AnimalJournalClickManager, engine::Component,
                  "Pemlo::AnimalJournal::AnimalJournalClickManager")
public:
    AnimalJournalClickManager() = default;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void SwitchToInfoCanvas();
    void SwitchToSelectionCanvas();
    void SetDragBool(bool value) { m_enableDrag = value; }
    bool GetDragBool() const { return m_enableDrag; }
    engine::GameObject* GetFirstRaycastInteract(engine::Vector2 inputPosition) const;
    void StopInteraction(const EventAnimalJournal_StopInteraction& evt);

    int TrackedCount() const { return static_cast<int>(m_touchPointList.size()); }

private:
    void SwitchTo(engine::Canvas* canvas);
    void EndTracked();
    void TouchBegan(const engine::Touch& touch);

    engine::Ref<engine::Canvas> m_SelectionCanvasComponent;
    engine::Ref<engine::Canvas> m_InfoCanvasComponent;

    // Runtime state.
    engine::Ref<engine::Camera> m_camera;
    engine::Ref<engine::GraphicRaycaster> m_raycaster;
    engine::PointerEventData m_pointerData;
    engine::Ref<engine::GameObject> m_currentInteractions;
    std::vector<engine::Ref<engine::GameObject>> m_touchPointList;
    bool m_enableDrag = true;

    ENGINE_FIELDS(m_SelectionCanvasComponent, m_InfoCanvasComponent)
};

} // namespace Pemlo::AnimalJournal
