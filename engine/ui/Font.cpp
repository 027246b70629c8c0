/*
 * Turns font files into SDL_ttf handles and kerning data. The asset loader takes bytes from a
 * document's source or, for a plain .ttf name the source lacks, from the system font folder; both
 * paths end in FromBytes, which accepts a font after one trial opening. Handle and Kerning then
 * build what they need on first request and cache it. Handles and kerning both read m_bytes in
 * place, so the vector must stay unchanged while either exists.
 */
#include "engine/ui/Font.h"

#include "engine/core/Assets.h"
#include "engine/core/Log.h"
#include "engine/core/Settings.h"
#include "engine/math/Mathf.h"
#include "engine/ui/FontKerning.h"

#include <SDL_ttf.h>

#include <filesystem>
#include <fstream>

namespace engine {

ENGINE_REGISTER(Font)

namespace {

// Opened handles are cached per font; a text that asks for many sizes (best fit) stays bounded.
constexpr std::size_t kMaxHandles = 48;

// The static runs the start-up once per process. A failure is remembered too, so later calls
// answer false without trying again.
bool EnsureTtf() {
    static const bool ready = [] {
        if (TTF_WasInit() == 0 && TTF_Init() != 0) {
            Log::ErrorF("[UI] SDL_ttf could not start: {}", TTF_GetError());
            return false;
        }
        return true;
    }();
    return ready;
}

std::shared_ptr<Asset> LoadFont(const AssetSource& source, std::string_view name,
                                std::string& error) {
    // The source wins: a file it holds under a built-in name is used before the system folder is
    // looked at.
    if (!source.Exists(name) && Font::IsBuiltinName(name)) {
        return Font::LoadBuiltin(name, &error);
    }
    auto bytes = source.Read(name);
    if (!bytes) {
        error = "font '" + std::string(name) + "' is not in " + source.Label();
        return nullptr;
    }
    return Font::FromBytes(std::move(*bytes), std::string(name), &error);
}

// Registration happens as a side effect of initialising this constant; its value is not read here.
[[maybe_unused]] const bool kLoaderRegistered =
    Assets::RegisterLoader(Font::StaticType(), LoadFont);

} // namespace

Font::Font() = default;

// TTF_CloseFont needs a running SDL_ttf, so handles are left alone when the library has already
// shut down before the font dies.
Font::~Font() {
    for (auto& [key, handle] : m_handles) {
        if (handle && TTF_WasInit() != 0) {
            TTF_CloseFont(handle);
        }
    }
}

std::shared_ptr<Font> Font::FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                      std::string* error) {
    auto fail = [&](const std::string& message) -> std::shared_ptr<Font> {
        Log::ErrorF("[UI] font '{}': {}", name, message);
        if (error) {
            *error = message;
        }
        return nullptr;
    };
    if (!EnsureTtf()) {
        return fail("SDL_ttf is not available");
    }
    if (bytes.empty() || bytes.size() > kMaxFileBytes) {
        return fail("the file is empty or too large");
    }
    auto font = std::make_shared<Font>();
    font->m_bytes = std::move(bytes);
    font->SetName(name);
    font->SetAssetName(name);
    // Opening at size 12 is the validity test for the bytes. The handle stays in the cache and
    // counts towards kMaxHandles.
    if (!font->Handle(12, TTF_STYLE_NORMAL)) {
        return fail(std::string("not a usable TrueType font: ") + TTF_GetError());
    }
    return font;
}

// Five characters is the shortest match, as in "a.ttf". Path separators fail the character test
// and ".." is refused, so the joined path stays directly inside the font folder. The suffix is
// case-sensitive: "A.TTF" is refused.
bool Font::IsBuiltinName(std::string_view fileName) {
    if (fileName.size() < 5 || fileName.size() > 64 ||
        fileName.substr(fileName.size() - 4) != ".ttf") {
        return false;
    }
    for (char c : fileName) {
        const bool plain = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') ||
                           (c >= '0' && c <= '9') || c == '-' || c == '_' || c == '.';
        if (!plain) {
            return false;
        }
    }
    return fileName.find("..") == std::string_view::npos;
}

std::shared_ptr<Font> Font::LoadBuiltin(std::string_view fileName, std::string* error) {
    const std::string name(fileName);
    if (!IsBuiltinName(fileName)) {
        if (error) {
            *error = "'" + name + "' is not a font file name";
        }
        return nullptr;
    }
    const std::filesystem::path path =
        std::filesystem::path(Settings::Get("ui.fontFolder", kDefaultFontFolder)) / name;
    std::error_code ec;
    // The error_code overload reports a missing file without throwing, and the size is checked
    // before the buffer is allocated.
    const auto size = std::filesystem::file_size(path, ec);
    if (ec || size == 0 || size > kMaxFileBytes) {
        const std::string message = "cannot read font " + path.string();
        Log::Error("[UI] " + message);
        if (error) {
            *error = message;
        }
        return nullptr;
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(size));
    std::ifstream in(path, std::ios::binary);
    in.read(reinterpret_cast<char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    if (!in) {
        if (error) {
            *error = "cannot read font " + path.string();
        }
        return nullptr;
    }
    return FromBytes(std::move(bytes), name, error);
}

_TTF_Font* Font::Handle(int size, int ttfStyle) const {
    if (m_bytes.empty() || !EnsureTtf()) {
        return nullptr;
    }
    // Clamping comes before the key is built, so sizes 500 and 900 share one entry.
    size = Mathf::Clamp(size, kMinSize, kMaxSize);
    const auto key = std::make_pair(size, ttfStyle);
    if (auto it = m_handles.find(key); it != m_handles.end()) {
        return it->second;
    }
    // A full cache is emptied as a whole, which closes handles given out earlier. Callers must
    // therefore fetch a handle again instead of keeping it across calls with other sizes or
    // styles.
    if (m_handles.size() >= kMaxHandles) {
        for (auto& [k, handle] : m_handles) {
            if (handle) {
                TTF_CloseFont(handle);
            }
        }
        m_handles.clear();
    }
    // The stream reads m_bytes without copying. The cast to int fits because FromBytes limits the
    // file to kMaxFileBytes, and the argument 1 makes SDL_ttf close the stream, also when opening
    // fails.
    SDL_RWops* stream = SDL_RWFromConstMem(m_bytes.data(), static_cast<int>(m_bytes.size()));
    TTF_Font* handle = stream ? TTF_OpenFontRW(stream, 1, size) : nullptr;
    if (handle) {
        TTF_SetFontStyle(handle, ttfStyle);
    }
    // A null result is cached as well, so a size that failed is not retried until the cache is
    // emptied.
    m_handles[key] = handle;
    return handle;
}

const FontKerning* Font::Kerning() const {
    if (m_bytes.empty()) {
        return nullptr;
    }
    // FontKerning keeps pointing into m_bytes; m_kerning is declared after it and so is destroyed
    // first.
    if (!m_kerning) {
        m_kerning = std::make_unique<FontKerning>(m_bytes);
    }
    return m_kerning.get();
}

} // namespace engine
