/*
 * Decides whether a name may be looked up in an asset source by walking its '/'-separated segments
 * and refusing the whole name at the first bad one.
 */
#include "engine/core/AssetSource.h"

namespace engine {
namespace {

constexpr std::size_t kMaxNameLength = 512;

bool IsUnsafeCharacter(char c) {
    const auto byte = static_cast<unsigned char>(c);
    // Backslashes and colons would be separators or drive letters elsewhere.
    return byte < 0x20 || byte == 0x7f || c == '\\' || c == ':';
}

} // namespace

bool IsSafeAssetName(std::string_view name) {
    if (name.empty() || name.size() > kMaxNameLength || name.front() == '/' || name.back() == '/') {
        return false;
    }
    std::size_t start = 0;
    while (start <= name.size()) {
        std::size_t end = name.find('/', start);
        // The last segment has no slash after it, so it runs to the end of the name; start then
        // becomes size + 1 and the loop ends.
        if (end == std::string_view::npos) {
            end = name.size();
        }
        const std::string_view segment = name.substr(start, end - start);
        // A doubled slash, as in "a//b", shows up here as an empty segment.
        if (segment.empty() || segment == "." || segment == "..") {
            return false;
        }
        for (char c : segment) {
            if (IsUnsafeCharacter(c)) {
                return false;
            }
        }
        start = end + 1;
    }
    return true;
}

} // namespace engine
