#pragma once

#include "engine/core/Routine.h"
#include "engine/services/NetworkStatus.h"
#include "framework/runtime/Singleton.h"

namespace Pemlo {

class EventSceneTransition_Closed;

// Watches the network reachability every frame. On the start page and the main menu a change
// shows the connected or the no-internet panel at once; in a game or the video library it is
// shown after the next transition back to one of those; the base scene's start-up chain handles
// the connection itself. Lives from before the first scene to the end of the run.
class OnlineConnectionHandler : public Kavri::Singleton<OnlineConnectionHandler> {
public:
    static constexpr const char* kBaseScene = "Scene_Base";
    static constexpr const char* kStartPageScene = "Scene_StartPage";
    static constexpr const char* kMainMenuScene = "Scene_MainMenu";

    static void InitBeforeSceneLoad();

    // False until a poll has seen a connection; then whether any network is reachable.
    bool isOnline() const { return m_isOnline; }

    void Update() override;

    // 0 none, 1 carrier data, 2 Wi-Fi or LAN, read from the device at the call.
    static engine::NetworkReachability GetNetworkReachability();
    static bool IsInternetConnected(engine::NetworkReachability& reachability);
    static bool IsInternetConnected();
    static bool IsBaseScene();
    // The start page or the main menu.
    static bool IsSceneCheckable();

protected:
    void Initialize() override;
    void UnInitialize() override;

private:
    void CheckInternetStatus();
    void OnSceneTransitionClosed(const EventSceneTransition_Closed& evt);
    engine::Routine DueForCheckCO();

    bool m_isOnline = false;
    bool m_previousInternetStatus = false;
    // A change happened outside the checkable scenes and is shown after the next transition.
    bool m_dueForCheck = false;
    engine::RoutineHandle m_dueForCheckRoutine;
};

} // namespace Pemlo
