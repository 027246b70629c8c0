/*
 * Keeps a process-wide map of text settings and turns them into typed values on request. The typed
 * getters go through Find, which tries the map and then the environment. When neither has the key,
 * they return the caller's fallback; text that does not parse also gives the fallback, with a
 * warning. Nothing parsed is cached, so a read sees the latest Set. ParseCommandLine fills the
 * same map and therefore has to run before the reads it should affect.
 */
#include "engine/core/Settings.h"

#include "engine/core/Log.h"

#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdlib>

namespace engine {
namespace {

// Built on first use, so static initialisers elsewhere can already call in. std::less<> lets find
// take a string_view without making a string.
std::map<std::string, std::string, std::less<>>& Values() {
    static std::map<std::string, std::string, std::less<>> values;
    return values;
}

// Dots and dashes both become underscores, so "a.b-c" and "a.b.c" read the same variable,
// PEMLO_A_B_C.
std::string EnvironmentName(std::string_view key) {
    std::string name = "PEMLO_";
    for (char c : key) {
        if (c == '.' || c == '-') {
            name += '_';
        } else if (c >= 'a' && c <= 'z') {
            name += static_cast<char>(c - 'a' + 'A');
        } else {
            name += c;
        }
    }
    return name;
}

} // namespace

void Settings::Set(std::string key, std::string value) {
    Values()[std::move(key)] = std::move(value);
}

void Settings::Unset(std::string_view key) {
    auto it = Values().find(key);
    if (it != Values().end()) {
        Values().erase(it);
    }
}

void Settings::Clear() {
    Values().clear();
}

std::optional<std::string> Settings::Find(std::string_view key) {
    auto it = Values().find(key);
    if (it != Values().end()) {
        return it->second;
    }
    if (const char* env = std::getenv(EnvironmentName(key).c_str())) {
        return std::string(env);
    }
    return std::nullopt;
}

std::string Settings::Get(std::string_view key, std::string_view fallback) {
    return Find(key).value_or(std::string(fallback));
}

// The words match exactly and in lower case: "True" warns and gives the fallback.
bool Settings::GetBool(std::string_view key, bool fallback) {
    auto value = Find(key);
    if (!value) {
        return fallback;
    }
    if (*value == "1" || *value == "true" || *value == "on" || *value == "yes") {
        return true;
    }
    if (*value == "0" || *value == "false" || *value == "off" || *value == "no") {
        return false;
    }
    Log::WarningF("Setting {} = '{}' is not a boolean; using {}", key, *value, fallback);
    return fallback;
}

int Settings::GetInt(std::string_view key, int fallback) {
    auto value = Find(key);
    if (!value) {
        return fallback;
    }
    int result = 0;
    auto [end, ec] = std::from_chars(value->data(), value->data() + value->size(), result);
    // The whole text must be consumed: "12px" stops at 'p' and is refused, as is a number outside
    // int's range.
    if (ec != std::errc() || end != value->data() + value->size()) {
        Log::WarningF("Setting {} = '{}' is not an integer; using {}", key, *value, fallback);
        return fallback;
    }
    return result;
}

float Settings::GetFloat(std::string_view key, float fallback) {
    auto value = Find(key);
    if (!value) {
        return fallback;
    }
    char* end = nullptr;
    errno = 0;
    const float result = std::strtof(value->c_str(), &end);
    // For empty text, end equals the end of the string, so emptiness needs its own test.
    if (end != value->c_str() + value->size() || value->empty()) {
        Log::WarningF("Setting {} = '{}' is not a number; using {}", key, *value, fallback);
        return fallback;
    }
    // "nan", "inf" and values past a float's range (read as infinity) would poison whatever
    // they feed; a value too small for a float just rounds towards zero.
    if (!std::isfinite(result) || (errno == ERANGE && std::fabs(result) > 1.0f)) {
        Log::WarningF("Setting {} = '{}' is not a finite float; using {}", key, *value, fallback);
        return fallback;
    }
    return result;
}

std::map<int, std::string> Settings::ParseCommandLine(int argc, char** argv) {
    std::map<int, std::string> rest;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        // A trailing --set without a value falls through to the unused arguments, which are keyed
        // by their argv index.
        if (arg == "--set" && i + 1 < argc) {
            std::string_view pair = argv[++i];
            // Only the first '=' splits: "a=b=c" stores "b=c" under "a".
            auto eq = pair.find('=');
            if (eq == std::string_view::npos || eq == 0) {
                Log::WarningF("Ignoring --set '{}': expected key=value", pair);
                continue;
            }
            Set(std::string(pair.substr(0, eq)), std::string(pair.substr(eq + 1)));
        } else {
            rest.emplace(i, std::string(arg));
        }
    }
    return rest;
}

} // namespace engine
