/*
 * Checks the ways in which code other than sprites gets its geometry on the screen. Draw sources
 * add items per camera, overlay sources add them in screen pixels after the cameras, and listeners
 * run before drawing starts. The sources fill a DrawList whose sort keys decide the final order.
 * Further tests cover refused input, the clipping of oversized geometry, and lines, whose
 * thickness is measured by counting pixels in a rendered frame.
 */
#include "RenderTestKit.h"

#include "engine/math/Quaternion.h"
#include "engine/render/DrawList.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Renderer.h"
#include "engine/render/TriangleClipper.h"

#include <array>

namespace engine::rendertest {
namespace {

using DrawSubmissionTest = RenderFixture;

// Corners go counter-clockwise from the bottom left, with texture coordinates from 0 to 1. The
// units are the caller's: world units for a draw source, pixels for an overlay.
std::array<DrawVertex, 4> Square(Vector3 centre, float half, Color32 color) {
    return {DrawVertex{centre + Vector3(-half, -half, 0.0f), color, {0.0f, 0.0f}},
            DrawVertex{centre + Vector3(half, -half, 0.0f), color, {1.0f, 0.0f}},
            DrawVertex{centre + Vector3(half, half, 0.0f), color, {1.0f, 1.0f}},
            DrawVertex{centre + Vector3(-half, half, 0.0f), color, {0.0f, 1.0f}}};
}

TEST_F(DrawSubmissionTest, DrawSourceItemsSortAmongSpritesAndHonourTheirClip) {
    // Sprites at orders 0 and 10; a canvas-like source submits at order 5 with a clip that
    // keeps only the left half of the screen.
    MakeSprite("under", kRed, {}, 4.0f);
    MakeSprite("over", kBlue, {2.0f, 0.0f, 0.0f}, 1.0f)->SetSortingOrder(10);
    int calls = 0;
    const int id = Module().AddDrawSource([&calls](const Camera& camera, DrawList& list) {
        // A source is called for each camera that draws; with one camera, the count equals the
        // number of frames.
        ++calls;
        const Transform& where = camera.GetTransform();
        // Order 5 in layer 0, between the two sprites at 0 and 10.
        const SortKey key = Renderer::MakeSortKey(camera, where, 0, 5);
        const PixelRect leftHalf{0, 0, camera.PixelWidth() / 2, camera.PixelHeight()};
        // The quad spans x -3 to 3, but the clip is given in pixels and cuts it at the middle of
        // the screen, world x 0.
        list.AddQuad(key, nullptr, Square({0.0f, 0.0f, 0.0f}, 3.0f, kGreen), &leftHalf);
    });

    auto shot = Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-1.0f, 0.0f, 0.0f})), Rgba(kGreen)) << "over order 0";
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {1.0f, 0.0f, 0.0f})), Rgba(kRed)) << "clipped away";
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {2.0f, 0.0f, 0.0f})), Rgba(kBlue));

    Module().RemoveDrawSource(id);
    shot = Frame();
    // The count stays at 1, so the removed source was not asked again.
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-1.0f, 0.0f, 0.0f})), Rgba(kRed));
}

TEST_F(DrawSubmissionTest, OverlayDrawsInScreenPixelsOverEveryCamera) {
    MakeSprite("top", kRed, {}, 10.0f)->SetSortingOrder(1000);
    Module().AddOverlaySource([](DrawList& list) {
        // The white quad is added first but has the higher order, so submission order alone would
        // hide it under the green one.
        list.AddQuad(SortKey({0, 1, 0.0f}), nullptr, Square({100.0f, 50.0f, 0.0f}, 20.0f, kWhite));
        list.AddQuad(SortKey({0, 0, 0.0f}), nullptr, Square({100.0f, 50.0f, 0.0f}, 40.0f, kGreen));
    });
    auto shot = Frame();
    EXPECT_EQ(Rgba(shot->GetPixel32(100, 50)), Rgba(kWhite)) << "higher order on top";
    // White ends at x 120 and green at 140, so x 130 shows green alone.
    EXPECT_EQ(Rgba(shot->GetPixel32(130, 50)), Rgba(kGreen));
    EXPECT_EQ(Rgba(shot->GetPixel32(200, 120)), Rgba(kRed));
}

TEST_F(DrawSubmissionTest, BeforeRenderListenersRunOncePerFrameBeforeDrawing) {
    SpriteRenderer* sprite = MakeSprite("moved", kWhite, {-3.0f, 0.0f, 0.0f});
    Ref<SpriteRenderer> handle(sprite);
    int calls = 0;
    const int id = Module().AddBeforeRenderListener([&calls, handle] {
        ++calls;
        // Moves the sprite from inside the listener. Seeing it at x 3 in the same frame shows that
        // positions are read after listeners have run.
        handle->GetTransform().SetPosition({3.0f, 0.0f, 0.0f});
    });
    auto shot = Frame();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {3.0f, 0.0f, 0.0f})), Rgba(kWhite));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-3.0f, 0.0f, 0.0f})), Rgba(kBlack));
    m_harness->Step(2);
    // One call from Frame() and two from the steps; after removal the number must not change.
    EXPECT_EQ(calls, 3);
    Module().RemoveBeforeRenderListener(id);
    m_harness->Step();
    EXPECT_EQ(calls, 3);
}

