#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace engine {

// Process-wide settings by key ("content.address", "network.reachability", ...).
// Looked up in this order: a value set in code (tests, command line `--set key=value`), then the
// environment variable PEMLO_<KEY> with dots as underscores in upper case
// ("content.address" -> PEMLO_CONTENT_ADDRESS), then the caller's default.
class Settings {
public:
    static void Set(std::string key, std::string value);
    static void Unset(std::string_view key);
    static void Clear();
    static std::optional<std::string> Find(std::string_view key);
    static std::string Get(std::string_view key, std::string_view fallback = "");
    static bool GetBool(std::string_view key, bool fallback);
    static int GetInt(std::string_view key, int fallback);
    static float GetFloat(std::string_view key, float fallback);
    // Reads `--set key=value` pairs; returns the arguments it did not use.
    static std::map<int, std::string> ParseCommandLine(int argc, char** argv);
};

} // namespace engine
