/*
 * Draws small scenes and reads pixels back to check size, sorting, flipping, rotation, tinting,
 * materials and texture updates of sprites. Each test places sprites in the fixture's app, takes a
 * Frame and samples world points through the main camera. Many tests then change one thing and
 * take another frame, so the order of changes and frames is part of what they check. Expected
 * positions follow from 76.8 screen pixels per world unit and from sprites made at 100 texture
 * pixels per unit.
 */
#include "RenderTestKit.h"

#include "engine/core/Destroy.h"
#include "engine/core/Layers.h"
#include "engine/math/Quaternion.h"
#include "engine/render/Material.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SortingLayers.h"

namespace engine::rendertest {
namespace {

using SpriteDrawTest = RenderFixture;

TEST_F(SpriteDrawTest, OneUnitSpriteCoversPixelsPerUnitOfTheCamera) {
    MakeSprite("white", kWhite, {0.0f, 0.0f, 0.0f});
    auto shot = Frame();
    // Size 5 on 768 rows: 76.8 pixels per unit.
    const int row = shot->Height() / 2;
    // The margin of 2 covers where the edges of a 76.8 pixel square fall on the pixel grid.
    EXPECT_NEAR(CountInRow(*shot, row, kWhite), 77, 2);
    EXPECT_NEAR(CountInColumn(*shot, shot->Width() / 2, kWhite), 77, 2);
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 0.0f, 0.0f})), Rgba(kWhite));
    // The sprite ends at x = 0.5, so 0.7 must show the background.
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.7f, 0.0f, 0.0f})), Rgba(kBlack));
}

// Which of two overlapping sprites is on top.
struct OrderCase {
    // Used as the test's suffix, so it must be unique and made of letters and digits.
    const char* name;
    const char* redLayer;
    int redOrder;
    // The camera sits at z = -10, so the lower of redZ and blueZ is the nearer sprite.
    float redZ;
    const char* blueLayer;
    int blueOrder;
    float blueZ;
    Color32 expected;
};

class SpriteOrderTest : public RenderFixture, public ::testing::WithParamInterface<OrderCase> {};

TEST_P(SpriteOrderTest, TopSpriteWins) {
    // The layers must exist before the sprites below are assigned to them by name.
    ASSERT_TRUE(SortingLayers::Define({"Background", "Default", "Foreground"}));
    const OrderCase& c = GetParam();
    // Red is made before blue in every case. This matters when all sort keys are equal, since the
    // later sprite is then expected on top.
    SpriteRenderer* red = MakeSprite("red", kRed, {0.0f, 0.0f, c.redZ});
    red->SetSortingLayerName(c.redLayer);
    red->SetSortingOrder(c.redOrder);
    SpriteRenderer* blue = MakeSprite("blue", kBlue, {0.0f, 0.0f, c.blueZ});
    blue->SetSortingLayerName(c.blueLayer);
    blue->SetSortingOrder(c.blueOrder);
    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 0.0f, 0.0f})), Rgba(c.expected));
}

// The cases fix the ranking: layer first, then order, then distance, then creation. Foreground at
// -5 beats Default at 50; at equal order z = -1 covers z = 2; yet order 1 at z = 2 covers order 0
// at z = -1.
INSTANTIATE_TEST_SUITE_P(
    Render, SpriteOrderTest,
    ::testing::Values(
        OrderCase{"LaterLayerOverEarlierOrder", "Foreground", -5, 0.0f, "Default", 50, 0.0f, kRed},
        OrderCase{"BackgroundUnderDefault", "Background", 9, 0.0f, "Default", 0, 0.0f, kBlue},
        OrderCase{"HigherOrderOnTop", "Default", 2, 0.0f, "Default", 1, 0.0f, kRed},
        OrderCase{"NearerOnTopAtEqualOrder", "Default", 0, -1.0f, "Default", 0, 2.0f, kRed},
        OrderCase{"OrderBeatsDistance", "Default", 0, -1.0f, "Default", 1, 2.0f, kBlue},
        OrderCase{"EqualKeysKeepCreationOrder", "Default", 0, 0.0f, "Default", 0, 0.0f, kBlue}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(SpriteDrawTest, SortingLayersComeFromTheDataFolderAndResetPerApp) {
    testing::TempFolder data;
    data.Write("sorting_layers.json", R"({ "layers": ["Sky", "Far", "Default", "Front"] })");
    // SetUp has already started an app without this folder, so that one is ended before another
    // starts with it.
    m_harness.reset();
    StartApp(1024, 768, data.Path());
    // Values count from Default, which is 0. Sky stands two places before it and gets -2; Front
    // stands one place after it and gets 1.
    EXPECT_EQ(SortingLayers::ValueOf("Sky"), -2);
    EXPECT_EQ(SortingLayers::ValueOf("Front"), 1);
    SpriteRenderer* front = MakeSprite("front", kRed, {});
    front->SetSortingLayerName("Front");
    // Even order 1000 must not lift a sprite out of its layer.
    MakeSprite("default", kBlue, {})->SetSortingOrder(1000);
    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {})), Rgba(kRed));

    m_harness.reset();
    StartApp();
    // The new app was given no data folder, so the layers of the previous one must be gone.
    EXPECT_FALSE(SortingLayers::Exists("Front"));
    EXPECT_FALSE(SortingLayers::Define({"Back", "Front"})) << "Default is required";
    // A list that names a layer twice is refused even though Default is present.
    EXPECT_FALSE(SortingLayers::Define({"Default", "Default"}));
}

