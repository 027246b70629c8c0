// Feeds bytes to the remote configuration as a fetched answer, then reads every key it holds
// as every kind of value.
#include "FuzzKit.h"

#include "engine/services/RemoteConfig.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text = fuzzkit::Text(data, size);
    engine::RemoteConfig::Reset();
    if (!engine::RemoteConfig::TakeAnswer(text, "fuzz.json")) {
        return 0;
    }
    const nlohmann::json keys = nlohmann::json::parse(text, nullptr, false);
    for (const auto& [key, value] : keys.items()) {
        (void)engine::RemoteConfig::HasKey(key);
        (void)engine::RemoteConfig::GetString(key);
        (void)engine::RemoteConfig::GetBool(key);
        (void)engine::RemoteConfig::GetInt(key);
        (void)engine::RemoteConfig::GetLong(key);
        (void)engine::RemoteConfig::GetFloat(key);
    }
    return 0;
}
