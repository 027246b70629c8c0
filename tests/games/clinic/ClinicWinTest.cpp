#include "tests/app/core/AppTestKit.h"
#include "tests/games/clinic/ClinicPlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Pemlo::gametest::clinic {
namespace {

// One patient per case: picked on the selection, every injury treated the way it must be, the
// win pose, the victory display, and back on the selection, where the next patient can be picked.
class ClinicWinTest : public ::testing::TestWithParam<int> {};

TEST_P(ClinicWinTest, ThePatientIsHealedAndTheClinicReturnsToTheSelection) {
    const int index = GetParam();
    GameSession session(EMiniGame::ANIMAL_CLINIC,
                        {.width = 640, .height = 360, .seed = 11u + index});
    ASSERT_TRUE(session.EnterFromCarousel());
    ASSERT_TRUE(session.StepUntil([] { return AnimalVetGameManager::GetInstance() != nullptr; }));
    session.Step(5);
    if (index == 0) {
        session.Shot("clinic_selection");
    }
    ASSERT_LT(index, Manager().AnimalCount());
    ASSERT_TRUE(OpenPatient(session, index));
    EXPECT_GT(Manager().CurrentInjuryCount(), 0);
    EXPECT_FALSE(Manager().LevelSelection()->ActiveSelf());
    session.Shot("clinic_patient_" + std::to_string(index));
    ASSERT_TRUE(HealPatient(session));
    ASSERT_TRUE(session.StepUntil([] { return Manager().HasVictoryAnimation(); }, 200));
    session.StepSeconds(0.6);
    session.Shot("clinic_won_" + std::to_string(index));
    ASSERT_TRUE(
        session.StepUntil([] { return !Manager().pageLoaded && !Manager().IsCovered(); }, 400));
    EXPECT_TRUE(Manager().LevelSelection()->ActiveSelf());
    EXPECT_FALSE(Manager().HasVictoryAnimation());
    EXPECT_EQ(Manager().HealedAnimals(), 1);
    EXPECT_EQ(Manager().GetCurrentAnimal(), nullptr);
    EXPECT_EQ(Manager().PendingLoads(), 0);
    // The next patient comes to the table as the first did.
    ASSERT_TRUE(OpenPatient(session, (index + 1) % Manager().AnimalCount()));
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    EXPECT_TRUE(session.ReturnWithButton());
}

INSTANTIATE_TEST_SUITE_P(EveryPatient, ClinicWinTest, ::testing::Range(0, 6));

} // namespace
} // namespace Pemlo::gametest::clinic
