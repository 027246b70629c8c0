/*
 * Runs the whole demo as one coroutine, launched when the component starts, which waits for the
 * menu's transition to end before opening the panel.
 */
#include "framework/demo/FrameworkDemo.h"

#include "engine/core/Log.h"
#include "framework/audio/AudioHandler.h"
#include "framework/demo/DemoMenu.h"
#include "framework/demo/DemoPanel.h"
#include "framework/menus/SO_Menu.h"

namespace Kavri {

ENGINE_REGISTER(DemoMenu)
ENGINE_REGISTER(DemoPanel)
ENGINE_REGISTER(FrameworkDemo)

void FrameworkDemo::OnStarted() {
    Component::OnStarted();
    StartRoutine(Run());
}

engine::Routine FrameworkDemo::Run() {
    auto menus = SO_Menu::GetInstance();
    DemoMenu::Show();
    // Captures its own copy of the menu list handle; a null one ends the wait at once.
    auto transitioning = [menus] { return menus && menus->isMenuTransitionInProgress(); };
    co_await engine::WaitWhile(transitioning);
    DemoPanel::Show();
    AudioManager::AudioHandler::GetInstance().Play(AudioManager::EAudioClip::BGM_START_SCREEN,
                                                   0.5f);
    engine::Log::Info("Framework demo: menu shown, panel open, music playing");
    co_await engine::WaitSeconds(m_holdSeconds);
    // With m_closeAtEnd false, the menu and the panel stay open.
    if (!m_closeAtEnd) {
        co_return;
    }
    DemoPanel::Hide();
    DemoMenu::Hide();
}

} // namespace Kavri
