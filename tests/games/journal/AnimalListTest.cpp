// The journal's animal list on its own: how many loads an animal asks for, and the answers for a
// category or an animal the list does not have.

#include "app/games/clinic_journal/journal/SO_AnimalJournal.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

namespace Pemlo::AnimalJournal {
namespace {

// Fills the first references of the four asset references, in the order of the array, and leaves
// the rest without an address. With "Cat" and 2, AnimalImage becomes journal/Cat0 and AnimalClip
// journal/Cat1. The count must stay within 0 to 4, as the array has no fifth element.
SAnimalInfoContent Animal(const std::string& name, int references) {
    SAnimalInfoContent a;
    a.AnimalName = name;
    engine::ContentRef* refs[] = {&a.AnimalImage, &a.AnimalClip, &a.AnimalClipThumbnail,
                                  &a.AnimalSelectionThumbnail};
    for (int i = 0; i < references; ++i) {
        refs[i]->address = "journal/" + name + std::to_string(i);
    }
    return a;
}

TEST(AnimalListTest, OnlySetReferencesAreCountedAsLoads) {
    for (int set = 0; set <= 4; ++set) {
        EXPECT_EQ(Animal("Cat", set).GetAssetCount(), set);
    }
    SO_AnimalJournal list;
    // The total runs across categories: 4 + 2 in Sea and 3 in Desert make 9 loads.
    list.SetEntries({{EAnimalCategory::Sea, {Animal("Seal", 4), Animal("Gull", 2)}},
                     {EAnimalCategory::Desert, {Animal("Camel", 3)}}});
    EXPECT_EQ(list.GetAnimalAssetCount(), 9);
    EXPECT_EQ(list.GetCategoryListCount(), 2);
}

TEST(AnimalListTest, AnUnknownCategoryOrIndexWarnsAndAnswersTheFirstOrNothing) {
    engine::testing::Harness harness;
    SO_AnimalJournal list;
    list.SetEntries({{EAnimalCategory::Sea, {Animal("Seal", 4), Animal("Gull", 2)}}});
    EXPECT_EQ(list.GetAnimalList(static_cast<int>(EAnimalCategory::Sea)).size(), 2u);
    // Alpine has no entry, so the answer falls back to the first one, Sea, whose first animal is
    // the Seal.
    EXPECT_EQ(list.GetAnimalList(static_cast<int>(EAnimalCategory::Alpine)).front().AnimalName,
              "Seal");
    EXPECT_TRUE(
        harness.Log().Contains(engine::LogLevel::Warning, "Category Non-Existance: Alpine"));
    EXPECT_EQ(list.GetAnimalInfoFromSList(1, 5).AnimalName, "Seal");
    // The expected text joins the list's size, 2, and the index asked for, 5.
    EXPECT_TRUE(harness.Log().Contains(engine::LogLevel::Warning,
                                       "Index Provided Exceeds list count2 | 5"));
    // With no first entry to fall back on, the answers are an empty list and an animal without a
    // name.
    SO_AnimalJournal empty;
    EXPECT_TRUE(empty.GetAnimalList(0).empty());
    EXPECT_EQ(empty.GetAnimalInfoFromSList(0, 0).AnimalName, "");
    EXPECT_EQ(empty.GetAnimalAssetCount(), 0);
}

} // namespace
} // namespace Pemlo::AnimalJournal
