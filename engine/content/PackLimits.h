#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace engine {

// What one pack entry may make the app allocate. Entries are read whole into memory, so the size
// an archive declares is bounded by what the entry is, and a small archive cannot declare a huge
// entry of nothing (a zip of zeros inflates a thousandfold). Checked when a pack is opened, which
// every download passes before it enters the cache.
class PackLimits {
public:
    // Above this many bytes an entry may inflate at most kMaxInflationRatio times its stored
    // size; smaller ones are harmless whatever they hold.
    static constexpr std::uint64_t kRatioFreeBytes = std::uint64_t{1} << 20;
    static constexpr std::uint64_t kMaxInflationRatio = 200;
    // The same for a whole pack, whose entries may together hold this much whatever they are.
    static constexpr std::uint64_t kPackRatioFreeBytes = 16 * kRatioFreeBytes;

    // The largest entry of a manifest type ("binary" for files the manifest does not list).
    static std::uint64_t MaxEntryBytes(std::string_view type);
    // What is wrong with an entry's declared sizes, or empty.
    static std::string CheckEntry(std::string_view name, std::string_view type, std::uint64_t size,
                                  std::uint64_t storedSize);
    // The same ceiling over the whole pack, so many small entries of nothing cannot add up to
    // what one large one may not be.
    static std::string CheckTotal(std::uint64_t size, std::uint64_t storedSize);
};

} // namespace engine
