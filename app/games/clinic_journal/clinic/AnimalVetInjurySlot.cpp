/*
 * Carries one injury from its random first look to healed. Input arrives three ways: tools call
 * ToolInteraction, taps and drags call InjuryInteraction, and the physics triggers handle the
 * drill and the trash. Depending on m_injuryType these either move the injury on to another type,
 * heal it at once, or start InjuryClearCO, which fades it out first. Healing ends in HealInjury,
 * which raises a single count event for the manager or the close-up. Sounds, the held tool and the
 * trash are reached through the manager and click manager singletons, either of which may be
 * absent.
 */
#include "app/games/clinic_journal/clinic/AnimalVetInjurySlot.h"

#include "app/games/clinic_journal/clinic/AnimalVetClickManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetEvents.h"
#include "app/games/clinic_journal/clinic/AnimalVetGameManager.h"
#include "app/games/clinic_journal/clinic/AnimalVetToolKey.h"
#include "app/games/clinic_journal/clinic/AnimalVetTrash.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/input/Input.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(RandomSpriteList)
ENGINE_REGISTER(AnimalVetInjurySlot)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

namespace {
constexpr int kHeldSortingOrder = 15;

AnimalVetGameManager* Manager() {
    return AnimalVetGameManager::GetInstance();
}
AnimalVetClickManager* Clicks() {
    return AnimalVetClickManager::GetInstance();
}
void PlayManagerSFX(EAudioClip clip, AnimalVetToolKey* tool) {
    if (AnimalVetGameManager* manager = Manager()) {
        manager->PlaySFX(clip, tool);
    }
}
void ResetGuide() {
    if (AnimalVetGameManager* manager = Manager()) {
        manager->ResetTutorialDelay();
    }
}
// Takes every child, not just a healing effect: a tool that was parented to the slot goes with
// them.
void DestroyChildren(engine::Transform& parent) {
    for (std::size_t i = 0; i < parent.ChildCount(); ++i) {
        engine::Destroy(&parent.GetChild(i)->GetGameObject());
    }
}
} // namespace

// Null for an empty list; HealStageCO then keeps the sprite it has.
std::shared_ptr<engine::Sprite> RandomSpriteList::getSprite() const {
    if (spriteOptions.empty()) {
        return nullptr;
    }
    return spriteOptions[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(spriteOptions.size())))];
}

void AnimalVetInjurySlot::OnCreated() {
    ASpawnable::OnCreated();
    m_groupSortLayer = engine::Ref<engine::SortingGroup>(
        GetGameObject().GetComponentInChildren<engine::SortingGroup>(true));
    if (m_trapAnimation) {
        m_trapObject = engine::Ref<engine::Transform>(&m_trapAnimation->GetTransform());
        // The rest position is stored before any shaking, since the trap timer moves the object
        // about and has to bring it back here.
        m_trapHome = m_trapObject->LocalPosition();
    }
}

void AnimalVetInjurySlot::OnStarted() {
    ASpawnable::OnStarted();
    // Guards against a second start, which would roll a new rotation, scale and picture for an
    // injury already in play.
    if (m_started) {
        return;
    }
    m_started = true;
    if (m_randomRotation) {
        GetTransform().SetLocalEulerAngles({0.0f, 0.0f, engine::Random::Range(0.0f, 360.0f)});
    }
    if (m_randomScale) {
        const float s = engine::Random::Range(m_minScaleRange, m_maxScaleRange);
        GetTransform().SetLocalScale({s, s, s});
    }
    // Has to follow the random scale, so that m_spawnScale records the size that was rolled.
    SetSpawnPosition(GetTransform());
    if (!m_injuryStartStage.empty()) {
        if (auto* renderer = spriteRenderer()) {
            renderer->SetSprite(m_injuryStartStage[static_cast<std::size_t>(
                engine::Random::Range(0, static_cast<int>(m_injuryStartStage.size())))]);
        }
    }
    if (m_injuryType == EInjuryType::TRAP && m_trapAnimation) {
        m_trapAnimation->Sample(0.0f);
    }
    // Effects that are not shown at the start wait here until ChangeEffects(false) turns them on.
    if (!m_showOnStart) {
        for (auto& effect : m_externalEffectList) {
            if (effect) {
                effect->SetActive(false);
            }
        }
    }
}

