// The colouring game played as a child plays it: a sheet picked from the selection, every tool
// used on it with touches, stickers placed, the sheet left and opened again after a restart.
#include "app/games/creative/colouring/ColoringButtons.h"
#include "app/games/creative/colouring/ColoringGameManager.h"
#include "app/games/creative/colouring/ColoringSheet.h"
#include "app/games/creative/colouring/ColoringStickersScript.h"
#include "app/games/creative/colouring/StickersSaveData.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/render/Texture2D.h"
#include "engine/services/DataFolder.h"
#include "engine/services/Gallery.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace Pemlo::gametest {
namespace {

using namespace Pemlo::ColoringGame;

// Plays the colouring game through its own screens and checks pixels, files and saved stickers
// after each step. A fixture enters the game once per test, and its helpers open a sheet, choose a
// tool and go back to the selection, each waiting until the manager reports the new state. The
// tests share the manager and the sticker record, both reached through global instances, so the
// record is forgotten around each test. The last test runs two sessions in a row and carries the
// saved files from one to the other.
ColoringGameManager& Manager() {
    return *ColoringGameManager::GetInstance();
}

engine::GameObject* Named(const std::string& name) {
    return engine::FindGameObject(name);
}

// The caller names T, and the predicate's type is deduced. The first match wins, and null means
// that no button of this type satisfied the predicate.
template <typename T>
T* ButtonWhere(auto predicate) {
    for (T* button : engine::FindObjectsOfType<T>()) {
        if (predicate(*button)) {
            return button;
        }
    }
    return nullptr;
}

ButtonSelectColoringTool* ToolButton(EColoringTool tool) {
    return ButtonWhere<ButtonSelectColoringTool>([&](auto& b) { return b.coloringTool() == tool; });
}

ButtonSelectColoringSheet* SheetButton(int index) {
    return ButtonWhere<ButtonSelectColoringSheet>([&](auto& b) { return b.sheetIndex() == index; });
}

// Counts the sheet's pixels of one colour (bytes compared).
int CountColour(const ColoringSheet& sheet, engine::Color32 colour) {
    // The buffer holds four bytes a pixel. The fourth, alpha, is not compared, so two pixels that
    // differ only in alpha count as the same colour.
    const auto raw = sheet.coloringTexture()->RawData();
    int count = 0;
    for (std::size_t i = 0; i + 3 < raw.size(); i += 4) {
        count += raw[i] == colour.r && raw[i + 1] == colour.g && raw[i + 2] == colour.b ? 1 : 0;
    }
    return count;
}

// The screen point of a sheet pixel.
engine::Vector2 ScreenOfPixel(ColoringSheet& sheet, int x, int y) {
    // The sheet's origin is the middle of its texture and 100 pixels make one local unit. A pixel
    // 100 to the right of the middle and 50 above it becomes (1.0, 0.5) before the sheet's own
    // transform is applied.
    const auto& texture = *sheet.coloringTexture();
    const engine::Transform& t = sheet.GetGameObject().GetTransform();
    const engine::Vector3 world = t.TransformPoint(
        {(x - texture.Width() / 2.0f) / 100.0f, (y - texture.Height() / 2.0f) / 100.0f, 0.0f});
    return GameSession::ScreenOf(world);
}

// Holds one running session per test, entered and with its sheets loaded before the test body
// starts. A failed assertion in SetUp keeps the body from running.
class ColouringPlay : public ::testing::Test {
protected:
    void SetUp() override {
        // The sticker record outlives a session, so it is dropped before the game is entered.
        // Otherwise stickers from an earlier test would still be in memory.
        StickersSaveData::ForgetInstance();
        // Screenshots go into this session's own data folder, which lets a test count the files
        // there.
        engine::Settings::Set("gallery.folder",
                              (session.harness().DataFolder() / "Pictures").string());
        ASSERT_TRUE(session.EnterFromCarousel());
        ASSERT_TRUE(session.StepUntil([] { return Manager().AllLoaded(); }));
        session.Step(3);
    }
    void TearDown() override {
        engine::Settings::Unset("gallery.folder");
        StickersSaveData::ForgetInstance();
        // The streamed message is evaluated only when the check fails, so front() is not called on
        // an empty list.
        EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    }

