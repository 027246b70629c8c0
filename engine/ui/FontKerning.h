#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

struct hb_blob_t;
struct hb_face_t;
struct hb_font_t;
struct hb_buffer_t;

namespace engine {

// Pair kerning from a font's own tables (GPOS or kern) through HarfBuzz. SDL2_ttf alone kerns
// only with the old kern table, which many fonts (DejaVu among them) leave out, so titles set
// through it alone come out loose. The font's bytes must outlive this object.
class FontKerning {
public:
    // From `byte` of the measured text on, glyphs sit `x` whole pixels from where they would sit
    // without kerning (the sum of every pair before, rounded once).
    struct Shift {
        std::size_t byte = 0;
        int x = 0;
    };

    explicit FontKerning(std::span<const std::uint8_t> fontBytes);
    ~FontKerning();
    FontKerning(const FontKerning&) = delete;
    FontKerning& operator=(const FontKerning&) = delete;

    // The places in `utf8` where the shift changes, in order, at a size of `pixelSize` pixels
    // per em (SDL2_ttf's point size). Empty when nothing kerns or the text does not run left to
    // right (it is then set as SDL2_ttf sets it).
    std::vector<Shift> Shifts(std::string_view utf8, int pixelSize) const;

private:
    hb_blob_t* m_blob = nullptr;
    hb_face_t* m_face = nullptr;
    hb_font_t* m_font = nullptr;
    hb_buffer_t* m_kerned = nullptr;
    hb_buffer_t* m_plain = nullptr;
};

} // namespace engine
