#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// Small file helpers shared by the services and the content cache. They never log, so a worker
// thread may use them; callers report the error text.
class FileUtil {
public:
    // Writes to a temporary name next to `path`, then renames, so readers see the old file or
    // the whole new one, never half of it.
    static bool WriteAtomically(const std::filesystem::path& path,
                                std::span<const std::uint8_t> bytes, std::string& error);
    static bool WriteAtomically(const std::filesystem::path& path, std::string_view text,
                                std::string& error);
    // Empty when missing, unreadable or larger than maxBytes.
    static std::optional<std::string> ReadText(const std::filesystem::path& path,
                                               std::size_t maxBytes);
    // A name no other writer in this process or another one uses at the same time.
    static std::filesystem::path TemporaryNameFor(const std::filesystem::path& path);
};

} // namespace engine