    // Returns the sheet the manager holds once it is open. The ASSERT macros need a void function,
    // so the checks here are EXPECT.
    ColoringSheet& Open(int index) {
        ButtonSelectColoringSheet* button = SheetButton(index);
        EXPECT_NE(button, nullptr);
        session.Tap(button->GetGameObject());
        EXPECT_TRUE(session.StepUntil([] { return Manager().OpenSheet() != nullptr; }, 120));
        session.Step(2);
        return *Manager().OpenSheet();
    }
    // The assertion ends only this helper, not the test that called it. The tool is read back from
    // the manager, so a tap that missed the button shows up here.
    void Choose(EColoringTool tool) {
        session.Tap(ToolButton(tool)->GetGameObject());
        session.Step(2);
        ASSERT_EQ(Manager().selectedTool, tool);
    }
    // Waits for both conditions: the sheet must be closed and the return finished before another
    // sheet is tapped.
    void ReturnToSelection() {
        session.Tap(*Named("ButtonBackToSheets"));
        ASSERT_TRUE(session.StepUntil(
            [] { return !Manager().IsSheetOpen() && !Manager().IsReturning(); }, 240));
        session.Step(2);
    }

    // The test framework builds a new fixture object for each test, so each one gets its own
    // session.
    GameSession session{EMiniGame::COLORING};
};

TEST_F(ColouringPlay, EveryToolPaintsAndTheSheetComesBackAfterLeaving) {
    session.Shot("colouring_selection");
    ColoringSheet& sheet = Open(0);
    ASSERT_TRUE(sheet.coloringTexture());
    // No palette button is tapped before the first stroke, so this must also be the colour
    // selected at the start.
    const engine::Color32 red{0xFF, 0x5A, 0x5F, 255}; // the first palette colour
    EXPECT_EQ(Manager().selectedTool, EColoringTool::BRUSH);

    // A brush stroke across open paper in the sky.
    session.Drag(ScreenOfPixel(sheet, 120, 640), ScreenOfPixel(sheet, 360, 640), 10);
    session.Step(2);
    const int brushed = CountColour(sheet, red);
    // The stroke runs from x 120 to x 360, which is 240 pixels, so passing 4800 means it is more
    // than 20 pixels high on average.
    EXPECT_GT(brushed, 20 * 240);

    // Each tool changes the picture where the finger goes.
    struct Case {
        EColoringTool tool;
        int y;
    };
    // The rows lie 40 pixels apart below the brush stroke at 640, so each tool is drawn along a
    // line of its own.
    for (const Case& c : {Case{EColoringTool::CRAYON, 600}, Case{EColoringTool::HIGHLIGHTER, 560},
                          Case{EColoringTool::PATTERN, 520}}) {
        SCOPED_TRACE(static_cast<int>(c.tool));
        Choose(c.tool);
        // A copy of the bytes, which the next stroke cannot alter. Comparing whole pictures spares
        // the test from knowing which colours each tool leaves.
        std::vector<std::uint8_t> before(sheet.coloringTexture()->RawData().begin(),
                                         sheet.coloringTexture()->RawData().end());
        session.Drag(ScreenOfPixel(sheet, 120, c.y), ScreenOfPixel(sheet, 360, c.y), 10);
        session.Step(2);
        std::vector<std::uint8_t> after(sheet.coloringTexture()->RawData().begin(),
                                        sheet.coloringTexture()->RawData().end());
        EXPECT_NE(before, after);
    }
    // The eraser over the brush stroke gives the paper back.
    Choose(EColoringTool::ERASER);
    // Counted again here, after the other tools have painted, so that only the eraser's work lies
    // between these counts and the next ones.
    const int redBefore = CountColour(sheet, red);
    const int whiteBefore = CountColour(sheet, {255, 255, 255, 255});
    session.Drag(ScreenOfPixel(sheet, 120, 640), ScreenOfPixel(sheet, 360, 640), 10);
    session.Step(2);
    // Half is enough, as the eraser need not cover the stroke exactly. With 6000 brushed pixels,
    // red must drop by at least 3000 and white must grow by at least 3000.
    EXPECT_LE(CountColour(sheet, red), redBefore - brushed / 2);
    EXPECT_GE(CountColour(sheet, {255, 255, 255, 255}), whiteBefore + brushed / 2);

    // The bucket fills the sky (above the tree tops) in one tap.
    Choose(EColoringTool::FLOODFILL);
    session.Tap(*Named("Palette_7"));
    session.Step(2);
    // Read from the manager after the tap, so the test does not depend on the palette's exact
    // colour values.
    const engine::Color32 blue = Manager().selectedColor;
    session.Tap(ScreenOfPixel(sheet, 550, 700));
    session.Step(3);
    // The limit is 66000 pixels, far more than a stroke would leave, so the fill must have spread
    // from the tapped point.
    EXPECT_GT(CountColour(sheet, blue), 1100 * 60);
    session.Shot("colouring_painted");

    // Paths and count are taken while the sheet is open. After the return this reference is not
    // used again.
    const std::string painted = sheet.filePath();
    const std::string thumbnail = sheet.thumbnailFilePath();
    const int blueCount = CountColour(sheet, blue);
    ReturnToSelection();
    EXPECT_TRUE(std::filesystem::exists(painted));
    EXPECT_TRUE(std::filesystem::exists(thumbnail));
    EXPECT_EQ(Manager().selectedTool, EColoringTool::BRUSH); // the first tool again
    EXPECT_TRUE(SheetButton(0)->ShowsThumbnail());
    session.Shot("colouring_selection_after");

    // Opened again, the painting is there; the pack's own picture was never painted on.
    ColoringSheet& again = Open(0);
    // Exact equality: saving and loading must neither lose nor add a single pixel of this colour.
    EXPECT_EQ(CountColour(again, blue), blueCount);
    ReturnToSelection();
    ColoringSheet& other = Open(1);
    // A different sheet shows none of the fill, so paintings are kept apart by sheet.
    EXPECT_EQ(CountColour(other, blue), 0);
    ReturnToSelection();
    ASSERT_TRUE(session.ReturnWithButton());
}

TEST_F(ColouringPlay, ClearingAndScreenshots) {
    ColoringSheet& sheet = Open(2);
    session.Drag(ScreenOfPixel(sheet, 100, 650), ScreenOfPixel(sheet, 500, 650), 10);
    session.Step(2);
    // The brush paints with the colour selected at the start. The check below makes sure there is
    // something to clear.
    const engine::Color32 red = Manager().selectedColor;
    ASSERT_GT(CountColour(sheet, red), 0);

    // The clear window asks first; "no" keeps the painting, "yes" clears it.
    session.Tap(*Named("ButtonClear"));
    session.Step(2);
    session.Tap(*Named("ButtonNo"));
    session.Step(2);
    EXPECT_GT(CountColour(sheet, red), 0);
    session.Tap(*Named("ButtonClear"));
    session.Step(2);
    session.Tap(*Named("ButtonYes"));
    session.Step(2);
    // Zero is a fair demand only because the bare sheet has no pixel of this colour itself.
    EXPECT_EQ(CountColour(sheet, red), 0);

    // A screenshot lands in the album and the notice follows the written file.
    auto* camera = ButtonWhere<ButtonSaveColoringSheet>([](auto&) { return true; });
    session.Tap(camera->GetGameObject());
    session.Tap(camera->GetGameObject()); // a second press while busy is ignored
    ASSERT_TRUE(session.StepUntil([&] { return camera->savedCount() > 0; }, 300));
    ASSERT_TRUE(session.StepUntil([&] { return camera->canSaveImage(); }, 300));
    // Checked only after the camera accepts presses again, which gives a save wrongly started by
    // the second tap time to be counted.
    EXPECT_EQ(camera->savedCount(), 1);
    const auto album = session.harness().DataFolder() / "Pictures" / "PemloTrek";
    int files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(album)) {
        // Searching from position 0 only makes this a prefix test: "ColoringScreenshot_1.png"
        // gives 0 and counts, while "x_ColoringScreenshot_1.png" gives npos and does not.
        files += entry.path().filename().string().rfind("ColoringScreenshot_", 0) == 0 ? 1 : 0;
    }
    EXPECT_EQ(files, 1);
    ReturnToSelection();
}

