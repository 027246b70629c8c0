#pragma once

#include "engine/core/Asset.h"

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

struct _TTF_Font;

namespace engine {

class FontKerning;

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };
ENGINE_ENUM(FontStyle, Normal, Bold, Italic, BoldAndItalic)

// A TrueType font (SDL2_ttf) kept as its file's bytes; opened per size and style on demand.
// Documents name a font file of their source; "DejaVuSans.ttf" and the other DejaVu files
// that no source holds are read from the system font folder (setting ui.fontFolder, default
// /usr/share/fonts/truetype/dejavu).
class Font : public Asset {
    ENGINE_OBJECT(Font, Asset, "engine::Font")
public:
    static constexpr const char* kDefaultFontFile = "DejaVuSans.ttf";
    static constexpr const char* kDefaultFontFolder = "/usr/share/fonts/truetype/dejavu";
    static constexpr int kMinSize = 1;
    static constexpr int kMaxSize = 500;
    static constexpr std::size_t kMaxFileBytes = std::size_t{64} << 20;

    Font();
    ~Font() override;
    Font(const Font&) = delete;
    Font& operator=(const Font&) = delete;

    // Null (with the reason in `error` and the log) when the bytes are no usable font.
    static std::shared_ptr<Font> FromBytes(std::vector<std::uint8_t> bytes, std::string name,
                                           std::string* error = nullptr);
    // A DejaVu file from the system font folder; null when it is missing or the name is not a
    // plain file name.
    static std::shared_ptr<Font> LoadBuiltin(std::string_view fileName,
                                             std::string* error = nullptr);
    static bool IsBuiltinName(std::string_view fileName);

    // The opened font for a size (clamped to kMinSize..kMaxSize) and TTF style bits; null when
    // it cannot be opened. Owned by this font.
    _TTF_Font* Handle(int size, int ttfStyle) const;
    // Pair kerning from the font's tables; null when the font has no bytes.
    const FontKerning* Kerning() const;

private:
    std::vector<std::uint8_t> m_bytes;
    mutable std::map<std::pair<int, int>, _TTF_Font*> m_handles;
    mutable std::unique_ptr<FontKerning> m_kerning;
};

} // namespace engine
