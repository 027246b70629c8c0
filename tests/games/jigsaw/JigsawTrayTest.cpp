#include "engine/render/Texture2D.h"
#include "tests/games/jigsaw/JigsawPlay.h"

#include <gtest/gtest.h>
#include <png.h>
#include <zip.h>

#include <set>

namespace Pemlo::gametest::jigsaw {
namespace {

constexpr float kPictureHalfWidth = 985.0f;

// A picture of the pack, decoded by libpng straight from the pack's zip (RGBA, top row first).
struct Decoded {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

std::vector<Decoded> PackPictures() {
    std::vector<Decoded> out;
    const std::string path = std::string(PEMLO_BUILD_DIR) + "/content/Puzzle.zip";
    int error = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_RDONLY, &error);
    if (!archive) {
        return out;
    }
    for (int i = 1;; ++i) {
        const std::string name = "jigsaw/pictures/picture_" + std::to_string(i) + ".png";
        zip_stat_t stat;
        if (zip_stat(archive, name.c_str(), 0, &stat) != 0) {
            break;
        }
        std::vector<std::uint8_t> bytes(stat.size);
        zip_file_t* file = zip_fopen(archive, name.c_str(), 0);
        zip_fread(file, bytes.data(), bytes.size());
        zip_fclose(file);
        png_image image{};
        image.version = PNG_IMAGE_VERSION;
        if (!png_image_begin_read_from_memory(&image, bytes.data(), bytes.size())) {
            continue;
        }
        image.format = PNG_FORMAT_RGBA;
        Decoded picture{static_cast<int>(image.width), static_cast<int>(image.height), {}};
        picture.rgba.resize(PNG_IMAGE_SIZE(image));
        png_image_finish_read(&image, nullptr, picture.rgba.data(), 0, nullptr);
        out.push_back(std::move(picture));
    }
    zip_close(archive);
    return out;
}

// The picture put back together from the regions of the slots' sprites, each at its slot's
// place in the layout (its left corner offset plus half the picture, and its height from the
// picture's bottom edge), top row first like a PNG. Pieces are checked against their slots.
::testing::AssertionResult Reassemble(const std::vector<PuzzleSlotScript*>& slots, Decoded& out) {
    for (PuzzleSlotScript* slot : slots) {
        const auto& sprite = slot->image()->GetSprite();
        auto texture =
            sprite ? std::dynamic_pointer_cast<engine::Texture2D>(sprite->GetTexture()) : nullptr;
        if (!texture) {
            return ::testing::AssertionFailure()
                   << slot->GetGameObject().Name() << " has no readable picture";
        }
        if (out.rgba.empty()) {
            out.width = texture->Width();
            out.height = texture->Height();
            out.rgba.assign(static_cast<std::size_t>(out.width * out.height * 4), 0);
        }
        const engine::Rect rect = sprite->TextureRect();
        const engine::RectTransform* layout = slot->rectTransform();
        const int x0 = static_cast<int>(layout->OffsetMin().x + kPictureHalfWidth);
        const int y0 =
            static_cast<int>(layout->OffsetMin().y + static_cast<float>(out.height) / 2.0f);
        if (static_cast<int>(rect.width) != static_cast<int>(layout->Size().x) ||
            static_cast<int>(rect.height) != static_cast<int>(layout->Size().y)) {
            return ::testing::AssertionFailure()
                   << slot->GetGameObject().Name() << "'s region is not its size";
        }
        for (int y = 0; y < static_cast<int>(rect.height); ++y) {
            for (int x = 0; x < static_cast<int>(rect.width); ++x) {
                const engine::Color32 c =
                    texture->GetPixel32(static_cast<int>(rect.x) + x, static_cast<int>(rect.y) + y);
                const int px = x0 + x;
                const int py = out.height - 1 - (y0 + y);
                if (px < 0 || py < 0 || px >= out.width || py >= out.height) {
                    return ::testing::AssertionFailure()
                           << slot->GetGameObject().Name() << " lies outside";
                }
                std::uint8_t* at = &out.rgba[static_cast<std::size_t>((py * out.width + px) * 4)];
                at[0] = c.r;
                at[1] = c.g;
                at[2] = c.b;
                at[3] = c.a;
            }
        }
    }
    return ::testing::AssertionSuccess();
}

// The slicer in every layout: the pieces, and the slots, put back together at their places are
// the picture itself, pixel for pixel, as libpng reads it from the pack.
TEST(JigsawTrayTest, TheCutPiecesPutBackTogetherAreThePicture) {
    const std::vector<Decoded> pictures = PackPictures();
    ASSERT_GE(pictures.size(), 6u);
    JigsawSession play;
    ASSERT_TRUE(play.Open());
    for (EGameDifficulty difficulty :
         {EGameDifficulty::EASY, EGameDifficulty::MEDIUM, EGameDifficulty::HARD}) {
        SCOPED_TRACE(static_cast<int>(difficulty));
        ASSERT_TRUE(play.Choose(difficulty));
        std::vector<PuzzlePieceScript*> pieces = Manager()->trayPieces();
        std::set<int> numbers;
        for (auto* piece : pieces) {
            numbers.insert(piece->pieceIndex());
        }
        EXPECT_EQ(numbers.size(), pieces.size());
        EXPECT_EQ(*numbers.begin(), 1);
        EXPECT_EQ(*numbers.rbegin(), static_cast<int>(pieces.size()));
        Decoded rebuilt;
        ASSERT_TRUE(Reassemble(Manager()->slotsManager()->slots(), rebuilt));
        const auto same =
            std::count_if(pictures.begin(), pictures.end(), [&](const Decoded& picture) {
                return picture.width == rebuilt.width && picture.height == rebuilt.height &&
                       picture.rgba == rebuilt.rgba;
            });
        EXPECT_EQ(same, 1) << "the regions put back together are one of the pictures";
        // Each piece shows exactly its slot's region.
        for (auto* piece : pieces) {
            const auto& mine = piece->image()->GetSprite();
            const auto& slot = SlotFor(*piece)->image()->GetSprite();
            ASSERT_TRUE(mine && slot);
            EXPECT_EQ(mine->GetTexture(), slot->GetTexture());
            EXPECT_EQ(mine->TextureRect(), slot->TextureRect()) << "piece " << piece->pieceIndex();
        }
        play.session->Tap(*engine::FindGameObject("ButtonDifficulties"));
        play.session->Step(2);
    }
    EXPECT_TRUE(play.session->Errors().empty()) << play.session->Errors().front();
}

// Tray entry i lies at (15, -190 - (h + 20) i) and holds the piece whose entry it is; a placed
// piece's entry closes up: the pieces below move up one, those above stay, the content shrinks.
TEST(JigsawTrayTest, ThePiecesBelowAPlacedOneMoveUpAndTheTrayShrinks) {
    JigsawSession play;
    ASSERT_TRUE(play.Open());
    ASSERT_TRUE(play.Choose(EGameDifficulty::HARD));
    PuzzleGameManager* manager = Manager();
    const float h = manager->averagePieceHeight();
    auto check = [&](const char* when) {
        SCOPED_TRACE(when);
        const auto& entries = manager->scrollEntries();
        std::set<PuzzlePieceScript*> distinct;
        for (std::size_t i = 0; i < entries.size(); ++i) {
            const auto& entry = entries[i];
            ASSERT_TRUE(entry.containsPiece && entry.puzzlePiece);
            EXPECT_FLOAT_EQ(entry.destinationPos.x, 15.0f);
            EXPECT_FLOAT_EQ(entry.destinationPos.y, -190.0f - (h + 20.0f) * static_cast<float>(i));
            EXPECT_EQ(entry.puzzlePiece->indexInScroll, static_cast<int>(i));
            const engine::Vector3 at = entry.puzzlePiece->GetTransform().LocalPosition();
            EXPECT_NEAR(at.x, entry.destinationPos.x, 1e-3f);
            EXPECT_NEAR(at.y, entry.destinationPos.y, 1e-3f);
            distinct.insert(entry.puzzlePiece.Get());
        }
        EXPECT_EQ(distinct.size(), entries.size());
        EXPECT_NEAR(manager->scrollContent()->SizeDelta().y,
                    (h + 20.0f) * static_cast<float>(entries.size()), 1e-2f);
    };
    check("filled");
    const std::vector<PuzzlePieceScript*> before = manager->trayPieces();
    PuzzlePieceScript* second = before[1];
    play.DragTo(*second, SlotFor(*second)->GetGameObject());
    ASSERT_FALSE(second->canDrag()) << "placed";
    // The bookkeeping is right at once, the moves take two frames.
    std::vector<PuzzlePieceScript*> expected = before;
    expected.erase(expected.begin() + 1);
    EXPECT_EQ(manager->trayPieces(), expected);
    play.session->Step(3);
    check("after a placement");
    // A piece placed while the others still move up finds every entry up to date.
    PuzzlePieceScript* top = manager->trayPieces()[0];
    play.DragTo(*top, SlotFor(*top)->GetGameObject());
    expected.erase(expected.begin());
    PuzzlePieceScript* next = manager->trayPieces()[0];
    EXPECT_EQ(manager->trayPieces(), expected);
    play.DragTo(*next, SlotFor(*next)->GetGameObject());
    expected.erase(expected.begin());
    EXPECT_EQ(manager->trayPieces(), expected);
    play.session->Step(3);
    check("after three placements");
    EXPECT_TRUE(play.session->Errors().empty()) << play.session->Errors().front();
}

struct DropCase {
    const char* name;
    bool onAnotherSlot;
    engine::TouchPhase end;
};

// Any drop but on its own slot sends the piece back to its tray place at 0.8 of its dragging
// scale: another slot, the empty screen, a cancelled touch over its own slot.
TEST(JigsawTrayTest, AWrongDropSendsThePieceBack) {
    JigsawSession play;
    ASSERT_TRUE(play.Open());
    ASSERT_TRUE(play.Choose(EGameDifficulty::MEDIUM));
    const std::vector<DropCase> cases = {
        {"another slot", true, engine::TouchPhase::Ended},
        {"nowhere", false, engine::TouchPhase::Ended},
        {"cancelled on its slot", false, engine::TouchPhase::Canceled}};
    for (const DropCase& c : cases) {
        SCOPED_TRACE(c.name);
        PuzzlePieceScript* piece = TrayPiece(0);
        const engine::Vector3 place = piece->GetTransform().LocalPosition();
        const engine::Vector3 scale = piece->GetTransform().LocalScale();
        engine::GameObject* target = nullptr;
        if (c.onAnotherSlot) {
            target = &OtherSlotThan(*piece)->GetGameObject();
        } else if (c.end == engine::TouchPhase::Canceled) {
            target = &SlotFor(*piece)->GetGameObject();
        } else {
            target = engine::FindGameObject("Background");
        }
        if (c.onAnotherSlot || c.end == engine::TouchPhase::Canceled) {
            play.DragTo(*piece, *target, c.end);
        } else {
            play.session->Drag(GameSession::ScreenOf(piece->GetGameObject()), {40.0f, 40.0f}, 14);
            play.session->Step(2);
        }
        EXPECT_TRUE(piece->canDrag()) << "still to be placed";
        EXPECT_EQ(TrayPiece(0), piece);
        const engine::Vector3 back = piece->GetTransform().LocalPosition();
        EXPECT_NEAR(back.x, place.x, 1e-3f);
        EXPECT_NEAR(back.y, place.y, 1e-3f);
        EXPECT_NEAR(piece->GetTransform().LocalScale().x, scale.x, 1e-4f)
            << "0.8 of the dragging scale";
    }
    // And on its own slot it stays: the slot's place, scale 1.
    PuzzlePieceScript* piece = TrayPiece(0);
    PuzzleSlotScript* slot = SlotFor(*piece);
    play.DragTo(*piece, slot->GetGameObject());
    EXPECT_FALSE(piece->canDrag());
    EXPECT_EQ(piece->rectTransform()->AnchoredPosition(),
              slot->rectTransform()->AnchoredPosition());
    EXPECT_EQ(piece->GetTransform().LocalScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
    EXPECT_EQ(piece->GetTransform().Parent(), Manager()->puzzleSlotTransform());
    EXPECT_TRUE(play.session->Errors().empty()) << play.session->Errors().front();
}

struct ScreenCase {
    const char* name;
    int width;
    int height;
    bool enlarged;
};

// A screen narrower than 16:9 takes the enlarged board and 1.3 times taller tray entries; 16:9 or
// wider the default board. The picture still solves on both.
TEST(JigsawTrayTest, NarrowScreensUseTheEnlargedBoard) {
    for (const ScreenCase c :
         {ScreenCase{"4:3", 800, 600, true}, ScreenCase{"2:1", 1000, 500, false}}) {
        SCOPED_TRACE(c.name);
        JigsawSession play({.width = c.width, .height = c.height});
        ASSERT_TRUE(play.Open());
        ASSERT_TRUE(play.Choose(EGameDifficulty::EASY));
        PuzzleGameManager* manager = Manager();
        EXPECT_EQ(manager->isUsingEnlargedScale(), c.enlarged);
        EXPECT_EQ(manager->board()->Name(), c.enlarged ? "EnlargedBoard" : "DefaultBoard");
        // Two rows of 475 picture pixels each.
        EXPECT_FLOAT_EQ(manager->averagePieceHeight(), 475.0f * (c.enlarged ? 1.3f : 1.0f));
        ASSERT_TRUE(play.SolveFromTheTop());
        EXPECT_EQ(manager->solvedCount(), 1);
    }
}

// While the tray fills, a touch on a piece does nothing.
TEST(JigsawTrayTest, PiecesTakeNoDragWhileTheTrayFills) {
    JigsawSession play;
    ASSERT_TRUE(play.Open());
    play.session->Tap(*DifficultyButton(EGameDifficulty::HARD));
    ASSERT_TRUE(play.session->StepUntil(
        [] { return Manager()->trayPieces().size() == 9 && TrayPiece(0); }, 60 * 6));
    PuzzlePieceScript* piece = TrayPiece(0);
    ASSERT_FALSE(Manager()->playing());
    play.DragTo(*piece, SlotFor(*piece)->GetGameObject());
    EXPECT_NE(piece->GetTransform().Parent(), Manager()->puzzleSlotTransform());
    ASSERT_TRUE(play.WaitForPlay());
    EXPECT_TRUE(play.session->Errors().empty()) << play.session->Errors().front();
}

class JigsawRobotTest : public ::testing::TestWithParam<EGameDifficulty> {};

// A child let loose in each difficulty: no error, nothing stuck; the picture still solves. A
// small screen keeps the software renderer quick.
TEST_P(JigsawRobotTest, TheRobotChildLeavesAPuzzleThatStillSolves) {
    {
        const EGameDifficulty difficulty = GetParam();
        JigsawSession play({.width = 640, .height = 360});
        ASSERT_TRUE(play.Open());
        ASSERT_TRUE(play.Choose(difficulty));
        engine::GameObject* levels = engine::FindGameObject("ButtonDifficulties");
        RobotChild(*play.session, {.seed = 5 + static_cast<std::uint32_t>(difficulty),
                                   .frames = 2000,
                                   .spared = {GameSession::ScreenOf(*levels), 130.0f}});
        EXPECT_TRUE(play.session->Errors().empty()) << play.session->Errors().front();
        // Whatever the robot did, the game comes back to a picture to solve.
        ASSERT_TRUE(play.session->StepUntil([] { return Manager()->playing(); }, 60 * 25));
        ASSERT_TRUE(play.SolveFromTheTop());
        EXPECT_GE(Manager()->solvedCount(), 1);
    }
}

INSTANTIATE_TEST_SUITE_P(Difficulties, JigsawRobotTest,
                         ::testing::Values(EGameDifficulty::EASY, EGameDifficulty::MEDIUM,
                                           EGameDifficulty::HARD),
                         [](const auto& info) {
                             return std::to_string(static_cast<int>(info.param));
                         });

} // namespace
} // namespace Pemlo::gametest::jigsaw
