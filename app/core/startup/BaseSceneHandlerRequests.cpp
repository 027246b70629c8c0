/*
 * Carries out the links of the start-up chain. A link does its step and hands an SHandlerRequest,
 * which says whether the start counts as online, on through PassOn, either at once or from a
 * service's answer; the scene-loading link ends the chain by calling the BaseSceneHandler instead.
 * Links that may wait first make themselves the handler's active request, which is how a closing
 * notice finds the one link that is waiting for it. Answers hold the link weakly, so one that
 * arrives after the chain is gone passes nothing on.
 */
#include "app/core/startup/BaseSceneHandlerRequests.h"

#include "app/core/content/ContentHandler.h"
#include "app/core/language/LocalizationData.h"
#include "app/core/panels/AppUpdateNoticePanel.h"
#include "app/core/panels/DownloadServerIssueLoadingPanel.h"
#include "app/core/panels/PanelEvents.h"
#include "app/core/save/SaveData_v01.h"
#include "app/core/services/AnalyticsHandler.h"
#include "app/core/services/EngineServicesHandler.h"
#include "app/core/services/ModuleAnalyticsHandler.h"
#include "app/core/services/OnlineConnectionHandler.h"
#include "app/core/services/RemoteConfigHandler.h"
#include "app/core/startup/BaseSceneHandler.h"
#include "app/core/video/SO_VideoPlaylist.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceLanguage.h"
#include "engine/services/localization/Localization.h"
#include "framework/events/EventManager.h"