// Does two independent jobs: follows the first touch while dragged, and shrinks a cavity while the
// drill is in it.
void AnimalVetInjurySlot::OnFrame() {
    ASpawnable::OnFrame();
    if (m_followInput) {
        AnimalVetClickManager* clicks = Clicks();
        const auto& touches = engine::Input::Touches();
        if (clicks && !touches.empty()) {
            const engine::Vector2 world = clicks->GetWorldPos(touches.front().position);
            GetTransform().SetPosition({world.x, world.y, -0.1f});
        }
    }
    if (m_process) {
        // The drill went away without leaving the cavity (released, destroyed).
        if (!m_drill || !m_drill->GetGameObject().ActiveInHierarchy()) {
            StopDrilling();
            return;
        }
        // The shrink speeds up, because m_healAmount grows every frame. At a rate of 0.01 the
        // scale is multiplied by 1, then 0.99, then 0.98. It goes by frames, not by time.
        const float keep = 1.0f - engine::Mathf::Clamp(m_healAmount, 0.0f, 1.0f);
        GetTransform().SetLocalScale(GetTransform().LocalScale() * keep);
        m_healAmount += m_healRate;
        // Below a tenth the cavity counts as gone. Setting m_healAmount to 1 makes InjuryClearCO
        // skip its fade, as there is nothing left to see.
        if (GetTransform().LocalScale().x <= 0.1f) {
            m_healAmount = 1.0f;
            GetTransform().SetLocalScale(engine::Vector3::Zero());
            m_clearRoutine = StartRoutine(InjuryClearCO(0.5f, false));
            StopDrilling();
        }
    }
}

void AnimalVetInjurySlot::OnDisabled() {
    ASpawnable::OnDisabled();
    // Loops this slot started never outlive it.
    if (m_process) {
        StopDrilling();
    }
    StopTrapWarning();
    // InjuryClearCO ends by deactivating the object, which leads here: the healed picture is made
    // fully clear, so it does not show again if the object is enabled later.
    if (m_isHealed) {
        SetPictureColour(engine::Color(0.0f, 0.0f, 0.0f, 0.0f));
        if (m_healingEffect) {
            DestroyChildren(GetTransform());
        }
    }
}

void AnimalVetInjurySlot::OnDestroyed() {
    if (m_process) {
        StopDrilling();
    }
    StopTrapWarning();
    ASpawnable::OnDestroyed();
}

void AnimalVetInjurySlot::SetPictureColour(const engine::Color& colour) {
    if (auto* renderer = spriteRenderer()) {
        renderer->SetColor(colour);
    }
}

// Contact with the trash is dealt with first and always ends the call; only what remains is
// checked for a drill on a cavity.
void AnimalVetInjurySlot::OnTriggerEnter2D(engine::Collider2D& other) {
    ASpawnable::OnTriggerEnter2D(other);
    if (AnimalVetTrash* trash = other.GetGameObject().GetComponent<AnimalVetTrash>()) {
        if (!trash->IsShown()) {
            return;
        }
        PlayManagerSFX(trash->GetSFX(), nullptr);
        // A dart goes in only while it is being dragged. ChangeEffects then switches the external
        // effects over, and the click manager is told to drop what it holds.
        if (m_injuryType == EInjuryType::DART && m_followInput) {
            MoveIntoTrash();
            ChangeEffects(false);
            trash->HideTrash();
            if (AnimalVetClickManager* clicks = Clicks()) {
                clicks->ClearObjects();
            }
        } else if (m_injuryType == EInjuryType::SPLINTER && !m_isHealed) {
            AnimalVetClickManager* clicks = Clicks();
            AnimalVetToolKey* tool = clicks ? clicks->GetGrabbedTool() : nullptr;
            // Only the tool that carries this very splinter can deliver it. A splinter touching
            // the trash in another way plays the trash sound and stays as it is.
            if (tool && tool->GetInjury() == this) {
                tool->ReleaseInjury();
                MoveIntoTrash();
                trash->HideTrash();
                HealInjury(false);
            }
        }
        return;
    }
    if (m_injuryType != EInjuryType::CAVITY || m_isHealed) {
        return;
    }
    // The search goes up through the parents, because the collider that touches may sit on a child
    // of the drill.
    auto* tool = other.GetGameObject().GetComponentInParent<AnimalVetToolKey>();
    if (tool && tool->GetToolType() == EToolType::DENTALDRILL && !m_process) {
        m_process = true;
        m_drill = engine::Ref<AnimalVetToolKey>(tool);
        if (AnimalVetGameManager* manager = Manager()) {
            manager->PlayLoopSFX(m_interactionSFX, true);
        }
    }
}

