/*
 * Takes the app from the splash video through its start-up chain to the start page. The splash's
 * end, its failure and a watchdog all lead to BeginChain, which lets only the first through. Init
 * then clears the splash away, raises the overlay, links the requests and, when offline, waits for
 * a go-ahead before handing the first link its request. Loading the start page is a separate step,
 * begun through StartLoadStartPage, that first gets the overlay out of the way.
 */
#include "app/core/startup/BaseSceneHandler.h"

#include "app/core/panels/MenuWaits.h"
#include "app/core/panels/NoInternetLoadingPanel.h"
#include "app/core/panels/OverlayLoadingPanel.h"
#include "app/core/panels/PanelEvents.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/core/services/OnlineConnectionHandler.h"
#include "app/core/startup/BaseSceneHandlerRequests.h"
#include "engine/core/App.h"
#include "engine/core/FolderSource.h"
#include "engine/core/Layers.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"
#include "framework/menus/SO_Menu.h"
#include "framework/panels/SO_LoadingPanels.h"
#include "framework/scenes/SceneChangeHandler.h"

namespace Pemlo {

ENGINE_REGISTER(BaseSceneHandler)

void BaseSceneHandler::OnCreated() {
    SceneSingleton::OnCreated();
    engine::Time::SetTargetFrameRate(kFrameRate);
}

void BaseSceneHandler::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &BaseSceneHandler::OnRecheckConnection);
}

void BaseSceneHandler::OnDisabled() {
    // During shutdown the event manager may already be gone, so it is asked for only if it still
    // exists.
    if (Kavri::EventManager::HasInstance()) {
        Kavri::EventManager::RemoveListener(this, &BaseSceneHandler::OnRecheckConnection);
    }
    SceneSingleton::OnDisabled();
}

void BaseSceneHandler::OnDestroyed() {
    // Init sets the rate to 0 for the chain, and the timed routine that restores it may not have
    // finished when the scene goes.
    engine::Time::SetTargetFrameRate(kFrameRate);
    StopListeningToSplash();
    // The chain owns its links, so clearing it lets the weak references held by late callbacks
    // expire.
    m_chain.clear();
    SceneSingleton::OnDestroyed();
}

void BaseSceneHandler::OnRecheckConnection(const EventInternet_RecheckConnection& evt) {
    // This flag is the gate Init waits at when offline: an event that asks for a retry keeps it
    // shut, any other opens it.
    m_canProceed = !evt.retryConnection;
}

void BaseSceneHandler::SetActiveBaseSceneHandlerRequest(ABaseSceneHandlerRequest* request) {
    // Held weakly, so the active request doesn't outlive the chain through this member; null
    // clears it.
    m_activeRequest =
        request ? request->weak_from_this() : std::weak_ptr<ABaseSceneHandlerRequest>();
}

void BaseSceneHandler::OnStarted() {
    SceneSingleton::OnStarted();
    const std::string& previous = Kavri::SceneChangeHandler::GetInstance().previousSceneName;
    // A previous scene means the app came back here, so the splash is skipped and the chain waits
    // for menus and panels to close.
    if (!previous.empty()) {
        BeginChain(true);
        return;
    }
    if (engine::Settings::GetBool("app.skipSplash", false) || !m_videoSplashScreen) {
        BeginChain(false);
        return;
    }
    PlaySplash();
}

bool BaseSceneHandler::PrepareSplashClip(engine::VideoPlayer& player) {
    // A clip already on the player takes precedence over the named one; with neither, the result
    // is false.
    if (player.Clip() || m_splashClip.empty()) {
        return player.Clip() != nullptr;
    }
    const engine::App* app = engine::App::Current();
    std::shared_ptr<engine::VideoClip> clip =
        app ? engine::VideoClip::Load(app->BuiltinResources(), m_splashClip) : nullptr;
    player.SetClip(std::move(clip));
    return player.Clip() != nullptr;
}

void BaseSceneHandler::PlaySplash() {
    engine::VideoPlayer* player = m_videoSplashScreen.Get();
    if (!PrepareSplashClip(*player)) {
        engine::Log::Warning("Splash video '" + m_splashClip +
                             "' cannot be loaded; starting without it");
        BeginChain(false);
        return;
    }
    player->GetGameObject().SetActive(true);
    // The callbacks hold a Ref and test it instead of capturing a raw pointer, as the video may
    // report after the handler is gone.
    engine::Ref<BaseSceneHandler> self(this);
    m_endListener = player->AddEndReachedListener([self](engine::VideoPlayer&) {
        if (BaseSceneHandler* handler = self.Get()) {
            handler->BeginChain(false);
        }
    });
    // A splash that cannot play must not hold the child on a black screen.
    m_errorListener =
        player->AddErrorListener([self](engine::VideoPlayer&, const std::string& error) {
            engine::Log::Warning("Splash video failed (" + error + "); starting without it");
            if (BaseSceneHandler* handler = self.Get()) {
                handler->BeginChain(false);
            }
        });
    // Both listeners are in place before playback starts, so an early failure is heard.
    player->Play();
    Kavri::AudioManager::AudioHandler::GetInstance().Play(
        Kavri::AudioManager::EAudioClip::LOGO_SCREEN, 0.0f);
    StartRoutine(SplashWatchdog());
}

