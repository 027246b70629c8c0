#include "app/games/puzzles/jigsaw/PuzzleGameManager.h"
#include "app/games/puzzles/jigsaw/PuzzlePieceScript.h"
#include "app/games/puzzles/jigsaw/PuzzlePiecesManager.h"
#include "app/games/puzzles/jigsaw/PuzzlePiecesSlicer.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/render/Texture2D.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <cmath>
#include <deque>

namespace Pemlo::PuzzleGame {
namespace {

struct PictureCase {
    const char* name;
    int count;
};

// The next picture is never one of the last three while there are more than three, and the draw
// always ends: with three pictures or fewer it takes any but the last one shown.
TEST(JigsawPartsTest, ThePictureDrawAvoidsRecentOnesAndEndsWithFewPictures) {
    engine::Random::Seed(4);
    for (const PictureCase c :
         {PictureCase{"six", 6}, PictureCase{"four", 4}, PictureCase{"three", 3},
          PictureCase{"two", 2}, PictureCase{"one", 1}}) {
        SCOPED_TRACE(c.name);
        std::vector<int> recent;
        int last = -1;
        for (int round = 0; round < 40; ++round) {
            const int index = PuzzleGameManager::DrawPicture(c.count, recent, last);
            ASSERT_GE(index, 0);
            ASSERT_LT(index, c.count);
            if (c.count > 3) {
                EXPECT_EQ(std::find(recent.begin(), recent.end(), index), recent.end());
            } else if (c.count > 1) {
                EXPECT_NE(index, last);
            }
            if (recent.size() >= 3) {
                recent.erase(recent.begin());
            }
            recent.push_back(index);
            last = index;
        }
    }
    EXPECT_EQ(PuzzleGameManager::DrawPicture(0, {}, -1), -1);
}

class SlicerFixture : public ::testing::Test {
protected:
    engine::testing::Harness harness;

    // A picture of w x h whose every pixel names its place.
    engine::Image& Picture(int w, int h) {
        auto texture = engine::Texture2D::Create(w, h, "picture");
        for (int y = 0; y < h; ++y) {
            for (int x = 0; x < w; ++x) {
                texture->SetPixel32(
                    x, y, {static_cast<std::uint8_t>(x), static_cast<std::uint8_t>(y), 7, 255});
            }
        }
        engine::GameObject* object =
            engine::GameObject::Create("Picture", nullptr, engine::TransformKind::Rect);
        auto* image = object->AddComponent<engine::Image>();
        image->SetSprite(engine::Sprite::Create(texture));
        return *image;
    }
    PuzzlePieceScript* Piece(float offsetX, float w, float h) {
        engine::GameObject* object =
            engine::GameObject::Create("Piece", nullptr, engine::TransformKind::Rect);
        auto* rect = dynamic_cast<engine::RectTransform*>(&object->GetTransform());
        rect->SetAnchorMin({0.5f, 0.5f});
        rect->SetAnchorMax({0.5f, 0.5f});
        rect->SetSizeDelta({w, h});
        rect->SetAnchoredPosition({offsetX + w / 2.0f, 0.0f});
        object->AddComponent<engine::Image>();
        return object->AddComponent<PuzzlePieceScript>();
    }
};

// Pieces are numbered row by row from the bottom: in 3 x 2, element 3 lies right above element
// 0; a region outside the picture is refused with an error and no picture, never a crash.
TEST_F(SlicerFixture, RegionsRunFromTheBottomRowAndStayInsideThePicture) {
    engine::Image& picture = Picture(60, 40);
    std::vector<PuzzlePieceScript*> pieces;
    for (int r = 0; r < 2; ++r) {
        for (int c = 0; c < 3; ++c) {
            pieces.push_back(Piece(-30.0f + 20.0f * static_cast<float>(c), 20.0f, 20.0f));
        }
    }
    PuzzlePiecesSlicer::GeneratePuzzlePieces(picture, pieces, 30.0f, 3, 2);
    for (int k = 0; k < 6; ++k) {
        EXPECT_EQ(pieces[static_cast<std::size_t>(k)]->pieceIndex(), k + 1);
        const auto& sprite = pieces[static_cast<std::size_t>(k)]->image()->GetSprite();
        ASSERT_TRUE(sprite);
        EXPECT_EQ(sprite->TextureRect(),
                  engine::Rect(20.0f * static_cast<float>(k % 3), 20.0f * static_cast<float>(k / 3),
                               20.0f, 20.0f));
    }
    EXPECT_FALSE(harness.Log().HasErrors());

    std::vector<PuzzlePieceScript*> wide = {Piece(10.0f, 40.0f, 20.0f)};
    PuzzlePiecesSlicer::GeneratePuzzlePieces(picture, wide, 30.0f, 1, 1);
    EXPECT_FALSE(wide[0]->image()->GetSprite());
    EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Error, "is not inside"));
}

// A layout without pieces has an average height of 0, not a division by zero.
TEST_F(SlicerFixture, ALayoutWithoutPiecesHasNoAverageHeight) {
    engine::Image& picture = Picture(8, 8);
    engine::GameObject* holder = harness.CreateObject("Pieces");
    auto* manager = holder->AddComponent<PuzzlePiecesManager>();
    manager->SlicePuzzlePieces(picture);
    EXPECT_EQ(manager->piecesCount, 0);
    EXPECT_EQ(manager->averagePiecesHeight, 0.0f);
    EXPECT_FALSE(std::isnan(manager->averagePiecesHeight));
}

// A piece whose template sets no dragging scale keeps its size under the finger.
TEST_F(SlicerFixture, ThePieceIsNeverDraggedAtScaleZero) {
    PuzzlePieceScript* piece = Piece(0.0f, 10.0f, 10.0f);
    EXPECT_EQ(piece->GetSelectedScale(), engine::Vector3(1.0f, 1.0f, 1.0f));
}

} // namespace
} // namespace Pemlo::PuzzleGame
