#include "app/core/kit/ButtonReturnMainMenu.h"
#include "app/games/puzzles/memory/ButtonSelectDifficulty.h"
#include "app/games/puzzles/memory/ClickMemoryCardManager.h"
#include "app/games/puzzles/memory/MemoryCardsScript.h"
#include "app/games/puzzles/memory/MemoryGameManager.h"
#include "app/games/puzzles/memory/SMemoryGameAssetReference.h"
#include "app/games/puzzles/memory/ShuffledCardsManager.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Transform.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/app/core/AppTestKit.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <map>
#include <set>

namespace Pemlo::gametest {
namespace {

using MemoryGame::ClickMemoryCardManager;
using MemoryGame::MemoryCardsScript;
using MemoryGame::MemoryGameManager;
using MemoryGame::ShuffledCardsManager;

MemoryGameManager& Manager() {
    return *MemoryGameManager::GetInstance();
}

ClickMemoryCardManager& Clicks() {
    return *ClickMemoryCardManager::GetInstance();
}

std::vector<MemoryCardsScript*> Cards() {
    return engine::FindObjectsOfType<MemoryCardsScript>();
}

engine::GameObject* Find(const std::string& name) {
    for (engine::Transform* t : engine::FindObjectsOfType<engine::Transform>(true)) {
        if (t->GetGameObject().Name() == name) {
            return &t->GetGameObject();
        }
    }
    return nullptr;
}

// The loop clip heard now, read off the sound handler's sources.
bool LoopPlaying(const std::string& clip) {
    for (engine::AudioSource* source : engine::FindObjectsOfType<engine::AudioSource>(true)) {
        if (source->IsPlaying() && source->Clip() &&
            source->Clip()->AssetName().find(clip) != std::string::npos) {
            return true;
        }
    }
    return false;
}

// What a card's face shows, as the child sees it while the cards lie face up.
const engine::Sprite* PictureOf(MemoryCardsScript& card) {
    engine::Transform* front = card.GetTransform().Find("Front");
    auto* renderer =
        front ? front->GetGameObject().GetComponent<engine::SpriteRenderer>() : nullptr;
    return renderer ? renderer->GetSprite().get() : nullptr;
}

struct Difficulty {
    const char* button;
    EGameDifficulty difficulty;
    int pairs;
    float scale;
};
const Difficulty kDifficulties[] = {{"Button_EASY", EGameDifficulty::EASY, 3, 1.0f},
                                    {"Button_MEDIUM", EGameDifficulty::MEDIUM, 5, 0.85f},
                                    {"Button_HARD", EGameDifficulty::HARD, 9, 0.7f}};

class MemoryTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(session.EnterFromCarousel());
        ASSERT_TRUE(session.StepUntil([] { return Manager().IsLoaded(); }));
    }
    void TearDown() override { EXPECT_TRUE(session.Errors().empty()) << session.Errors().front(); }

    // Taps a difficulty and remembers which card shows which picture while they lie face up.
    void Choose(const Difficulty& d) {
        engine::GameObject* button = Find(d.button);
        ASSERT_NE(button, nullptr);
        session.Tap(*button);
        ASSERT_TRUE(session.StepUntil([] { return !Cards().empty(); }, 120));
        session.Step(2);
        pictures.clear();
        for (MemoryCardsScript* card : Cards()) {
            EXPECT_TRUE(card->IsFrontShown());
            pictures[card] = PictureOf(*card);
        }
    }
    void WaitForPlay() {
        ASSERT_TRUE(session.StepUntil([] { return Clicks().canClickCards(); }, 900));
    }
    // Pairs of cards with the same picture, as remembered.
    std::vector<std::pair<MemoryCardsScript*, MemoryCardsScript*>> Pairs() const {
        std::map<const engine::Sprite*, std::vector<MemoryCardsScript*>> byPicture;
        for (const auto& [card, picture] : pictures) {
            byPicture[picture].push_back(card);
        }
        std::vector<std::pair<MemoryCardsScript*, MemoryCardsScript*>> out;
        for (auto& [picture, cards] : byPicture) {
            if (cards.size() == 2) {
                out.emplace_back(cards[0], cards[1]);
            }
        }
        return out;
    }
    void TapCard(MemoryCardsScript& card) { session.Tap(card.GetGameObject()); }
    // Each pair is tapped once; a pair that does not match says what the cards were doing.
    void PlayAllPairs() {
        for (auto [a, b] : Pairs()) {
            WaitForPlay();
            const int matched = Manager().PairsMatchedCount();
            const engine::Vector3 before[] = {a->GetTransform().Position(),
                                              b->GetTransform().Position()};
            const bool selectable[] = {a->canSelect(), b->canSelect()};
            TapCard(*a);
            session.Step(2);
            TapCard(*b);
            session.Step(2);
            if (!session.StepUntil([matched] { return Manager().PairsMatchedCount() > matched; },
                                   120)) {
                ADD_FAILURE() << "a pair did not match: selectable " << selectable[0] << "/"
                              << selectable[1] << ", moved "
                              << (a->GetTransform().Position() - before[0]).Magnitude() << "/"
                              << (b->GetTransform().Position() - before[1]).Magnitude()
                              << ", front shown " << a->IsFrontShown() << "/" << b->IsFrontShown()
                              << ", matched before " << matched;
            }
        }
    }

