/*
 * Turns the injuries in the clinic scene into simulated touches and steps the session between
 * them, so the game's own input handling does the healing. A caller opens a patient first and then
 * heals it: the healing loop picks the first unhealed injury, makes one treatment attempt, and
 * looks at the list again. Drags share one shape, a press, evenly spaced moves, a hold and a lift,
 * all with finger 0. The helpers keep no state of their own; they read the scene and the clinic's
 * singletons afresh, so those must exist before the helpers are used.
 */
#pragma once

// How a child plays the clinic, for the clinic's tests and benchmark: taps on the selection
// cards, tools dragged from the tool bar onto injuries, the dart dragged to the trash can, taps
// on the trap, and the close-ups played to their end.

#include "app/games/clinic_journal/clinic/AnimalVetCharacterSelect.h"
#include "app/games/clinic_journal/clinic/AnimalVetClickManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetGameManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetInjurySlot.h"
#include "app/games/clinic_journal/clinic/AnimalVetInjurySpawner.h"
#include "app/games/clinic_journal/clinic/AnimalVetMiniGameManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetToolKey.h"
#include "app/games/clinic_journal/clinic/AnimalVetTrash.h"
#include "app/games/clinic_journal/clinic/AnimalVetUISpawner.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/input/Input.h"
#include "tests/games/GameTestKit.h"

#include <string>
#include <vector>

namespace Pemlo::gametest::clinic {

using namespace Pemlo::AnimalVet;

inline AnimalVetGameManager& Manager() {
    return *AnimalVetGameManager::GetInstance();
}
inline AnimalVetClickManager& Clicks() {
    return *AnimalVetClickManager::GetInstance();
}

// Skips inactive cards even when the index matches, since the result is meant to be tapped. With
// no active match it gives null, which OpenPatient reports as a failure.
inline AnimalVetCharacterSelect* Card(int index) {
    for (auto* card : engine::FindObjectsOfType<AnimalVetCharacterSelect>()) {
        if (card->CharacterIndex() == index && card->GetGameObject().ActiveInHierarchy()) {
            return card;
        }
    }
    return nullptr;
}

inline AnimalVetUISpawner* BarButton(EToolType type) {
    for (auto* button : engine::FindObjectsOfType<AnimalVetUISpawner>()) {
        if (button->GetToolType() == type) {
            return button;
        }
    }
    return nullptr;
}

// Taps a patient's card and waits until it is on the table, uncovered.
inline ::testing::AssertionResult OpenPatient(GameSession& session, int index) {
    AnimalVetCharacterSelect* card = Card(index);
    if (!card) {
        return ::testing::AssertionFailure() << "no card for patient " << index;
    }
    session.Tap(card->GetGameObject());
    // A loaded page is not enough: the cover must also be gone before touches are sent to the
    // table. Running out of steps becomes a failure result that names the patient.
    if (!session.StepUntil([] { return Manager().pageLoaded && !Manager().IsCovered(); }, 600)) {
        return ::testing::AssertionFailure() << "patient " << index << " did not come to the table";
    }
    session.Step(2);
    return ::testing::AssertionSuccess();
}

// Searches the scene rather than the manager's active list, and leaves out healed slots. The
// result is empty when none of that type remain.
inline std::vector<AnimalVetInjurySlot*> Shown(EInjuryType type) {
    std::vector<AnimalVetInjurySlot*> out;
    for (auto* slot : engine::FindObjectsOfType<AnimalVetInjurySlot>()) {
        if (slot->GetInjuryType() == type && !slot->GetHealBool()) {
            out.push_back(slot);
        }
    }
    return out;
}

// Drags the tool of `type` from the bar onto the slot and lifts there.
// With `legFrames` 1 the tool jumps there and touches nothing on the way.
inline void ToolOn(GameSession& session, EToolType type, AnimalVetInjurySlot& slot, int hold = 3,
                   int legFrames = 10) {
    AnimalVetUISpawner* button = BarButton(type);
    // A fatal assertion leaves only this function, so the calling test or helper carries on after
    // it. It also requires the function to return void.
    ASSERT_NE(button, nullptr);
    // Both ends are measured once, before the press, so the drag does not follow a slot that moves
    // meanwhile.
    const engine::Vector2 from = GameSession::ScreenOf(button->GetGameObject());
    const engine::Vector2 to = GameSession::ScreenOf(slot.GetGameObject());
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, from);
    session.Step(2);
    for (int k = 1; k <= legFrames; ++k) {
        // With 10 leg frames, t runs 0.1, 0.2 and so on to exactly 1, so the last move lands on
        // the slot itself.
        const float t = static_cast<float>(k) / static_cast<float>(legFrames);
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, from + (to - from) * t);
        session.Step();
    }
    for (int k = 0; k < hold; ++k) {
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, to);
        session.Step();
    }
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, to);
    session.Step(2);
}

