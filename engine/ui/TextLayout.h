#pragma once

#include "engine/math/Color.h"
#include "engine/math/Rect.h"
#include "engine/math/Vector2.h"
#include "engine/ui/RichText.h"
#include "engine/ui/TextAnchor.h"

#include <optional>
#include <string>
#include <vector>

namespace engine {

class Font;
class Texture2D;

struct TextLayoutSettings {
    const Font* font = nullptr;
    int fontSize = 14;
    bool bold = false;
    bool italic = false;
    float lineSpacing = 1.0f;
    TextAnchor alignment = TextAnchor::UpperLeft;
    bool wrap = true;
    bool truncate = true;
    // The rectangle's size in canvas units (one unit is one pixel of the glyph images).
    Vector2 extents;
    // Sizes of <size> runs are multiplied by this (best fit shrinks them with the text).
    float runSizeScale = 1.0f;
};

// A stretch of one style on one line between kerned pairs, in whole units from the block's top-left
// corner (y down).
struct TextPiece {
    std::string text;
    int size = 0;
    int ttfStyle = 0;
    std::optional<Color> color;
    int link = -1;
    int line = 0;
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};

// Text broken into lines and pieces for a rectangle: words wrap at spaces (a word wider than
// the line breaks between characters), explicit line breaks always break, and with truncation
// only the lines that fit the height whole are kept.
class TextLayout {
public:
    // Longer texts are cut (with a warning) before layout.
    static constexpr std::size_t kMaxTextBytes = 64 * 1024;

    void Build(const RichTextDocument& document, const TextLayoutSettings& settings);

    const std::vector<TextPiece>& Pieces() const { return m_pieces; }
    // Size of the laid-out block (the visible lines) and of every line before truncation.
    int Width() const { return m_width; }
    int Height() const { return m_height; }
    int FullHeight() const { return m_fullHeight; }
    int LineCount() const { return static_cast<int>(m_visibleLines); }
    // Whether everything was kept (no truncated lines) and, when not wrapping, fits the width.
    bool Fits(const Vector2& extents, bool wrap) const;
    // The widest line without wrapping: the text's natural width.
    static int NaturalWidth(const RichTextDocument& document, TextLayoutSettings settings);

    // A piece's rectangle in the local space of a rectangle `area` (y up).
    Rect PieceArea(const TextPiece& piece, const Rect& area) const;
    // Draws the pieces in white into `texture` (resized to the block); false when empty.
    bool Rasterize(Texture2D& texture) const;

private:
    struct Line {
        int width = 0;
        int top = 0;
        int height = 0;
    };

    std::vector<TextPiece> m_pieces;
    std::vector<Line> m_lines;
    TextLayoutSettings m_settings;
    int m_width = 0;
    int m_height = 0;
    int m_fullHeight = 0;
    std::size_t m_visibleLines = 0;
};

} // namespace engine
