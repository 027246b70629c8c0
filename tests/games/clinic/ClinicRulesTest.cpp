/*
 * Plays the clinic with simulated taps and drags, then reads the outcome back from the injury
 * slots, the manager, the click handler and the camera. The fixture opens patient 0 with its slots
 * shown for the treatment and close-up tests; the two plain tests at the end build their own
 * session and start from the selection. Gestures need frames to take effect, so they are followed
 * by steps or by a StepUntil with a limit before the state is checked. Within a test the order
 * matters, because later actions start from what earlier ones left behind.
 */
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "tests/games/clinic/ClinicPlay.h"

#include <gtest/gtest.h>

#include <set>

namespace Pemlo::gametest::clinic {
namespace {

// A patient on the table with every one of its injury slots shown, so each rule can be tried.
class ClinicRulesTest : public ::testing::Test {
protected:
    // Each stage needs the one before it: the manager instance is waited for after the carousel,
    // and there is a current animal to call ShowAll on once a patient is open. A failed ASSERT
    // here makes gtest skip the test body, though TearDown still runs.
    void SetUp() override {
        ASSERT_TRUE(session.EnterFromCarousel());
        ASSERT_TRUE(
            session.StepUntil([] { return AnimalVetGameManager::GetInstance() != nullptr; }));
        session.Step(5);
        ASSERT_TRUE(OpenPatient(session, 0));
        Manager().GetCurrentAnimal()->ShowAll();
        session.Step(3);
    }
    // The streamed message is evaluated only when the expectation fails, so front() is not called
    // on an empty error list.
    void TearDown() override { EXPECT_TRUE(session.Errors().empty()) << session.Errors().front(); }

    // A kind that is not on the patient marks the test as failed without stopping it; a dirt slot
    // is then returned because the caller needs a reference.
    AnimalVetInjurySlot& First(EInjuryType type) {
        auto shown = Shown(type);
        if (shown.empty()) {
            ADD_FAILURE() << "no slot of that kind on the patient";
            return *Shown(EInjuryType::DIRT).front();
        }
        return *shown.front();
    }

