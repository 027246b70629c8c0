/*
 * Measures kerning by shaping the same text twice with HarfBuzz, once with the kern feature on and
 * once off, and comparing glyph advances. The constructor builds the blob, face and font over the
 * caller's bytes, plus two buffers that Shifts reuses. Shifts is const yet changes the font's
 * scale and both buffers, so calls on one object must not overlap.
 */
#include "engine/ui/FontKerning.h"

#include <hb.h>

#include <cmath>
#include <limits>

namespace engine {

FontKerning::FontKerning(std::span<const std::uint8_t> fontBytes) {
    // Returning here leaves the pointers null; Shifts then answers empty, and the destroy
    // functions accept null.
    if (fontBytes.empty() || fontBytes.size() > std::numeric_limits<unsigned int>::max()) {
        return;
    }
    m_blob = hb_blob_create(reinterpret_cast<const char*>(fontBytes.data()),
                            static_cast<unsigned int>(fontBytes.size()), HB_MEMORY_MODE_READONLY,
                            nullptr, nullptr);
    m_face = hb_face_create(m_blob, 0);
    m_font = hb_font_create(m_face);
    m_kerned = hb_buffer_create();
    m_plain = hb_buffer_create();
}

FontKerning::~FontKerning() {
    hb_buffer_destroy(m_plain);
    hb_buffer_destroy(m_kerned);
    hb_font_destroy(m_font);
    hb_face_destroy(m_face);
    hb_blob_destroy(m_blob);
}

std::vector<FontKerning::Shift> FontKerning::Shifts(std::string_view utf8, int pixelSize) const {
    std::vector<Shift> shifts;
    if (m_font == nullptr || utf8.size() < 2 || pixelSize <= 0 ||
        utf8.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return shifts;
    }
    // 26.6 fixed point, as FreeType sizes glyphs for SDL2_ttf.
    const int scale = pixelSize * 64;
    hb_font_set_scale(m_font, scale, scale);
    // Clearing also drops the guessed direction and script, so they are guessed anew for each
    // buffer before the direction is tested.
    const auto shape = [&](hb_buffer_t* buffer, bool kern) {
        hb_buffer_clear_contents(buffer);
        hb_buffer_add_utf8(buffer, utf8.data(), static_cast<int>(utf8.size()), 0,
                           static_cast<int>(utf8.size()));
        hb_buffer_guess_segment_properties(buffer);
        if (hb_buffer_get_direction(buffer) != HB_DIRECTION_LTR) {
            return false;
        }
        const hb_feature_t feature{HB_TAG('k', 'e', 'r', 'n'), kern ? 1u : 0u,
                                   HB_FEATURE_GLOBAL_START, HB_FEATURE_GLOBAL_END};
        hb_shape(m_font, buffer, &feature, 1);
        return true;
    };
    if (!shape(m_kerned, true) || !shape(m_plain, false)) {
        return shifts;
    }
    unsigned int count = 0;
    unsigned int plainCount = 0;
    const hb_glyph_info_t* info = hb_buffer_get_glyph_infos(m_kerned, &count);
    const hb_glyph_position_t* kerned = hb_buffer_get_glyph_positions(m_kerned, nullptr);
    const hb_glyph_position_t* plain = hb_buffer_get_glyph_positions(m_plain, &plainCount);
    // Glyphs are compared by index, which means nothing if kerning changed their number.
    if (count != plainCount || info == nullptr || kerned == nullptr || plain == nullptr) {
        return shifts;
    }
    // A pair's adjustment sits on the first glyph's advance; the glyphs after it move by the sum.
    long long sum = 0;
    int last = 0;
    for (unsigned int i = 0; i + 1 < count; ++i) {
        sum += kerned[i].x_advance - plain[i].x_advance;
        // A cluster is the byte offset of its text, so a shift can start only where the cluster
        // changes. Differences inside one cluster still add to the sum.
        if (info[i + 1].cluster == info[i].cluster) {
            continue;
        }
        // Rounding the running sum keeps errors from piling up: three pairs of -40 units give -40,
        // -80 and -120, or -1, -1 and -2 pixels, where rounding each pair would reach -3. The
        // second pair adds no entry because x equals last.
        const int x = static_cast<int>(std::lround(static_cast<double>(sum) / 64.0));
        if (x != last && info[i + 1].cluster < utf8.size()) {
            shifts.push_back({info[i + 1].cluster, x});
            last = x;
        }
    }
    return shifts;
}

} // namespace engine
