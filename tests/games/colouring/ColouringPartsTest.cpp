// The colouring game's pieces on small fixtures: the bucket fill, each tool's footprint, the
// painted-picture files and the sticker file.
#include "app/games/creative/colouring/ColorUtils.h"
#include "app/games/creative/colouring/ColoringGameManager.h"
#include "app/games/creative/colouring/ColoringSheet.h"
#include "app/games/creative/colouring/StickersSaveData.h"
#include "app/games/creative/colouring/TextureFloodFill.h"
#include "app/games/creative/colouring/UpdateTexture2DChanges.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Png.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataFolder.h"
#include "engine/testing/Harness.h"
#include "tests/app/core/AppTestKit.h"

#include <gtest/gtest.h>

#include <csignal>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace Pemlo::ColoringGame {
namespace {

using engine::Color32;

constexpr Color32 kWhite{255, 255, 255, 255};
// Differs from white by 212, 220 and 191, a squared distance of 129825. That is far beyond the
// 4064 a threshold of 0.25 allows, so the line stops an ordinary fill.
constexpr Color32 kLine{43, 35, 64, 255};
constexpr Color32 kFill{255, 90, 95, 255};

// 8 x 6 paper with a dark vertical line at x = 3: a left area (x 0..2) and a right one (4..7).
struct Fixture {
    int w = 8, h = 6;
    std::vector<std::uint8_t> bytes;
    Fixture() {
        // Four bytes a pixel, 8 * 6 * 4 = 192 in all, stored row by row from y = 0.
        bytes.resize(static_cast<std::size_t>(w * h * 4));
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                Set(x, y, x == 3 ? kLine : kWhite);
            }
        }
    }
    void Set(int x, int y, Color32 c) {
        // Pixel (3, 1), for example, starts at byte (3 + 1 * 8) * 4 = 44. Neither Set nor Get
        // checks its range, so x and y must lie on the paper.
        std::uint8_t* p = &bytes[static_cast<std::size_t>((x + y * w) * 4)];
        p[0] = c.r, p[1] = c.g, p[2] = c.b, p[3] = c.a;
    }
    Color32 Get(int x, int y) const {
        const std::uint8_t* p = &bytes[static_cast<std::size_t>((x + y * w) * 4)];
        return {p[0], p[1], p[2], p[3]};
    }
    int Count(Color32 c) const {
        int n = 0;
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                n += ColorUtils::SameBytes(Get(x, y), c) ? 1 : 0;
            }
        }
        return n;
    }
};

