/*
 * Checks the geometry, texture coordinates and native sizes that Image and RawImage produce. The
 * image tests share a fixture with one image and one mesh: a test changes the image's settings,
 * calls Build to refill the mesh, then measures it through MeshArea, MeshBounds or the vertices
 * themselves. Settings carry over between the steps of a test, so the order of the setter calls
 * matters.
 */
#include "UiTestSupport.h"

#include "engine/math/Mathf.h"
#include "engine/render/Texture2D.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/UiMesh.h"

#include <gtest/gtest.h>

#include <set>

namespace engine::test {
namespace {

// The absolute cross product makes winding irrelevant, but overlapping triangles count twice, so
// the sum is the covered area only for a mesh without overlaps.
float MeshArea(const UiMesh& mesh) {
    float area = 0.0f;
    const auto& v = mesh.Vertices();
    const auto& i = mesh.Indices();
    for (std::size_t t = 0; t + 2 < i.size(); t += 3) {
        const Vector2 a = v[i[t]].position;
        const Vector2 b = v[i[t + 1]].position;
        const Vector2 c = v[i[t + 2]].position;
        area += Mathf::Abs(Vector2::Cross(b - a, c - a)) * 0.5f;
    }
    return area;
}

// An empty mesh leaves the start values in place and gives an inverted rectangle from 1e9 to -1e9,
// so callers need a mesh with vertices.
Rect MeshBounds(const UiMesh& mesh) {
    Vector2 min(1e9f, 1e9f);
    Vector2 max(-1e9f, -1e9f);
    for (const UiVertex& v : mesh.Vertices()) {
        min = Vector2::Min(min, v.position);
        max = Vector2::Max(max, v.position);
    }
    return Rect::MinMaxRect(min.x, min.y, max.x, max.y);
}

// A 100 x 60 image centred on its pivot (rect -50, -30 .. 50, 30).
class ImageMesh : public ::testing::Test {
protected:
    testing::Harness harness;
    Image* image = nullptr;
    UiMesh mesh;