void AnimalVetInjurySlot::OnTriggerExit2D(engine::Collider2D& other) {
    ASpawnable::OnTriggerExit2D(other);
    if (!m_process) {
        return;
    }
    auto* tool = other.GetGameObject().GetComponentInParent<AnimalVetToolKey>();
    // Another tool leaving the cavity must not stop the drill that is working, so the recorded one
    // is compared.
    if (tool && tool == m_drill.Get()) {
        StopDrilling();
    }
}

// Scale and m_healAmount are kept, so a drill that comes back goes on where it left off. Callers
// check m_process first.
void AnimalVetInjurySlot::StopDrilling() {
    m_process = false;
    m_drill = {};
    if (AnimalVetGameManager* manager = Manager()) {
        manager->PlayLoopSFX(m_interactionSFX, false);
        manager->PlaySFX(m_completionSFX, nullptr);
    }
}

// The flag ties each stop to one start, which makes this harmless to call when no warning is
// sounding.
void AnimalVetInjurySlot::StopTrapWarning() {
    if (m_trapWarning) {
        m_trapWarning = false;
        if (AnimalVetGameManager* manager = Manager()) {
            manager->PlayLoopSFX(EAudioClip::SFX_CLINIC_TRAP_WARNING, false);
        }
    }
}

void AnimalVetInjurySlot::MoveIntoTrash() {
    AnimalVetClickManager* clicks = Clicks();
    AnimalVetTrash* trash = clicks ? clicks->GetTrashCan() : nullptr;
    if (!trash) {
        return;
    }
    GetTransform().SetParent(&trash->GetTransform(), true);
    // The trash becomes the new home before PutHome runs, so the injury lands there, and any later
    // PutHome keeps it there.
    SetSpawnPosition(trash->GetTransform());
    PutHome();
    if (auto* collider = objCollider()) {
        collider->SetEnabled(false);
    }
    m_followInput = false;
}

void AnimalVetInjurySlot::PutHome() {
    GetTransform().SetPosition(m_spawnPosition);
}