TEST_F(SpriteDrawTest, SortingGroupSortsItsChildrenAsOneUnit) {
    // Group at order 1 holds red (order 100) and green (order -100); blue at order 5 is
    // outside. The group is under blue as a whole, and green under red inside it.
    GameObject* group = GameObject::Create("group");
    group->AddComponent<SortingGroup>()->SetSortingOrder(1);
    // Red spans x from -1 to 1, green from 0 to 2 and blue from -1.5 to -0.5. Each sample point
    // below is chosen for the sprites that cover it: 0.5 lies in red and green, 1.5 in green
    // alone.
    SpriteRenderer* red = MakeSprite("red", kRed, {0.0f, 0.0f, 0.0f}, 2.0f);
    red->GetTransform().SetParent(&group->GetTransform());
    red->SetSortingOrder(100);
    SpriteRenderer* green = MakeSprite("green", kGreen, {1.0f, 0.0f, 0.0f}, 2.0f);
    green->GetTransform().SetParent(&group->GetTransform());
    green->SetSortingOrder(-100);
    SpriteRenderer* blue = MakeSprite("blue", kBlue, {-1.0f, 0.0f, 0.0f}, 1.0f);
    blue->SetSortingOrder(5);

    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-1.0f, 0.0f, 0.0f})), Rgba(kBlue));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.5f, 0.0f, 0.0f})), Rgba(kRed));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {1.5f, 0.0f, 0.0f})), Rgba(kGreen));

    // Raising the group from 1 to 9 takes it past blue's 5. At x = -0.6 red and blue overlap, so
    // red now shows; red's own order of 100 has not changed.
    group->GetComponent<SortingGroup>()->SetSortingOrder(9);
    shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-0.6f, 0.0f, 0.0f})), Rgba(kRed));
}

TEST_F(SpriteDrawTest, FlipMirrorsAboutThePivot) {
    // Left half red, right half blue; bottom row green.
    auto texture = Texture2D::Create(100, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            // Row 0 is the bottom. With the pivot in the centre, world (-0.25, 0.1) falls on
            // column 25, row 60, which is red, and (0, -0.47) falls on row 3, which is green.
            texture->SetPixel32(x, y, y < 10 ? kGreen : (x < 50 ? kRed : kBlue));
        }
    }
    texture->Apply();
    GameObject* object = GameObject::Create("flip");
    auto* renderer = object->AddComponent<SpriteRenderer>();
    renderer->SetSprite(Sprite::Create(texture));

    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-0.25f, 0.1f, 0.0f})), Rgba(kRed));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, -0.47f, 0.0f})), Rgba(kGreen));

    // The point at x = -0.25 now shows column 75 instead of 25, hence blue.
    renderer->SetFlipX(true);
    shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-0.25f, 0.1f, 0.0f})), Rgba(kBlue));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.25f, 0.1f, 0.0f})), Rgba(kRed));

    // The X flip stays on, so both mirrors apply. The green band moves to the top, and (0.25,
    // -0.1) shows the texture from around column 25, row 60: red.
    renderer->SetFlipY(true);
    shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 0.47f, 0.0f})), Rgba(kGreen));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.25f, -0.1f, 0.0f})), Rgba(kRed));
}

TEST_F(SpriteDrawTest, TurnedAboutYDrawsForeshortened) {
    SpriteRenderer* card = MakeSprite("card", kWhite, {0.0f, 0.0f, 0.0f}, 2.0f);
    auto shot = Frame();
    const int row = shot->Height() / 2;
    // 2 units at 76.8 pixels each are 153.6 pixels. The measured width is kept as the base for the
    // comparison after the turn.
    const int flat = CountInRow(*shot, row, kWhite);
    EXPECT_NEAR(flat, 154, 2);

    // The cosine of 60 degrees is 0.5, so the width seen from the front halves while the height,
    // along the turning axis, stays the same.
    card->GetTransform().SetRotation(Quaternion::Euler(0.0f, 60.0f, 0.0f));
    shot = Frame();
    EXPECT_NEAR(CountInRow(*shot, row, kWhite), flat / 2, 2);
    EXPECT_NEAR(CountInColumn(*shot, shot->Width() / 2, kWhite), flat, 2) << "height is kept";
}

