/*
 * Hands web and mail addresses to the desktop and shared text to the clipboard. OpenUrl puts an
 * address through IsOpenable before any opener sees it, whether that is a replacement set through
 * SetOpener or SDL's own. A refusal or an SDL failure is logged and answered with false.
 */
#include "engine/services/Links.h"

#include "engine/core/Log.h"

#include <SDL.h>

#include <algorithm>
#include <cctype>

namespace engine {
namespace {

constexpr std::size_t kMaxUrlLength = 4096;

Links::Opener& CustomOpener() {
    static Links::Opener opener;
    return opener;
}

bool StartsWithNoCase(std::string_view text, std::string_view prefix) {
    return text.size() >= prefix.size() &&
           std::equal(prefix.begin(), prefix.end(), text.begin(), [](char a, char b) {
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

bool HasUnsafeCharacter(std::string_view url) {
    return std::any_of(url.begin(), url.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        // The bound includes 0x20, the space itself; bytes from 0x80 up pass.
        return byte <= 0x20 || byte == 0x7f;
    });
}

} // namespace

bool Links::IsOpenable(std::string_view url) {
    if (url.size() > kMaxUrlLength || HasUnsafeCharacter(url)) {
        return false;
    }
    if (StartsWithNoCase(url, "https://")) {
        const std::string_view rest = url.substr(8);
        return !rest.empty() && rest.front() != '/';
    }
    if (StartsWithNoCase(url, "mailto:")) {
        return url.size() > 7;
    }
    return false;
}

bool Links::OpenUrl(std::string_view url) {
    if (!IsOpenable(url)) {
        // The excerpt is cut to 200 characters, since a refused address may be of any length.
        Log::WarningF("Links: refused to open '{}': only https and mailto addresses are opened",
                      url.substr(0, 200));
        return false;
    }
    // SDL and the custom opener need a std::string or a terminated C string, which a string_view
    // does not guarantee.
    const std::string address(url);
    Log::InfoF("Links: opening {}", address);
    if (CustomOpener()) {
        return CustomOpener()(address);
    }
    if (SDL_OpenURL(address.c_str()) != 0) {
        Log::ErrorF("Links: the desktop could not open {}: {}", address, SDL_GetError());
        return false;
    }
    return true;
}

bool Links::Share(std::string_view text) {
    // Logged before the checks, so the text is on record even when the clipboard cannot be used.
    Log::InfoF("Links: share '{}'", text);
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        Log::Warning("Links: no clipboard without a video subsystem; the text was only logged");
        return false;
    }
    const std::string copy(text);
    if (SDL_SetClipboardText(copy.c_str()) != 0) {
        Log::ErrorF("Links: cannot put the text on the clipboard: {}", SDL_GetError());
        return false;
    }
    return true;
}

std::string Links::EscapeUrl(std::string_view text) {
    static constexpr char kHex[] = "0123456789ABCDEF";
    std::string out;
    out.reserve(text.size());
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        const bool alphanumeric =
            (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
        if (alphanumeric || c == '-' || c == '_' || c == '.' || c == '~') {
            out += c;
        } else {
            out += '%';
            // The high four bits come first: a space, 0x20, becomes "%20". Text is encoded byte by
            // byte, so a two-byte UTF-8 character such as C3 A9 becomes "%C3%A9".
            out += kHex[byte >> 4];
            out += kHex[byte & 0x0f];
        }
    }
    return out;
}

void Links::SetOpener(Opener opener) {
    CustomOpener() = std::move(opener);
}

} // namespace engine
