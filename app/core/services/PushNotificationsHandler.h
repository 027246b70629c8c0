#pragma once

#include "framework/runtime/Singleton.h"

namespace Pemlo {

// Push notifications and the system's notification permission, set up before the first scene.
class PushNotificationsHandler : public Kavri::Singleton<PushNotificationsHandler> {
public:
    static void InitBeforeSceneLoad();
    // True exactly when the permission is authorised.
    bool GetIsNotificationsEnabled() const;
    // Opens the system's settings page of the app where there is one (logged on a desktop).
    void PromptForNotifications();

protected:
    void Initialize() override;
    void UnInitialize() override {}
};

} // namespace Pemlo
