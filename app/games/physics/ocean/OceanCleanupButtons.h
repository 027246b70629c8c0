#pragma once

#include "app/games/physics/ocean/OceanEvents.h"
#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace Pemlo::OceanCleanup {

class OceanCleanupGameManager;
class SubmarineController;

// An arrow button ("IG_ButtonLeft" or "IG_ButtonRight"): grey and inert until the submarine is
// released, then it sets the submarine's direction; while it is held the submarine takes one
// arrow step a frame. Grey again at time-up.
class OceanCleanupButtons : public engine::Component,
                            public engine::IPointerDownHandler,
                            public engine::IPointerUpHandler,
                            public engine::IPointerExitHandler {
    ENGINE_OBJECT(OceanCleanupButtons, engine::Component,
                  "Pemlo::OceanCleanup::OceanCleanupButtons")
public:
    OceanCleanupButtons() = default;

    void OnEnabled() override;
    void OnDisabled() override;
    void OnFrame() override;

    void OnPointerDown(engine::PointerEventData& data) override;
    void OnPointerUp(engine::PointerEventData& data) override;
    void OnPointerExit(engine::PointerEventData& data) override;
    void SwitchButtonColor(const Event_TimeUp& evt);

    bool held() const { return m_held; }

private:
    engine::Routine WakeCO();
    void Tint(float grey);

    // Runtime state.
    engine::Ref<OceanCleanupGameManager> m_oc_GameManager;
    engine::Ref<SubmarineController> m_subContScript;
    engine::Ref<engine::Button> m_buttonRef;
    bool m_held = false;
    int m_pointerId = -1;
};

} // namespace Pemlo::OceanCleanup
