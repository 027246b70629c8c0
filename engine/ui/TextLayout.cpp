/*
 * Turns styled runs of text into positioned pieces and then into pixels. Build resolves one style
 * per run, splits the text into words, spaces and breaks, fills lines greedily and emits pieces
 * measured from the block's top-left corner. PieceArea, Rasterize and Fits read what the last
 * Build stored, including the raw font pointer, so Build has to come first and the font has to
 * outlive them. NaturalWidth works on a temporary layout and leaves existing ones alone. Wrapping
 * and placement both take their widths from KernedSegments, which keeps them consistent.
 */
#include "engine/ui/TextLayout.h"

#include "engine/core/Log.h"
#include "engine/math/Mathf.h"
#include "engine/render/Texture.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/Font.h"
#include "engine/ui/FontKerning.h"

#include <SDL_ttf.h>

#include <algorithm>
#include <climits>
#include <cmath>

namespace engine {

namespace {

// Kept in a list parallel to the document's runs, so a run index finds both the style and the
// colour or link.
struct RunStyle {
    int size = 14;
    int ttf = TTF_STYLE_NORMAL;
};

enum class TokenKind { Word, Space, Break };

// The text is a view into the document's run, valid only while that document stays unchanged;
// Entry makes its own copy.
struct Token {
    std::string_view text;
    std::size_t run = 0;
    TokenKind kind = TokenKind::Word;
};

struct Entry {
    std::string text;
    std::size_t run = 0;
    // Used while wrapping only. Once entries are merged this value is stale, and the line is
    // measured again.
    int width = 0;
    bool space = false;
};

// SDL2_ttf needs a terminated string, which a view does not promise, hence the copy. A failed
// measurement counts as zero width.
int PlainWidth(TTF_Font* handle, std::string_view text) {
    if (text.empty()) {
        return 0;
    }
    const std::string copy(text);
    int width = 0;
    int height = 0;
    if (TTF_SizeUTF8(handle, copy.c_str(), &width, &height) != 0) {
        return 0;
    }
    return std::max(width, 0);
}

// A stretch of text between kerned pairs, placed `x` units from the start of the text.
struct Segment {
    std::size_t begin = 0;
    std::size_t end = 0;
    // The plain widths of the stretches before this one plus the kerning shift in force, so it can
    // be less than where the previous stretch ends.
    int x = 0;
    int width = 0;
};

// SDL2_ttf sets each stretch; the kerning between stretches moves them. Measuring and drawing
// both go through here, so a title is as wide on screen as its layout says.
std::vector<Segment> KernedSegments(const Font& font, const RunStyle& style,
                                    std::string_view text) {
    std::vector<Segment> segments;
    TTF_Font* handle = text.empty() ? nullptr : font.Handle(style.size, style.ttf);
    if (!handle) {
        return segments;
    }
    std::vector<FontKerning::Shift> shifts;
    if (const FontKerning* kerning = font.Kerning()) {
        shifts = kerning->Shifts(text, Mathf::Clamp(style.size, Font::kMinSize, Font::kMaxSize));
    }
    std::size_t begin = 0;
    int pen = 0;
    int shift = 0;
    // Runs once more than there are shifts, to emit the tail after the last one. With stretches
    // 10, 9 and 10 wide and shifts of -2 and -4, the segments start at 0, 10 - 2 = 8 and 19 - 4 =
    // 15, and the text ends at 25.
    for (std::size_t i = 0; i <= shifts.size(); ++i) {
        const std::size_t end = i < shifts.size() ? shifts[i].byte : text.size();
        // Skips empty stretches, so a shift at byte 0 or a repeated position yields no segment.
        if (end <= begin) {
            continue;
        }
        const int width = PlainWidth(handle, text.substr(begin, end - begin));
        segments.push_back({begin, end, pen + shift, width});
        pen += width;
        begin = end;
        if (i < shifts.size()) {
            // Replaces the previous shift instead of adding to it: each one is the total offset
            // for what follows.
            shift = shifts[i].x;
        }
    }
    return segments;
}

// The text ends where its last segment ends. The floor at zero covers negative shifts larger than
// the widths.
int Measure(const Font& font, const RunStyle& style, std::string_view text) {
    const std::vector<Segment> segments = KernedSegments(font, style, text);
    return segments.empty() ? 0 : std::max(0, segments.back().x + segments.back().width);
}

// Steps over UTF-8 continuation bytes (10xxxxxx) so that a cut never lands inside a character:
// from the start of a two-byte character at 0 it returns 2. `i` must be below the text's size.
std::size_t NextCodePoint(std::string_view text, std::size_t i) {
    ++i;
    while (i < text.size() && (static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) {
        ++i;
    }
    return i;
}

// Each newline becomes its own token, so two in a row give an empty line, while neighbouring
// spaces and tabs share one token. Runs are split separately, so a token has exactly one style.
void Tokenize(std::string_view text, std::size_t run, std::vector<Token>& out) {
    std::size_t i = 0;
    while (i < text.size()) {
        const char c = text[i];
        if (c == '\n') {
            out.push_back({text.substr(i, 1), run, TokenKind::Break});
            ++i;
            continue;
        }
        const bool space = c == ' ' || c == '\t';
        std::size_t j = i;
        while (j < text.size() && text[j] != '\n' && (text[j] == ' ' || text[j] == '\t') == space) {
            ++j;
        }
        out.push_back({text.substr(i, j - i), run, space ? TokenKind::Space : TokenKind::Word});
        i = j;
    }
}

} // namespace

void TextLayout::Build(const RichTextDocument& document, const TextLayoutSettings& settings) {
    m_settings = settings;
    m_pieces.clear();
    m_lines.clear();
    m_width = m_height = m_fullHeight = 0;
    const Font* font = settings.font;
    if (!font) {
        return;
    }
    const int baseSize = Mathf::Clamp(settings.fontSize, Font::kMinSize, Font::kMaxSize);
    const int baseStyle =
        (settings.bold ? TTF_STYLE_BOLD : 0) | (settings.italic ? TTF_STYLE_ITALIC : 0);
    std::vector<RunStyle> styles;
    std::vector<Token> tokens;
    // Shared by all runs, in bytes: after a run of 60000 bytes, 5536 are left for the rest.
    std::size_t budget = kMaxTextBytes;
    for (std::size_t r = 0; r < document.runs.size(); ++r) {
        const RichTextRun& run = document.runs[r];
        RunStyle style;
        style.size = baseSize;
        if (run.size > 0) {
            // Only explicit run sizes are scaled; other runs take the base size as given. A run of
            // size 20 at scale 0.5 becomes 10.
            const float scaled = std::round(static_cast<float>(run.size) * settings.runSizeScale);
            style.size = Mathf::Clamp(static_cast<int>(scaled), Font::kMinSize, Font::kMaxSize);
        }
        // Flags are combined, so a run can add bold or italic to the base style but cannot remove
        // them.
        style.ttf =
            baseStyle | (run.bold ? TTF_STYLE_BOLD : 0) | (run.italic ? TTF_STYLE_ITALIC : 0);
        styles.push_back(style);
        std::string_view text = run.text;
        if (text.size() > budget) {
            Log::WarningF("[UI] text longer than {} bytes is cut", kMaxTextBytes);
            text = text.substr(0, budget);
        }
        budget -= text.size();
        Tokenize(text, r, tokens);
    }

    // Clamping would let NaN through, so non-finite spacing falls back to 1 first.
    const float lineSpacing = std::isfinite(settings.lineSpacing)
                                  ? Mathf::Clamp(settings.lineSpacing, 0.1f, 10.0f)
                                  : 1.0f;
    const bool wrap = settings.wrap;
    // The upper cap keeps the float within int range for the cast, and the lower one leaves a
    // narrow rectangle at least one unit per line.
    const int maxWidth =
        wrap ? std::max(1, static_cast<int>(std::floor(Mathf::Min(settings.extents.x, 1e7f))))
             : INT_MAX;

    std::vector<std::vector<Entry>> lines;
    std::vector<Entry> current;
    int x = 0;
    bool softStart = false;
    // A soft finish is a wrap: it drops trailing spaces so they do not widen the line and shift
    // its alignment. A hard finish, for an explicit break or the end of the text, keeps them.
    auto finish = [&](bool soft) {
        if (soft) {
            while (!current.empty() && current.back().space) {
                current.pop_back();
            }
        }
        lines.push_back(std::move(current));
        current.clear();
        x = 0;
        softStart = soft;
    };
    auto hasWord = [&current] {
        return std::any_of(current.begin(), current.end(), [](const Entry& e) { return !e.space; });
    };
    for (const Token& token : tokens) {
        const RunStyle& style = styles[token.run];
        if (token.kind == TokenKind::Break) {
            finish(false);
            continue;
        }
        if (token.kind == TokenKind::Space) {
            // Spaces at a wrap point vanish, but indentation at the start of the text or after an
            // explicit break stays.
            if (softStart && current.empty()) {
                continue;
            }
            const int width = Measure(*font, style, token.text);
            current.push_back({std::string(token.text), token.run, width, true});
            x += width;
            continue;
        }
        int width = Measure(*font, style, token.text);
        // A line holding only spaces is not wrapped, since trimming them would leave a blank line
        // above the word.
        if (wrap && x + width > maxWidth && hasWord()) {
            finish(true);
        }
        if (wrap && width > maxWidth - x) {
            std::string_view rest = token.text;
            while (!rest.empty()) {
                // Takes at least one character even if it is wider than the line, otherwise the
                // loop would never advance.
                std::size_t cut = NextCodePoint(rest, 0);
                while (cut < rest.size()) {
                    const std::size_t next = NextCodePoint(rest, cut);
                    // Measures the whole prefix so that kerning inside it counts. With a limit of
                    // 50 and five unkerned characters 20 wide, the chunks are 40, 40 and 20.
                    if (x + Measure(*font, style, rest.substr(0, next)) > maxWidth) {
                        break;
                    }
                    cut = next;
                }
                const int chunkWidth = Measure(*font, style, rest.substr(0, cut));
                current.push_back({std::string(rest.substr(0, cut)), token.run, chunkWidth, false});
                x += chunkWidth;
                softStart = false;
                rest.remove_prefix(cut);
                // The last chunk leaves its line open, so following text continues beside it.
                if (!rest.empty()) {
                    finish(true);
                }
            }
            continue;
        }
        current.push_back({std::string(token.text), token.run, width, false});
        x += width;
        softStart = false;
    }
    // Runs even with no tokens, so empty text has one line, and a trailing newline adds an empty
    // one.
    finish(false);

    const RunStyle baseRun{baseSize, baseStyle};
    int top = 0;
    for (std::size_t l = 0; l < lines.size(); ++l) {
        std::vector<Entry>& entries = lines[l];
        // One piece per stretch of the same run.
        std::vector<Entry> merged;
        for (Entry& e : entries) {
            // Joining words and spaces of a run lets kerning apply across them, which is why
            // widths are taken afresh below.
            if (!merged.empty() && merged.back().run == e.run) {
                merged.back().text += e.text;
            } else {
                merged.push_back(std::move(e));
            }
        }
        int ascent = 0;
        int lineSkip = 0;
        const auto metrics = [&](const RunStyle& style) {
            if (TTF_Font* handle = font->Handle(style.size, style.ttf)) {
                ascent = std::max(ascent, TTF_FontAscent(handle));
                lineSkip = std::max(lineSkip, TTF_FontLineSkip(handle));
            }
        };
        // An empty line has no run to take its height from, so it uses the base style.
        if (merged.empty()) {
            metrics(baseRun);
        }
        for (const Entry& e : merged) {
            metrics(styles[e.run]);
        }
        Line line;
        line.top = top;
        // Rounded up to whole units: a line skip of 17 at spacing 1.5 gives 25.5, stored as 26.
        line.height = std::max(1, static_cast<int>(std::ceil(lineSkip * lineSpacing)));
        int px = 0;
        for (const Entry& e : merged) {
            const RunStyle& style = styles[e.run];
            TTF_Font* handle = font->Handle(style.size, style.ttf);
            const std::vector<Segment> segments = KernedSegments(*font, style, e.text);
            // One piece per kerned stretch. Each piece but the last ends where the next
            // begins, so glyphs that overlap their neighbour are drawn once.
            for (std::size_t s = 0; s < segments.size(); ++s) {
                const Segment& segment = segments[s];
                TextPiece piece;
                piece.text = e.text.substr(segment.begin, segment.end - segment.begin);
                piece.size = style.size;
                piece.ttfStyle = style.ttf;
                piece.color = document.runs[e.run].color;
                piece.link = document.runs[e.run].link;
                piece.line = static_cast<int>(l);
                piece.x = px + segment.x;
                // For segments at 0, 8 and 15 with a last width of 10, the pieces are 8, 7 and 10
                // wide.
                piece.width = s + 1 < segments.size() ? std::max(1, segments[s + 1].x - segment.x)
                                                      : segment.width;
                // Puts all styles of a line on one baseline: beside an ascent of 20, a piece with
                // ascent 12 starts 8 units lower.
                piece.y = top + ascent - (handle ? TTF_FontAscent(handle) : 0);
                piece.height = handle ? TTF_FontHeight(handle) : 0;
                if (piece.width > 0 && piece.height > 0) {
                    m_pieces.push_back(std::move(piece));
                }
            }
            if (!segments.empty()) {
                px += std::max(0, segments.back().x + segments.back().width);
            }
        }
        line.width = px;
        m_lines.push_back(line);
        top += line.height;
    }
    m_fullHeight = top;

    std::size_t visible = m_lines.size();
    if (settings.truncate) {
        // Half a unit of tolerance absorbs fractional rectangles: three lines of 17 need 51 and
        // still fit a height of 50.6.
        const float limit = settings.extents.y + 0.5f;
        visible = 0;
        while (visible < m_lines.size() &&
               static_cast<float>(m_lines[visible].top + m_lines[visible].height) <= limit) {
            ++visible;
        }
    }
    // Only pieces are removed. The line list stays complete, so Fits can tell that something was
    // truncated.
    std::erase_if(m_pieces, [visible](const TextPiece& p) {
        return static_cast<std::size_t>(p.line) >= visible;
    });
    for (std::size_t l = 0; l < visible; ++l) {
        m_width = std::max(m_width, m_lines[l].width);
        m_height = m_lines[l].top + m_lines[l].height;
    }
    m_visibleLines = visible;
}

// The first test catches lines dropped by truncation, the second excess height when truncation was
// off. A wrapped line can still be too wide if a single character exceeds the limit.
bool TextLayout::Fits(const Vector2& extents, bool wrap) const {
    if (m_visibleLines < m_lines.size() || static_cast<float>(m_fullHeight) > extents.y + 0.5f) {
        return false;
    }
    if (wrap) {
        // A word broken between characters did not fit either.
        return std::all_of(m_lines.begin(), m_lines.end(), [&extents](const Line& line) {
            return static_cast<float>(line.width) <= extents.x + 0.5f;
        });
    }
    return static_cast<float>(m_width) <= extents.x + 0.5f;
}

// Settings come by value, so switching off wrapping and truncation does not reach the caller.
int TextLayout::NaturalWidth(const RichTextDocument& document, TextLayoutSettings settings) {
    settings.wrap = false;
    settings.truncate = false;
    TextLayout layout;
    layout.Build(document, settings);
    return layout.Width();
}

// Aligns the block vertically as a whole but each line horizontally by its own width, and flips y.
// With xMin 0, area width 101, line width 50 and column 0.5, the line starts at 25.5, rounded to
// 26.
Rect TextLayout::PieceArea(const TextPiece& piece, const Rect& area) const {
    const float column = AnchorColumn(m_settings.alignment);
    const float row = AnchorRow(m_settings.alignment);
    const int lineWidth = piece.line >= 0 && static_cast<std::size_t>(piece.line) < m_lines.size()
                              ? m_lines[static_cast<std::size_t>(piece.line)].width
                              : 0;
    // Whole units keep glyph images on pixel boundaries at scale 1.
    const float blockTop =
        std::round(area.yMax() - (area.height - static_cast<float>(m_height)) * row);
    const float lineLeft =
        std::round(area.xMin() + (area.width - static_cast<float>(lineWidth)) * column);
    const float left = lineLeft + static_cast<float>(piece.x);
    const float top = blockTop - static_cast<float>(piece.y);
    return {left, top - static_cast<float>(piece.height), static_cast<float>(piece.width),
            static_cast<float>(piece.height)};
}

bool TextLayout::Rasterize(Texture2D& texture) const {
    if (m_pieces.empty() || !m_settings.font) {
        return false;
    }
    int width = 1;
    int height = 1;
    for (const TextPiece& piece : m_pieces) {
        width = std::max(width, piece.x + piece.width);
        height = std::max(height, piece.y + piece.height);
    }
    // Pieces reaching past this cap are clipped by the bounds checks in the copy loop.
    width = std::min(width, 4096);
    height = std::min(height, 4096);
    if (texture.Width() != width || texture.Height() != height) {
        if (!texture.Reinitialize(width, height)) {
            return false;
        }
    }
    std::span<std::uint8_t> pixels = texture.MutableRawData();
    // Colour stays white everywhere and only alpha carries the glyph shapes.
    for (std::size_t i = 0; i < pixels.size(); i += 4) {
        pixels[i] = pixels[i + 1] = pixels[i + 2] = 255;
        pixels[i + 3] = 0;
    }
    for (const TextPiece& piece : m_pieces) {
        TTF_Font* handle = m_settings.font->Handle(piece.size, piece.ttfStyle);
        if (!handle) {
            continue;
        }
        SDL_Surface* rendered =
            TTF_RenderUTF8_Blended(handle, piece.text.c_str(), SDL_Color{255, 255, 255, 255});
        if (!rendered) {
            continue;
        }
        // In RGBA32 the fourth byte is alpha on any byte order, which the copy below relies on.
        SDL_Surface* surface = SDL_ConvertSurfaceFormat(rendered, SDL_PIXELFORMAT_RGBA32, 0);
        SDL_FreeSurface(rendered);
        if (!surface) {
            continue;
        }
        if (SDL_LockSurface(surface) == 0) {
            const auto* source = static_cast<const std::uint8_t*>(surface->pixels);
            for (int row = 0; row < surface->h; ++row) {
                const int y = piece.y + row;
                if (y < 0 || y >= height) {
                    continue;
                }
                // Texture rows run bottom first.
                const std::size_t destRow = static_cast<std::size_t>(height - 1 - y) * width;
                // Rows are stepped by pitch because SDL may pad them beyond four bytes per pixel.
                const std::uint8_t* line = source + static_cast<std::size_t>(row) * surface->pitch;
                for (int col = 0; col < surface->w; ++col) {
                    const int x = piece.x + col;
                    if (x < 0 || x >= width) {
                        continue;
                    }
                    std::uint8_t& alpha = pixels[(destRow + x) * 4 + 3];
                    // Keeps the stronger coverage, so a piece's transparent margin does not erase
                    // a neighbour it overlaps.
                    alpha = std::max(alpha, line[col * 4 + 3]);
                }
            }
            SDL_UnlockSurface(surface);
        }
        SDL_FreeSurface(surface);
    }
    texture.Apply();
    return true;
}

} // namespace engine