// One tool use moves the injury one step. Dirt takes three: DIRT becomes SOAPBUBBLE, SOAPBUBBLE
// becomes WET, and WET clears. Healed injuries ignore tools, which matters during the fade, when
// the object is still active.
void AnimalVetInjurySlot::ToolInteraction(AnimalVetToolKey* toolUsed) {
    if (m_isHealed) {
        return;
    }
    AnimalVetClickManager* clicks = Clicks();
    AnimalVetGameManager* manager = Manager();
    switch (m_injuryType) {
    case EInjuryType::DIRT:
        NextHealStage();
        m_injuryType = EInjuryType::SOAPBUBBLE;
        PlayManagerSFX(m_interactionSFX, toolUsed);
        break;
    case EInjuryType::SOAPBUBBLE:
        NextHealStage();
        m_injuryType = EInjuryType::WET;
        break;
    case EInjuryType::WET:
        m_clearRoutine = StartRoutine(InjuryClearCO(0.0f, false));
        PlayManagerSFX(m_interactionSFX, toolUsed);
        break;
    case EInjuryType::CUT:
        DropToolOnSlot(toolUsed);
        PlayManagerSFX(m_interactionSFX, toolUsed);
        if (toolUsed) {
            toolUsed->ResetScale();
        }
        HealInjury(false);
        break;
    case EInjuryType::FEVER:
        DropToolOnSlot(toolUsed);
        PlayManagerSFX(m_interactionSFX, toolUsed);
        // The tool fades out with the injury: DropToolOnSlot has just made it a child, which is
        // where InjuryClearCO looks for it.
        m_clearRoutine = StartRoutine(InjuryClearCO(1.0f, true));
        break;
    case EInjuryType::SPLINTER: {
        AnimalVetToolKey* grabbed = clicks ? clicks->GetGrabbedTool() : nullptr;
        // A tool that is already in use cannot pick up a second splinter. Healing does not happen
        // here but when the tool brings the splinter to the trash.
        if (!grabbed || grabbed->IsInUse()) {
            return;
        }
        grabbed->SetInjury(this);
        if (AnimalVetTrash* trash = clicks->GetTrashCan()) {
            trash->ShowTrash();
        }
        PlayManagerSFX(m_interactionSFX, toolUsed);
        break;
    }
    case EInjuryType::MOUTH:
    case EInjuryType::INTERNAL:
        PlayManagerSFX(m_interactionSFX,
                       m_injuryType == EInjuryType::INTERNAL ? toolUsed : nullptr);
        // The tool is let go before the close-up opens, so none is still in hand when the view
        // changes. The injury is not healed at this point.
        if (clicks) {
            clicks->ReleaseGrabbedTool(false, false);
        }
        if (manager) {
            manager->OpenScreen(this, m_miniGamePrefab, m_miniGameTools);
        }
        break;
    case EInjuryType::YELLOWTEETH:
        m_clearRoutine = StartRoutine(InjuryClearCO(1.0f, false));
        PlayManagerSFX(m_interactionSFX, toolUsed);
        break;
    case EInjuryType::WOUND:
        DropToolOnSlot(toolUsed);
        PlayManagerSFX(m_interactionSFX, toolUsed);
        if (toolUsed) {
            toolUsed->OnHealEvent();
            // Moves the bandage from the slot, where DropToolOnSlot put it, to its finished place.
            // Clearing the local position, rotation and scale makes it fit that transform exactly.
            if (m_finishedWrapBandageTransform) {
                engine::Transform& t = toolUsed->GetTransform();
                t.SetParent(m_finishedWrapBandageTransform.Get(), false);
                t.SetLocalPosition(engine::Vector3::Zero());
                t.SetLocalRotation(engine::Quaternion::Identity());
                t.SetLocalScale(engine::Vector3::One());
            }
        }
        ChangeEffects(true);
        HealInjury(false);
        break;
    case EInjuryType::TRANQ:
        DropToolOnSlot(toolUsed);
        PlayManagerSFX(m_interactionSFX, toolUsed);
        if (toolUsed) {
            toolUsed->OnHealEvent();
        }
        m_clearRoutine = StartRoutine(InjuryClearCO(1.0f, true));
        ChangeEffects(false);
        break;
    case EInjuryType::BONESLOT: {
        // Only the bone with the matching index fits. A wrong one returns without a sound or any
        // change, and stays in the player's hand.
        if (!toolUsed || toolUsed->index != index) {
            return;
        }
        if (auto* collider = objCollider()) {
            collider->SetEnabled(false);
        }
        if (auto* collider = toolUsed->objCollider()) {
            collider->SetEnabled(false);
        }
        // The bone's home is moved to the slot before it is released, so that its home is no
        // longer the place it came from.
        toolUsed->SetSpawnPosition(m_spawnPosition.x, m_spawnPosition.y);
        if (clicks) {
            clicks->ReleaseGrabbedTool(true, false);
        }
        PlayManagerSFX(m_interactionSFX, toolUsed);
        // Bones belong to a close-up, so this raises the mini-game count and not the patient's.
        HealInjury(true);
        break;
    }
    // No tool use applies to these: a cavity works through the drill's trigger contact, a trap
    // through taps and a dart through dragging.
    case EInjuryType::CAVITY:
    case EInjuryType::TRAP:
    case EInjuryType::DART:
        break;
    }
}