TEST(ColouringFill, TableOfStarts) {
    struct Case {
        const char* what;
        int x, y;
        float threshold;
        int filled;    // pixels of the fill colour afterwards
        bool lineKept; // the line is untouched
    };
    // The counts follow from the areas: 3 * 6 = 18 pixels on the left, 4 * 6 = 24 on the right, 6
    // on the line and 48 together. Threshold 1.8 allows a squared distance of 210681, more than
    // the 129825 between paper and line, so that fill runs across the whole paper.
    const Case cases[] = {
        {"left area from its corner", 0, 0, 0.25f, 18, true},
        {"right area from the last column", 7, 2, 0.25f, 24, true},
        {"right area from the top row", 5, 5, 0.25f, 24, true},
        {"on the line fills the line alone", 3, 1, 0.25f, 6, false},
        {"x = width fills nothing", 8, 0, 0.25f, 0, true},
        {"negative y fills nothing", 1, -1, 0.25f, 0, true},
        {"y = height fills nothing", 1, 6, 0.25f, 0, true},
        {"threshold 0 still fills the exact colour", 1, 1, 0.0f, 18, true},
        {"a threshold reaching the line crosses it", 0, 0, 1.8f, 48, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Fixture f;
        const engine::PixelRect changed = Pemlo::TextureFloodFill::FloodFillBytes(
            f.bytes, f.w, f.h, c.x, c.y, c.threshold, kFill);
        EXPECT_EQ(f.Count(kFill), c.filled);
        // The line is one connected strip of one colour, so a fill that reaches it takes all 6
        // pixels or none.
        EXPECT_EQ(f.Count(kLine), c.lineKept ? 6 : 0);
        // The returned rectangle must be empty exactly when no pixel was filled, as with the
        // starts outside the paper.
        EXPECT_EQ(changed.Empty(), c.filled == 0);
    }
}

TEST(ColouringFill, ComparesBytesWithTheStartPixelAtTheThresholdsEdge) {
    // The limit is the threshold scaled to bytes and squared: 0.25 * 255 = 63.75, whose square
    // 4064.06 is cut to 4064. Comparing whole numbers needs no square root per pixel.
    EXPECT_EQ(Pemlo::TextureFloodFill::SquaredByteLimit(0.25f), 4064);
    EXPECT_EQ(Pemlo::TextureFloodFill::SquaredByteLimit(0.0f), 0);
    // A grey 36 below white on every channel is 3 * 36^2 = 3888 away: filled; 37 gives 4107: not.
    Fixture f;
    // All three altered pixels belong to the left area and can be reached from (0, 0), so only
    // their colour decides whether they are filled.
    f.Set(0, 1, {219, 219, 219, 255});
    f.Set(1, 1, {218, 218, 218, 255});
    f.Set(2, 5, {254, 255, 255, 255});
    Pemlo::TextureFloodFill::FloodFillBytes(f.bytes, f.w, f.h, 0, 0, 0.25f, kFill);
    EXPECT_TRUE(ColorUtils::SameBytes(f.Get(0, 1), kFill));
    EXPECT_FALSE(ColorUtils::SameBytes(f.Get(1, 1), kFill));
    EXPECT_TRUE(ColorUtils::SameBytes(f.Get(2, 5), kFill));
    // At threshold 0 a pixel one byte off stays.
    Fixture g;
    g.Set(2, 5, {254, 255, 255, 255});
    Pemlo::TextureFloodFill::FloodFillBytes(g.bytes, g.w, g.h, 0, 0, 0.0f, kFill);
    // The left area's 18 pixels less the one that differs. It sits in a corner, so leaving it out
    // cuts no other pixel off from the fill.
    EXPECT_EQ(g.Count(kFill), 17);
    // A gradient stops where the colour is too far from the tapped pixel, however small each step.
    Fixture ramp;
    for (int x = 0; x < 3; ++x) {
        for (int y = 0; y < 6; ++y) {
            // The rows run 255, 235, 215, 195, 175, 155. Against the start pixel row 1 is 3 * 20^2
            // = 1200 away and passes, row 2 is 3 * 40^2 = 4800 away and fails. Compared with its
            // neighbour each row would be only 1200 away and all 18 pixels would fill.
            const auto v = static_cast<std::uint8_t>(255 - 20 * y);
            ramp.Set(x, y, {v, v, v, 255});
        }
    }
    Pemlo::TextureFloodFill::FloodFillBytes(ramp.bytes, ramp.w, ramp.h, 0, 0, 0.25f, kFill);
    EXPECT_EQ(ramp.Count(kFill), 3 * 2); // rows 0 and 1 (20 away); row 2 is 40 away
}

TEST(ColouringFill, AlreadyTheFillColourChangesNothing) {
    Fixture f;
    Pemlo::TextureFloodFill::FloodFillBytes(f.bytes, f.w, f.h, 0, 0, 0.25f, kFill);
    const std::vector<std::uint8_t> once = f.bytes;
    // Starts at another pixel of the area just filled, so the start pixel already has the fill
    // colour.
    const engine::PixelRect again =
        Pemlo::TextureFloodFill::FloodFillBytes(f.bytes, f.w, f.h, 1, 1, 0.25f, kFill);
    EXPECT_TRUE(again.Empty());
    EXPECT_EQ(f.bytes, once);
}

TEST(ColouringColours, BytesRoundHalfToEven) {
    // 0.5 / 255 * 255 = 0.5 -> 0; 1.5 -> 2; 2.5 -> 2.
    EXPECT_EQ(ColorUtils::ToBytes({0.5f / 255.0f, 1.5f / 255.0f, 2.5f / 255.0f, 2.0f}).r, 0);
    EXPECT_EQ(ColorUtils::ToBytes({0.5f / 255.0f, 1.5f / 255.0f, 2.5f / 255.0f, 2.0f}).g, 2);
    EXPECT_EQ(ColorUtils::ToBytes({0.5f / 255.0f, 1.5f / 255.0f, 2.5f / 255.0f, 2.0f}).b, 2);
    // Channels outside 0 to 1 are clamped first: 2.0 would scale to 510 and -1.0 to -255, and
    // neither fits in a byte.
    EXPECT_EQ(ColorUtils::ToBytes({0.5f / 255.0f, 1.5f / 255.0f, 2.5f / 255.0f, 2.0f}).a, 255);
    EXPECT_EQ(ColorUtils::ToBytes({-1.0f, 0.0f, 0.0f, 0.0f}).r, 0);
}

// A 40 x 30 sheet at the origin in a scene with a game manager, painted at pixel positions.
class SheetFixture : public ::testing::Test {
protected:
    // The sheet component is added last, when the manager, the renderer with its picture and the
    // collider already exist.
    void SetUp() override {
        engine::testing::HarnessOptions options;
        options.width = 640;
        options.height = 360;
        harness = std::make_unique<engine::testing::Harness>(options);
        engine::GameObject* managerObject = harness->CreateObject("Manager");
        manager = managerObject->AddComponent<ColoringGameManager>();
        picture = engine::Texture2D::Create(40, 30, "fixture_sheet");
        picture->Fill(kWhite);
        engine::GameObject* object = harness->CreateObject("Sheet");
        object->SetLayer(9);
        auto* renderer = object->AddComponent<engine::SpriteRenderer>();
        renderer->SetSprite(engine::Sprite::Create(picture));
        object->AddComponent<engine::BoxCollider2D>();
        sheet = object->AddComponent<ColoringSheet>();
    }
    void TearDown() override {
        EXPECT_TRUE(harness->Log().Text(engine::LogLevel::Error).empty())
            << harness->Log().Text(engine::LogLevel::Error);
    }
    // The world point of a pixel's centre.
    engine::Vector2 At(int x, int y) const { return {(x - 20) / 100.0f, (y - 15) / 100.0f}; }
    Color32 Pixel(int x, int y) const { return sheet->coloringTexture()->GetPixel32(x, y); }
    // PaintAt takes the tool from the manager, so it is set first. EndStroke then acts as the
    // finger's release, the moment at which the line art is drawn again. At maps the sheet's
    // middle, pixel (20, 15), to the origin with 100 pixels to a unit, so pixel (10, 5) lies at
    // (-0.1, -0.1).
    void Paint(EColoringTool tool, int x, int y) {
        manager->selectedTool = tool;
        sheet->PaintAt(At(x, y));
        sheet->EndStroke();
    }

    // The harness creates the objects behind the two raw pointers below; nothing in the fixture
    // deletes them.
    std::unique_ptr<engine::testing::Harness> harness;
    ColoringGameManager* manager = nullptr;
    ColoringSheet* sheet = nullptr;
    std::shared_ptr<engine::Texture2D> picture;
};

TEST_F(SheetFixture, PaintsOnACopyNeverOnThePacksPicture) {
    ASSERT_TRUE(sheet->coloringTexture());
    EXPECT_NE(sheet->coloringTexture(), picture);
    manager->selectedColor = kFill;
    Paint(EColoringTool::BRUSH, 20, 15);
    EXPECT_TRUE(ColorUtils::SameBytes(Pixel(20, 15), kFill));
    // The same pixel is read from the texture the sprite was made of, which has to keep its white
    // while the sheet's copy is painted.
    EXPECT_TRUE(ColorUtils::SameBytes(picture->GetPixel32(20, 15), kWhite));
}

TEST_F(SheetFixture, BrushDiscCoversMinusWToWMinusOne) {
    manager->selectedColor = kFill;
    Paint(EColoringTool::BRUSH, 20, 15);
    const int w = sheet->brushWidth();
    int painted = 0;
    for (int y = 0; y < 30; ++y) {
        for (int x = 0; x < 40; ++x) {
            // The offsets run from -w to w - 1 on both axes and must also lie within radius w.
            // That makes the disc lopsided: (-w, 0) is in it, while (w, 0) is just as far from the
            // centre and is not.
            const int dx = x - 20, dy = y - 15;
            const bool inDisc =
                dx >= -w && dx < w && dy >= -w && dy < w && dx * dx + dy * dy <= w * w;
            // Every one of the 1200 pixels is compared both ways, so paint outside the disc fails
            // as much as a hole inside it.
            EXPECT_EQ(ColorUtils::SameBytes(Pixel(x, y), kFill), inDisc) << x << "," << y;
            painted += inDisc ? 1 : 0;
        }
    }
    EXPECT_TRUE(ColorUtils::SameBytes(Pixel(20 - w, 15), kFill));
    EXPECT_FALSE(ColorUtils::SameBytes(Pixel(20 + w, 15), kFill));
    // With a width of 0 no pixel would count as in the disc, and the loop alone would accept a
    // blank sheet.
    EXPECT_GT(painted, 0);
}

TEST_F(SheetFixture, HighlighterTakesPaperAtOnceAndShiftsOtherColoursSlowly) {
    manager->selectedColor = {255, 210, 63, 255};
    Paint(EColoringTool::HIGHLIGHTER, 20, 15);
    EXPECT_TRUE(ColorUtils::SameBytes(Pixel(20, 15), manager->selectedColor));
    // The full square, corners included.
    EXPECT_TRUE(ColorUtils::SameBytes(Pixel(10, 5), manager->selectedColor));
    // The second stroke lands on yellow instead of white paper, so it takes the other path of the
    // highlighter.
    manager->selectedColor = {77, 124, 255, 255};
    Paint(EColoringTool::HIGHLIGHTER, 20, 15);
    // One pass must leave a colour between the two: no longer the old yellow, not yet the selected
    // blue.
    const Color32 shifted = Pixel(20, 15);
    EXPECT_FALSE(ColorUtils::SameBytes(shifted, manager->selectedColor));
    EXPECT_FALSE(ColorUtils::SameBytes(shifted, {255, 210, 63, 255}));
}

TEST_F(SheetFixture, CrayonNeverReachesRowZeroNorWrapsIntoTheNextRow) {
    // A grain that is white all over leaves no gaps of its own, so an unpainted pixel can only
    // come from the clipping at the edges.
    auto grain = engine::Texture2D::Create(8, 8, "grain");
    grain->Fill({255, 255, 255, 255});
    sheet->m_crayonPaintTexture = grain;
    sheet->m_crayonIntensity = 10.0f; // every grain pixel
    manager->selectedColor = kFill;
    // Bottom edge: row 0 stays paper.
    Paint(EColoringTool::CRAYON, 5, 0);
    for (int x = 0; x < 40; ++x) {
        EXPECT_TRUE(ColorUtils::SameBytes(Pixel(x, 0), kWhite)) << x;
    }
    // Shows that the stroke did land just above row 0; without it a stroke that painted nothing
    // would pass the loop.
    EXPECT_TRUE(ColorUtils::SameBytes(Pixel(3, 1), kFill));
    // Right edge: the rows that start one pixel further right are cut, not carried over.
    Paint(EColoringTool::CRAYON, 39, 20);
    EXPECT_TRUE(ColorUtils::SameBytes(Pixel(39, 20), kFill));
    // In a row-by-row buffer pixel (40, y) is the same place as (0, y + 1), so a stamp that is not
    // cut at the right edge would colour column 0. The check starts at row 15 because the first
    // stroke, centred on x = 5, may have reached that column near the bottom.
    for (int y = 15; y < 30; ++y) {
        EXPECT_TRUE(ColorUtils::SameBytes(Pixel(0, y), kWhite)) << y;
    }
}

TEST_F(SheetFixture, PatternAndCrayonWorkWithoutASelectionEventFirst) {
    auto tile = engine::Texture2D::Create(4, 4, "tile");
    tile->Fill({255, 255, 255, 255});
    tile->SetPixel32(1, 0, {0, 0, 0, 255});
    // Assigned directly, with no event to announce it, so the sheet has to pick the tile up when
    // it paints.
    sheet->m_patternTexture = tile;
    manager->selectedColor = {200, 100, 50, 255};
    Paint(EColoringTool::PATTERN, 20, 15);
    // The tile repeats in sheet coordinates: pixel (x, y) takes tile pixel (x mod 4, y mod 4).
    EXPECT_TRUE(ColorUtils::SameBytes(Pixel(20, 16), {200, 100, 50, 255}));
    // 21 mod 4 is 1 and 16 mod 4 is 0, which is the tile's one black pixel, and black stays black.
    // At (20, 16) the tile pixel is (0, 0), where white takes the selected colour.
    EXPECT_TRUE(ColorUtils::SameBytes(Pixel(21, 16), {0, 0, 0, 255}));
    // A spot on the other side of the stroke's centre, again on tile pixel (1, 0). A tile laid out
    // from the stroke's centre would put (1, 0) elsewhere.
    EXPECT_TRUE(ColorUtils::SameBytes(Pixel(17, 12), {0, 0, 0, 255}));
}

TEST_F(SheetFixture, ReleasingRedrawsTheLineArtOverThePaint) {
    auto mask = engine::Texture2D::Create(40, 30, "mask");
    // 103 / 255 is about 0.404 and 102 / 255 is 0.4, so the two neighbouring pixels stand on
    // either side of the cut.
    mask->SetPixel32(20, 15, {43, 35, 64, 103}); // alpha just above 0.4
    mask->SetPixel32(21, 15, {43, 35, 64, 102}); // just below
    sheet->m_maskTexture = mask;
    manager->selectedColor = kFill;
    Paint(EColoringTool::BRUSH, 20, 15);
    // The mask's pixel replaces the paint as it is, alpha 103 included; it is not blended with the
    // colour underneath.
    EXPECT_TRUE(ColorUtils::SameBytes(Pixel(20, 15), {43, 35, 64, 103}));
    EXPECT_TRUE(ColorUtils::SameBytes(Pixel(21, 15), kFill));
}

TEST_F(SheetFixture, OnlyTheChangedRectangleIsUploaded) {
    manager->selectedColor = kFill;
    manager->selectedTool = EColoringTool::BRUSH;
    // Calls PaintAt without EndStroke, so the release's redraw of the line art plays no part in
    // what is checked.
    sheet->PaintAt(At(5, 5));
    // After the frame's upload nothing is pending; a frame with no stamp uploads nothing.
    EXPECT_TRUE(sheet->coloringTexture()->PendingRect().Empty());
    // With the sticker tool PaintAt stamps nothing, so this call must not leave a rectangle
    // waiting either.
    manager->selectedTool = EColoringTool::STICKERS;
    sheet->PaintAt(At(25, 25));
    EXPECT_TRUE(sheet->coloringTexture()->PendingRect().Empty());
}

// Files: a temporary data folder per test.
class ColouringFiles : public ::testing::Test {
protected:
    void SetUp() override { engine::SetPersistentDataPath(folder.Path()); }
    // The data path is shared by the whole process. It is reset here, before the folder member is
    // destroyed, so no later test is pointed at this test's folder.
    void TearDown() override { engine::ResetPersistentDataPath(); }
    engine::testing::TempFolder folder{"colouring-files"};
};

TEST_F(ColouringFiles, PictureNamesMustStayPlainNames) {
    // A picture's name becomes part of a file path. Empty and dot names, both kinds of slash, a
    // colon and a line break are refused, since they could lead out of the data folder or give no
    // usable file name.
    for (const char* bad : {"", ".", "..", "../x", "a/b", "a\\b", "c:d", "bad\nname"}) {
        EXPECT_FALSE(Pemlo::UpdateTexture2DChanges::IsPlainFileName(bad)) << bad;
    }
    EXPECT_TRUE(Pemlo::UpdateTexture2DChanges::IsPlainFileName("sheet_lion"));
    EXPECT_EQ(Pemlo::UpdateTexture2DChanges::DataFilePath("sheet_lion", ".png"),
              (folder.Path() / "sheet_lion.png").string());
}

TEST_F(ColouringFiles, BadSavedPaintingsFallBackToTheTemplatePicture) {
    auto original = engine::Texture2D::Create(6, 4, "sheet");
    original->Fill(kWhite);
    const std::string path = (folder.Path() / "sheet.png").string();
    struct Case {
        const char* what;
        std::vector<std::uint8_t> bytes;
    };
    // Three by two pixels at four bytes each. Encoded, this is a valid PNG, so only its size, 3 x
    // 2 against the 6 x 4 asked for, can rule it out.
    std::vector<std::uint8_t> small(3 * 2 * 4, 200);
    const Case cases[] = {
        {"not a PNG", {1, 2, 3, 4, 5}},
        {"another size", engine::Png::Encode(3, 2, small)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The stream is a temporary that closes at the end of the statement, so the bytes are on
        // file before the picture is read.
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(c.bytes.data()),
                   static_cast<std::streamsize>(c.bytes.size()));
        auto painted =
            Pemlo::UpdateTexture2DChanges::RetrievePaintedTexture(6, 4, path, nullptr, original);
        ASSERT_TRUE(painted);
        // The fallback has to be a copy: handing out the original would let the next stroke change
        // the template itself.
        EXPECT_NE(painted, original);
        // White comes from the template; the saved small picture would have given 200 on each
        // channel.
        EXPECT_TRUE(ColorUtils::SameBytes(painted->GetPixel32(2, 2), kWhite));
    }
}

TEST_F(ColouringFiles, SavedPaintingReadsBackAndIsARealPng) {
    auto picture = engine::Texture2D::Create(6, 4, "sheet");
    picture->Fill(kWhite);
    // Texture rows count from the bottom and PIL's from the top, so y = 0 of 4 rows becomes 4 - 1
    // - 0 = 3 in the command below.
    picture->SetPixel32(1, 0, kFill); // bottom row: the PNG's last row
    const std::string path = (folder.Path() / "sheet.png").string();
    ASSERT_TRUE(Pemlo::UpdateTexture2DChanges::UpdateTextureChanges(path, *picture));
    // PIL reads it: 6 x 4 RGBA, the painted pixel on the bottom row.
    const std::string command =
        "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + path +
        "'); assert im.size == (6, 4) and im.mode == 'RGBA', im; "
        "assert im.getpixel((1, 3)) == (255, 90, 95, 255), im.getpixel((1, 3))\"";
    // Python ends with 0 only when both assertions hold. The test needs python3 at this path with
    // PIL installed.
    EXPECT_EQ(std::system(command.c_str()), 0);
    // Reads the file a second time through the game's own loader, which must turn the rows back so
    // that the painted pixel is at y = 0 again.
    auto back = Pemlo::UpdateTexture2DChanges::RetrievePaintedTexture(6, 4, path, nullptr, picture);
    ASSERT_TRUE(back);
    EXPECT_TRUE(ColorUtils::SameBytes(back->GetPixel32(1, 0), kFill));
}

TEST_F(ColouringFiles, AKilledWriteLeavesThePreviousPngWhole) {
    const std::string path = (folder.Path() / "sheet.png").string();
    auto first = engine::Texture2D::Create(64, 64, "sheet");
    first->Fill(kFill);
    // A complete small picture has to be in place before the fork, so that there is a whole file
    // to find even if the child is killed during its first write.
    ASSERT_TRUE(Pemlo::UpdateTexture2DChanges::UpdateTextureChanges(path, *first));
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // Writes a large picture again and again until killed.
        auto big = engine::Texture2D::Create(2048, 2048, "sheet");
        // The loop has no exit, so the child never goes on into the rest of the test or into
        // gtest's own code.
        for (int i = 0;; ++i) {
            big->SetPixel32(i % 2048, 0, {static_cast<std::uint8_t>(i), 0, 0, 255});
            Pemlo::UpdateTexture2DChanges::UpdateTextureChanges(path, *big);
        }
    }
    // Gives the child 300 ms to be somewhere in its series of writes. Where the kill lands differs
    // from run to run, so the check accepts either picture.
    usleep(300 * 1000);
    // SIGKILL cannot be caught, so the child gets no chance to finish or tidy up a write.
    kill(child, SIGKILL);
    int status = 0;
    // Waits until the child is really gone, so nothing can still be writing when the file is
    // opened.
    waitpid(child, &status, 0);
    // Whichever write last finished, the file is a whole PNG of one of the two pictures.
    const std::string command =
        "/usr/bin/python3 -c \"from PIL import Image; im = Image.open('" + path +
        "'); im.load(); assert im.size in ((64, 64), (2048, 2048)), im.size\"";
    // Opening an image in PIL reads little more than its header; load() decodes all pixels and so
    // fails on a file that was cut short.
    EXPECT_EQ(std::system(command.c_str()), 0);
}