    // gtest constructs a new fixture object for each test, so every test plays in its own session.
    GameSession session{EMiniGame::ANIMAL_CLINIC, {.width = 640, .height = 360, .seed = 5}};
};

// Only Tool uses the tool named in the step. The two tweezers acts always start from the tweezer
// button of the bar, and the others touch the slot, its dart or nothing.
enum class Act { Tool, Tap, DartToTrash, TweezersToTrash, TweezersLifted, Wait };
struct Step {
    Act act;
    // Steps are filled in by position and the kind comes after this field, so acts that ignore the
    // tool still have to name one.
    EToolType tool = EToolType::SOAP;
    // What the slot is afterwards.
    EInjuryType kind;
    // Compared after every step, so a step that leaves it out asserts that the slot is not healed
    // yet.
    bool healed = false;
};
struct RuleCase {
    const char* name;
    EInjuryType start;
    // The steps of a case share one slot, so each begins with the kind and progress the previous
    // step left.
    std::vector<Step> steps;
};

// Every kind on the animal with the wrong tools, the right ones out of order, and the right
// order, step by step: the kind the slot has afterwards and whether it is healed.
TEST_F(ClinicRulesTest, EachInjuryTakesOnlyItsToolsInTheirOrder) {
    // In a passing row the wrong tools come first and must change nothing. Dirt, for example,
    // ignores the hose and the cloth, becomes SOAPBUBBLE with soap, ignores cloth and more soap,
    // becomes WET with the hose and is healed by the cloth. The last step sets the healed flag and
    // leaves the kind at WET.
    const std::vector<RuleCase> cases = {
        {"dirt",
         EInjuryType::DIRT,
         {{Act::Tool, EToolType::HOSE, EInjuryType::DIRT},
          {Act::Tool, EToolType::CLOTH, EInjuryType::DIRT},
          {Act::Tool, EToolType::SOAP, EInjuryType::SOAPBUBBLE},
          {Act::Tool, EToolType::CLOTH, EInjuryType::SOAPBUBBLE},
          {Act::Tool, EToolType::SOAP, EInjuryType::SOAPBUBBLE},
          {Act::Tool, EToolType::HOSE, EInjuryType::WET},
          {Act::Tool, EToolType::CLOTH, EInjuryType::WET, true}}},
        {"cut",
         EInjuryType::CUT,
         {{Act::Tool, EToolType::ICE, EInjuryType::CUT},
          {Act::Tool, EToolType::BANDAGE, EInjuryType::CUT, true}}},
        {"fever",
         EInjuryType::FEVER,
         {{Act::Tool, EToolType::BANDAGE, EInjuryType::FEVER},
          {Act::Tool, EToolType::ICE, EInjuryType::FEVER, true}}},
        {"splinter",
         EInjuryType::SPLINTER,
         {{Act::Tool, EToolType::BANDAGE, EInjuryType::SPLINTER},
          {Act::TweezersLifted, EToolType::TWEEZER, EInjuryType::SPLINTER},
          {Act::TweezersToTrash, EToolType::TWEEZER, EInjuryType::SPLINTER, true}}},
        {"tranquilliser",
         EInjuryType::TRANQ,
         {{Act::Tool, EToolType::ANTIDOTE, EInjuryType::TRANQ},
          {Act::DartToTrash, EToolType::SOAP, EInjuryType::TRANQ},
          {Act::Tool, EToolType::ANTIDOTE, EInjuryType::TRANQ, true}}},
        {"trap",
         EInjuryType::TRAP,
         {{Act::Tool, EToolType::WRAP, EInjuryType::TRAP},
          {Act::Tap, EToolType::SOAP, EInjuryType::TRAP},
          {Act::Wait, EToolType::SOAP, EInjuryType::TRAP},
          {Act::Tap, EToolType::SOAP, EInjuryType::WOUND},
          {Act::Tool, EToolType::WRAP, EInjuryType::WOUND, true}}},
    };
    for (const RuleCase& rule : cases) {
        SCOPED_TRACE(rule.name);
        AnimalVetInjurySlot& slot = First(rule.start);
        // Watches the slot object, so that a slot which vanished between two steps stops the test
        // before the plain reference is used again.
        const engine::Ref<AnimalVetInjurySlot> ref(&slot);
        AnimalVetTrash& trash = *Clicks().GetTrashCan();
        int n = 0;
        for (const Step& step : rule.steps) {
            // The counter is raised after use, so the first step of a case is reported as step 0.
            SCOPED_TRACE("step " + std::to_string(n++));
            ASSERT_TRUE(ref);
            switch (step.act) {
            case Act::Tool:
                ToolOn(session, step.tool, slot, 3, 1);
                // The ice pack and the antidote fade away with their spot.
                session.StepSeconds(step.healed && (rule.start == EInjuryType::FEVER ||
                                                    rule.start == EInjuryType::TRANQ)
                                        ? 3.5
                                        : 0.8);
                break;
            case Act::Tap:
                // Ten taps open the trap by steps; only the eleventh takes it off.
                for (int k = 0; k < (step.kind == EInjuryType::WOUND ? 11 : 10); ++k) {
                    session.Tap(At(slot.GetGameObject()));
                }
                // After the eleventh tap the slot is expected to be a WOUND, so the count is
                // checked only while it is still a trap.
                if (step.kind == EInjuryType::TRAP) {
                    EXPECT_EQ(slot.TapsRecorded(), 10);
                }
                break;
            case Act::Wait:
                // Five seconds without a tap close the trap again.
                session.StepSeconds(5.5);
                // The ten taps of the step before must be forgotten. The next Tap step relies on
                // it: from a count of 10 its first tap would already take the trap off, while from
                // 0 it needs all eleven.
                EXPECT_EQ(slot.TapsRecorded(), 0);
                break;
            case Act::DartToTrash:
                // The dart is an injury slot of its own beneath the tranquilliser's object, so it
                // is picked out by kind. The antidote in the step before did not heal the slot;
                // the same antidote does after this drag.
                for (auto* dart :
                     slot.GetGameObject().GetComponentsInChildren<AnimalVetInjurySlot>()) {
                    if (dart->GetInjuryType() == EInjuryType::DART) {
                        Path(session, {At(dart->GetGameObject()), At(trash.GetGameObject())}, 4, 1);
                    }
                }
                EXPECT_FALSE(slot.GetActionRequired()) << "the antidote is what it needs now";
                break;
            case Act::TweezersLifted: {
                // Read before the drag, since the splinter is let go 40 units away from its slot.
                // Only one that has returned to this position passes the distance check.
                const engine::Vector3 home = slot.GetTransform().Position();
                Path(session,
                     {At(BarButton(EToolType::TWEEZER)->GetGameObject()), At(slot.GetGameObject()),
                      At(slot.GetGameObject()) + engine::Vector2(0.0f, 40.0f)},
                     4, 1);
                EXPECT_NEAR((slot.GetTransform().Position() - home).Magnitude(), 0.0f, 1e-3f)
                    << "a splinter let go over nothing goes home";
                EXPECT_TRUE(BarButton(EToolType::TWEEZER)->IsSpriteShown());
                break;
            }
            case Act::TweezersToTrash:
                // The same drag as in TweezersLifted up to the splinter, but it ends on the trash
                // can, and that is what heals the slot.
                Path(session,
                     {At(BarButton(EToolType::TWEEZER)->GetGameObject()), At(slot.GetGameObject()),
                      At(trash.GetGameObject())},
                     4, 1);
                break;
            }
            // Both checks run after wrong tools too, where an unchanged kind and an unset flag are
            // the result wanted.
            EXPECT_EQ(slot.GetInjuryType(), step.kind);
            EXPECT_EQ(slot.GetHealBool(), step.healed);
        }
        // A tool or splinter still held here would be carried into the first gesture of the next
        // case.
        EXPECT_FALSE(Clicks().IsObjectHeld());
    }
    // Only the tools dropped on their injuries stay: the bar's spawned tools are all gone.
    EXPECT_EQ(engine::FindObjectsOfType<AnimalVetUISpawner>().size(), 10u);
    for (auto* button : engine::FindObjectsOfType<AnimalVetUISpawner>()) {
        EXPECT_TRUE(button->IsSpriteShown());
    }
}

// The drill shrinks the cavity only while it touches it; taken off half-way the cavity keeps its
// size and the next touch goes on from there. Leaving the mouth half done keeps it; opening it
// again shows only what is left.
TEST_F(ClinicRulesTest, TheMouthCloseUpZoomsKeepsItsStateAndHealsTheMouth) {
    // The resting size and position are kept from before the first zoom, as the camera has to
    // return to exactly these when the close-up is left.
    engine::Camera& camera = *engine::Camera::Main();
    const float startSize = camera.OrthographicSize();
    const engine::Vector3 startPos = camera.GetTransform().Position();
    AnimalVetInjurySlot& mouth = First(EInjuryType::MOUTH);
    const engine::Ref<AnimalVetInjurySlot> mouthRef(&mouth);
    // Used twice below: leaving the mouth half done must keep this count, and finishing it must
    // lower it by one.
    const int before = Manager().CurrentInjuryCount();
    ToolOn(session, EToolType::BRUSH, mouth, 3, 1);
    // Both conditions are needed, because the resting camera is not zooming either; the play state
    // tells that the close-up has opened.
    ASSERT_TRUE(session.StepUntil(
        [] { return !Manager().IsZooming() && Clicks().GetMiniGamePlayState(); }, 200));
    // The zoom arrives exactly: half the size, centred on the injury.
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), startSize * 0.5f);
    EXPECT_NEAR(camera.GetTransform().Position().x, mouth.GetTransform().Position().x, 1e-4f);
    EXPECT_NEAR(camera.GetTransform().Position().y, mouth.GetTransform().Position().y, 1e-4f);
    AnimalVetMiniGameManager& closeUp = *Manager().GetPuzzleManager();
    const int pieces = closeUp.GetCurrentMinigameVariable().InjuryCount;
    // The number of pieces may be 6 or 7, so the later checks are worked out from it instead of
    // from a constant.
    EXPECT_TRUE(pieces == 6 || pieces == 7) << pieces;
    EXPECT_EQ(closeUp.PiecesMissing(), pieces);