// Works on the tool in the player's hand, not on the argument. Its collider goes off and its home
// moves to the slot before the release; with no tool in hand, only the slot's own picture is
// hidden.
void AnimalVetInjurySlot::DropToolOnSlot(AnimalVetToolKey* tool) {
    AnimalVetClickManager* clicks = Clicks();
    AnimalVetToolKey* grabbed = clicks ? clicks->GetGrabbedTool() : nullptr;
    if (grabbed) {
        if (auto* collider = grabbed->objCollider()) {
            collider->SetEnabled(false);
        }
        grabbed->SetSpawnPosition(m_spawnPosition.x, m_spawnPosition.y);
        grabbed->GetTransform().SetParent(&GetTransform(), true);
        clicks->ReleaseGrabbedTool(true, true);
    }
    (void)tool;
    if (auto* renderer = spriteRenderer()) {
        renderer->SetEnabled(false);
    }
}

// Past the end of the list nothing happens, though the caller still changes the injury type. With
// two entries, DIRT uses the first and SOAPBUBBLE the second.
void AnimalVetInjurySlot::NextHealStage() {
    if (m_currentHealStage < 0 ||
        m_currentHealStage >= static_cast<int>(m_healSpriteStageList.size())) {
        return;
    }
    ResetGuide();
    StartRoutine(HealStageCO(
        m_healSpriteStageList[static_cast<std::size_t>(m_currentHealStage)].getSprite()));
    ++m_currentHealStage;
}

// Each half has eleven steps, from 1.0 down to 0.0 and back up. All four channels change together,
// so the picture darkens as it turns clear.
engine::Routine AnimalVetInjurySlot::HealStageCO(std::shared_ptr<engine::Sprite> sprite) {
    // Fade to clear, swap, fade back, one tenth per physics step.
    for (int step = 0; step <= 10; ++step) {
        const float c = 1.0f - static_cast<float>(step) / 10.0f;
        SetPictureColour(engine::Color(c, c, c, c));
        co_await engine::FixedStep();
    }
    if (auto* renderer = spriteRenderer(); renderer && sprite) {
        renderer->SetSprite(sprite);
    }
    // The random rotation is dropped while the picture is fully clear, so the turn is not seen.
    GetTransform().SetLocalRotation(engine::Quaternion::Identity());
    for (int step = 10; step >= 0; --step) {
        const float c = 1.0f - static_cast<float>(step) / 10.0f;
        SetPictureColour(engine::Color(c, c, c, c));
        co_await engine::FixedStep();
    }
}

// Fades the injury out, with its tool if asked, then counts it and switches it off. A caller that
// sets m_healAmount to 1 beforehand gets the same ending without the fade.
engine::Routine AnimalVetInjurySlot::InjuryClearCO(float delay, bool toolIncluded) {
    AnimalVetClickManager* clicks = Clicks();
    // Read before the first wait, since the close-up may have closed by the time the count is
    // raised.
    const bool inMinigame = clicks && clicks->GetMiniGamePlayState();
    // Set before the delay, so that further tool uses are turned away while the routine waits and
    // fades.
    m_isHealed = true;
    if (auto* collider = objCollider()) {
        collider->SetEnabled(false);
    }
    engine::SpriteRenderer* picture = spriteRenderer();
    const engine::Color pictureColour = picture ? picture->GetColor() : engine::Color::White();
    engine::Ref<engine::SpriteRenderer> toolPicture;
    engine::Color toolColour = engine::Color::White();
    if (toolIncluded) {
        for (std::size_t i = 0; i < GetTransform().ChildCount(); ++i) {
            if (auto* tool =
                    GetTransform().GetChild(i)->GetGameObject().GetComponent<AnimalVetToolKey>()) {
                // Held as a Ref because the tool may be destroyed during the waits below; the fade
                // checks it every frame.
                toolPicture = engine::Ref<engine::SpriteRenderer>(tool->spriteRenderer());
                if (toolPicture) {
                    toolColour = toolPicture->GetColor();
                }
            }
        }
    }
    bool effectMade = false;
    if (m_healingEffect && m_healingEffect->Root()) {
        effectMade = engine::Instantiate(*m_healingEffect->Root(), &GetTransform(),
                                         GetTransform().Position(),
                                         engine::Quaternion::Identity()) != nullptr;
    }
    if (delay > 0.0f) {
        co_await engine::WaitSeconds(delay);
    }
    const engine::Color clear(0.0f, 0.0f, 0.0f, 0.0f);
    while (m_healAmount < 1.0f) {
        // Fetched again on each frame, since a plain pointer kept across a wait could go stale.
        if (picture = spriteRenderer(); picture) {
            picture->SetColor(engine::Color::Lerp(pictureColour, clear, m_healAmount));
        }
        if (toolPicture) {
            toolPicture->SetColor(engine::Color::Lerp(toolColour, clear, m_healAmount));
        }
        co_await engine::NextFrame();
        // The floor of 0.001 keeps a zero rate from looping for ever. A rate of 0.05 takes about
        // twenty frames.
        m_healAmount = std::min(1.0f, m_healAmount + std::max(m_healRate, 0.001f));
    }
    if (effectMade) {
        // The same delay is used a second time, to leave the healing effect on show before the
        // children are removed.
        if (delay > 0.0f) {
            co_await engine::WaitSeconds(delay);
        }
        DestroyChildren(GetTransform());
    }
    for (auto& effect : m_externalEffectList) {
        if (effect) {
            effect->SetActive(false);
        }
    }
    // The count has to go out before the object is deactivated, because deactivation stops the
    // routines running on it.
    HealInjury(inMinigame);
    GetGameObject().SetActive(false);
}

