#pragma once

#include "app/core/startup/ABaseSceneHandlerRequest.h"

#include <optional>

namespace Pemlo {

class Event_NoticeMenuClose;

// Sets the game language (the device's on a first start) and makes it current.
class LocalizationBaseSceneHandlerRequest : public ABaseSceneHandlerRequest {
public:
    void HandleRequest(SHandlerRequest handlerRequest) override;
};

// A request that may show a notice and goes on when the notice closes.
class ANoticeBaseSceneHandlerRequest : public ABaseSceneHandlerRequest {
public:
    ANoticeBaseSceneHandlerRequest();
    ~ANoticeBaseSceneHandlerRequest() override;

protected:
    // Waits for the notice with the request to pass on when it closes.
    void WaitForNotice(SHandlerRequest handlerRequest) { m_handlerRequest = handlerRequest; }

private:
    void OnNoticeMenuClose(const Event_NoticeMenuClose& evt);
    std::optional<SHandlerRequest> m_handlerRequest;
};

// Starts the engine's online services; a failure shows the server-issue notice.
class EngineServicesBaseSceneHandlerRequest : public ANoticeBaseSceneHandlerRequest {
public:
    void HandleRequest(SHandlerRequest handlerRequest) override;
};

// Starts the first analytics service's collection (with the stored consent).
class AnalyticsBaseSceneHandlerRequest : public ABaseSceneHandlerRequest {
public:
    void HandleRequest(SHandlerRequest handlerRequest) override;
};

// Fetches the remote configuration; an installed version below the required one shows the
// update notice.
class RemoteConfigBaseSceneHandlerRequest : public ANoticeBaseSceneHandlerRequest {
public:
    void HandleRequest(SHandlerRequest handlerRequest) override;
};

// Starts the content system and the first-start download. Goes on exactly once: at once on
// Wi-Fi, else when the download ends (offline when the network is gone by then).
class ContentBaseSceneHandlerRequest : public ABaseSceneHandlerRequest {
public:
    void HandleRequest(SHandlerRequest handlerRequest) override;

private:
    void PassOnce(bool isOnline);
    bool m_passed = false;
};

// Starts the second analytics service, online or not.
class ModuleAnalyticsBaseSceneHandlerRequest : public ABaseSceneHandlerRequest {
public:
    void HandleRequest(SHandlerRequest handlerRequest) override;
};

// Asks which videos of the current language are downloaded; goes on without waiting.
class CheckDownloadablesBaseSceneHandlerRequest : public ABaseSceneHandlerRequest {
public:
    void HandleRequest(SHandlerRequest handlerRequest) override;
};

// Closes the overlay and loads "Scene_StartPage"; the last request.
class LoadSceneBaseSceneHandlerRequest : public ABaseSceneHandlerRequest {
public:
    void HandleRequest(SHandlerRequest handlerRequest) override;
};

} // namespace Pemlo
