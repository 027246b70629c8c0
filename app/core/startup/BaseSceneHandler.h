#pragma once

#include "app/core/startup/ABaseSceneHandlerRequest.h"
#include "engine/core/Ref.h"
#include "engine/video/VideoPlayer.h"
#include "framework/runtime/SceneSingleton.h"

#include <memory>
#include <string>
#include <vector>

namespace Pemlo {

class EventInternet_RecheckConnection;

// "Scene_Base": plays the splash video with the logo sound on a cold start (the setting
// "app.skipSplash" leaves it out), then runs the start-up chain behind the overlay and ends on
// "Scene_StartPage". Entered again after another scene it skips the splash and first waits until
// no menu and no panel is open. Owns the chain's requests.
class BaseSceneHandler : public Kavri::SceneSingleton<BaseSceneHandler> {
    ENGINE_OBJECT(BaseSceneHandler, Kavri::SceneSingleton<BaseSceneHandler>,
                  "Pemlo::BaseSceneHandler")
public:
    static constexpr int kFrameRate = 30;
    // A splash that neither ends nor fails within its length and this much more goes on anyway.
    static constexpr double kSplashGraceSeconds = 2.0;
    // The start-up chain is a string of steps that each take a frame or two; its frames are not
    // held to the frame rate, for at most this long (a notice waiting for a parent must not spin).
    static constexpr double kUnpacedChainSeconds = 2.0;

    void OnCreated() override;
    void OnEnabled() override;
    void OnDisabled() override;
    void OnStarted() override;
    void OnDestroyed() override;

    ABaseSceneHandlerRequest* activeBaseSceneHandlerRequest() const {
        return m_activeRequest.lock().get();
    }
    void SetActiveBaseSceneHandlerRequest(ABaseSceneHandlerRequest* request);
    // The last request's wait: overlay closed, no panel, then the start page.
    void StartLoadStartPage();
    bool chainStarted() const { return m_chainStarted; }

private:
    void OnRecheckConnection(const EventInternet_RecheckConnection& evt);
    void PlaySplash();
    // Gives the player its clip unless it has one; false when the clip cannot be loaded.
    bool PrepareSplashClip(engine::VideoPlayer& player);
    void StopListeningToSplash();
    // Starts Init once, whatever ended the splash.
    void BeginChain(bool waitForMenuAndPanelClosed);
    engine::Routine Init(bool waitForMenuAndPanelClosed);
    engine::Routine SplashWatchdog();
    engine::Routine LoadStartPageCO();
    engine::Routine PaceAgainAfterChainCO();
    void SetUICameraCustomSettings();

    engine::Ref<engine::VideoPlayer> m_videoSplashScreen;
    // The splash clip in the built-in data, given to the player only when the splash plays: a
    // start without it (skipped, or back from another scene) then loads no media libraries.
    std::string m_splashClip;
    ENGINE_FIELDS(m_videoSplashScreen, m_splashClip)

    // Runtime state
    bool m_canProceed = false;
    bool m_initStarted = false;
    bool m_chainStarted = false;
    int m_endListener = 0;
    int m_errorListener = 0;
    std::vector<std::shared_ptr<ABaseSceneHandlerRequest>> m_chain;
    std::weak_ptr<ABaseSceneHandlerRequest> m_activeRequest;
};

} // namespace Pemlo