TEST_F(SpriteDrawTest, SpriteFromAPixelRectangleShowsOnlyThatPart) {
    auto atlas = Texture2D::Create(200, 100);
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 200; ++x) {
            atlas->SetPixel32(x, y, x < 100 ? kRed : kGreen);
        }
    }
    atlas->Apply();
    // The rectangle starts at column 100, where green begins. With its pivot at the corner, the
    // sprite covers 0 to 1 on both axes.
    auto sprite = Sprite::Create(atlas, Rect(100.0f, 0.0f, 100.0f, 100.0f), {0.0f, 0.0f});
    ASSERT_TRUE(sprite);
    EXPECT_FLOAT_EQ(sprite->LocalBounds().center.x, 0.5f) << "pivot at the bottom-left corner";
    GameObject::Create("part")->AddComponent<SpriteRenderer>()->SetSprite(sprite);

    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.5f, 0.5f, 0.0f})), Rgba(kGreen));
    // Close to the left edge of the part, a rectangle taken too far left would show red here.
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.05f, 0.95f, 0.0f})), Rgba(kGreen));
    // Nothing may be drawn left of the pivot, where the atlas has its red half.
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-0.2f, 0.5f, 0.0f})), Rgba(kBlack));
}

TEST_F(SpriteDrawTest, TintMultipliesAndAlphaBlends) {
    MakeSprite("base", kWhite, {0.0f, 0.0f, 0.0f});
    SpriteRenderer* glass = MakeSprite("glass", kWhite, {0.0f, 0.0f, 0.0f});
    glass->SetSortingOrder(1);
    // White tinted red gives (1, 0, 0), and at alpha 0.5 it is mixed half and half with the white
    // below. Red stays at 255, while green and blue fall to about 128.
    glass->SetColor(Color(1.0f, 0.0f, 0.0f, 0.5f));
    auto shot = Frame();
    const Color32 c = At(*shot, *m_camera, {0.0f, 0.0f, 0.0f});
    EXPECT_EQ(c.r, 255);
    EXPECT_NEAR(c.g, 128, 2);
    EXPECT_NEAR(c.b, 128, 2);
}

TEST_F(SpriteDrawTest, MaskMaterialDrawsTheLineArtOverThePaint) {
    // The paint is all yellow; the mask is transparent with an opaque black ring column.
    auto paint = SolidTexture(100, 100, Color32(255, 255, 0, 255));
    auto mask = Texture2D::Create(100, 100);
    for (int y = 0; y < 100; ++y) {
        // Columns 40 to 59 cover world x from -0.1 to 0.1. The centre therefore lies on the
        // column, and the samples at -0.3 and 0.3 lie beside it.
        for (int x = 40; x < 60; ++x) {
            mask->SetPixel32(x, y, Color32(0, 0, 0, 255));
        }
    }
    mask->Apply();
    auto* sheet = GameObject::Create("sheet")->AddComponent<SpriteRenderer>();
    // The blue picture gives the sprite its shape; blue on screen would mean that the main texture
    // had not replaced it.
    sheet->SetSprite(Sprite::Create(SolidTexture(100, 100, kBlue)));
    // GetMaterial hands out the renderer's own copy, so these textures are set for this sheet
    // only.
    auto material = sheet->GetMaterial();
    material->SetTexture(Material::kMainTexture, paint);
    material->SetTexture(Material::kMaskTexture, mask);
    sheet->SetColor(Color(1.0f, 1.0f, 1.0f, 1.0f));

    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-0.3f, 0.0f, 0.0f})), Rgba(Color32(255, 255, 0, 255)))
        << "the main texture replaces the sprite's";
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 0.0f, 0.0f})), Rgba(kBlack)) << "mask on top";

    // Painting the picture shows through the transparent part of the mask only.
    for (int y = 0; y < 100; ++y) {
        for (int x = 0; x < 100; ++x) {
            paint->SetPixel32(x, y, kGreen);
        }
    }
    // The material still refers to the same paint object, so applying the new pixels is enough and
    // the texture need not be set again.
    paint->Apply();
    shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.3f, 0.0f, 0.0f})), Rgba(kGreen));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 0.0f, 0.0f})), Rgba(kBlack));
}

