/*
 * Checks when two triangles forming a quad can be replaced by one rectangle copy, and that the
 * replacement looks the same. The first part feeds QuadCopy::Match hand-made corners and compares
 * source, destination and angle. The second draws each quad twice through an overlay, once as it
 * is and once with a corner colour changed by one so that it stays triangles, and counts the
 * pixels that differ. That trick relies on Match refusing unequal colours, which the first part
 * verifies.
 */
#include "RenderTestKit.h"

#include "engine/math/Mathf.h"
#include "engine/render/DrawList.h"
#include "engine/render/QuadCopy.h"

#include <array>
#include <cmath>
#include <vector>

namespace engine::rendertest {
namespace {

SDL_Vertex V(float x, float y, float u, float v, SDL_Color color = {255, 255, 255, 255}) {
    return SDL_Vertex{{x, y}, color, {u, v}};
}

// `source` is in texels and `angle` in degrees clockwise on screen. Both are ignored for cases
// that must not match, and the angle also for upright ones.
struct MatchCase {
    const char* name;
    std::vector<SDL_Vertex> vertices;
    std::array<std::uint32_t, 6> indices;
    bool matches;
    bool upright;
    SDL_Rect source;
    double angle;
};

// Texture 64x32; positions in target pixels, y down; v counts from the texture's top row.
std::vector<MatchCase> MatchCases() {
    const SDL_Color red{255, 0, 0, 255};
    // One level away from red, since the smallest difference in colour must already rule out a
    // copy.
    const SDL_Color nearlyRed{254, 0, 0, 255};
    // A 20x10 rectangle at (10, 5) showing texels (16..48, 8..24), corners bottom-left,
    // top-left, top-right, bottom-right (the UI's order).
    const std::vector<SDL_Vertex> ui = {V(10, 15, 0.25f, 0.75f, red), V(10, 5, 0.25f, 0.25f, red),
                                        V(30, 5, 0.75f, 0.25f, red), V(30, 15, 0.75f, 0.75f, red)};
    // The same rectangle turned 90 degrees clockwise about (20, 10).
    const std::vector<SDL_Vertex> quarter = {V(15, 0, 0.25f, 0.75f), V(25, 0, 0.25f, 0.25f),
                                             V(25, 20, 0.75f, 0.25f), V(15, 20, 0.75f, 0.75f)};
    // Turned half round: what flipping both ways gives.
    const std::vector<SDL_Vertex> half = {V(30, 5, 0.25f, 0.75f), V(30, 15, 0.25f, 0.25f),
                                          V(10, 15, 0.75f, 0.25f), V(10, 5, 0.75f, 0.75f)};
    // Swapping u between the left and right corners flips the picture one way, which no turn can
    // reproduce. Flipping both ways equals a half turn and does match.
    std::vector<SDL_Vertex> mirrored = ui;
    std::swap(mirrored[0].tex_coord.x, mirrored[3].tex_coord.x);
    std::swap(mirrored[1].tex_coord.x, mirrored[2].tex_coord.x);
    // Moving the top edge by 3 pixels leaves a parallelogram with no right angles.
    std::vector<SDL_Vertex> sheared = ui;
    sheared[1].position.x += 3;
    sheared[2].position.x += 3;
    std::vector<SDL_Vertex> twoColours = ui;
    twoColours[2].color = nearlyRed;
    std::vector<SDL_Vertex> betweenTexels = ui;
    for (SDL_Vertex& v : betweenTexels) {
        // 0.26 * 64 is 16.64, so the left edge no longer falls on a whole texel and has no integer
        // source rectangle.
        v.tex_coord.x = v.tex_coord.x == 0.25f ? 0.26f : v.tex_coord.x;
    }
    std::vector<SDL_Vertex> skewedTexture = ui;
    skewedTexture[1].tex_coord.x = 0.3f;
    // The indices decide whether the triangles cover the quad: {0, 1, 2, 0, 2, 3} shares the
    // diagonal 0-2 and {0, 1, 3, 1, 2, 3} the diagonal 1-3. Sharing the side 1-2 leaves part of
    // the rectangle uncovered, and index 4 lies past the four vertices. The matching quads all
    // show texels from (16, 8), 32 by 16, because 0.25 * 64 = 16 and 0.25 * 32 = 8.
    return {
        {"ui corner order", ui, {0, 1, 2, 0, 2, 3}, true, true, {16, 8, 32, 16}, 0.0},
        {"renderer corner order",
         {ui[0], ui[3], ui[2], ui[1]},
         {0, 1, 2, 0, 2, 3},
         true,
         true,
         {16, 8, 32, 16},
         0.0},
        {"other diagonal", ui, {0, 1, 3, 1, 2, 3}, true, true, {16, 8, 32, 16}, 0.0},
        {"turned a quarter", quarter, {0, 1, 2, 0, 2, 3}, true, false, {16, 8, 32, 16}, 90.0},
        {"turned half round", half, {0, 1, 2, 0, 2, 3}, true, false, {16, 8, 32, 16}, 180.0},
        {"mirrored", mirrored, {0, 1, 2, 0, 2, 3}, false, false, {}, 0.0},
        {"sheared", sheared, {0, 1, 2, 0, 2, 3}, false, false, {}, 0.0},
        {"two colours", twoColours, {0, 1, 2, 0, 2, 3}, false, false, {}, 0.0},
        {"between texels", betweenTexels, {0, 1, 2, 0, 2, 3}, false, false, {}, 0.0},
        {"texture not along the sides", skewedTexture, {0, 1, 2, 0, 2, 3}, false, false, {}, 0.0},
        {"triangles sharing a side, not the diagonal",
         ui,
         {0, 1, 2, 1, 2, 3},
         false,
         false,
         {},
         0.0},
        {"overlapping triangles", ui, {0, 1, 2, 0, 1, 2}, false, false, {}, 0.0},
        {"index out of range", ui, {0, 1, 2, 0, 2, 4}, false, false, {}, 0.0},
    };
}

TEST(QuadCopyTest, MatchesOnlyRectanglesThatACopyDrawsAlike) {
    for (const MatchCase& c : MatchCases()) {
        const auto copy =
            QuadCopy::Match(c.vertices, std::span<const std::uint32_t, 6>(c.indices), 64, 32);
        // Stops the test on a mismatch, so an unexpected match is not compared with the empty
        // values of a refused case.
        ASSERT_EQ(copy.has_value(), c.matches) << c.name;
        if (!copy) {
            continue;
        }
        EXPECT_EQ(copy->upright, c.upright) << c.name;
        EXPECT_EQ(copy->source.x, c.source.x) << c.name;
        EXPECT_EQ(copy->source.y, c.source.y) << c.name;
        EXPECT_EQ(copy->source.w, c.source.w) << c.name;
        EXPECT_EQ(copy->source.h, c.source.h) << c.name;
        // Before turning, the rectangle is always 20x10 about (20, 10).
        EXPECT_NEAR(copy->destination.x, 10.0f, 1e-4f) << c.name;
        EXPECT_NEAR(copy->destination.y, 5.0f, 1e-4f) << c.name;
        EXPECT_NEAR(copy->destination.w, 20.0f, 1e-4f) << c.name;
        EXPECT_NEAR(copy->destination.h, 10.0f, 1e-4f) << c.name;
        if (!c.upright) {
            // Angles a full turn apart are equal: -270 against 90 leaves a remainder of 0.
            EXPECT_NEAR(std::remainder(copy->angle - c.angle, 360.0), 0.0, 1e-3) << c.name;
        }
    }
}

// Red grows to the right and green upwards, by at most 8 a texel: a picture drawn a texel
// off stays within the tolerance, one drawn mirrored, turned or misplaced does not. (The
// triangle path itself is a texel off along its diagonal.)
std::shared_ptr<Texture2D> Gradient() {
    auto texture = Texture2D::Create(64, 32, "gradient");
    for (int y = 0; y < 32; ++y) {
        for (int x = 0; x < 64; ++x) {
            // The largest values are 63 * 4 = 252 and 31 * 8 = 248, so neither channel wraps
            // around in its byte.
            texture->SetPixel32(x, y,
                                Color32(static_cast<std::uint8_t>(x * 4),
                                        static_cast<std::uint8_t>(y * 8), 128, 255));
        }
    }
    texture->Apply();
    return texture;
}

// The overlay draws `corners` (screen pixels, bottom-left origin) as one quad; with `nudge`
// one corner's colour is off by one, which keeps it off the copy path.
class CopyAgainstTriangles : public RenderFixture {
protected:
    std::shared_ptr<Texture2D> Draw(const std::array<Vector2, 4>& corners,
                                    std::shared_ptr<Texture2D> texture, bool nudge) {
        m_camera->SetBackgroundColor(Color(0.1f, 0.2f, 0.3f, 1.0f));
        // The callback refers to this function's parameters, so it has to be removed before
        // returning; a later frame would otherwise use corners that no longer exist.
        const int id = Module().AddOverlaySource([&](DrawList& list) {
            const Color32 tint(200, 255, 220, 230);
            std::array<DrawVertex, 4> quad{};
            // Same order as the corners: bottom-left, bottom-right, top-right, top-left, with v
            // growing upwards.
            const Vector2 uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
            for (int i = 0; i < 4; ++i) {
                quad[static_cast<std::size_t>(i)] =
                    DrawVertex{Vector3(corners[static_cast<std::size_t>(i)].x,
                                       corners[static_cast<std::size_t>(i)].y, 0.0f),
                               tint, uv[i]};
            }
            if (nudge) {
                // The tint's green is 255, so this is a change of one level, far below what
                // Differing counts.
                quad[2].color.g = 254;
            }
            list.AddQuad(SortKey({0, 0, 0.0f}), texture, quad);
        });
        auto shot = Frame();
        Module().RemoveOverlaySource(id);
        return shot;
    }

