// The small service handlers over the engine's platform stand-ins.
#include "app/core/catalog/GameData.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/services/AnalyticsHandler.h"
#include "app/core/services/EngineServicesHandler.h"
#include "app/core/services/ModuleAnalyticsHandler.h"
#include "app/core/services/PushNotificationsHandler.h"
#include "engine/core/Log.h"
#include "engine/core/Startup.h"
#include "engine/services/Analytics.h"
#include "engine/services/EngineServices.h"
#include "engine/services/Links.h"
#include "engine/services/ModuleAnalytics.h"
#include "engine/services/PushNotifications.h"

#include <cmath>

namespace Pemlo {

// The callback is kept until the engine answers and gets the result of a failed start too. It is
// dropped without a call only when the handler no longer exists.
void EngineServicesHandler::InitEngineServices(std::function<void(bool)> initFinishCallback) {
    // The answer comes at a later frame; the handler may be gone by then (app end).
    engine::EngineServices::Initialize([callback = std::move(initFinishCallback)](bool started) {
        if (!HasInstance()) {
            return;
        }
        // Set before the callback runs, so code called from there already sees the right
        // isInitialized.
        GetInstance().m_isInitialized = started;
        if (!started) {
            engine::Log::Error("Engine services could not be initialised");
        }
        if (callback) {
            callback(started);
        }
    });
}

void EngineServicesHandler::OptOut() {
    // The service is asked first and the consent stored only once it has accepted. A refusal
    // returns before the save is touched, so the record never says "refused" while collection goes
    // on.
    const engine::ConsentAnswer answer = engine::Analytics::StopDataCollection();
    if (!answer.accepted) {
        engine::Log::Error("Data collection could not be stopped: " + answer.reason);
        return;
    }
    SaveData_v01& save = SaveData_v01::GetInstance();
    save.SetDataCollectionConsent(false);
    // The setter changes memory only; without this write the refusal would be lost at the end of
    // the run.
    save.Save();
}

void EngineServicesHandler::OpenPrivacyURL() {
    engine::Links::OpenUrl(engine::Analytics::PrivacyPolicyUrl());
}

void AnalyticsHandler::EnableDataCollection() {
    // The stored consent is read at each call, so after an OptOut a later call does not start
    // collection again.
    if (SaveData_v01::GetInstance().dataCollectionAgree()) {
        engine::Analytics::StartDataCollection();
    }
}

void AnalyticsHandler::RecordCustomEvent(const std::string& eventName,
                                         const engine::AnalyticsParameters& paramDict, bool flush) {
    engine::Analytics::RecordEvent(eventName, paramDict);
    if (flush) {
        engine::Analytics::Flush();
    }
}

void AnalyticsHandler::SetIsInMiniGame(bool isIn, EMiniGame miniGame) {
    m_isInMiniGame = isIn;
    m_currentPlayingMiniGame = miniGame;
    // Entering and leaving both restart the clock and replace the game. RecordMiniGamePlayed
    // therefore has to run before the call that marks the leaving, or it would measure from the
    // exit.
    m_durationSpendInMinutes = std::chrono::steady_clock::now();
}

void AnalyticsHandler::RecordMiniGamePlayed() {
    if (!EngineServicesHandler::GetInstance().isInitialized()) {
        return;
    }
    // Despite the member's name it holds the starting moment, and the value sent is in whole
    // seconds: 150.5 seconds is reported as 150, 151.5 as 152.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - m_durationSpendInMinutes)
            .count();
    RecordCustomEvent("miniGamePlayed",
                      {{"miniGameName", MiniGameName(m_currentPlayingMiniGame)},
                       {"durationSpend", std::nearbyint(seconds)}}); // rounds half to even
}

void ModuleAnalyticsHandler::InitBeforeSceneLoad() {
    LoadAndInitInstance();
}

ENGINE_STARTUP_HOOK(engine::StartupPhase::BeforeSceneLoad, "Pemlo::ModuleAnalyticsHandler",
                    [] { ModuleAnalyticsHandler::InitBeforeSceneLoad(); })

void ModuleAnalyticsHandler::InitializeModuleAnalytics() {
    // hasAppInstance turns true only when this check answers "available". Any other status is
    // logged and leaves the flag as it was.
    engine::ModuleAnalytics::CheckAndFixDependencies([](engine::DependencyStatus status) {
        if (!HasInstance()) {
            return;
        }
        if (status != engine::DependencyStatus::Available) {
            engine::Log::Error("Could not resolve all module analytics dependencies: " +
                               std::string(engine::ModuleAnalytics::StatusName(status)));
            return;
        }
        GetInstance().m_appInstance = true;
        engine::Log::Info("Module analytics is initialised");
    });
}

ModuleAnalyticsHandler& ModuleAnalyticsHandler::Init() {
    // Only starts the check; its answer comes through a callback, so hasAppInstance may still be
    // false when Init returns.
    InitializeModuleAnalytics();
    return *this;
}

void ModuleAnalyticsHandler::SetIsInMiniGame(bool isIn, EMiniGame miniGame) {
    m_isInMiniGame = isIn;
    // Entering stores the game and the starting moment, and leaving reports from these. A leaving
    // call must therefore follow an entering one, and the game passed with it is ignored.
    if (isIn) {
        m_currentPlayingMiniGame = miniGame;
        m_durationSpendInMinutes = std::chrono::steady_clock::now();
        return;
    }
    // Fractional minutes, not rounded: 150 seconds give 2.5.
    const double minutes = std::chrono::duration<double, std::ratio<60>>(
                               std::chrono::steady_clock::now() - m_durationSpendInMinutes)
                               .count();
    LogGameModulePlayedEvent(m_currentPlayingMiniGame, minutes);
    // Reset only after the report, which still needs the game's name.
    m_currentPlayingMiniGame = EMiniGame::NONE;
}

void ModuleAnalyticsHandler::LogGameModulePlayedEvent(EMiniGame miniGame, double duration) {
    engine::ModuleAnalytics::LogEvent("module_played", MiniGameName(miniGame), duration);
}

void PushNotificationsHandler::InitBeforeSceneLoad() {
    LoadAndInitInstance();
}

ENGINE_STARTUP_HOOK(engine::StartupPhase::BeforeSceneLoad, "Pemlo::PushNotificationsHandler",
                    [] { PushNotificationsHandler::InitBeforeSceneLoad(); })

void PushNotificationsHandler::Initialize() {
    // The app id is a deployment secret (a setting); it is handed over, never logged here.
    engine::PushNotifications::Initialize(GameData::PUSH_APP_ID());
    // The answer is not waited for; GetIsNotificationsEnabled reads the permission as it stands at
    // the time of its call.
    engine::PushNotifications::RequestPermission();
}

bool PushNotificationsHandler::GetIsNotificationsEnabled() const {
    return engine::PushNotifications::Permission() == engine::NotificationPermission::Authorized;
}

void PushNotificationsHandler::PromptForNotifications() {
    engine::PushNotifications::OpenSettingsPrompt();
}

} // namespace Pemlo