// Follows one sticker through three places that must agree: the manager's list of spawned
// stickers, the saved record for sheet 3, and the position on the sheet.
TEST_F(ColouringPlay, StickersArePlacedErasedAndKeptPerSheet) {
    ColoringSheet& sheet = Open(3);
    Choose(EColoringTool::STICKERS);
    ASSERT_TRUE(Manager().IsStickersMenuShown());
    engine::GameObject* trayButton = Named("Sticker_2");
    ASSERT_NE(trayButton, nullptr);
    // Pressed on the tray and dragged onto the sheet.
    session.Drag(GameSession::ScreenOf(*trayButton), ScreenOfPixel(sheet, 300, 450), 14);
    session.Step(3);
    ASSERT_EQ(Manager().SpawnedStickers().size(), 1u);
    const auto* saved = StickersSaveData::GetInstance().StickersOf(3);
    // Null means that the sheet has no entry at all, which is different from an entry with an
    // empty list. Both cases occur further down.
    ASSERT_NE(saved, nullptr);
    ASSERT_EQ(saved->size(), 1u);
    EXPECT_EQ((*saved)[0].stickerIndex, 2);
    session.Shot("colouring_sticker");

    // Left and opened again: the sticker is back where it was.
    const engine::Vector3 placed =
        Manager().SpawnedStickers()[0]->GetGameObject().GetTransform().Position();
    ReturnToSelection();
    // Leaving removes the spawned objects, so the one found after reopening must have been made
    // anew from the record.
    EXPECT_TRUE(Manager().SpawnedStickers().empty());
    ColoringSheet& again = Open(3);
    ASSERT_EQ(Manager().SpawnedStickers().size(), 1u);
    const engine::Vector3 restored =
        Manager().SpawnedStickers()[0]->GetGameObject().GetTransform().Position();
    EXPECT_NEAR(restored.x, placed.x, 1e-4);
    EXPECT_NEAR(restored.y, placed.y, 1e-4);

    // The eraser pressed on it removes it from the sheet and the file.
    Choose(EColoringTool::ERASER);
    // Aims at the position just read from the restored sticker, so the tap lands on it.
    session.Tap(GameSession::ScreenOf(restored));
    session.Step(3);
    EXPECT_TRUE(Manager().SpawnedStickers().empty());
    // While the sheet is still open its entry stays, now empty. It goes away only on the return
    // below.
    EXPECT_EQ(StickersSaveData::GetInstance().StickersOf(3)->size(), 0u);
    (void)again;
    ReturnToSelection();
    // Leaving a sheet with no sticker removes its entry.
    EXPECT_EQ(StickersSaveData::GetInstance().StickersOf(3), nullptr);
}