engine::Routine BaseSceneHandler::SplashWatchdog() {
    // The clip's length is known once it is prepared; until then wait a little.
    co_await engine::WaitRealtime(0.5);
    engine::VideoPlayer* player = m_videoSplashScreen.Get();
    const double length = player ? player->Length() : 0.0;
    // The half second already waited is taken off: a 4 second clip waits 3.5 more plus the grace
    // time. An unknown length of 0 leaves the grace time alone.
    co_await engine::WaitRealtime(std::max(0.0, length - 0.5) + kSplashGraceSeconds);
    // BeginChain would ignore a late call anyway; this test keeps the warning out of the log after
    // a normal ending.
    if (!m_initStarted) {
        engine::Log::Warning("Splash video did not end; starting without waiting for it");
        BeginChain(false);
    }
}

void BaseSceneHandler::StopListeningToSplash() {
    if (engine::VideoPlayer* player = m_videoSplashScreen.Get()) {
        if (m_endListener != 0) {
            player->RemoveEndReachedListener(m_endListener);
        }
        if (m_errorListener != 0) {
            player->RemoveErrorListener(m_errorListener);
        }
    }
    // Zero means no listener, so the second call, from OnDestroyed after Init, removes nothing
    // twice.
    m_endListener = 0;
    m_errorListener = 0;
}

void BaseSceneHandler::BeginChain(bool waitForMenuAndPanelClosed) {
    if (m_initStarted) {
        return;
    }
    // Set before the routine starts, so a trigger that arrives while Init runs is turned away.
    m_initStarted = true;
    StartRoutine(Init(waitForMenuAndPanelClosed));
}

engine::Routine BaseSceneHandler::Init(bool waitForMenuAndPanelClosed) {
    // Comes before the player is stopped, so that stopping it can't call back into this handler.
    StopListeningToSplash();
    if (engine::VideoPlayer* player = m_videoSplashScreen.Get()) {
        player->Stop();
        player->GetGameObject().SetActive(false);
    }
    if (waitForMenuAndPanelClosed) {
        auto noMenu = [] { return NoMenuOpen(); };
        auto noPanel = [] { return NoPanelOpen(); };
        co_await engine::WaitUntil(noMenu);
        co_await engine::WaitUntil(noPanel);
    }
    OverlayLoadingPanel::Show(true);

    m_chain = {std::make_shared<LocalizationBaseSceneHandlerRequest>(),
               std::make_shared<EngineServicesBaseSceneHandlerRequest>(),
               std::make_shared<AnalyticsBaseSceneHandlerRequest>(),
               std::make_shared<RemoteConfigBaseSceneHandlerRequest>(),
               std::make_shared<ContentBaseSceneHandlerRequest>(),
               std::make_shared<ModuleAnalyticsBaseSceneHandlerRequest>(),
               std::make_shared<CheckDownloadablesBaseSceneHandlerRequest>(),
               std::make_shared<LoadSceneBaseSceneHandlerRequest>()};
    // Joins eight links with seven steps; the last keeps no successor, which ends the chain.
    // Successors are weak, so m_chain must keep the links alive.
    for (std::size_t i = 0; i + 1 < m_chain.size(); ++i) {
        m_chain[i]->SetNext(m_chain[i + 1]);
    }

    if (!OnlineConnectionHandler::IsInternetConnected()) {
        // Shut before the panel shows, so that only an answer given from here on ends the wait.
        m_canProceed = false;
        NoInternetLoadingPanel::Show();
        auto proceed = [this] { return m_canProceed; };
        co_await engine::WaitUntil(proceed);
    }
    m_chainStarted = true;
    engine::Time::SetTargetFrameRate(0);
    // The normal rate returns after a fixed real time, whether or not the chain has finished.
    StartRoutine(PaceAgainAfterChainCO());
    // This copy keeps the first link alive during its call even if the chain is cleared meanwhile.
    std::shared_ptr<ABaseSceneHandlerRequest> first = m_chain.front();
    // The connection is asked for again because it may have changed during the wait, and the
    // go-ahead doesn't prove there is one.
    first->HandleRequest(SHandlerRequest(OnlineConnectionHandler::IsInternetConnected()));
    SetUICameraCustomSettings();
}

engine::Routine BaseSceneHandler::PaceAgainAfterChainCO() {
    co_await engine::WaitRealtime(kUnpacedChainSeconds);
    engine::Time::SetTargetFrameRate(kFrameRate);
}

void BaseSceneHandler::SetUICameraCustomSettings() {
    auto menus = Kavri::SO_Menu::GetInstance();
    engine::Camera* camera = menus ? menus->uiCamera() : nullptr;
    if (!camera) {
        engine::Log::Error("No UI camera to widen to the main menu's props");
        return;
    }
    camera->SetCullingMask(engine::LayerMask::GetMask({"UI", "MainMenuProp"}));
    camera->SetNearClipPlane(0.0f);
}

void BaseSceneHandler::StartLoadStartPage() {
    StartRoutine(LoadStartPageCO());
}

engine::Routine BaseSceneHandler::LoadStartPageCO() {
    if (OverlayLoadingPanel::GetInstance()) {
        auto overlayOnTop = [] {
            auto panels = Kavri::SO_LoadingPanels::GetInstance();
            OverlayLoadingPanel* overlay = OverlayLoadingPanel::GetInstance();
            // A vanished overlay also ends the wait, which would otherwise never finish; hence the
            // second check before hiding it.
            return !overlay || (panels && panels->GetTopPanel() == overlay);
        };
        co_await engine::WaitUntil(overlayOnTop);
        if (OverlayLoadingPanel::GetInstance()) {
            OverlayLoadingPanel::Hide(false);
        }
    }
    auto noPanel = [] { return NoPanelOpen(); };
    // Hiding may take time, so the scene load waits until no panel is left open.
    co_await engine::WaitUntil(noPanel);
    SceneTransitionLoadingPanel::LoadSceneAsync(OnlineConnectionHandler::kStartPageScene, false,
                                                true);
}

} // namespace Pemlo