TEST_F(SpriteDrawTest, OwnMaterialIsACopyOfTheSharedOne) {
    auto shared = Material::Create("shared");
    auto* a = GameObject::Create("a")->AddComponent<SpriteRenderer>();
    auto* b = GameObject::Create("b")->AddComponent<SpriteRenderer>();
    a->SetSharedMaterial(shared);
    b->SetSharedMaterial(shared);
    // The first GetMaterial call gives a its own copy, and the red goes there. The shared
    // material, which b still uses, must stay white.
    a->GetMaterial()->SetColor(Color::Red());
    EXPECT_EQ(b->SharedMaterial()->GetColor(), Color::White());
    // A new copy on each call would lose changes made through an earlier one.
    EXPECT_EQ(a->GetMaterial(), a->GetMaterial()) << "made once";
}

TEST_F(SpriteDrawTest, PaintingAfterTheFirstDrawShowsAfterApply) {
    auto texture = SolidTexture(100, 100, kBlack);
    GameObject::Create("canvas")->AddComponent<SpriteRenderer>()->SetSprite(
        Sprite::Create(texture));
    // This frame draws the texture once before it is painted, so the change below has to update a
    // picture already in use.
    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-0.4f, -0.4f, 0.0f})), Rgba(kBlack));

    // Two far-apart corners: the uploaded rectangle must hold both.
    for (int y = 0; y < 10; ++y) {
        for (int x = 0; x < 10; ++x) {
            texture->SetPixel32(x, y, kRed);
            texture->SetPixel32(90 + x, 90 + y, kGreen);
        }
    }
    texture->Apply();
    shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {-0.45f, -0.45f, 0.0f})), Rgba(kRed));
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.45f, 0.45f, 0.0f})), Rgba(kGreen));
    // The centre lies between the two corners and must keep its old black pixels.
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 0.0f, 0.0f})), Rgba(kBlack));
}

TEST_F(SpriteDrawTest, WorldBoundsFollowTheTransform) {
    SpriteRenderer* sprite = MakeSprite("s", kWhite, {2.0f, 1.0f, 0.0f}, 1.0f);
    // The unit square becomes 2 by 3 around its position (2, 1): x runs from 2 - 1 to 2 + 1, y
    // from 1 - 1.5 to 1 + 1.5.
    sprite->GetTransform().SetLocalScale({2.0f, 3.0f, 1.0f});
    const Bounds bounds = sprite->WorldBounds();
    EXPECT_NEAR(bounds.Min().x, 1.0f, 1e-5f);
    EXPECT_NEAR(bounds.Max().x, 3.0f, 1e-5f);
    EXPECT_NEAR(bounds.Min().y, -0.5f, 1e-5f);
    EXPECT_NEAR(bounds.Max().y, 2.5f, 1e-5f);
}

TEST_F(SpriteDrawTest, DisabledAndInactiveSpritesAreNotDrawn) {
    SpriteRenderer* sprite = MakeSprite("s", kWhite, {0.0f, 0.0f, 0.0f});
    sprite->SetEnabled(false);
    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 0.0f, 0.0f})), Rgba(kBlack));
    // The component is switched on again first, so that only the inactive object can hide the
    // sprite in the next frame.
    sprite->SetEnabled(true);
    sprite->GetGameObject().SetActive(false);
    shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 0.0f, 0.0f})), Rgba(kBlack));
    sprite->GetGameObject().SetActive(true);
    shot = Frame();
    // White here shows that neither switch leaves the sprite off for good, and that the black
    // results came from the switches.
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 0.0f, 0.0f})), Rgba(kWhite));

    Destroy(&sprite->GetGameObject());
    shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 0.0f, 0.0f})), Rgba(kBlack));
}

TEST_F(SpriteDrawTest, DestroyedTextureDrawsNothingAndDoesNotFail) {
    auto texture = SolidTexture(100, 100, kWhite);
    GameObject::Create("s")->AddComponent<SpriteRenderer>()->SetSprite(Sprite::Create(texture));
    // The texture is drawn once while it is intact, so its loss happens to a sprite already on
    // screen.
    Frame();
    // The shared pointers keep the C++ object alive, so the sprite still refers to a texture that
    // has been destroyed in the engine's sense.
    texture->Destroy();
    auto shot = Frame();
    EXPECT_EQ(Rgba(At(*shot, *m_camera, {0.0f, 0.0f, 0.0f})), Rgba(kBlack));
    EXPECT_FALSE(m_harness->Log().HasErrors()) << m_harness->Log().Text(LogLevel::Error);
}

} // namespace
} // namespace engine::rendertest