    void SetUp() override {
        GameObject* object = GameObject::Create("Image", nullptr, TransformKind::Rect);
        RectOf(*object).SetSizeDelta({100, 60});
        image = object->AddComponent<Image>();
    }
    std::shared_ptr<Sprite> MakeSprite(int width, int height, float ppu = 100.0f) {
        return Sprite::Create(Texture2D::Create(width, height), ppu);
    }
    // Clears first because the same mesh is refilled by each call. The result refers to that
    // shared mesh, so a later Build replaces what an earlier caller sees.
    UiMesh& Build() {
        mesh.Clear();
        image->PopulateMesh(mesh);
        return mesh;
    }
};

TEST_F(ImageMesh, SimpleFillsTheRectOrKeepsTheSpriteAspect) {
    EXPECT_FLOAT_EQ(MeshArea(Build()), 6000.0f);
    image->SetSprite(MakeSprite(200, 100));
    image->SetPreserveAspect(true);
    // The sprite's aspect is 2, so the full width of 100 leaves a height of 50, centred in the 60
    // available.
    const Rect bounds = MeshBounds(Build());
    EXPECT_FLOAT_EQ(bounds.width, 100.0f);
    EXPECT_FLOAT_EQ(bounds.height, 50.0f);
    EXPECT_FLOAT_EQ(bounds.Center().y, 0.0f);
}

TEST_F(ImageMesh, SlicedKeepsBordersAndShrinksThemWhenTooSmall) {
    image->SetSprite(MakeSprite(30, 30));
    image->SetType(ImageType::Sliced);
    image->SetBorder({10, 10, 10, 10});
    Build();
    std::set<float> xs;
    for (const UiVertex& v : mesh.Vertices()) {
        xs.insert(v.position.x);
    }
    EXPECT_EQ(xs, (std::set<float>{-50, -40, 40, 50}));
    EXPECT_EQ(mesh.Indices().size(), 9u * 6u);
    // Border texture coordinates are a third of the texture.
    std::set<float> us;
    for (const UiVertex& v : mesh.Vertices()) {
        // Rounding to steps of 1/300 merges nearly equal floats. The four columns sit at 0,
        // 100/300, 200/300 and 1.
        us.insert(std::round(v.uv.x * 300.0f) / 300.0f);
    }
    EXPECT_EQ(us.size(), 4u);
    image->SetFillCenter(false);
    EXPECT_EQ(Build().Indices().size(), 8u * 6u);

    // Two borders need 20 units but only 15 are there. The outermost vertices must still lie on
    // the rectangle's edges, half of 15 to either side.
    RectOf(image->GetGameObject()).SetSizeDelta({15, 15});
    xs.clear();
    for (const UiVertex& v : Build().Vertices()) {
        xs.insert(v.position.x);
    }
    EXPECT_EQ(*xs.begin(), -7.5f);
    EXPECT_EQ(*xs.rbegin(), 7.5f);
}

TEST_F(ImageMesh, LinearFills) {
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Horizontal);
    image->SetFillAmount(0.25f);
    Rect bounds = MeshBounds(Build());
    EXPECT_FLOAT_EQ(bounds.xMin(), -50.0f);
    EXPECT_FLOAT_EQ(bounds.xMax(), -25.0f);
    image->SetFillOrigin(1);
    bounds = MeshBounds(Build());
    EXPECT_FLOAT_EQ(bounds.xMin(), 25.0f);
    // The origin is still 1, which for a vertical fill means the top, so half of the 60 units
    // covers 0 to 30.
    image->SetFillMethod(FillMethod::Vertical);
    image->SetFillAmount(0.5f);
    bounds = MeshBounds(Build());
    EXPECT_FLOAT_EQ(bounds.yMin(), 0.0f);
    EXPECT_FLOAT_EQ(bounds.yMax(), 30.0f);
    image->SetFillAmount(0.0f);
    EXPECT_TRUE(Build().Empty());
    image->SetFillAmount(7.0f);
    EXPECT_FLOAT_EQ(image->FillAmount(), 1.0f);
}

struct RadialCase {
    float amount;
    int origin;
    bool clockwise;
    // Where the fill's edge ends on the 100 x 60 rect.
    Vector2 end;
};

class RadialFill : public ImageMesh, public ::testing::WithParamInterface<RadialCase> {};

// Shares of the turn stretch with the rectangle. An eighth from the top ends at the corner (50,
// 30), though a true 45 degree line would leave this rectangle at (30, 30). Each further eighth
// goes on to the next edge middle or corner.
TEST_P(RadialFill, EndsAtItsShareOfTheTurn) {
    const RadialCase& c = GetParam();
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillOrigin(c.origin);
    image->SetFillClockwise(c.clockwise);
    image->SetFillAmount(c.amount);
    Build();
    // Relies on the mesh's last vertex being the one at the moving end of the fill.
    const Vector2 last = mesh.Vertices().back().position;
    EXPECT_NEAR(last.x, c.end.x, 0.01f);
    EXPECT_NEAR(last.y, c.end.y, 0.01f);
    // Halves and quarters from an edge's middle cover that share of the rect.
    if (c.amount == 0.25f || c.amount == 0.5f || c.amount == 1.0f) {
        EXPECT_NEAR(MeshArea(mesh), 6000.0f * c.amount, 0.5f);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, RadialFill,
    ::testing::Values(RadialCase{0.125f, Image::kFillOriginTop, true, {50, 30}},
                      RadialCase{0.25f, Image::kFillOriginTop, true, {50, 0}},
                      RadialCase{0.5f, Image::kFillOriginTop, true, {0, -30}},
                      RadialCase{0.375f, Image::kFillOriginBottom, false, {50, 30}},
                      RadialCase{0.75f, Image::kFillOriginLeft, true, {0, -30}},
                      RadialCase{1.0f, Image::kFillOriginRight, true, {50, 0}}));

// The direction is not set here, so the test also pins clockwise as the default.
TEST_F(ImageMesh, RadialFromTheTopGoesClockwiseIntoTheTopRight) {
    image->SetType(ImageType::Filled);
    image->SetFillMethod(FillMethod::Radial360);
    image->SetFillOrigin(Image::kFillOriginTop);
    image->SetFillAmount(0.25f);
    for (const UiVertex& v : Build().Vertices()) {
        EXPECT_GE(v.position.x, -1e-3f);
        EXPECT_GE(v.position.y, -1e-3f);
    }
}

TEST_F(ImageMesh, NativeSizeFollowsPixelsPerUnit) {
    image->SetSprite(MakeSprite(64, 32));
    image->SetNativeSize();
    EXPECT_EQ(RectOf(image->GetGameObject()).Size(), Vector2(64, 32));
    // Doubling the pixels per unit halves the size: 64 / 200 * 100 is 32.
    image->SetSprite(MakeSprite(64, 32, 200.0f));
    image->SetNativeSize();
    EXPECT_EQ(RectOf(image->GetGameObject()).Size(), Vector2(32, 16));
}

TEST(RawImageTest, ShowsItsPartOfTheTexture) {
    testing::Harness harness;
    GameObject* object = GameObject::Create("Raw", nullptr, TransformKind::Rect);
    auto* raw = object->AddComponent<RawImage>();
    raw->SetTexture(Texture2D::Create(128, 64));
    raw->SetUvRect({0.5f, 0.0f, 0.5f, 1.0f});
    raw->SetNativeSize();
    // The uv rectangle takes half of the 128 pixels across and all 64 pixels down.
    EXPECT_EQ(RectOf(*object).Size(), Vector2(64, 64));
    UiMesh mesh;
    raw->PopulateMesh(mesh);
    float minU = 1.0f;
    for (const UiVertex& v : mesh.Vertices()) {
        minU = Mathf::Min(minU, v.uv.x);
    }
    EXPECT_FLOAT_EQ(minU, 0.5f);
    EXPECT_EQ(raw->MainTexture(), raw->GetTexture());
}

} // namespace
} // namespace engine::test