    GameSession session{EMiniGame::MEMORY_GAME};
    std::map<MemoryCardsScript*, const engine::Sprite*> pictures;
};

// For each difficulty: its layout and card size, every picture on exactly one pair, the pairs
// found by remembering the shown cards, the win, and a new deal of the same difficulty.
TEST_F(MemoryTest, EachDifficultyDealsItsLayoutAndWinsWhenEveryPairIsFound) {
    for (const Difficulty& d : kDifficulties) {
        SCOPED_TRACE(d.button);
        Choose(d);
        EXPECT_FALSE(Manager().IsDifficultyWindowShown());
        EXPECT_EQ(Cards().size(), static_cast<std::size_t>(d.pairs * 2));
        EXPECT_EQ(Manager().PairsAmount(), d.pairs);
        EXPECT_EQ(Pairs().size(), static_cast<std::size_t>(d.pairs)) << "one pair per picture";
        for (MemoryCardsScript* card : Cards()) {
            EXPECT_NEAR(card->GetTransform().LocalScale().x, d.scale, 1e-5f);
            EXPECT_NEAR(card->GetTransform().LocalScale().z, 1.0f, 1e-5f);
        }
        session.Shot(std::string("memory_dealt_") + d.button);
        WaitForPlay();
        for (MemoryCardsScript* card : Cards()) {
            EXPECT_FALSE(card->IsFrontShown()) << "face down after the whirl";
        }
        session.Shot(std::string("memory_shuffled_") + d.button);
        const int deals = Manager().DealsStarted();
        PlayAllPairs();
        ASSERT_TRUE(session.StepUntil([] { return Manager().HasVictoryAnimation(); }, 300));
        EXPECT_EQ(Manager().PairsMatchedCount(), d.pairs);
        for (MemoryCardsScript* card : Cards()) {
            EXPECT_TRUE(card->IsFrontShown());
        }
        session.StepSeconds(0.8);
        session.Shot(std::string("memory_won_") + d.button);
        ASSERT_TRUE(
            session.StepUntil([deals] { return Manager().DealsStarted() == deals + 1; }, 400));
        EXPECT_EQ(Manager().selectedDifficulty(), d.difficulty);
        EXPECT_EQ(Manager().PairsMatchedCount(), 0);
        EXPECT_TRUE(session.StepUntil(
            [&d] { return Cards().size() == static_cast<std::size_t>(d.pairs * 2); }, 200))
            << "the new deal";
        session.Tap(*Find("ButtonReturnToDifficulty"));
        session.Step(3);
        EXPECT_TRUE(Manager().IsDifficultyWindowShown());
        EXPECT_TRUE(Cards().empty());
    }
    EXPECT_TRUE(session.ReturnWithButton());
}

// Two different pictures turn back; a third card cannot be turned while two wait.
TEST_F(MemoryTest, ADifferentPairTurnsBackAndAThirdCardWaits) {
    Choose(kDifficulties[1]);
    WaitForPlay();
    auto pairs = Pairs();
    MemoryCardsScript* a = pairs[0].first;
    MemoryCardsScript* b = pairs[1].first;
    MemoryCardsScript* c = pairs[2].first;
    TapCard(*a);
    session.Step(2);
    TapCard(*b);
    session.Step(2);
    EXPECT_FALSE(Clicks().canClickCards());
    TapCard(*c);
    session.StepSeconds(1.0);
    EXPECT_TRUE(a->IsFrontShown());
    EXPECT_TRUE(b->IsFrontShown());
    EXPECT_FALSE(c->IsFrontShown()) << "blocked while two wait";
    ASSERT_TRUE(session.StepUntil([&] { return a->canSelect() && b->canSelect(); }, 200));
    EXPECT_FALSE(a->IsFrontShown());
    EXPECT_FALSE(b->IsFrontShown());
    EXPECT_EQ(Manager().PairsMatchedCount(), 0);
    WaitForPlay();
    TapCard(*pairs[0].first);
    session.Step(2);
    TapCard(*pairs[0].second);
    ASSERT_TRUE(session.StepUntil([] { return Manager().PairsMatchedCount() == 1; }, 200));
    EXPECT_FALSE(pairs[0].first->canSelect()) << "a found pair stays face up";
}

