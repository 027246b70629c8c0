/*
 * Polls the device's reachability once per frame and shows changes to the player through panels.
 * On the start page or main menu a change is handled at once; in the base scene it only updates
 * the online state; anywhere else it sets m_dueForCheck. When a scene transition closes, that flag
 * starts a routine which waits until no panel is open before it shows its own. The routine reads
 * the reachability again, so its panel tells the state after the transition, not the one that set
 * the flag.
 */
#include "app/core/services/OnlineConnectionHandler.h"

#include "app/core/panels/InternetConnectedLoadingPanel.h"
#include "app/core/panels/MenuWaits.h"
#include "app/core/panels/NoInternetLoadingPanel.h"
#include "app/core/panels/PanelEvents.h"
#include "engine/core/Scene.h"
#include "engine/core/Startup.h"
#include "framework/events/EventManager.h"
#include "framework/panels/SO_LoadingPanels.h"
#include "framework/scenes/SceneManager.h"

namespace Pemlo {

void OnlineConnectionHandler::InitBeforeSceneLoad() {
    LoadAndInitInstance();
}

ENGINE_STARTUP_HOOK(engine::StartupPhase::BeforeSceneLoad, "Pemlo::OnlineConnectionHandler",
                    [] { OnlineConnectionHandler::InitBeforeSceneLoad(); })

void OnlineConnectionHandler::Initialize() {
    Kavri::EventManager::AddDontDestroyListener(this,
                                                &OnlineConnectionHandler::OnSceneTransitionClosed);
}

void OnlineConnectionHandler::UnInitialize() {
    Kavri::EventManager::RemoveDontDestroyListener(
        this, &OnlineConnectionHandler::OnSceneTransitionClosed);
    // The routine uses this object's members, so it must not outlive the handler.
    StopRoutine(m_dueForCheckRoutine);
}

void OnlineConnectionHandler::Update() {
    Singleton::Update();
    CheckInternetStatus();
}

engine::NetworkReachability OnlineConnectionHandler::GetNetworkReachability() {
    return engine::NetworkStatus::Reachability();
}

bool OnlineConnectionHandler::IsInternetConnected(engine::NetworkReachability& reachability) {
    reachability = GetNetworkReachability();
    return reachability != engine::NetworkReachability::NotReachable;
}

bool OnlineConnectionHandler::IsInternetConnected() {
    engine::NetworkReachability reachability;
    return IsInternetConnected(reachability);
}

namespace {
bool ActiveSceneIs(std::initializer_list<const char*> names) {
    // With no active scene both scene tests answer false, so CheckInternetStatus treats a change
    // then like one inside a game and leaves it for later.
    engine::Scene* scene = Kavri::SceneManager::GetActiveScene();
    if (!scene) {
        return false;
    }
    for (const char* name : names) {
        if (scene->Name() == name) {
            return true;
        }
    }
    return false;
}
} // namespace

bool OnlineConnectionHandler::IsBaseScene() {
    return ActiveSceneIs({kBaseScene});
}

bool OnlineConnectionHandler::IsSceneCheckable() {
    return ActiveSceneIs({kMainMenuScene, kStartPageScene});
}

void OnlineConnectionHandler::CheckInternetStatus() {
    const bool connected = IsInternetConnected();
    // The previous status starts as false, so a first poll that finds a network counts as a change
    // and sets m_isOnline.
    if (connected != m_previousInternetStatus) {
        m_isOnline = connected;
        if (IsSceneCheckable()) {
            if (!connected) {
                NoInternetLoadingPanel::Show();
            } else if (!NoInternetLoadingPanel::GetInstance()) {
                InternetConnectedLoadingPanel::Show();
            }
        } else if (!IsBaseScene()) {
            // Stays set when the network drops and returns within one game; the check after the
            // transition then shows the connected panel.
            m_dueForCheck = true;
        }
    }
    m_previousInternetStatus = connected;
}

void OnlineConnectionHandler::OnSceneTransitionClosed(const EventSceneTransition_Closed&) {
    // One delayed check at a time: a second would show its panel again and reload twice.
    if (m_dueForCheck && IsSceneCheckable() && !IsRoutineRunning(m_dueForCheckRoutine)) {
        m_dueForCheckRoutine = StartRoutine(DueForCheckCO());
    }
}

engine::Routine OnlineConnectionHandler::DueForCheckCO() {
    const bool connected = IsInternetConnected();
    while (true) {
        if (NoPanelOpen()) {
            if (connected) {
                InternetConnectedLoadingPanel::Show();
            } else {
                NoInternetLoadingPanel::Show();
            }
            m_dueForCheck = false;
            co_return;
        }
        // Only a panel of the kind about to be shown is closed here, so that it can be shown anew;
        // for other panels the loop just waits, one test per frame.
        if (connected && InternetConnectedLoadingPanel::GetInstance()) {
            InternetConnectedLoadingPanel::Hide();
        } else if (!connected && NoInternetLoadingPanel::GetInstance()) {
            NoInternetLoadingPanel::Hide();
        }
        co_await engine::NextFrame();
    }
}

} // namespace Pemlo
