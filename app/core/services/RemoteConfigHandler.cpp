/*
 * Decides at start-up whether the installed app version may run. A routine signs in anonymously if
 * needed, selects the environment, fetches the configuration and waits for an answer; only a
 * remote answer replaces the stored version, update flag and seasonal world. The stored version is
 * then compared with the installed one and the result goes to the caller's callback. The engine's
 * callbacks and the routine meet only through the handler's flags, which are therefore reset
 * before each request.
 */
#include "app/core/services/RemoteConfigHandler.h"

#include "app/core/catalog/GameData.h"
#include "engine/core/Log.h"
#include "engine/services/DeviceInfo.h"

#include <charconv>
#include <optional>

namespace Pemlo {

void RemoteConfigHandler::UnInitialize() {
    StopAllRoutines();
}

void RemoteConfigHandler::Init(std::function<void(bool)> onCompleteCanProceed) {
    StartRoutine(InitCO(std::move(onCompleteCanProceed)));
}

engine::Routine RemoteConfigHandler::InitCO(std::function<void(bool)> onCompleteCanProceed) {
    if (!engine::RemoteConfig::IsSignedIn()) {
        // Cleared before the request, so that only its own answer ends the wait below. The
        // answer's success is not looked at: after a failed sign-in the routine still goes on to
        // the fetch.
        m_signInDone = false;
        // The answers come through the engine; the handler may be gone by then (app end).
        engine::RemoteConfig::SignInAnonymously([](bool) {
            if (HasInstance()) {
                GetInstance().m_signInDone = true;
            }
        });
        auto signedIn = [this] { return m_signInDone; };
        co_await engine::WaitUntil(signedIn);
    }
    // The environment id is a deployment secret (a setting); it is never logged.
    const std::string environment = GameData::REMOTE_CONFIG_PRODUCTION
                                        ? GameData::REMOTE_CONFIG_ENVIRONMENT_ID_PRODUCTION()
                                        : GameData::REMOTE_CONFIG_ENVIRONMENT_ID_DEVELOPMENT();
    if (!environment.empty()) {
        engine::RemoteConfig::SetEnvironmentId(environment);
    }
    // A true left by an earlier Init would end the wait before this fetch has answered.
    m_fetchAnswered = false;
    engine::RemoteConfig::Fetch([](engine::ConfigOrigin origin) {
        if (HasInstance()) {
            GetInstance().ApplyRemoteSettings(origin);
            GetInstance().m_fetchAnswered = true;
        }
    });
    // Every fetch answers (the address has connect and stall timeouts), so waiting for any
    // answer, not only a remote one, never leaves the start-up behind its overlay.
    auto answered = [this] { return m_fetchAnswered || m_hasFetched; };
    co_await engine::WaitUntil(answered);
    // Used up here; otherwise the next Init would take this remote answer for its own and not
    // wait.
    m_hasFetched = false;
    // Without a remote answer this compares against the version already held: "1.0.0" at first,
    // later the last remote one.
    const bool canProceed = CanProceed();
    if (onCompleteCanProceed) {
        onCompleteCanProceed(canProceed);
    }
}

void RemoteConfigHandler::ApplyRemoteSettings(engine::ConfigOrigin origin) {
    switch (origin) {
    case engine::ConfigOrigin::Default:
        engine::Log::Info("Default values loaded");
        return;
    case engine::ConfigOrigin::Cached:
        engine::Log::Info("Cache values loaded");
        return;
    case engine::ConfigOrigin::Remote:
        break;
    }
    // A missing key gives an empty version, which ParseVersion rejects, so CanProceed skips the
    // check and lets the app run.
    m_version = engine::RemoteConfig::GetString(GameData::REMOTE_CONFIG_VERSION, "");
    engine::Log::Info("Remote values loaded _ " + m_version);
    m_forceUpdate = engine::RemoteConfig::GetBool(GameData::REMOTE_CONFIG_FORCE_UPDATE, false);
    m_seasonalBG = engine::RemoteConfig::GetString(GameData::REMOTE_CONFIG_SEASONAL_BG, "");
    m_hasFetched = true;
}

bool RemoteConfigHandler::CanProceed() const {
    const auto installed = ParseVersion(engine::DeviceInfo::AppVersion());
    const auto required = ParseVersion(m_version);
    if (!installed || !required) {
        // A required version that is missing or not a version cannot be enforced; asking the
        // child to update to it would lock the app for nothing.
        engine::Log::WarningF("Version check skipped: required '{}', installed '{}'", m_version,
                              engine::DeviceInfo::AppVersion());
        return true;
    }
    return CheckVersion(*installed, *required);
}

bool RemoteConfigHandler::CheckVersion(const std::vector<int>& currentVersion,
                                       const std::vector<int>& requiredVersion) {
    // Parts compare as numbers from the left and the first difference decides: {1, 10, 0} against
    // {1, 9, 5} passes at 10 > 9, and the 5 is never reached.
    const std::size_t shorter = std::min(currentVersion.size(), requiredVersion.size());
    for (std::size_t i = 0; i < shorter; ++i) {
        if (currentVersion[i] < requiredVersion[i]) {
            return false;
        }
        if (currentVersion[i] > requiredVersion[i]) {
            return true;
        }
    }
    // All shared parts are equal, so the longer version counts as the higher one: {1, 2, 0}
    // satisfies {1, 2}, but not the other way round.
    return currentVersion.size() >= requiredVersion.size();
}

std::optional<std::vector<int>> RemoteConfigHandler::ParseVersion(const std::string& version) {
    if (version.empty()) {
        return std::nullopt;
    }
    std::vector<int> parts;
    std::size_t start = 0;
    while (true) {
        const std::size_t dot = version.find('.', start);
        const std::size_t end = dot == std::string::npos ? version.size() : dot;
        int value = 0;
        const char* first = version.data() + start;
        const char* last = version.data() + end;
        const auto [stop, error] = std::from_chars(first, last, value);
        // Each part must be digits to its end. "1..2" and "1.2." fail on an empty part, "1.2b"
        // because parsing stops before the b, and a number too large for int through the error
        // code. from_chars accepts a minus sign, hence the test for negative values.
        if (first == last || error != std::errc() || stop != last || value < 0) {
            return std::nullopt;
        }
        parts.push_back(value);
        if (dot == std::string::npos) {
            return parts;
        }
        start = dot + 1;
    }
}

} // namespace Pemlo