// One finger pressed at the first point, moved through the others (10 frames a leg), held
// `hold` frames at the last and lifted.
inline void Path(GameSession& session, const std::vector<engine::Vector2>& points, int hold = 3,
                 int legFrames = 10) {
    // Needs at least one point. A single point gives a press, a hold and a lift in place.
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, points.front());
    session.Step(2);
    // The finger stays down across legs and pauses only at the last point. Three points with 10
    // leg frames and a hold of 4 take 2 + 20 + 4 + 2 = 28 steps.
    for (std::size_t leg = 1; leg < points.size(); ++leg) {
        for (int k = 1; k <= legFrames; ++k) {
            const float t = static_cast<float>(k) / static_cast<float>(legFrames);
            engine::Input::InjectTouch(engine::TouchPhase::Moved, 0,
                                       points[leg - 1] + (points[leg] - points[leg - 1]) * t);
            session.Step();
        }
    }
    for (int k = 0; k < hold; ++k) {
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, points.back());
        session.Step();
    }
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, points.back());
    session.Step(2);
}

inline engine::Vector2 At(engine::GameObject& object) {
    return GameSession::ScreenOf(object);
}

// A negative index matches a tool of the type whatever its own index; bone pieces need the index,
// to pair each with its slot.
inline AnimalVetToolKey* CloseUpTool(EToolType type, int index = -1) {
    for (auto* tool : engine::FindObjectsOfType<AnimalVetToolKey>()) {
        if (tool->GetToolType() == type && (index < 0 || tool->index == index)) {
            return tool;
        }
    }
    return nullptr;
}

// Plays the open close-up to its end: teeth brushed, cavities drilled, bones put in place.
inline void PlayCloseUp(GameSession& session) {
    // Each pass handles at most one piece, or one idle step, so 40 passes bound the loop even if a
    // piece never heals. Reaching the bound is not reported here.
    for (int guard = 0; guard < 40 && !Manager().GetPuzzleManager()->IsComplete(); ++guard) {
        std::vector<AnimalVetInjurySlot*> pieces;
        for (auto* slot : engine::FindObjectsOfType<AnimalVetInjurySlot>()) {
            const EInjuryType kind = slot->GetInjuryType();
            if (!slot->GetHealBool() &&
                (kind == EInjuryType::YELLOWTEETH || kind == EInjuryType::CAVITY ||
                 kind == EInjuryType::BONESLOT)) {
                pieces.push_back(slot);
            }
        }
        // The puzzle is not complete yet but has nothing to treat, so a frame goes by before the
        // scene is searched again.
        if (pieces.empty()) {
            session.Step();
            continue;
        }
        AnimalVetInjurySlot* piece = pieces.front();
        switch (piece->GetInjuryType()) {
        case EInjuryType::YELLOWTEETH:
            Path(session,
                 {At(CloseUpTool(EToolType::TOOTHBRUSH)->GetGameObject()),
                  At(piece->GetGameObject())},
                 3);
            session.StepSeconds(1.6);
            break;
        case EInjuryType::CAVITY: {
            const engine::Vector2 at = At(piece->GetGameObject());
            // The drill stays on the cavity for 90 frames, where the toothbrush and bone pieces
            // are held for 3.
            Path(session, {At(CloseUpTool(EToolType::DENTALDRILL)->GetGameObject()), at}, 90);
            session.StepSeconds(1.0);
            break;
        }
        // Only bone slots get here, because the filter above admits just three kinds.
        default:
            Path(session,
                 {At(CloseUpTool(EToolType::BONEPIECE, piece->index)->GetGameObject()),
                  At(piece->GetGameObject())},
                 3);
            session.Step(3);
            break;
        }
    }
}