// No sheet is opened here. The two handlers are called directly, and the entry planted for sheet 0
// shows whether either of them falls back to a sheet that is not open.
TEST_F(ColouringPlay, ReturnOrClearWithNoSheetOpenTouchesNoSavedSticker) {
    StickersSaveData& record = StickersSaveData::GetInstance();
    ColoringStickersData data;
    data.stickerIndex = 1;
    record.AddToStickersDict(0, data);
    Manager().OnClickReturnToSelectionMenu();
    Manager().OnConfirmClearCanvas();
    session.Step(3);
    ASSERT_NE(record.StickersOf(0), nullptr);
    EXPECT_EQ(record.StickersOf(0)->size(), 1u);
}

// The index 999 stands for a sticker the game has no picture for. Its entry must survive opening
// and leaving the sheet, although nothing was spawned from it.
TEST_F(ColouringPlay, ASavedStickerThisPackLacksIsSkippedAndKept) {
    StickersSaveData& record = StickersSaveData::GetInstance();
    ColoringStickersData unknown;
    unknown.stickerIndex = 999;
    record.AddToStickersDict(7, unknown);
    Open(7);
    EXPECT_TRUE(Manager().SpawnedStickers().empty());
    ReturnToSelection();
    ASSERT_NE(record.StickersOf(7), nullptr);
    EXPECT_EQ(record.StickersOf(7)->size(), 1u);
    // Without this, TearDown would find the logged line and fail the test.
    session.ClearLog(); // the skipped sticker's warning is expected
}

TEST_F(ColouringPlay, RobotChildThenStillPaints) {
    Open(4);
    // The back button's place is passed as spared, with the seed fixed at 5.
    RobotChild(session, {.seed = 5,
                         .frames = 2000,
                         .spared = {GameSession::ScreenOf(*Named("ButtonBackToSheets")), 130.0f}});
    session.Step(5);
    // Whatever the child did, the game is still usable: back to the selection and paint again.
    if (Manager().IsSheetOpen()) {
        ReturnToSelection();
    }
    // The null check comes first, so ActiveSelf is asked only of an object that was found.
    if (!Named("SheetsSelection") || !Named("SheetsSelection")->ActiveSelf()) {
        ASSERT_TRUE(session.StepUntil([] { return !Manager().IsReturning(); }, 240));
    }
    ColoringSheet& sheet = Open(5);
    session.Tap(ToolButton(EColoringTool::BRUSH)->GetGameObject());
    session.Tap(*Named("Palette_4"));
    session.Step(2);
    const engine::Color32 green = Manager().selectedColor;
    // The robot may have painted on this sheet already, so the test compares against a count taken
    // now and not against zero.
    const int before = CountColour(sheet, green);
    session.Drag(ScreenOfPixel(sheet, 100, 650), ScreenOfPixel(sheet, 400, 650), 10);
    session.Step(2);
    EXPECT_GT(CountColour(sheet, green), before);
    ReturnToSelection();
    ASSERT_TRUE(session.ReturnWithButton());
}

} // namespace
} // namespace Pemlo::gametest

