/*
 * Recolours the connected area around a start pixel, working on raw RGBA bytes. FloodFillArea()
 * copies a texture's bytes, lets FloodFillBytes() fill them and uploads them if something changed.
 * The fill keeps a stack of horizontal runs whose neighbouring rows are still to be scanned, and a
 * matcher decides pixel by pixel what joins. Filled pixels no longer match, which is what brings
 * the loop to an end, so no separate visited map is needed.
 */
#include "app/games/creative/colouring/TextureFloodFill.h"

#include "app/games/creative/colouring/ColorUtils.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Pemlo {

std::int64_t TextureFloodFill::SquaredByteLimit(float colorThreshold) {
    // Written as a negated comparison so that NaN is turned away together with negative values.
    if (!(colorThreshold >= 0.0f)) {
        return -1;
    }
    const double bytes = static_cast<double>(colorThreshold) * 255.0;
    // Rounding down loses nothing, because the sums compared with it are whole numbers: 0.25 gives
    // 63.75 squared, about 4064.06, and so 4064.
    return static_cast<std::int64_t>(std::floor(bytes * bytes));
}

namespace {

// Whether a pixel joins the fill: the start pixel's exact value (by far the most common case on
// paper) first, then the fill colour, then the distance over red, green and blue.
struct Matcher {
    // Both values hold the four bytes as they lie in memory, so comparing them works for either
    // byte order.
    std::uint32_t reference = 0;
    std::uint32_t fill = 0;
    int r = 0, g = 0, b = 0;
    std::int64_t limit = 0;

    bool operator()(std::uint32_t value) const {
        if (value == reference) {
            return true;
        }
        // A pixel already in the fill colour must be refused even when that colour lies within the
        // limit; otherwise filled runs would match again and the scan would not end. Alpha counts
        // in the two exact comparisons but not in the distance below.
        if (value == fill) {
            return false;
        }
        std::uint8_t p[4];
        std::memcpy(p, &value, 4);
        const int dr = p[0] - r;
        const int dg = p[1] - g;
        const int db = p[2] - b;
        return static_cast<std::int64_t>(dr * dr + dg * dg + db * db) <= limit;
    }
};

} // namespace

