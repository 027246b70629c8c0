#pragma once

#include <functional>
#include <string>
#include <string_view>

namespace engine {

// Opening addresses outside the app and the share sheet, on a desktop.
class Links {
public:
    using Opener = std::function<bool(const std::string& url)>;

    // Opens https and mailto addresses with the desktop's opener; any other scheme, or an
    // address with spaces or control characters, is refused with a log line.
    static bool OpenUrl(std::string_view url);
    static bool IsOpenable(std::string_view url);
    // Puts the text on the clipboard (SDL's video subsystem must run) and logs it.
    static bool Share(std::string_view text);
    // Percent-encodes everything but A-Z a-z 0-9 - _ . ~ (for mailto subjects and bodies, and
    // query values).
    static std::string EscapeUrl(std::string_view text);
    // Replaces the desktop's opener (tests); an empty opener restores it.
    static void SetOpener(Opener opener);
};

} // namespace engine
