/*
 * Builds the content folder's address and the joined strings of the content system.
 */
#include "engine/content/ContentAddress.h"

namespace engine::content_address {

std::string Default() {
    return "file://" PEMLO_BUILD_DIR "/content";
}

std::string Join(std::string base, std::string_view file) {
    // Every trailing slash goes, so "a//" with "b" gives "a/b", and an empty base gives "/b".
    while (!base.empty() && base.back() == '/') {
        base.pop_back();
    }
    return base + "/" + std::string(file);
}

std::string List(const std::vector<std::string>& parts, std::string_view separator) {
    std::string text;
    for (const auto& part : parts) {
        if (!text.empty()) {
            text += separator;
        }
        text += part;
    }
    return text;
}

} // namespace engine::content_address
