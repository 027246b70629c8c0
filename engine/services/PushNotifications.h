#pragma once

#include <string>
#include <string_view>

namespace engine {

enum class NotificationPermission { NotDetermined, Denied, Authorized };

// Push notifications on a desktop: the permission is a flag stored in the data folder
// (push_permission.json); requests and prompts are logged.
class PushNotifications {
public:
    static void Initialize(std::string appId);
    static bool IsInitialized();
    static const std::string& AppId();
    // The stored permission; NotDetermined until a request has been answered.
    static NotificationPermission Permission();
    // Asks once, like a phone: an undetermined permission takes the answer of the setting
    // "push.permission" ("granted", the default, or "denied") and is stored. A determined one
    // stays as it is.
    static NotificationPermission RequestPermission();
    // The phone would open the app's settings page here; the desktop logs the prompt.
    static void OpenSettingsPrompt();
    static std::string_view Name(NotificationPermission permission);
    static void Reset();
};

} // namespace engine
