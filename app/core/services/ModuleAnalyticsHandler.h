#pragma once

#include "app/core/catalog/EMiniGame.h"
#include "framework/runtime/Singleton.h"

#include <chrono>

namespace Pemlo {

// The second analytics service and the play-time measure: from a tap on the carousel to the
// next creation of the main-menu carousel, reported as "module_played" with the game's value
// name and the minutes between.
class ModuleAnalyticsHandler : public Kavri::Singleton<ModuleAnalyticsHandler> {
public:
    static void InitBeforeSceneLoad();

    void InitializeModuleAnalytics();
    ModuleAnalyticsHandler& Init();
    void SetIsInMiniGame(bool isIn, EMiniGame miniGame);
    void LogGameModulePlayedEvent(EMiniGame miniGame, double duration);

    bool isInMiniGame() const { return m_isInMiniGame; }
    EMiniGame currentPlayingMiniGame() const { return m_currentPlayingMiniGame; }
    // The dependency check answered "available".
    bool hasAppInstance() const { return m_appInstance; }

protected:
    void Initialize() override {}
    void UnInitialize() override {}

private:
    bool m_appInstance = false;
    bool m_isInMiniGame = false;
    EMiniGame m_currentPlayingMiniGame = EMiniGame::NONE;
    // A steady clock: a change of the wall clock during a game must not make the time negative.
    std::chrono::steady_clock::time_point m_durationSpendInMinutes;
};

} // namespace Pemlo
