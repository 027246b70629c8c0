/*
 * Turns bytes, text or whole files into SHA-256 digests written as hex. The static helpers each
 * run a local hasher through Update and then FinishHex; a caller with data in pieces does the same
 * by hand. The digest context sits behind a pointer, which keeps OpenSSL out of the header.
 */
#include "engine/content/Sha256.h"

#include <openssl/evp.h>

#include <array>
#include <fstream>

namespace engine {

struct Sha256::Context {
    EVP_MD_CTX* ctx = EVP_MD_CTX_new();
    ~Context() { EVP_MD_CTX_free(ctx); }
    void Reset() { EVP_DigestInit_ex(ctx, EVP_sha256(), nullptr); }
};

Sha256::Sha256() : m_context(std::make_unique<Context>()) {
    m_context->Reset();
}

// Defined here because Context is incomplete in the header and unique_ptr needs the full type to
// delete it.
Sha256::~Sha256() = default;

void Sha256::Update(const void* data, std::size_t size) {
    if (size > 0) {
        EVP_DigestUpdate(m_context->ctx, data, size);
    }
}

std::string Sha256::FinishHex() {
    std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
    unsigned int length = 0;
    EVP_DigestFinal_ex(m_context->ctx, digest.data(), &length);
    m_context->Reset();
    static constexpr char kHex[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xaf gives 'a', then 'f', so 32 bytes make 64 digits.
        hex += kHex[digest[i] >> 4];
        hex += kHex[digest[i] & 0x0f];
    }
    return hex;
}

std::string Sha256::Of(std::span<const std::uint8_t> bytes) {
    Sha256 hasher;
    hasher.Update(bytes.data(), bytes.size());
    return hasher.FinishHex();
}

std::string Sha256::Of(std::string_view text) {
    Sha256 hasher;
    hasher.Update(text.data(), text.size());
    return hasher.FinishHex();
}

std::optional<std::string> Sha256::OfFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Sha256 hasher;
    std::array<char, 1 << 16> buffer{};
    while (in) {
        in.read(buffer.data(), buffer.size());
        // The last read usually comes up short, so gcount tells how much of the buffer is new.
        hasher.Update(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end of the file also stops the loop; bad() singles out a real read error.
    if (in.bad()) {
        return std::nullopt;
    }
    return hasher.FinishHex();
}

bool Sha256::IsHexDigest(std::string_view text) {
    if (text.size() != 64) {
        return false;
    }
    for (char c : text) {
        const bool hex = (c >= '0' && c <= '9') || (c >= 'a' && c <= 'f') || (c >= 'A' && c <= 'F');
        if (!hex) {
            return false;
        }
    }
    return true;
}

} // namespace engine
