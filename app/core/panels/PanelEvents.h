#pragma once

#include "framework/events/Event.h"

namespace Pemlo {

// Raised when the update, server-issue or general notice closes; true only when the update
// notice was left with its don't-update button.
class Event_NoticeMenuClose : public Kavri::Event {
public:
    explicit Event_NoticeMenuClose(bool allowAccess_) : allowAccess(allowAccess_) {}
    const bool allowAccess;
};

// Raised by the no-internet panel: true when retry was pressed, false when the start-up may go
// on (cancel, or a successful retry inside the base scene).
class EventInternet_RecheckConnection : public Kavri::Event {
public:
    explicit EventInternet_RecheckConnection(bool retryConnection_)
        : retryConnection(retryConnection_) {}
    const bool retryConnection;
};

// The answer of the no-Wi-Fi download question: true to download over carrier data.
class Event_DownloadNoWifiIndicator : public Kavri::Event {
public:
    explicit Event_DownloadNoWifiIndicator(bool continueDL_) : continueDL(continueDL_) {}
    const bool continueDL;
};

// Raised each time the scene-transition panel closes.
class EventSceneTransition_Closed : public Kavri::Event {};

} // namespace Pemlo