TEST_F(ColouringFiles, StickerFileRoundTripAndItsStreamNames) {
    // The record is one shared instance. Forgetting it makes the next GetInstance build a fresh
    // one, without the stickers of an earlier test.
    StickersSaveData::ForgetInstance();
    StickersSaveData& record = StickersSaveData::GetInstance();
    ColoringStickersData a;
    a.stickerIndex = 3;
    a.positions = {1.5f, -2.0f, 0.0f};
    a.scales = {1.25f, 1.25f, 1.0f};
    a.rotationAngle = 30.0f;
    ColoringStickersData b = a;
    b.stickerIndex = 7;
    record.AddToStickersDict(0, a);
    // Key 5 gets two different stickers, so reading back can show that both are kept and in the
    // order they were added.
    record.AddToStickersDict(5, a);
    record.AddToStickersDict(5, b);
    ASSERT_TRUE(record.Save());
    std::ifstream in(StickersSaveData::FILEPATH(), std::ios::binary);
    // The extra parentheses round the first iterator keep this line from being parsed as a
    // function declaration.
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    // The type and member names stand in the stream as plain text, among them the .NET name of a
    // generic dictionary with two type parameters. A renamed one would be missing from the bytes.
    for (const char* name :
         {"Pemlo.StickersSaveData", "stickersDataDict", "Pemlo.ColoringGame.ColoringStickersData",
          "stickerIndex", "positions", "scales", "rotationAngle",
          "System.Collections.Generic.Dictionary`2"}) {
        EXPECT_NE(bytes.find(name), std::string::npos) << name;
    }
    // Dropping the instance forces the next one to come from the file; otherwise the checks would
    // only see the stickers still in memory.
    StickersSaveData::ForgetInstance();
    StickersSaveData& again = StickersSaveData::GetInstance();
    // StickersOf gives a pointer, null when the key has no stickers, so it is checked before the
    // lines below follow it.
    ASSERT_NE(again.StickersOf(5), nullptr);
    ASSERT_EQ(again.StickersOf(5)->size(), 2u);
    EXPECT_EQ((*again.StickersOf(5))[0], a);
    EXPECT_EQ((*again.StickersOf(5))[1], b);
    EXPECT_EQ(again.StickersOf(0)->size(), 1u);
    StickersSaveData::ForgetInstance();
}

