#pragma once

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace engine {

// SHA-256 over libcrypto, fed piece by piece (a download hashes as it arrives).
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Update(const void* data, std::size_t size);
    // Lower-case hex of the 32-byte digest; the hasher starts over afterwards.
    std::string FinishHex();

    static std::string Of(std::span<const std::uint8_t> bytes);
    static std::string Of(std::string_view text);
    // Empty when the file cannot be read.
    static std::optional<std::string> OfFile(const std::filesystem::path& path);
    // 64 hex digits (either case).
    static bool IsHexDigest(std::string_view text);

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

} // namespace engine