namespace Pemlo::gametest {
namespace {

// What the data folder holds after a session: copied out, then into the next session's folder.
void CopyFiles(const std::filesystem::path& from, const std::filesystem::path& to) {
    // Looks only at the top level of the folder and takes the sheet files and the sticker record.
    // The target folder must already exist.
    for (const auto& entry : std::filesystem::directory_iterator(from)) {
        const std::string name = entry.path().filename().string();
        if (entry.is_regular_file() &&
            (name.starts_with("sheet_") || name == "StickersSaveData.sav")) {
            // A file of the same name in the target is replaced. Without the option copy_file
            // would report an error for it.
            std::filesystem::copy_file(entry.path(), to / name,
                                       std::filesystem::copy_options::overwrite_existing);
        }
    }
}

// Uses no fixture because it needs two sessions, one after the other. What must outlast the first
// is declared before the inner block: the folder of kept files, the pixel count and the sticker's
// position.
TEST(ColouringRestart, APaintingAndItsStickersSurviveARestart) {
    engine::testing::TempFolder kept("colouring-kept");
    int blueCount = 0;
    engine::Vector3 stickerAt;
    {
        StickersSaveData::ForgetInstance();
        GameSession first(EMiniGame::COLORING);
        ASSERT_TRUE(first.EnterFromCarousel());
        ASSERT_TRUE(first.StepUntil([] { return Manager().AllLoaded(); }));
        first.Tap(SheetButton(6)->GetGameObject());
        ASSERT_TRUE(first.StepUntil([] { return Manager().OpenSheet() != nullptr; }, 120));
        first.Step(2);
        ColoringSheet& sheet = *Manager().OpenSheet();
        first.Tap(ToolButton(EColoringTool::FLOODFILL)->GetGameObject());
        first.Tap(*Named("Palette_7"));
        first.Step(2);
        first.Tap(ScreenOfPixel(sheet, 550, 700));
        first.Step(2);
        blueCount = CountColour(sheet, Manager().selectedColor);
        ASSERT_GT(blueCount, 1000);
        first.Tap(ToolButton(EColoringTool::STICKERS)->GetGameObject());
        first.Step(2);
        first.Drag(GameSession::ScreenOf(*Named("Sticker_5")), ScreenOfPixel(sheet, 700, 300), 14);
        first.Step(3);
        ASSERT_EQ(Manager().SpawnedStickers().size(), 1u);
        stickerAt = Manager().SpawnedStickers()[0]->GetGameObject().GetTransform().Position();
        first.Tap(*Named("ButtonBackToSheets"));
        // The copy below waits for the return to finish, so it takes the files as they are after
        // the sheet has been left.
        ASSERT_TRUE(first.StepUntil(
            [] { return !Manager().IsSheetOpen() && !Manager().IsReturning(); }, 240));
        CopyFiles(first.harness().DataFolder(), kept.Path());
        EXPECT_TRUE(first.Errors().empty());
    }
    // Drops the record held in memory. If it stayed, the sticker could reappear without its file
    // ever being read.
    StickersSaveData::ForgetInstance();
    GameSession second(EMiniGame::COLORING);
    ASSERT_TRUE(second.Ready());
    // The files are put in place once the session is ready but before the game is entered, so the
    // game finds them when it loads.
    CopyFiles(kept.Path(), second.harness().DataFolder());
    ASSERT_TRUE(second.EnterFromCarousel());
    ASSERT_TRUE(second.StepUntil([] { return Manager().AllLoaded(); }));
    EXPECT_TRUE(SheetButton(6)->ShowsThumbnail());
    second.Tap(SheetButton(6)->GetGameObject());
    ASSERT_TRUE(second.StepUntil([] { return Manager().OpenSheet() != nullptr; }, 120));
    second.Step(2);
    // Nothing is painted here. The tap only selects the same colour as before, so that the count
    // below looks for the right one.
    second.Tap(*Named("Palette_7"));
    second.Step(2);
    EXPECT_EQ(CountColour(*Manager().OpenSheet(), Manager().selectedColor), blueCount);
    ASSERT_EQ(Manager().SpawnedStickers().size(), 1u);
    const engine::Vector3 back =
        Manager().SpawnedStickers()[0]->GetGameObject().GetTransform().Position();
    // At 100 pixels to a unit, 0.0001 is a hundredth of a pixel on an unscaled sheet, which leaves
    // room for rounding only.
    EXPECT_NEAR(back.x, stickerAt.x, 1e-4);
    EXPECT_NEAR(back.y, stickerAt.y, 1e-4);
    EXPECT_TRUE(second.Errors().empty()) << second.Errors().front();
    StickersSaveData::ForgetInstance();
}

} // namespace
} // namespace Pemlo::gametest