    AnimalVetInjurySlot* cavity = nullptr;
    std::vector<AnimalVetInjurySlot*> teeth;
    for (auto* slot : engine::FindObjectsOfType<AnimalVetInjurySlot>()) {
        if (slot->GetInjuryType() == EInjuryType::CAVITY && !cavity) {
            cavity = slot;
        }
        if (slot->GetInjuryType() == EInjuryType::YELLOWTEETH) {
            teeth.push_back(slot);
        }
    }
    ASSERT_NE(cavity, nullptr);
    // The first two teeth are brushed separately below, one left to fade fully and one
    // interrupted.
    ASSERT_GE(teeth.size(), 2u);
    const float full = cavity->GetTransform().LocalScale().x;
    Path(session,
         {At(CloseUpTool(EToolType::DENTALDRILL)->GetGameObject()), At(cavity->GetGameObject())},
         8);
    session.Step(3);
    const float part = cavity->GetTransform().LocalScale().x;
    // The upper bound shows that the drill did shrink the cavity, the lower one that it is not
    // finished. The checks for a kept size need a cavity in between.
    EXPECT_LT(part, full);
    EXPECT_GT(part, 0.1f * full);
    EXPECT_FALSE(cavity->IsDrilling()) << "the drill went back to its place";
    session.Step(10);
    EXPECT_FLOAT_EQ(cavity->GetTransform().LocalScale().x, part) << "no shrinking off the cavity";