TEST_F(ColouringFiles, ADamagedStickerFileIsSetAsideNeverWrittenOver) {
    StickersSaveData::ForgetInstance();
    const std::string path = StickersSaveData::FILEPATH();
    const std::string damaged = "not a sticker file at all";
    std::ofstream(path, std::ios::binary) << damaged;
    StickersSaveData& record = StickersSaveData::GetInstance();
    // A file that cannot be read gives an empty record, not a failure, and the record can be used
    // at once.
    EXPECT_TRUE(record.stickersDataDict.empty());
    ColoringStickersData a;
    record.AddToStickersDict(1, a);
    ASSERT_TRUE(record.Save());
    int asideCount = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder.Path())) {
        const std::string name = entry.path().filename().string();
        // Searching backwards from position 0 can match only at the start, so this tests for a
        // prefix; the rest of the name is left open.
        if (name.rfind("StickersSaveData.sav.damaged-", 0) == 0) {
            ++asideCount;
            std::ifstream aside(entry.path(), std::ios::binary);
            const std::string kept((std::istreambuf_iterator<char>(aside)),
                                   std::istreambuf_iterator<char>());
            // The file set aside must hold the damaged bytes unchanged, so nothing of the child's
            // old file is lost.
            EXPECT_EQ(kept, damaged);
        }
    }
    // Exactly one: none would mean that the damaged file was overwritten, and more that it was set
    // aside again when saving.
    EXPECT_EQ(asideCount, 1);
    StickersSaveData::ForgetInstance();
    // Reads the new file from the usual path, where the one sticker added after the damage must be
    // found.
    EXPECT_EQ(StickersSaveData::GetInstance().StickersOf(1)->size(), 1u);
    StickersSaveData::ForgetInstance();
}

} // namespace
} // namespace Pemlo::ColoringGame
