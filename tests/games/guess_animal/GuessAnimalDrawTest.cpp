/*
 * Checks how a round of the animal guessing game is drawn, using only assets built in memory, with
 * no scene or game session. A helper turns pairs of category and animal count into an asset. The
 * tests pass that asset to the manager's static draw or ask it directly for a random animal.
 * Animals are compared by address, so each asset has to outlive the pointers taken from it.
 */
#include "app/games/puzzles/guess_animal/GuessTheAnimalGameManager.h"
#include "app/games/puzzles/guess_animal/SO_GuessTheAnimal.h"
#include "engine/core/Random.h"
#include "engine/testing/LogCapture.h"

#include <gtest/gtest.h>

#include <set>

namespace Pemlo::GuessTheAnimal {
namespace {

using Kavri::AudioManager::EAudioClip;

// An asset made in code: each entry a category with `count` animals named after it.
std::shared_ptr<SO_GuessTheAnimal>
Asset(const std::vector<std::pair<EAnimalCategory, int>>& entries) {
    std::vector<SAnimalCategoryList> lists;
    for (const auto& [category, count] : entries) {
        SAnimalCategoryList list;
        list.animalCategory = category;
        for (int i = 0; i < count; ++i) {
            // The name joins the entry's index and the animal's index, so the second animal of the
            // first entry is "Animal0_1". Names stay distinct even when two entries share a
            // category.
            list.animalList.push_back(
                {"Animal" + std::to_string(lists.size()) + "_" + std::to_string(i),
                 EAudioClip::SFX_SOUND_CAT, nullptr});
        }
        lists.push_back(std::move(list));
    }
    auto asset = std::make_shared<SO_GuessTheAnimal>();
    asset->SetCategories(std::move(lists));
    return asset;
}

// One row of the table: the asset to build, the number of choices each draw must return when four
// are asked for, and whether each draw must log a warning.
struct DrawCase {
    const char* name;
    std::vector<std::pair<EAnimalCategory, int>> entries;
    std::size_t answers;
    bool warns;
};

// Every draw ends: with enough categories a full round, with too few as many answers as there
// are categories (Other counting once however many entries it has), with an empty category one
// answer fewer.
TEST(GuessAnimalDrawTest, RoundsDrawDistinctCategoriesFromWhatThereIs) {
    using C = EAnimalCategory;
    // The row with an empty category has exactly four categories, so a draw of four cannot miss
    // Squeak by luck: 4 - 1 gives 3 answers in every round, whatever the random order.
    const std::vector<DrawCase> cases = {
        {"nine categories",
         {{C::Calling, 3},
          {C::Squeak, 2},
          {C::Buzz, 2},
          {C::Grunt, 2},
          {C::Meow, 2},
          {C::Roar, 2},
          {C::Bark, 2},
          {C::Laugh, 2},
          {C::Other, 4}},
         4,
         false},
        {"two categories", {{C::Calling, 3}, {C::Bark, 2}}, 2, true},
        {"Other twice counts once", {{C::Other, 3}, {C::Other, 3}, {C::Meow, 1}}, 2, true},
        {"an empty category",
         {{C::Calling, 2}, {C::Squeak, 0}, {C::Buzz, 1}, {C::Roar, 1}},
         3,
         true},
        {"nothing", {}, 0, true},
    };
    engine::Random::Seed(3);
    for (const DrawCase& c : cases) {
        SCOPED_TRACE(c.name);
        auto asset = Asset(c.entries);
        // Starts at null for each case, because the asset is rebuilt and a pointer from the last
        // case would refer to a destroyed one.
        const AnimalClass* previous = nullptr;
        for (int round = 0; round < 30; ++round) {
            // A new capture per round ties the warning check to this one draw; a shared one would
            // let an early warning satisfy later rounds.
            engine::testing::LogCapture log;
            const RoundDraw draw = GuessTheAnimalGameManager::DrawRound(*asset, 4, previous);
            ASSERT_EQ(draw.choices.size(), c.answers);
            const std::set<C> distinct(draw.categories.begin(), draw.categories.end());
            EXPECT_EQ(distinct.size(), draw.categories.size()) << "no category twice";
            EXPECT_EQ(log.Count(engine::LogLevel::Warning) > 0, c.warns);
            // With no target there is nothing to carry into another round, so one draw settles
            // this case.
            if (c.answers == 0) {
                EXPECT_EQ(draw.target, nullptr);
                break;
            }
            ASSERT_NE(draw.target, nullptr);
            EXPECT_NE(std::find(draw.choices.begin(), draw.choices.end(), draw.target),
                      draw.choices.end());
            // With a single answer a repeat could be unavoidable, so that situation has its own
            // test below.
            if (c.answers > 1) {
                EXPECT_NE(draw.target, previous) << "never the previous round's animal";
            }
            previous = draw.target;
        }
    }
}

TEST(GuessAnimalDrawTest, OneAnimalInAllIsAskedForAgainRatherThanNever) {
    auto asset = Asset({{EAnimalCategory::Roar, 1}});
    const AnimalClass* only = &asset->categories()[0].animalList[0];
    engine::testing::LogCapture log;
    const RoundDraw draw = GuessTheAnimalGameManager::DrawRound(*asset, 4, only);
    EXPECT_EQ(draw.target, only);
}

TEST(GuessAnimalDrawTest, TheCatchAllNeverGivesAnAnimalTwiceAndSaysWhenItRunsOut) {
    auto asset = Asset({{EAnimalCategory::Other, 2}, {EAnimalCategory::Bark, 1}});
    std::vector<const AnimalClass*> taken;
    for (int i = 0; i < 2; ++i) {
        const AnimalClass* animal = asset->GetRandomAnimalFromList(EAnimalCategory::Other, taken);
        ASSERT_NE(animal, nullptr);
        EXPECT_EQ(std::find(taken.begin(), taken.end(), animal), taken.end());
        taken.push_back(animal);
    }
    // Opened after the two successful draws, so the expected warning must come from the calls
    // below. Bark still yields its animal because the taken list holds only Other's two.
    engine::testing::LogCapture log;
    EXPECT_EQ(asset->GetRandomAnimalFromList(EAnimalCategory::Other, taken), nullptr);
    EXPECT_NE(asset->GetRandomAnimalFromList(EAnimalCategory::Bark, taken), nullptr);
    EXPECT_EQ(asset->GetRandomAnimalFromList(EAnimalCategory::Meow, taken), nullptr);
    EXPECT_TRUE(log.Contains(engine::LogLevel::Warning, "AnimalCategory OR Index not found"));
}

} // namespace
} // namespace Pemlo::GuessTheAnimal
