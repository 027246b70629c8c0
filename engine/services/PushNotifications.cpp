/*
 * Keeps a push permission in a small JSON file and the app id in memory. RequestPermission first
 * reads the stored permission and consults the setting only while that is undetermined, then
 * writes the answer back. Name and FromName are the two directions of the file's format, so their
 * words must stay in step.
 */
#include "engine/services/PushNotifications.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/services/DataFolder.h"
#include "engine/services/FileUtil.h"

#include <nlohmann/json.hpp>

#include <optional>

namespace engine {
namespace {

constexpr const char* kPermissionFile = "push_permission.json";
constexpr std::size_t kMaxPermissionFileBytes = 4096;

// Lives only as long as the process; the permission is not part of it and is read from disk on
// each call.
struct PushState {
    bool initialized = false;
    std::string appId;
};

PushState& State() {
    static PushState state;
    return state;
}

// Matches exactly, including case; an unknown word gives nullopt so that Permission can warn about
// the file.
std::optional<NotificationPermission> FromName(std::string_view name) {
    if (name == "authorized") {
        return NotificationPermission::Authorized;
    }
    if (name == "denied") {
        return NotificationPermission::Denied;
    }
    if (name == "notDetermined") {
        return NotificationPermission::NotDetermined;
    }
    return std::nullopt;
}

std::filesystem::path PermissionPath() {
    return PersistentDataPath() / kPermissionFile;
}

// A failed write is only logged: RequestPermission still returns its answer, but a later call may
// find nothing stored and consult the setting again.
void Store(NotificationPermission permission) {
    nlohmann::json document = {{"permission", PushNotifications::Name(permission)}};
    std::string error;
    if (!FileUtil::WriteAtomically(PermissionPath(), document.dump(), error)) {
        Log::ErrorF("Push notifications: cannot store the permission: {}", error);
    }
}

} // namespace

void PushNotifications::Initialize(std::string appId) {
    State().initialized = true;
    State().appId = std::move(appId);
    // The app id is a deployment secret: it is never logged.
    Log::InfoF("Push notifications initialised ({})",
               State().appId.empty() ? "no app id" : "with an app id");
}

bool PushNotifications::IsInitialized() {
    return State().initialized;
}

// The reference points into the shared state, so a later Initialize or Reset changes the text it
// shows.
const std::string& PushNotifications::AppId() {
    return State().appId;
}

NotificationPermission PushNotifications::Permission() {
    auto text = FileUtil::ReadText(PermissionPath(), kMaxPermissionFileBytes);
    // No text is the normal case before the first request, hence no warning.
    if (!text) {
        return NotificationPermission::NotDetermined;
    }
    // With exceptions switched off, broken JSON gives a discarded value, which fails the is_object
    // test below and ends in the warning.
    auto document = nlohmann::json::parse(*text, nullptr, false);
    if (document.is_object() && document.contains("permission") &&
        document["permission"].is_string()) {
        if (auto permission = FromName(document["permission"].get<std::string>())) {
            return *permission;
        }
    }
    Log::WarningF("Push notifications: {} is not a permission record; treating it as not "
                  "determined",
                  PermissionPath().string());
    return NotificationPermission::NotDetermined;
}

NotificationPermission PushNotifications::RequestPermission() {
    NotificationPermission current = Permission();
    if (current != NotificationPermission::NotDetermined) {
        Log::InfoF("Push notifications: permission already {}", Name(current));
        return current;
    }
    const std::string answer = Settings::Get("push.permission", "granted");
    NotificationPermission permission = NotificationPermission::Authorized;
    if (answer == "denied") {
        permission = NotificationPermission::Denied;
    } else if (answer != "granted") {
        // Any other word keeps the Authorized set above.
        Log::WarningF("push.permission = '{}' is not granted or denied; granting", answer);
    }
    Store(permission);
    Log::InfoF("Push notifications: permission requested, answer {}", Name(permission));
    return permission;
}

void PushNotifications::OpenSettingsPrompt() {
    Log::Info("Push notifications: the app's notification settings would open here");
}

std::string_view PushNotifications::Name(NotificationPermission permission) {
    switch (permission) {
    case NotificationPermission::Authorized:
        return "authorized";
    case NotificationPermission::Denied:
        return "denied";
    case NotificationPermission::NotDetermined:
        return "notDetermined";
    }
    return "notDetermined";
}

// Clears the app id and the initialised flag; the permission file stays, so an answer outlives a
// reset.
void PushNotifications::Reset() {
    State() = PushState{};
}

} // namespace engine