void AnimalVetInjurySlot::InjuryInteraction() {
    if (m_interactionType == EInteractionType::DRAG) {
        // The drag starts from home, and OnFrame takes over the position once m_followInput is
        // set.
        PutHome();
        m_followInput = true;
        if (AnimalVetClickManager* clicks = Clicks()) {
            if (AnimalVetTrash* trash = clicks->GetTrashCan()) {
                trash->ShowTrash();
            }
        }
        return;
    }
    if (m_interactionType != EInteractionType::TAP || m_injuryType != EInjuryType::TRAP) {
        return;
    }
    AnimalVetGameManager* manager = Manager();
    // Each tap opens the trap further and restarts its timer. With three taps required, the pose
    // goes to 1/3, 2/3 and 1, and the next tap, if it beats the timer, releases the trap.
    if (m_clicksRecoreded < m_clicksRequired) {
        ++m_clicksRecoreded;
        m_clicksRatio = static_cast<float>(m_clicksRecoreded) /
                        static_cast<float>(std::max(1, m_clicksRequired));
        if (m_trapAnimation) {
            m_trapAnimation->Sample(m_clicksRatio);
        }
        if (m_currentRoutine.Valid()) {
            StopRoutine(m_currentRoutine);
        }
        StopTrapWarning();
        // The stopped timer may have left the trap in the middle of a shake, so it is put back
        // first.
        if (m_trapObject) {
            m_trapObject->SetLocalPosition(m_trapHome);
        }
        m_currentRoutine = StartRoutine(TrapTimerCO());
        if (manager) {
            manager->PlaySFX(m_interactionSFX, nullptr);
        }
        return;
    }
    // The trap turns into a WOUND, which ToolInteraction then heals with a bandage. With the
    // interaction type cleared, further taps do nothing.
    m_interactionType = EInteractionType::NONE;
    m_injuryType = EInjuryType::WOUND;
    if (m_trapAnimation) {
        m_trapAnimation->Sample(1.0f);
        m_trapAnimation->GetGameObject().SetActive(false);
    }
    ChangeEffects(false);
    m_otherActionRequired = false;
    if (manager) {
        manager->PlaySFX(m_completionSFX, nullptr);
    }
    if (m_currentRoutine.Valid()) {
        StopRoutine(m_currentRoutine);
        m_currentRoutine = {};
    }
    StopTrapWarning();
}