namespace Pemlo {

namespace {
// Looked up anew on each call, so no pointer to the handler is kept beyond its scene.
BaseSceneHandler* Handler() {
    // Without a base scene (its scene went) nothing waits for the chain any more.
    auto found = engine::FindObjectsOfType<BaseSceneHandler>();
    return found.empty() ? nullptr : found.front();
}

// Runs `then` on the request if it still exists.
template <typename R, typename F>
auto Guarded(std::weak_ptr<ABaseSceneHandlerRequest> weak, F then) {
    // The weak pointer keeps a service that stores the callback from keeping the request alive,
    // and lock() holds the request for the length of the call. The cast is unchecked: R must be
    // the type of the request that Weak() was taken from.
    return [weak, then](auto&&... args) {
        if (auto self = std::static_pointer_cast<R>(weak.lock())) {
            then(*self, std::forward<decltype(args)>(args)...);
        }
    };
}
} // namespace

void ABaseSceneHandlerRequest::BecomeActive() {
    if (BaseSceneHandler* handler = Handler()) {
        handler->SetActiveBaseSceneHandlerRequest(this);
    }
}

// False as well when there is no handler or the active request has expired, since both give a null
// that cannot equal this.
bool ABaseSceneHandlerRequest::IsActive() const {
    BaseSceneHandler* handler = Handler();
    return handler && handler->activeBaseSceneHandlerRequest() == this;
}

void LocalizationBaseSceneHandlerRequest::HandleRequest(SHandlerRequest handlerRequest) {
    const engine::SystemLanguage device = engine::DeviceLanguage::Current();
    engine::Log::Info("Device language: " + std::string(engine::DeviceLanguage::Name(device)));
    SaveData_v01& save = SaveData_v01::GetInstance();
    // The device language fills in only an empty save; a language already stored stays as it is.
    if (save.gameLanguage().empty()) {
        save.SetGameLanguage(LocalizationData::GetLocalizationLanguageName(device));
    }
    engine::Localization::SetCurrentLanguage(save.gameLanguage());
    PassOn(handlerRequest);
}

// Listens for its whole life, not just while a notice is open, so every notice link hears each
// close and OnNoticeMenuClose has to sort out whose it is.
ANoticeBaseSceneHandlerRequest::ANoticeBaseSceneHandlerRequest() {
    Kavri::EventManager::AddListener(this, &ANoticeBaseSceneHandlerRequest::OnNoticeMenuClose);
}

ANoticeBaseSceneHandlerRequest::~ANoticeBaseSceneHandlerRequest() {
    // The event manager can be gone before the chain is, and then there is nothing to unregister
    // from.
    if (Kavri::EventManager::HasInstance()) {
        Kavri::EventManager::RemoveListener(this,
                                            &ANoticeBaseSceneHandlerRequest::OnNoticeMenuClose);
    }
}

void ANoticeBaseSceneHandlerRequest::OnNoticeMenuClose(const Event_NoticeMenuClose&) {
    // Only the request waiting on its own notice goes on, and only once.
    if (!m_handlerRequest || !IsActive()) {
        return;
    }
    // Copied and cleared before passing on, because the next links may run inside PassOn; a notice
    // closing in there must not find this request still waiting.
    const SHandlerRequest request = *m_handlerRequest;
    m_handlerRequest.reset();
    PassOn(request);
}

void EngineServicesBaseSceneHandlerRequest::HandleRequest(SHandlerRequest handlerRequest) {
    // Needed for the notice too: OnNoticeMenuClose ignores a link that is not active, and the
    // chain would stop there.
    BecomeActive();
    if (!handlerRequest.isOnline) {
        PassOn(SHandlerRequest(false));
        return;
    }
    EngineServicesHandler::GetInstance().InitEngineServices(
        Guarded<EngineServicesBaseSceneHandlerRequest>(
            Weak(), [handlerRequest](EngineServicesBaseSceneHandlerRequest& self, bool started) {
                if (started) {
                    self.PassOn(handlerRequest);
                    return;
                }
                // Stored before the panel is shown, so that a close can never come before the
                // wait. The request still says online, so after the notice closes the later links
                // take their online branch.
                self.WaitForNotice(handlerRequest);
                DownloadServerIssueLoadingPanel::Show(true, false);
            }));
}

void AnalyticsBaseSceneHandlerRequest::HandleRequest(SHandlerRequest handlerRequest) {
    if (handlerRequest.isOnline) {
        AnalyticsHandler::GetInstance().EnableDataCollection();
    }
    PassOn(handlerRequest);
}

void RemoteConfigBaseSceneHandlerRequest::HandleRequest(SHandlerRequest handlerRequest) {
    BecomeActive();
    if (!handlerRequest.isOnline) {
        PassOn(SHandlerRequest(false));
        return;
    }
    RemoteConfigHandler::GetInstance().Init(Guarded<RemoteConfigBaseSceneHandlerRequest>(
        Weak(), [handlerRequest](RemoteConfigBaseSceneHandlerRequest& self, bool mayRun) {
            if (mayRun) {
                self.PassOn(handlerRequest);
                return;
            }
            // The same wait as for the engine services: closing the notice passes the stored
            // request on, still marked online.
            self.WaitForNotice(handlerRequest);
            AppUpdateNoticePanel::Show(true, false);
        }));
}

// Both the Wi-Fi shortcut and the end of the download come here. The flag is set before PassOn, so
// a second call is dropped even if it comes while the next links are running.
void ContentBaseSceneHandlerRequest::PassOnce(bool isOnline) {
    if (m_passed) {
        return;
    }
    m_passed = true;
    PassOn(SHandlerRequest(isOnline));
}

void ContentBaseSceneHandlerRequest::HandleRequest(SHandlerRequest handlerRequest) {
    BecomeActive();
    if (!handlerRequest.isOnline) {
        PassOn(SHandlerRequest(false));
        return;
    }
    std::weak_ptr<ABaseSceneHandlerRequest> weak = Weak();
    // Captures just the weak pointer instead of going through Guarded, so the download starts even
    // if the request has gone by then. The routine runs on ContentHandler, not on the base scene.
    ContentHandler::GetInstance().InitContent([weak] {
        ContentHandler& content = ContentHandler::GetInstance();
        // The download goes on in the background even when the chain has moved on.
        content.StartRoutine(content.DownloadIncludedGamesCO(
            Guarded<ContentBaseSceneHandlerRequest>(weak, [](ContentBaseSceneHandlerRequest& self) {
                // Asked again at the end because the network can drop during the download: a start
                // that was online then goes on as offline.
                self.PassOnce(OnlineConnectionHandler::IsInternetConnected());
            })));
        // On Wi-Fi the chain moves on now with true, and the download's own PassOnce later finds
        // m_passed set and returns. On any other network this is skipped and the chain waits for
        // the download.
        if (OnlineConnectionHandler::GetNetworkReachability() ==
            engine::NetworkReachability::LocalArea) {
            Guarded<ContentBaseSceneHandlerRequest>(
                weak, [](ContentBaseSceneHandlerRequest& self) { self.PassOnce(true); })();
        }
    });
}

void ModuleAnalyticsBaseSceneHandlerRequest::HandleRequest(SHandlerRequest handlerRequest) {
    ModuleAnalyticsHandler::GetInstance().InitializeModuleAnalytics();
    PassOn(handlerRequest);
}

void CheckDownloadablesBaseSceneHandlerRequest::HandleRequest(SHandlerRequest handlerRequest) {
    BecomeActive();
    auto playlist = SO_VideoPlaylist::GetInstance();
    if (!engine::ContentSystem::IsInitialized()) {
        // Offline the content system was not started: no size can be told, and the offline
        // set must stay as the last check left it.
        engine::Log::Info("Video check skipped: the content system has not started");
        // Dropping the playlist skips the loop but still reaches PassOn below.
        playlist.reset();
    }
    if (playlist) {
        for (const SVideo& listed : playlist->GetVideos()) {
            // The listed entry serves for its name; the label to ask about comes from GetVideo.
            const SVideo video = playlist->GetVideo(listed.videoName);
            const EVideoName name = video.videoName;
            // Captures the name by value and not the request, since an answer may come after the
            // loop and the link are done and still has to reach the save.
            ContentHandler::GetInstance().GetDownloadSize(
                video.assetLabel, [name](std::optional<std::int64_t> bytes) {
                    if (!bytes) {
                        return; // unknown: neither downloaded nor missing
                    }
                    SaveData_v01& save = SaveData_v01::GetInstance();
                    // The size is what is still to be fetched: 0 puts the video in the offline
                    // set, 5000000 takes it out. Offline, the thumbnails choose between play and
                    // lock by this set.
                    if (*bytes <= 0) {
                        save.AddToDownloadedVideoSetOffline(name);
                    } else {
                        save.RemoveDownloadedVideoSetOffline(name);
                    }
                });
        }
    }
    PassOn(handlerRequest);
}

// Ends the chain without PassOn; without a handler no start page is loaded.
void LoadSceneBaseSceneHandlerRequest::HandleRequest(SHandlerRequest) {
    BecomeActive();
    if (BaseSceneHandler* handler = Handler()) {
        handler->StartLoadStartPage();
    }
}

} // namespace Pemlo
