/*
 * Judges the sizes an archive declares, before anything is inflated here, and answers with a
 * message or an empty string. CheckEntry applies the ceiling of the entry's type and then the
 * inflation ratio; CheckTotal applies only the ratio, with a larger free allowance.
 */
#include "engine/content/PackLimits.h"

#include <fmt/format.h>

#include <array>
#include <utility>

namespace engine {
namespace {

constexpr std::uint64_t kMiB = std::uint64_t{1} << 20;

// Documents are text, pictures and sounds are bounded by what the decoders accept (a WAV of
// the longest clip is about 115 MB), and only video is large.
constexpr std::array<std::pair<std::string_view, std::uint64_t>, 12> kLimits = {{
    {"scene", 16 * kMiB},
    {"template", 16 * kMiB},
    {"data", 16 * kMiB},
    {"text", 16 * kMiB},
    {"controller", 4 * kMiB},
    {"clip", 4 * kMiB},
    {"texture", 64 * kMiB},
    {"sprite", 64 * kMiB},
    {"font", 32 * kMiB},
    {"audio", 128 * kMiB},
    {"video", 1024 * kMiB},
    {"binary", 64 * kMiB},
}};

std::string Bytes(std::uint64_t bytes) {
    // Only whole MiB are shortened: 16777216 gives "16 MiB", 1572864 gives "1572864 bytes".
    return bytes >= kMiB && bytes % kMiB == 0 ? fmt::format("{} MiB", bytes / kMiB)
                                              : fmt::format("{} bytes", bytes);
}

bool InflatesTooFar(std::uint64_t size, std::uint64_t storedSize, std::uint64_t freeBytes) {
    // The zero test must come before the division. With 1 MiB free, 2097152 bytes from 10000
    // stored give a quotient of 209 and are refused; from 10486 stored the quotient is 199 and
    // they pass.
    return size > freeBytes &&
           (storedSize == 0 || size / storedSize >= PackLimits::kMaxInflationRatio);
}

} // namespace

std::uint64_t PackLimits::MaxEntryBytes(std::string_view type) {
    for (const auto& [kind, limit] : kLimits) {
        if (kind == type) {
            return limit;
        }
    }
    // A type without a row gets the "binary" limit. The recursion ends only because kLimits has
    // that row.
    return MaxEntryBytes("binary");
}

std::string PackLimits::CheckEntry(std::string_view name, std::string_view type, std::uint64_t size,
                                   std::uint64_t storedSize) {
    const std::uint64_t limit = MaxEntryBytes(type);
    if (size > limit) {
        return fmt::format("entry '{}' declares {} bytes, more than the {} a {} entry may hold",
                           name, size, Bytes(limit), type);
    }
    if (InflatesTooFar(size, storedSize, kRatioFreeBytes)) {
        return fmt::format("entry '{}' declares {} bytes from {} stored, more than {} times its "
                           "stored size",
                           name, size, storedSize, kMaxInflationRatio);
    }
    return {};
}

std::string PackLimits::CheckTotal(std::uint64_t size, std::uint64_t storedSize) {
    if (InflatesTooFar(size, storedSize, kPackRatioFreeBytes)) {
        return fmt::format("its entries declare {} bytes in all from {} stored, more than {} "
                           "times their stored size",
                           size, storedSize, kMaxInflationRatio);
    }
    return {};
}

} // namespace engine
