#pragma once

#include "engine/core/Routine.h"
#include "engine/math/Vector3.h"
#include "framework/ui/AButton.h"
#include "framework/ui/TweenEase.h"

namespace Pemlo {

// The start page's big play button: it grows into place after a short delay, and a press
// shrinks it and loads the main menu behind the transition panel, once.
class ButtonStartGame : public Kavri::AButton {
    ENGINE_OBJECT(ButtonStartGame, Kavri::AButton, "Pemlo::ButtonStartGame")
public:
    static constexpr const char* kMainMenuScene = "Scene_MainMenu";

    ButtonStartGame() = default;

    void OnCreated() override;

protected:
    void PressCommand() override;

private:
    engine::Routine PressRoutine();

    engine::Vector3 m_startingScale{0.0f, 0.0f, 0.0f};
    engine::Vector3 m_endScale{1.0f, 1.0f, 1.0f};
    // Seconds of the entrance, and before it.
    float m_timeValue = 0.5f;
    float m_delayValue = 0.5f;
    Kavri::TweenEase m_tweenType{engine::Ease::OutExpo};
    engine::Vector3 m_endScaleButtonPress{0.65f, 0.65f, 0.65f};
    // Seconds of the press's shrink; the scene load starts halfway through it.
    float m_timeButtonPressValue = 0.3f;
    Kavri::TweenEase m_buttonPressTweenType{engine::Ease::OutBack};
    ENGINE_FIELDS(m_startingScale, m_endScale, m_timeValue, m_delayValue, m_tweenType,
                  m_endScaleButtonPress, m_timeButtonPressValue, m_buttonPressTweenType)
};

} // namespace Pemlo
