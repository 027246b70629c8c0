#pragma once

#include <nlohmann/json_fwd.hpp>

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Where the values of a fetch came from.
enum class ConfigOrigin { Default, Cached, Remote };

// Remote configuration on a desktop: a flat JSON object of keys and values at the address of the
// setting "remoteconfig.address" (file://, http or https; "{environment}" in it is replaced by
// the environment id). The last remote answer is kept in the data folder
// (remote_config_cache.json) and answers as Cached when the address cannot be read.
class RemoteConfig {
public:
    static constexpr const char* kCacheFile = "remote_config_cache.json";

    // A stand-in that always succeeds; `done` runs at the next PlatformServices::Update.
    static void SignInAnonymously(std::function<void(bool)> done);
    static bool IsSignedIn();
    // Letters, digits, '-' and '_' only; anything else is refused with a log line.
    static bool SetEnvironmentId(std::string id);
    static const std::string& EnvironmentId();
    // `done` runs at an Update once the answer is known, with its origin. A fetch while one runs
    // joins it.
    static void Fetch(std::function<void(ConfigOrigin)> done);
    static bool IsFetching();
    static ConfigOrigin Origin();
    static std::string_view OriginName(ConfigOrigin origin);
    static std::string Address();

    // Values of the last answer; a missing key or a value of another type gives the default
    // and a log line.
    static bool HasKey(std::string_view key);
    static std::string GetString(std::string_view key, std::string_view fallback = "");
    static bool GetBool(std::string_view key, bool fallback = false);
    static int GetInt(std::string_view key, int fallback = 0);
    static std::int64_t GetLong(std::string_view key, std::int64_t fallback = 0);
    static float GetFloat(std::string_view key, float fallback = 0.0f);

    // Takes a document's values as a remote answer, as a finished fetch does (without keeping
    // it); false, with the values unchanged, when the document is refused. For fuzzing and tools.
    static bool TakeAnswer(std::string_view text, std::string_view origin);

    // Called by PlatformServices::Update.
    static void Poll();
    static void Reset();
};

} // namespace engine