TEST_F(DrawSubmissionTest, ListenerThatThrowsIsLoggedAndTheFrameGoesOn) {
    // The exception must stop at the listener: it ends up in the log, and the sprite is still
    // drawn in that frame.
    Module().AddBeforeRenderListener([] { throw std::runtime_error("boom"); });
    MakeSprite("s", kWhite, {});
    auto shot = Frame();
    EXPECT_TRUE(m_harness->Log().Contains(LogLevel::Error, "boom"));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {})), Rgba(kWhite));
}

TEST_F(DrawSubmissionTest, BadItemsAreRefusedWhole) {
    DrawList list;
    const std::array<DrawVertex, 3> three{};
    EXPECT_FALSE(
        list.AddTriangles(SortKey(), nullptr, three, std::array<std::uint32_t, 3>{0, 1, 3}));
    EXPECT_FALSE(list.AddTriangles(SortKey(), nullptr, three, std::array<std::uint32_t, 2>{0, 1}));
    EXPECT_TRUE(list.Empty());
}

TEST_F(DrawSubmissionTest, HugeAndMirroredGeometryOffTheScreenIsClippedNotCrashing) {
    // Mirrored rectangles reaching far past the target crash SDL's software renderer unless
    // the engine clips them first.
    SpriteRenderer* huge = MakeSprite("huge", kRed, {}, 20.0f);
    huge->SetFlipY(true);
    // 20 units scaled by 50 make a mirrored square 1000 units wide, on a view only 10 units high.
    huge->GetTransform().SetLocalScale({50.0f, 50.0f, 1.0f});
    SpriteRenderer* far = MakeSprite("far", kBlue, {1.0e7f, 0.0f, 0.0f}, 1.0f);
    far->SetSortingOrder(1);
    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {})), Rgba(kRed));
    EXPECT_EQ(Rgba(shot->GetPixel32(0, 0)), Rgba(kRed));

    // Turned, a large picture over the whole screen goes through the split triangles.
    SpriteRenderer* turned = MakeSprite("turned", kGreen, {}, 30.0f);
    turned->SetSortingOrder(2);
    // At 30 units a side the square reaches at least 15 units from the centre at every angle. The
    // screen's corners are about 8.3 away, so both sampled corners must be green.
    turned->GetTransform().SetRotation(Quaternion::Euler(0.0f, 0.0f, 30.0f));
    shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {})), Rgba(kGreen));
    EXPECT_EQ(Rgba(shot->GetPixel32(1, 1)), Rgba(kGreen));
    EXPECT_EQ(Rgba(shot->GetPixel32(1022, 766)), Rgba(kGreen));
}

TEST(TriangleClipperTest, CutsToTheRectangleAndBlendsAlongTheCut) {
    // The left edge of the rectangle, x 0, cuts this triangle halfway along its bottom side and at
    // (0, 5) on its slanted side.
    const SDL_Vertex triangle[3] = {
        {{-10.0f, 0.0f}, {0, 0, 0, 255}, {0.0f, 0.0f}},
        {{10.0f, 0.0f}, {200, 0, 0, 255}, {1.0f, 0.0f}},
        {{10.0f, 10.0f}, {200, 0, 0, 255}, {1.0f, 1.0f}},
    };
    // The caller supplies the output array, sized by the clipper's own upper limit.
    SDL_Vertex corners[TriangleClipper::kMaxCorners];
    const int count =
        TriangleClipper::Clip(triangle, SDL_FRect{0.0f, 0.0f, 100.0f, 100.0f}, corners);
    // One corner is cut off and replaced by two, leaving (0, 0), (10, 0), (10, 10) and (0, 5).
    ASSERT_EQ(count, 4);
    for (int i = 0; i < count; ++i) {
        EXPECT_GE(corners[i].position.x, 0.0f);
        if (corners[i].position.x == 0.0f && corners[i].position.y == 0.0f) {
            // (0, 0) is midway between x -10 and 10, so it gets half of each end's values: u 0.5
            // and red 100.
            EXPECT_NEAR(corners[i].tex_coord.x, 0.5f, 1e-5f);
            EXPECT_EQ(corners[i].color.r, 100);
        }
    }
    EXPECT_EQ(TriangleClipper::Clip(triangle, SDL_FRect{50.0f, 50.0f, 10.0f, 10.0f}, corners), 0);
}

class LineRendererTest : public RenderFixture {
protected:
    LineRenderer* MakeLine() {
        auto* line = GameObject::Create("line")->AddComponent<LineRenderer>();
        const std::array<Vector3, 3> points{Vector3(-3.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f),
                                            Vector3(3.0f, 0.0f, 0.0f)};
        line->SetPositions(points);
        line->SetColor(Color::White());
        return line;
    }
    // The line is horizontal, so the white pixels in one column give its thickness in pixels.
    int HeightAt(const Texture2D& shot, float worldX) {
        const Vector3 screen = m_camera->WorldToScreenPoint({worldX, 0.0f, 0.0f});
        return CountInColumn(shot, static_cast<int>(screen.x), kWhite);
    }
};

