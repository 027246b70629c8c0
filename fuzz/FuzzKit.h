// Shared by the engine's fuzz targets: files held in memory, and a quiet log (a line per input
// would be most of the time spent).
#pragma once

#include "engine/core/AssetSource.h"
#include "engine/core/Log.h"

#include <cstdint>
#include <cstdlib>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace fuzzkit {

class MemorySource final : public engine::AssetSource {
public:
    explicit MemorySource(std::string label) : m_label(std::move(label)) {}
    void Add(std::string name, std::string_view bytes) {
        m_files[std::move(name)] = std::string(bytes);
    }
    std::string Label() const override { return m_label; }
    bool Exists(std::string_view name) const override {
        return m_files.count(std::string(name)) > 0;
    }
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const override {
        auto it = m_files.find(std::string(name));
        if (it == m_files.end()) {
            return std::nullopt;
        }
        return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
    }
    std::vector<std::string> List() const override {
        std::vector<std::string> names;
        for (const auto& [name, bytes] : m_files) {
            names.push_back(name);
        }
        return names;
    }

private:
    std::string m_label;
    std::map<std::string, std::string> m_files;
};

inline std::string_view Text(const std::uint8_t* data, std::size_t size) {
    return {reinterpret_cast<const char*>(data), size};
}

} // namespace fuzzkit

// Every target keeps the log quiet; errors still reach the console when FUZZ_VERBOSE is set.
extern "C" int LLVMFuzzerInitialize(int*, char***) {
    if (!std::getenv("FUZZ_VERBOSE")) {
        // One past the highest level: nothing is printed.
        engine::Log::SetConsoleLevel(static_cast<engine::LogLevel>(3));
    }
    return 0;
}