// While a card turns up, the face shown follows how far it has turned: the back until the
// quarter turn, the front past it, whichever way the rotation runs; and back again turning down.
TEST_F(MemoryTest, TheFaceShownFollowsTheQuarterTurn) {
    Choose(kDifficulties[0]);
    WaitForPlay();
    MemoryCardsScript* card = Cards().front();
    const engine::Quaternion down = engine::Quaternion::Identity();
    auto turned = [&] { return engine::Quaternion::Angle(card->GetTransform().Rotation(), down); };
    EXPECT_NEAR(turned(), 0.0f, 0.5f);
    EXPECT_FALSE(card->IsFrontShown()) << "0 degrees: the back";
    TapCard(*card);
    ASSERT_TRUE(session.StepUntil([&] { return card->IsFlipping(); }, 10));
    bool sawBack = false;
    bool sawFront = false;
    while (card->IsFlipping()) {
        const float angle = turned();
        if (std::abs(angle - 90.0f) > 1.0f) {
            EXPECT_EQ(card->IsFrontShown(), angle > 90.0f) << angle << " degrees";
            (angle > 90.0f ? sawFront : sawBack) = true;
        }
        session.Step();
    }
    EXPECT_TRUE(sawBack && sawFront);
    EXPECT_NEAR(turned(), 180.0f, 0.5f);
    EXPECT_TRUE(card->IsFrontShown()) << "180 degrees: the front";
    // Turned exactly a quarter, and a quarter the other way round: the rule holds both ways.
    for (float yaw : {89.0f, -89.0f, 91.0f, -91.0f, 270.0f, 180.0f}) {
        card->GetTransform().SetRotation(engine::Quaternion::Euler(0.0f, yaw, 0.0f));
        card->ShowFaceForRotation();
        EXPECT_EQ(card->IsFrontShown(), std::abs(std::remainder(yaw, 360.0f)) > 90.0f) << yaw;
    }
}

// Going back to the difficulty window while a pair waits for its check, or while the cards
// whirl: nothing of the old deal acts afterwards and the shuffle's loop sound stops.
TEST_F(MemoryTest, TheWayBackToTheDifficultiesEndsEverythingOfTheDeal) {
    Choose(kDifficulties[0]);
    WaitForPlay();
    auto pairs = Pairs();
    TapCard(*pairs[0].first);
    session.Step(2);
    TapCard(*pairs[0].second);
    session.Step(5);
    EXPECT_EQ(Clicks().SelectedCount(), 2u);
    session.Tap(*Find("ButtonReturnToDifficulty"));
    session.Step(3);
    EXPECT_TRUE(Cards().empty());
    EXPECT_EQ(Clicks().SelectedCount(), 0u);
    Choose(kDifficulties[0]);
    session.StepSeconds(2.0);
    EXPECT_FALSE(Clicks().canClickCards()) << "the stale check lets no click in during the show";
    EXPECT_EQ(Manager().PairsMatchedCount(), 0);
    for (MemoryCardsScript* card : Cards()) {
        EXPECT_TRUE(card->IsFrontShown());
    }
    // Into the whirl: the loop plays; back to the difficulties: it stops.
    ASSERT_TRUE(session.StepUntil([] { return LoopPlaying("MEMORY_SUFFLE"); }, 600));
    session.Tap(*Find("ButtonReturnToDifficulty"));
    session.Step(3);
    EXPECT_FALSE(LoopPlaying("MEMORY_SUFFLE"));
    // Into the whirl again, then out of the game: the main menu is quiet.
    Choose(kDifficulties[2]);
    ASSERT_TRUE(session.StepUntil([] { return LoopPlaying("MEMORY_SUFFLE"); }, 600));
    session.Tap(*Find("ButtonReturnToDifficulty"));
    session.Step(3);
    Choose(kDifficulties[2]);
    ASSERT_TRUE(session.StepUntil([] { return LoopPlaying("MEMORY_SUFFLE"); }, 600));
    EXPECT_EQ(GameSession::ReturnButton(), nullptr) << "only the way to the difficulties";
}

