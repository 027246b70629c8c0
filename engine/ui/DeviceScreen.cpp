/*
 * Works out the usable part of the screen by taking four pixel insets, read from a setting as
 * text, off its edges. The setting is looked up and parsed on each SafeArea call, so nothing is
 * cached here and a change shows at the next call. SetSafeAreaInsets writes the comma-joined form
 * that ParseInsets reads, clamped to the range the parser accepts.
 */
#include "engine/ui/DeviceScreen.h"

#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/render/Screen.h"

#include <algorithm>
#include <charconv>
#include <string>

namespace engine {

namespace {

constexpr int kMaxInset = 100000;

std::string_view Trim(std::string_view text) {
    while (!text.empty() && text.front() == ' ') {
        text.remove_prefix(1);
    }
    while (!text.empty() && text.back() == ' ') {
        text.remove_suffix(1);
    }
    return text;
}

} // namespace

int DeviceScreen::Width() {
    return std::max(0, Screen::Width());
}

int DeviceScreen::Height() {
    return std::max(0, Screen::Height());
}

std::optional<DeviceScreen::Insets> DeviceScreen::ParseInsets(std::string_view text) {
    int values[4] = {};
    for (int i = 0; i < 4; ++i) {
        const auto comma = text.find(',');
        // The first three numbers need a comma after them and the fourth must have none, so both
        // "1,2,3" and "1,2,3,4,5" are refused.
        if ((i < 3) == (comma == std::string_view::npos)) {
            return std::nullopt;
        }
        const std::string_view part = Trim(text.substr(0, comma));
        // from_chars does not skip leading blanks, hence the Trim; the end pointer check refuses
        // trailing text such as "12px".
        const auto parsed = std::from_chars(part.data(), part.data() + part.size(), values[i]);
        if (part.empty() || parsed.ec != std::errc() || parsed.ptr != part.data() + part.size() ||
            values[i] < 0 || values[i] > kMaxInset) {
            return std::nullopt;
        }
        text = comma == std::string_view::npos ? std::string_view() : text.substr(comma + 1);
    }
    return Insets{values[0], values[1], values[2], values[3]};
}

Rect DeviceScreen::SafeArea() {
    const int width = Width();
    const int height = Height();
    const std::optional<std::string> setting = Settings::Find(kInsetsSetting);
    Insets insets;
    if (setting && !setting->empty()) {
        if (auto parsed = ParseInsets(*setting)) {
            insets = *parsed;
        } else {
            Log::WarningF("[UI] setting {} '{}' is not \"left,bottom,right,top\"; ignored",
                          kInsetsSetting, *setting);
        }
    }
    const int left = std::min(insets.left, width);
    const int bottom = std::min(insets.bottom, height);
    // Left and bottom take their share first and right and top get at most what remains: on a
    // width of 1080, insets of 100 and 2000 become 100 and 980, which leaves a width of 0, not a
    // negative one.
    const int right = std::min(insets.right, width - left);
    const int top = std::min(insets.top, height - bottom);
    return {static_cast<float>(left), static_cast<float>(bottom),
            static_cast<float>(width - left - right), static_cast<float>(height - bottom - top)};
}

void DeviceScreen::SetSafeAreaInsets(int left, int bottom, int right, int top) {
    Settings::Set(kInsetsSetting, std::to_string(std::clamp(left, 0, kMaxInset)) + "," +
                                      std::to_string(std::clamp(bottom, 0, kMaxInset)) + "," +
                                      std::to_string(std::clamp(right, 0, kMaxInset)) + "," +
                                      std::to_string(std::clamp(top, 0, kMaxInset)));
}

void DeviceScreen::ClearSafeAreaInsets() {
    Settings::Unset(kInsetsSetting);
}

} // namespace engine
