#include "tests/app/core/AppTestKit.h"
#include "tests/app/core/kit/ScreenGrab.h"
#include "tests/games/clinic/ClinicPlay.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

namespace Pemlo::gametest::clinic {
namespace {

void Shot(GameSession& session, const std::string& name) {
    if (const char* folder = std::getenv("PEMLO_GAME_SHOTS")) {
        test::SaveScreen(session.harness(), std::filesystem::path(folder) / (name + ".png"));
    }
}

// Each patient in turn: picked on the selection, every injury treated the way it must be, the
// win pose, the victory display, and back on the selection for the next one.
TEST(ClinicWinTest, EveryPatientIsHealedAndTheClinicReturnsToTheSelection) {
    GameSession session(EMiniGame::ANIMAL_CLINIC);
    ASSERT_TRUE(session.EnterFromCarousel());
    ASSERT_TRUE(session.StepUntil([] { return AnimalVetGameManager::GetInstance() != nullptr; }));
    session.Step(5);
    Shot(session, "clinic_selection");
    const int patients = Manager().AnimalCount();
    ASSERT_GE(patients, 4);
    for (int index = 0; index < patients; ++index) {
        SCOPED_TRACE("patient " + std::to_string(index));
        ASSERT_TRUE(OpenPatient(session, index));
        EXPECT_GT(Manager().CurrentInjuryCount(), 0);
        EXPECT_FALSE(Manager().LevelSelection()->ActiveSelf());
        Shot(session, "clinic_patient_" + std::to_string(index));
        ASSERT_TRUE(HealPatient(session));
        ASSERT_TRUE(session.StepUntil([] { return Manager().HasVictoryAnimation(); }, 200));
        session.StepSeconds(0.6);
        Shot(session, "clinic_won_" + std::to_string(index));
        ASSERT_TRUE(session.StepUntil([] { return !Manager().pageLoaded && !Manager().IsCovered(); }, 400));
        EXPECT_TRUE(Manager().LevelSelection()->ActiveSelf());
        EXPECT_FALSE(Manager().HasVictoryAnimation());
        EXPECT_EQ(Manager().HealedAnimals(), index + 1);
        EXPECT_EQ(Manager().GetCurrentAnimal(), nullptr);
    }
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    EXPECT_TRUE(session.ReturnWithButton());
}

} // namespace
} // namespace Pemlo::gametest::clinic