// Gives the player m_timer seconds after each tap. The first half is quiet; in the second the
// warning sounds and the trap shakes, so a timer of 4 warns from 2 seconds on. When it runs out,
// the taps are lost and the trap returns to its first pose.
engine::Routine AnimalVetInjurySlot::TrapTimerCO() {
    float elapsed = 0.0f;
    while (elapsed < m_timer) {
        co_await engine::EndOfFrame();
        elapsed += engine::Time::DeltaTime();
        if (elapsed > m_timer * 0.5f && elapsed < m_timer) {
            if (!m_trapWarning) {
                m_trapWarning = true;
                if (AnimalVetGameManager* manager = Manager()) {
                    manager->PlayLoopSFX(EAudioClip::SFX_CLINIC_TRAP_WARNING, true);
                }
            }
            if (m_trapObject) {
                // Each offset is added to the home position, not the current one, so the trap
                // cannot drift away.
                m_trapObject->SetLocalPosition(m_trapHome + engine::Random::InsideUnitSphere() *
                                                                m_trapShakeIntensity);
            }
        }
        co_await engine::NextFrame();
    }
    m_clicksRecoreded = 0;
    m_clicksRatio = 0.0f;
    if (m_trapObject) {
        m_trapObject->SetLocalPosition(m_trapHome);
    }
    if (m_trapAnimation) {
        m_trapAnimation->Sample(0.0f);
    }
    StopTrapWarning();
    if (AnimalVetGameManager* manager = Manager()) {
        manager->PlaySFX(m_failedSFX, nullptr);
    }
    m_currentRoutine = {};
}

// Several paths can lead here for one injury, so m_countRaised lets only the first raise an event.
// A second one would lower the count for an injury already taken off.
void AnimalVetInjurySlot::HealInjury(bool inMinigame) {
    m_isHealed = true;
    ResetGuide();
    if (m_countRaised) {
        return;
    }
    m_countRaised = true;
    if (inMinigame) {
        Kavri::EventManager::AddEvent(EventAnimalVet_UpdateMinigameCount{});
    } else {
        Kavri::EventManager::AddEvent(EventAnimalVet_UpdateInjuryCount{});
    }
}

void AnimalVetInjurySlot::InvokeHealEvents() {
    if (!m_healCompleteEvent.Calls().empty() || m_healCompleteEvent.ListenerCount() > 0) {
        m_healCompleteEvent.Invoke();
    }
}

// With false this only sends the injury home. With true it also clears it: m_healAmount is set
// first, so the picture goes without a fade.
void AnimalVetInjurySlot::ResetInjury(bool isFixed) {
    PutHome();
    if (!isFixed) {
        return;
    }
    m_healAmount = 1.0f;
    m_clearRoutine = StartRoutine(InjuryClearCO(0.0f, false));
    InvokeHealEvents();
    if (auto* collider = objCollider()) {
        collider->SetEnabled(false);
    }
    m_followInput = false;
    PutHome();
}

// Goes home in both cases, when following is turned on as well as off.
void AnimalVetInjurySlot::SetFollowInput(bool enabled) {
    m_followInput = enabled;
    ResetInjury(false);
}

// A sorting group, where there is one, moves all its pictures together; without one only the
// slot's own renderer is set.
void AnimalVetInjurySlot::SetSortGroup(int layer) {
    if (m_groupSortLayer) {
        m_groupSortLayer->SetSortingOrder(layer);
    } else if (auto* renderer = spriteRenderer()) {
        renderer->SetSortingOrder(layer);
    }
}

void AnimalVetInjurySlot::ChangeEffects(bool forceOff) {
    if (m_externalEffectList.empty()) {
        return;
    }
    ResetGuide();
    for (auto& effect : m_externalEffectList) {
        if (!effect) {
            continue;
        }
        // Without forceOff the effects go to the opposite of their start state: hidden ones appear
        // and shown ones disappear. With it they go off in either case.
        effect->SetActive(forceOff ? false : !m_showOnStart);
        InvokeHealEvents();
    }
}

// The position is in world space but the scale is local, so PutHome works under any parent.
void AnimalVetInjurySlot::SetSpawnPosition(const engine::Transform& at) {
    m_spawnPosition = at.Position();
    m_spawnScale = {at.LocalScale().x, at.LocalScale().y};
}

void AnimalVetInjurySlot::SpawnPopup() {
    if (AnimalVetGameManager* manager = Manager()) {
        manager->ShowPopupAt(this);
    }
}

} // namespace Pemlo::AnimalVet