// Treats the first unhealed injury on the table the way it must be treated. False when none is
// left.
inline bool TreatOne(GameSession& session) {
    std::vector<AnimalVetInjurySlot*> active;
    // Entries can be empty references, so each is tested before use.
    for (const auto& slot : Manager().ActiveInjuries()) {
        if (slot && !slot->GetHealBool()) {
            active.push_back(slot.Get());
        }
    }
    if (active.empty()) {
        return false;
    }
    AnimalVetInjurySlot& slot = *active.front();
    AnimalVetTrash* trash = Clicks().GetTrashCan();
    switch (slot.GetInjuryType()) {
    case EInjuryType::DIRT:
        ToolOn(session, EToolType::SOAP, slot);
        session.StepSeconds(0.6);
        break;
    case EInjuryType::SOAPBUBBLE:
        ToolOn(session, EToolType::HOSE, slot);
        session.StepSeconds(0.6);
        break;
    case EInjuryType::WET:
        ToolOn(session, EToolType::CLOTH, slot);
        session.StepSeconds(1.2);
        break;
    case EInjuryType::CUT:
        ToolOn(session, EToolType::BANDAGE, slot);
        break;
    case EInjuryType::FEVER:
        ToolOn(session, EToolType::ICE, slot);
        session.StepSeconds(3.5);
        break;
    case EInjuryType::SPLINTER:
        // One unbroken press carries the tweezer over the splinter and on to the trash can.
        Path(session,
             {At(BarButton(EToolType::TWEEZER)->GetGameObject()), At(slot.GetGameObject()),
              At(trash->GetGameObject())},
             4);
        break;
    case EInjuryType::TRAP:
        // Taps once more than required: a count that stays at 3 gives four taps.
        for (int k = 0; k < slot.TapsRequired() + 1; ++k) {
            session.Tap(At(slot.GetGameObject()));
        }
        session.Step(2);
        break;
    case EInjuryType::WOUND:
        ToolOn(session, EToolType::WRAP, slot);
        break;
    case EInjuryType::TRANQ:
        // One call does one stage: while an action is required the dart is dragged off, otherwise
        // the antidote is given. The slot is read again on the next call.
        if (slot.GetActionRequired()) {
            for (auto* dart : slot.GetGameObject().GetComponentsInChildren<AnimalVetInjurySlot>()) {
                if (dart->GetInjuryType() == EInjuryType::DART) {
                    Path(session, {At(dart->GetGameObject()), At(trash->GetGameObject())}, 4);
                }
            }
        } else {
            ToolOn(session, EToolType::ANTIDOTE, slot);
            session.StepSeconds(3.5);
        }
        break;
    case EInjuryType::MOUTH:
    case EInjuryType::INTERNAL:
        ToolOn(session,
               slot.GetInjuryType() == EInjuryType::MOUTH ? EToolType::BRUSH : EToolType::XRAY,
               slot);
        // Path fixes its screen points before pressing, so the zoom must have ended before the
        // close-up is played.
        session.StepUntil([] { return !Manager().IsZooming() && Clicks().GetMiniGamePlayState(); },
                          200);
        session.Step(3);
        PlayCloseUp(session);
        // Waits for the table view to return, so the next treatment does not aim during the zoom.
        session.StepUntil([] { return !Clicks().GetMiniGamePlayState() && !Manager().IsZooming(); },
                          300);
        session.Step(3);
        break;
    // An unlisted type still returns true, so it uses up HealPatient's actions until the limit
    // ends the loop.
    default:
        session.Step();
        break;
    }
    // True means a treatment was tried, not that it healed; an injury still unhealed can be picked
    // again.
    return true;
}

// Heals every injury of the patient on the table, as a child would, then waits for the win.
inline ::testing::AssertionResult HealPatient(GameSession& session, int maxActions = 120) {
    // The work happens in the condition, so the body is empty. The limit is checked first, and a
    // whole close-up counts as one action.
    for (int k = 0; k < maxActions && TreatOne(session); ++k) {
    }
    // Success rests on the manager's own count, while the message lists the names of the unhealed
    // slots.
    if (Manager().CurrentInjuryCount() > 0) {
        std::string left;
        for (const auto& slot : Manager().ActiveInjuries()) {
            if (slot && !slot->GetHealBool()) {
                left += slot->GetGameObject().Name() + " ";
            }
        }
        return ::testing::AssertionFailure()
               << Manager().CurrentInjuryCount() << " injuries left: " << left;
    }
    return ::testing::AssertionSuccess();
}

} // namespace Pemlo::gametest::clinic
