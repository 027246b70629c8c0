#include "app/core/startpage/ButtonStartGame.h"

#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "engine/anim/Tweens.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"

#include <algorithm>

namespace Pemlo {

ENGINE_REGISTER(ButtonStartGame)

void ButtonStartGame::OnCreated() {
    AButton::OnCreated();
    GetTransform().SetLocalScale(m_startingScale);
    engine::Tweens::Scale(GetGameObject(), m_endScale, m_timeValue)
        .SetDelay(m_delayValue)
        .SetEase(m_tweenType);
}

void ButtonStartGame::PressCommand() {
    button()->SetInteractable(false);
    // Only this button's own tweens: the music's fade-in and the panels' fades are tweens too
    // and must run on.
    engine::Tweens::Cancel(GetGameObject());
    engine::Tweens::Scale(GetGameObject(), m_endScaleButtonPress, m_timeButtonPressValue)
        .SetEase(m_buttonPressTweenType);
    StartRoutine(PressRoutine());
}

engine::Routine ButtonStartGame::PressRoutine() {
    co_await engine::WaitSeconds(std::max(0.0f, m_timeButtonPressValue * 0.5f));
    SceneTransitionLoadingPanel::LoadSceneAsync(kMainMenuScene, true, true);
}

} // namespace Pemlo