TEST_F(LineRendererTest, WidthFollowsTheCurveAlongTheLength) {
    LineRenderer* line = MakeLine();
    line->SetWidthCurve(AnimationCurve::Linear(0.0f, 0.2f, 1.0f, 1.0f));
    auto shot = Frame();
    const float k = m_camera->PixelsPerUnit();
    // At x = -2.5 t is 1/12, at x = 2.5 it is 11/12.
    EXPECT_NEAR(HeightAt(*shot, -2.5f), (0.2f + 0.8f / 12.0f) * k, 2.0f);
    // Halfway the curve gives 0.2 + 0.8 / 2 = 0.6 units.
    EXPECT_NEAR(HeightAt(*shot, 0.0f), 0.6f * k, 2.0f);
    EXPECT_NEAR(HeightAt(*shot, 2.5f), (0.2f + 0.8f * 11.0f / 12.0f) * k, 2.0f);

    line->SetWidthMultiplier(0.5f);
    shot = Frame();
    // The multiplier scales the curve's value: 0.6 * 0.5 = 0.3.
    EXPECT_NEAR(HeightAt(*shot, 0.0f), 0.3f * k, 2.0f);
}

TEST_F(LineRendererTest, EndWidthsMakeAStraightCurve) {
    LineRenderer* line = MakeLine();
    // Set before the end widths to show that those are final widths. With a multiplier of 2 the
    // curve itself holds 0.3 at the middle, and the product is 0.6.
    line->SetWidthMultiplier(2.0f);
    line->SetStartWidth(0.2f);
    line->SetEndWidth(1.0f);
    EXPECT_NEAR(line->StartWidth(), 0.2f, 1e-5f);
    EXPECT_NEAR(line->EndWidth(), 1.0f, 1e-5f);
    EXPECT_NEAR(line->WidthCurve().Evaluate(0.5f) * line->WidthMultiplier(), 0.6f, 1e-5f);
}

TEST_F(LineRendererTest, LocalPositionsMoveWithTheTransform) {
    LineRenderer* line = MakeLine();
    // The points stay as they are and now count from the transform, so moving it to y 2 moves both
    // the drawing and the bounds.
    line->SetUseWorldSpace(false);
    line->GetTransform().SetPosition({0.0f, 2.0f, 0.0f});
    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {1.0f, 2.0f, 0.0f})), Rgba(kWhite));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {1.0f, 0.0f, 0.0f})), Rgba(kBlack));
    EXPECT_NEAR(line->WorldBounds().center.y, 2.0f, 1e-5f);
}

TEST_F(LineRendererTest, TexturedLineStretchesItsMaterialAndTurnsCorners) {
    auto texture = Texture2D::Create(2, 1);
    texture->SetPixel32(0, 0, kRed);
    texture->SetPixel32(1, 0, kBlue);
    // Point filtering keeps the two texels from blending, so each half of the line has a pure
    // colour.
    texture->SetFilter(FilterMode::Point);
    texture->Apply();
    auto material = Material::Create();
    material->SetMainTexture(texture);
    auto* line = GameObject::Create("bent")->AddComponent<LineRenderer>();
    // Both segments are 3 units long, so the texture changes from red to blue at the corner.
    const std::array<Vector3, 3> points{Vector3(-3.0f, 0.0f, 0.0f), Vector3(0.0f, 0.0f, 0.0f),
                                        Vector3(0.0f, 3.0f, 0.0f)};
    line->SetPositions(points);
    line->SetMaterial(material);
    line->SetWidthMultiplier(0.5f);
    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-1.5f, 0.0f, 0.0f})), Rgba(kRed)) << "first half";
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 1.5f, 0.0f})), Rgba(kBlue)) << "second half";
    // Either colour is accepted here, since the change happens at this corner; only background
    // would mean a gap.
    EXPECT_NE(Rgba(At(*shot, *m_camera, {-0.1f, 0.1f, 0.0f})), Rgba(kBlack))
        << "no gap at the corner";
}

TEST_F(LineRendererTest, PositionAccessIsBounded) {
    LineRenderer* line = MakeLine();
    // Index 7 is past the three points: the write is ignored and the read returns a zero vector.
    line->SetPosition(7, {1.0f, 1.0f, 1.0f});
    EXPECT_EQ(line->GetPosition(7), Vector3());
    // A negative count is taken as 0.
    line->SetPositionCount(-4);
    EXPECT_EQ(line->PositionCount(), 0);
    line->SetPositionCount(2);
    EXPECT_EQ(line->GetPosition(1), Vector3());
    // No check follows; the frame just has to finish with a line that was emptied and grown again.
    Frame();
}

} // namespace
} // namespace engine::rendertest