    // Pixels whose channels differ by more than 24 between the two pictures.
    static int Differing(const Texture2D& a, const Texture2D& b) {
        int count = 0;
        for (int y = 0; y < a.Height(); ++y) {
            for (int x = 0; x < a.Width(); ++x) {
                const Color32 p = a.GetPixel32(x, y);
                const Color32 q = b.GetPixel32(x, y);
                count +=
                    std::abs(p.r - q.r) > 24 || std::abs(p.g - q.g) > 24 || std::abs(p.b - q.b) > 24
                        ? 1
                        : 0;
            }
        }
        return count;
    }
};

TEST_F(CopyAgainstTriangles, CopiesLookLikeTheTrianglesTheyReplace) {
    struct Shape {
        const char* name;
        float degrees;
        float scale;
        std::shared_ptr<Texture2D> texture;
        // At most this share of the quad's pixels may differ (edges and rounding).
        float share;
    };
    // The allowed share grows with edges and resampling: upright whole texels may differ in 1% of
    // 2048 pixels, so 20, and the textured quad turned by 30 degrees in 8% of 18432, so 1474.
    const std::vector<Shape> shapes = {
        {"upright, whole texels", 0.0f, 1.0f, Gradient(), 0.01f},
        {"upright, scaled by 2.5", 0.0f, 2.5f, Gradient(), 0.03f},
        {"upright, untextured", 0.0f, 3.0f, nullptr, 0.01f},
        {"turned 30 degrees", 30.0f, 3.0f, Gradient(), 0.08f},
        {"turned half round", 180.0f, 2.0f, Gradient(), 0.03f},
        {"turned 100 degrees, untextured", 100.0f, 3.0f, nullptr, 0.05f},
    };
    for (const Shape& shape : shapes) {
        // Centred off the pixel grid, so rounding shows.
        const Vector2 centre(300.3f, 200.6f);
        const float w = 64.0f * shape.scale * 0.5f;
        const float h = 32.0f * shape.scale * 0.5f;
        const float radians = shape.degrees * Mathf::kDeg2Rad;
        const Vector2 across(std::cos(radians), std::sin(radians));
        // `up` is `across` turned a quarter counter-clockwise. With y pointing up, positive
        // degrees turn counter-clockwise here, opposite to the angles in MatchCase.
        const Vector2 up(-across.y, across.x);
        const std::array<Vector2, 4> corners = {
            centre - across * w - up * h, centre + across * w - up * h,
            centre + across * w + up * h, centre - across * w + up * h};
        const auto copied = Draw(corners, shape.texture, false);
        const auto triangles = Draw(corners, shape.texture, true);
        ASSERT_TRUE(copied && triangles);
        // w and h are half sides, so the full area is 2w * 2h.
        const int area = static_cast<int>(4.0f * w * h);
        // Empty corners leave a picture of the background alone. Without this check, two frames
        // that both lack the quad would agree and pass.
        EXPECT_GT(Differing(*copied, *Draw({}, nullptr, false)), area / 2)
            << shape.name << ": the quad is drawn";
        EXPECT_LE(Differing(*copied, *triangles), static_cast<int>(shape.share * area))
            << shape.name;
    }
}

} // namespace
} // namespace engine::rendertest