    // Two teeth brushed; the child leaves while the second still fades: it is counted at once.
    Path(session,
         {At(CloseUpTool(EToolType::TOOTHBRUSH)->GetGameObject()), At(teeth[0]->GetGameObject())},
         3);
    // Long enough for the first tooth to finish before the second is brushed; the second gets only
    // five steps before the return button is tapped.
    session.StepSeconds(1.8);
    Path(session,
         {At(CloseUpTool(EToolType::TOOTHBRUSH)->GetGameObject()), At(teeth[1]->GetGameObject())},
         3);
    session.Step(5);
    // The healed flag is set while the tooth is still fading, which is why leaving now loses no
    // progress.
    ASSERT_TRUE(teeth[1]->GetHealBool());
    session.Tap(*closeUp.ReturnButton());
    ASSERT_TRUE(session.StepUntil(
        [] { return !Clicks().GetMiniGamePlayState() && !Manager().IsZooming(); }, 200));
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), startSize);
    EXPECT_NEAR((camera.GetTransform().Position() - startPos).Magnitude(), 0.0f, 1e-5f)
        << "no drift";
    EXPECT_FALSE(mouth.GetHealBool());
    EXPECT_EQ(Manager().CurrentInjuryCount(), before);

    ToolOn(session, EToolType::BRUSH, mouth, 3, 1);
    ASSERT_TRUE(session.StepUntil(
        [] { return !Manager().IsZooming() && Clicks().GetMiniGamePlayState(); }, 200))
        << "held " << Clicks().IsObjectHeld() << " enabled " << Clicks().GetEnabled() << " busy "
        << Manager().IsBusy() << " zoom " << Manager().IsZooming() << " section "
        << Clicks().GetMiniGamePlayState() << " healed " << mouth.GetHealBool();
    // Of 7 pieces the two brushed teeth leave 5, of 6 they leave 4. The partly drilled cavity
    // still counts as missing.
    EXPECT_EQ(closeUp.PiecesMissing(), pieces - 2) << "the brushed teeth are hidden, the rest kept";
    EXPECT_EQ(closeUp.GetCurrentMinigameVariable().AmountHealed, 2);
    // This is the pointer found during the first visit, so the close-up's objects must have
    // outlived the return to the patient.
    EXPECT_FLOAT_EQ(cavity->GetTransform().LocalScale().x, part)
        << "the drilled cavity kept its size";
    // Halving a camera that had not been restored would give a quarter of the starting size.
    EXPECT_FLOAT_EQ(camera.OrthographicSize(), startSize * 0.5f)
        << "zoomed from the resting camera";
    PlayCloseUp(session);
    ASSERT_TRUE(session.StepUntil(
        [] { return !Clicks().GetMiniGamePlayState() && !Manager().IsZooming(); }, 300));
    session.Step(3);
    ASSERT_TRUE(mouthRef);
    EXPECT_TRUE(mouth.GetHealBool());
    // The whole mouth counts as one injury of the patient, however many pieces its close-up had.
    EXPECT_EQ(Manager().CurrentInjuryCount(), before - 1);
    EXPECT_FALSE(Manager().GetPuzzleManager()->CheckForTemplates()) << "a completed close-up goes";
}

// The X-ray's bone pieces stand in a random order; a piece in the wrong gap is refused.
TEST_F(ClinicRulesTest, TheXRayTakesEachBoneInItsOwnGap) {
    AnimalVetInjurySlot& inner = First(EInjuryType::INTERNAL);
    ToolOn(session, EToolType::XRAY, inner, 3, 1);
    ASSERT_TRUE(session.StepUntil(
        [] { return !Manager().IsZooming() && Clicks().GetMiniGamePlayState(); }, 200));
    EXPECT_EQ(Manager().GetPuzzleManager()->GetCurrentMinigameVariable().InjuryCount, 3)
        << "the three gaps, with the pieces spawned into their holders";
    // A set drops duplicates, so equality with {0, 1, 2} means that each index occurs and no other
    // does.
    std::set<int> indexes;
    for (auto* piece : engine::FindObjectsOfType<AnimalVetToolKey>()) {
        if (piece->GetToolType() == EToolType::BONEPIECE) {
            indexes.insert(piece->index);
        }
    }
    EXPECT_EQ(indexes, (std::set<int>{0, 1, 2}));
    // The gap is found by its index and not by its place in the list of shown slots.
    AnimalVetInjurySlot* gap0 = nullptr;
    for (auto* slot : Shown(EInjuryType::BONESLOT)) {
        if (slot->index == 0) {
            gap0 = slot;
        }
    }
    ASSERT_NE(gap0, nullptr);
    Path(session,
         {At(CloseUpTool(EToolType::BONEPIECE, 1)->GetGameObject()), At(gap0->GetGameObject())}, 3);
    EXPECT_FALSE(gap0->GetHealBool());
    // Finishes the close-up after the refused drop, so a wrong attempt must not block the right
    // one.
    PlayCloseUp(session);
    ASSERT_TRUE(session.StepUntil(
        [] { return !Clicks().GetMiniGamePlayState() && !Manager().IsZooming(); }, 300));
    session.Step(3);
    EXPECT_TRUE(inner.GetHealBool());
}