engine::PixelRect TextureFloodFill::FloodFillBytes(std::span<std::uint8_t> rgba, int width,
                                                   int height, int xPos, int yPos,
                                                   float colorThreshold,
                                                   engine::Color32 fillColor) {
    // The bounds come first: a start at x = width or outside the byte array fills nothing.
    if (width <= 0 || height <= 0 || width > 32767 || height > 32767 || xPos < 0 || yPos < 0 ||
        xPos >= width || yPos >= height ||
        rgba.size() < static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4) {
        return {};
    }
    const auto w = static_cast<std::size_t>(width);
    std::uint8_t* const data = rgba.data();
    const auto load = [&](int x, int y) {
        std::uint32_t value;
        std::memcpy(&value, data + (static_cast<std::size_t>(y) * w + x) * 4, 4);
        return value;
    };
    Matcher match;
    match.reference = load(xPos, yPos);
    const std::uint8_t fillBytes[4] = {fillColor.r, fillColor.g, fillColor.b, fillColor.a};
    std::memcpy(&match.fill, fillBytes, 4);
    const std::uint8_t* start = data + (static_cast<std::size_t>(yPos) * w + xPos) * 4;
    match.r = start[0];
    match.g = start[1];
    match.b = start[2];
    match.limit = SquaredByteLimit(colorThreshold);
    // The matcher accepts the reference value before it looks at the fill colour or the limit.
    // Equal colours would therefore match forever, and a negative limit would still fill exact
    // matches, so both cases stop here.
    if (match.reference == match.fill || match.limit < 0) {
        return {};
    }

    // Heckbert's span fill: a segment is a run of row y - dy already filled; its neighbours in
    // row y are scanned once, runs are filled as found, and only the parts that reach past the
    // parent segment look back the other way. Each pixel is tested about once.
    struct Segment {
        // Row y holds the parent run xl..xr, both ends included, and the row to scan is y + dy.
        int y, xl, xr, dy;
    };
    std::vector<Segment> stack;
    stack.reserve(4096);
    const auto push = [&](int y, int xl, int xr, int dy) {
        // Rows outside the picture are dropped here, so a popped segment needs no row check.
        if (y + dy >= 0 && y + dy < height) {
            stack.push_back({y, xl, xr, dy});
        }
    };
    int minX = xPos, maxX = xPos, minY = yPos, maxY = yPos;
    // The second seed is popped first and scans the start row itself; the first then covers the
    // row yPos + 1. On the last row the first seed is dropped and the second still works.
    push(yPos, xPos, xPos, 1);
    push(yPos + 1, xPos, xPos, -1);
    while (!stack.empty()) {
        const Segment segment = stack.back();
        stack.pop_back();
        const int dy = segment.dy;
        const int y = segment.y + dy;
        const int x1 = segment.xl;
        const int x2 = segment.xr;
        std::uint8_t* row = data + static_cast<std::size_t>(y) * w * 4;
        const auto test = [&](int x) {
            std::uint32_t value;
            std::memcpy(&value, row + static_cast<std::size_t>(x) * 4, 4);
            return match(value);
        };
        const auto set = [&](int x) {
            std::memcpy(row + static_cast<std::size_t>(x) * 4, &match.fill, 4);
        };
        int x = x1;
        for (; x >= 0 && test(x); --x) {
            set(x);
        }
        int left;
        // True when the pixel at x1 itself did not match: there is no run to record yet, and the
        // loop goes straight to looking for the next match under the parent.
        bool skip = x >= x1;
        if (!skip) {
            left = x + 1;
            // Later runs of this row begin to the right of x1, which is already inside the counted
            // range, so only this first run can lower minX.
            minX = std::min(minX, left);
            if (left < x1) {
                // The run reaches left of its parent, so the row it came from may have unfilled
                // pixels there. With a parent of 10..20 and a run starting at 7, columns 7..9 are
                // looked at in the other direction.
                push(y, left, x1 - 1, -dy);
            }
            x = x1 + 1;
        }
        do {
            if (!skip) {
                for (; x < width && test(x); ++x) {
                    set(x);
                }
                maxX = std::max(maxX, x - 1);
                minY = std::min(minY, y);
                maxY = std::max(maxY, y);
                push(y, left, x - 1, dy);
                // The same on the right: with a parent of 10..20 and a run ending at 24, x is 25
                // and columns 21..24 are sent back. A run ending at 21 sends back just that
                // column.
                if (x > x2 + 1) {
                    push(y, x2 + 1, x - 1, -dy);
                }
            }
            skip = false;
            // The pixel at x has already failed the test or lies past the edge, so the search
            // starts one further on and stops at the parent's end.
            for (++x; x <= x2 && !test(x); ++x) {
            }
            left = x;
        } while (x <= x2);
    }
    return {minX, minY, maxX - minX + 1, maxY - minY + 1};
}

void TextureFloodFill::FloodFillArea(engine::Texture2D& texture, int xPos, int yPos,
                                     float colorThreshold, const engine::Color& fillColor) {
    const int width = texture.Width();
    const int height = texture.Height();
    if (xPos < 0 || yPos < 0 || xPos >= width || yPos >= height) {
        return;
    }
    std::vector<std::uint8_t> bytes(texture.RawData().begin(), texture.RawData().end());
    const engine::PixelRect changed =
        FloodFillBytes(bytes, width, height, xPos, yPos, colorThreshold,
                       ColoringGame::ColorUtils::ToBytes(fillColor));
    // A fill that changed nothing skips the upload.
    if (changed.Empty()) {
        return;
    }
    texture.LoadRawData(bytes);
    texture.Apply();
}

} // namespace Pemlo
