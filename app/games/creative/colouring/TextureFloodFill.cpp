#include "app/games/creative/colouring/TextureFloodFill.h"

#include "app/games/creative/colouring/ColorUtils.h"
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <vector>

namespace Pemlo {

std::int64_t TextureFloodFill::SquaredByteLimit(float colorThreshold) {
    if (!(colorThreshold >= 0.0f)) {
        return -1;
    }
    const double bytes = static_cast<double>(colorThreshold) * 255.0;
    return static_cast<std::int64_t>(std::floor(bytes * bytes));
}

namespace {

struct Matcher {
    std::uint32_t reference = 0;
    std::uint32_t fill = 0;
    int r = 0, g = 0, b = 0;
    std::int64_t limit = 0;

    bool operator()(const std::uint8_t* pixel) const {
        std::uint32_t value;
        std::memcpy(&value, pixel, 4);
        if (value == fill) {
            return false;
        }
        if (value == reference) {
            return true;
        }
        const int dr = pixel[0] - r;
        const int dg = pixel[1] - g;
        const int db = pixel[2] - b;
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
    std::uint8_t* const data = rgba.data();
    const auto at = [&](int x, int y) {
        return data + (static_cast<std::size_t>(y) * static_cast<std::size_t>(width) + x) * 4;
    };
    Matcher match;
    const std::uint8_t* start = at(xPos, yPos);
    std::memcpy(&match.reference, start, 4);
    const std::uint8_t fillBytes[4] = {fillColor.r, fillColor.g, fillColor.b, fillColor.a};
    std::memcpy(&match.fill, fillBytes, 4);
    match.r = start[0];
    match.g = start[1];
    match.b = start[2];
    match.limit = SquaredByteLimit(colorThreshold);
    if (!match(start)) {
        return {};
    }

    int minX = xPos, maxX = xPos, minY = yPos, maxY = yPos;
    std::vector<Point> seeds;
    seeds.reserve(1024);
    seeds.emplace_back(xPos, yPos);
    // Seeds one point per run of matching pixels in row y over [left, right].
    const auto seedRow = [&](int y, int left, int right) {
        bool inRun = false;
        for (int x = left; x <= right; ++x) {
            if (match(at(x, y))) {
                if (!inRun) {
                    seeds.emplace_back(x, y);
                    inRun = true;
                }
            } else {
                inRun = false;
            }
        }
    };
    while (!seeds.empty()) {
        const Point seed = seeds.back();
        seeds.pop_back();
        const int y = seed.y;
        if (!match(at(seed.x, y))) {
            continue; // filled meanwhile through another run
        }
        int left = seed.x;
        while (left > 0 && match(at(left - 1, y))) {
            --left;
        }
        int right = seed.x;
        while (right + 1 < width && match(at(right + 1, y))) {
            ++right;
        }
        for (int x = left; x <= right; ++x) {
            std::memcpy(at(x, y), &match.fill, 4);
        }
        minX = std::min(minX, left);
        maxX = std::max(maxX, right);
        minY = std::min(minY, y);
        maxY = std::max(maxY, y);
        if (y + 1 < height) {
            seedRow(y + 1, left, right);
        }
        if (y >= 1) {
            seedRow(y - 1, left, right);
        }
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
    if (changed.Empty()) {
        return;
    }
    texture.LoadRawData(bytes);
    texture.Apply();
}

} // namespace Pemlo