// A second card tapped while the first patient loads brings no second patient.
TEST(ClinicLoadTest, ATapDuringTheLoadBringsOnePatient) {
    GameSession session(EMiniGame::ANIMAL_CLINIC, {.width = 640, .height = 360, .seed = 3});
    ASSERT_TRUE(session.EnterFromCarousel());
    ASSERT_TRUE(session.StepUntil([] { return AnimalVetGameManager::GetInstance() != nullptr; }));
    session.Step(5);
    // Taken before the first tap, so that the later taps go to a fixed screen point and need no
    // card object while the selection is being left.
    const engine::Vector2 second = At(Card(1)->GetGameObject());
    session.Tap(Card(0)->GetGameObject());
    session.Tap(second);
    session.Tap(second);
    ASSERT_TRUE(
        session.StepUntil([] { return Manager().pageLoaded && !Manager().IsCovered(); }, 600));
    session.Step(10);
    // Each patient brings one spawner, so a second load that got through would show up as a count
    // of 2.
    EXPECT_EQ(engine::FindObjectsOfType<AnimalVetInjurySpawner>().size(), 1u);
    EXPECT_EQ(Manager().GetCurrentAnimal()->GetGameObject().Name(), "Patient_Cat(Clone)");
    EXPECT_EQ(Manager().PendingLoads(), 0);
    // Leaving for the selection lets go of the patient's loads.
    session.Tap(*Manager().ReturnToSelectionButton());
    ASSERT_TRUE(
        session.StepUntil([] { return !Manager().pageLoaded && !Manager().IsCovered(); }, 200));
    EXPECT_EQ(Manager().LoadHandleCount(), 0);
    EXPECT_TRUE(engine::FindObjectsOfType<AnimalVetInjurySpawner>().empty());
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
}

// A robot child on the selection and on the table: no error, nothing stuck, and the clinic
// still heals a patient afterwards.
TEST(ClinicRobotTest, RandomTouchesLeaveTheClinicPlayable) {
    GameSession session(EMiniGame::ANIMAL_CLINIC, {.width = 640, .height = 360, .seed = 9});
    ASSERT_TRUE(session.EnterFromCarousel());
    ASSERT_TRUE(session.StepUntil([] { return AnimalVetGameManager::GetInstance() != nullptr; }));
    // The app's return button is inside the spared circle, because the clinic must still be open
    // for the checks that follow each robot run.
    const SparedCircle spared{GameSession::ScreenOf(*GameSession::ReturnButton()), 70.0f};
    RobotChild(session, {.seed = 4, .frames = 1500, .spared = spared});
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    // The random touches can stop in the middle of a load or a cover, so the clinic gets up to 900
    // steps to settle.
    ASSERT_TRUE(
        session.StepUntil([] { return !Manager().IsBusy() && !Manager().IsCovered(); }, 900));
    // The robot may or may not have opened a patient itself; a card is picked only when the
    // selection is showing.
    if (!Manager().pageLoaded) {
        ASSERT_TRUE(OpenPatient(session, 2));
    }
    RobotChild(session, {.seed = 5, .frames = 2000, .spared = spared});
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    // HealPatient below starts from the patient view, so an open close-up has to be over as well.
    ASSERT_TRUE(session.StepUntil(
        [] { return !Manager().IsBusy() && !Clicks().GetMiniGamePlayState(); }, 900));
    if (!Manager().pageLoaded) {
        ASSERT_TRUE(OpenPatient(session, 3));
    }
    EXPECT_FALSE(Clicks().IsObjectHeld());
    ASSERT_TRUE(HealPatient(session));
    // The victory animation comes before the return to the selection, so the two waits have to
    // stay in this order.
    EXPECT_TRUE(session.StepUntil([] { return Manager().HasVictoryAnimation(); }, 200));
    EXPECT_TRUE(
        session.StepUntil([] { return !Manager().pageLoaded && !Manager().IsCovered(); }, 400));
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    EXPECT_TRUE(session.ReturnWithButton());
}

} // namespace
} // namespace Pemlo::gametest::clinic