// Leaving the scene while the cards whirl (the app sends the child to the menu) stops the loop.
TEST_F(MemoryTest, LeavingDuringTheWhirlLeavesNoLoopPlaying) {
    Choose(kDifficulties[1]);
    ASSERT_TRUE(session.StepUntil([] { return LoopPlaying("MEMORY_SUFFLE"); }, 600));
    ButtonReturnMainMenu::ReturnTo(ButtonReturnMainMenu::kMainMenuScene);
    ASSERT_TRUE(session.StepUntil(
        [] { return test::ActiveSceneName() == ButtonReturnMainMenu::kMainMenuScene; }, 600));
    session.Step(30);
    EXPECT_FALSE(LoopPlaying("MEMORY_SUFFLE"));
}

// The robot child at each difficulty (one test each, so they run side by side), the corner of
// the two return buttons spared: no error, and the deal still wins afterwards.
class MemoryRobotTest : public MemoryTest, public ::testing::WithParamInterface<Difficulty> {};

TEST_P(MemoryRobotTest, TheRobotChildLeavesTheDifficultyWinnable) {
    const Difficulty& d = GetParam();
    const engine::Vector2 corner = GameSession::ScreenOf(*GameSession::ReturnButton());
    Choose(d);
    RobotChild(
        session,
        {.seed = 5u + static_cast<unsigned>(d.pairs), .frames = 800, .spared = {corner, 130.0f}});
    session.Tap(*Find("ButtonReturnToDifficulty"));
    session.Step(3);
    ASSERT_TRUE(Manager().IsDifficultyWindowShown());
    Choose(d);
    const int deals = Manager().DealsStarted();
    const std::size_t pairs = Pairs().size();
    PlayAllPairs();
    EXPECT_TRUE(session.StepUntil([deals] { return Manager().DealsStarted() == deals + 1; }, 600))
        << "pairs seen " << pairs << ", matched " << Manager().PairsMatchedCount() << " of "
        << Manager().PairsAmount() << ", deals " << Manager().DealsStarted() - deals;
    session.Tap(*Find("ButtonReturnToDifficulty"));
    session.Step(3);
    EXPECT_TRUE(session.ReturnWithButton());
}

INSTANTIATE_TEST_SUITE_P(Difficulties, MemoryRobotTest, ::testing::ValuesIn(kDifficulties),
                         [](const ::testing::TestParamInfo<Difficulty>& info) {
                             return std::string(info.param.button + 7);
                         });

// Picture names and languages the pack might get wrong.
TEST(MemoryCardTerms, APictureNameGivesItsCaptionTerm) {
    const std::pair<const char*, const char*> cases[] = {
        {"card_Cat_en", "Memory/Card/Cat"}, {"x_RedPanda_y_z", "Memory/Card/RedPanda"},
        {"card__en", "Memory/Card/"},       {"card_Cat", "Memory/Card/card_Cat"},
        {"Cat", "Memory/Card/Cat"},
    };
    for (const auto& [name, term] : cases) {
        EXPECT_EQ(MemoryCardsScript::CardTerm(name), term) << name;
    }
    EXPECT_EQ(MemoryCardsScript::GetIndex("a_b_c", '_', 2), 4);
    EXPECT_EQ(MemoryCardsScript::GetIndex("abc", '_', 1), -1);
}

TEST(MemoryCardTerms, ALanguageOutsideTheFourShowsTheEnglishPictures) {
    MemoryGame::SMemoryGameAssetReference record;
    record.cardImageAsset.address = "en";
    record.cardImageAssetMex.address = "es";
    record.cardImageAssetIndo.address = "id";
    record.cardImageAssetPor.address = "pt";
    const std::pair<const char*, const char*> cases[] = {{"English", "en"},    {"Spanish", "es"},
                                                         {"Indonesian", "id"}, {"Portuguese", "pt"},
                                                         {"Klingon", "en"},    {"", "en"}};
    for (const auto& [language, address] : cases) {
        EXPECT_EQ(record.ForLanguage(language).address, address) << language;
    }
}

} // namespace
} // namespace Pemlo::gametest
