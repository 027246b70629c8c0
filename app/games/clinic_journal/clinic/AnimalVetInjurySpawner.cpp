/*
 * Gathers a patient's injury slots by kind once on creation, then turns a random subset of them on
 * for a visit. SetupInjuries hides the gathered slots, picks distinct kinds and lets ShowSlots
 * pick distinct slots within a kind; the total is kept and returned. The slot lists are the shared
 * state: the draw, the bulk show and hide and the active query all work on them, so they give
 * nothing before OnCreated has run. Blinking runs beside this as a routine started in OnStarted.
 */
#include "app/games/clinic_journal/clinic/AnimalVetInjurySpawner.h"

#include "app/games/clinic_journal/clinic/AnimalVetInjurySlot.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"

#include <algorithm>
#include <numeric>

namespace Pemlo::AnimalVet {

ENGINE_REGISTER(AnimalVetInjurySpawner)

namespace {
// The drawable kinds, by the draw's index.
constexpr EInjuryType kKindOf[AnimalVetInjurySpawner::kKinds] = {
    EInjuryType::DIRT,  EInjuryType::CUT,      EInjuryType::FEVER, EInjuryType::SPLINTER,
    EInjuryType::MOUTH, EInjuryType::INTERNAL, EInjuryType::TRAP,  EInjuryType::TRANQ};
// Indices into kKindOf; they must move along with the table's order, as must the case numbers in
// SetupInjuries.
constexpr int kMouth = 4;
constexpr int kInternal = 5;
} // namespace

void AnimalVetInjurySpawner::OnCreated() {
    Component::OnCreated();
    for (auto& list : m_slotLists) {
        list.clear();
    }
    // Active flags are read as authored: while the patient is being made, the hierarchy's
    // active state of its children is not settled yet.
    for (AnimalVetInjurySlot* slot :
         GetGameObject().GetComponentsInChildren<AnimalVetInjurySlot>(true)) {
        // A slot authored inactive enters no list, so neither the draw nor ShowAll can ever turn
        // it on.
        if (!slot->GetGameObject().ActiveSelf()) {
            continue;
        }
        // Sorted by the kind held at this moment. A slot whose kind changes later stays in its
        // list, and one whose kind is not in the table joins none.
        for (int k = 0; k < kKinds; ++k) {
            if (slot->GetInjuryType() == kKindOf[k]) {
                m_slotLists[static_cast<std::size_t>(k)].emplace_back(slot);
            }
        }
    }
}

void AnimalVetInjurySpawner::OnStarted() {
    Component::OnStarted();
    if (m_eyeBlinkAnimation) {
        StartRoutine(BlinkCO());
    }
}

engine::Routine AnimalVetInjurySpawner::BlinkCO() {
    while (m_eyeBlinkAnimation) {
        const int low = m_minAnimationDelay;
        // The upper bound is excluded, so 2 and 5 give 2, 3 or 4 seconds. Raising it to at least
        // low + 1 keeps the range from being empty.
        const int wait = engine::Random::Range(low, std::max(low + 1, m_maxAnimationDelay));
        co_await engine::WaitSeconds(static_cast<double>(std::max(0, wait)));
        // The animation may have gone during the wait, so the reference is tested again after each
        // suspension.
        if (!m_eyeBlinkAnimation) {
            break;
        }
        m_eyeBlinkAnimation->Play();
        do {
            co_await engine::EndOfFrame();
            co_await engine::NextFrame();
        } while (m_eyeBlinkAnimation && m_eyeBlinkAnimation->IsPlaying());
    }
}

int AnimalVetInjurySpawner::ShowSlots(int kind, int minCount, int maxCount) {
    auto& list = m_slotLists[static_cast<std::size_t>(kind)];
    // With 6 and 8 this gives 6 or 7; equal bounds, such as 1 and 1, give exactly that number.
    int n = minCount >= maxCount ? minCount : engine::Random::Range(minCount, maxCount);
    // A template short of slots shows the ones it has.
    n = std::min(n, static_cast<int>(list.size()));
    if (n <= 0) {
        return 0;
    }
    std::vector<int> pool(list.size());
    std::iota(pool.begin(), pool.end(), 0);
    // Partial shuffle: step i swaps in an entry from the part not yet used, so no slot is picked
    // twice. With pool 0,1,2,3 and j = 2 at the first step, slot 2 is shown and 1,0,3 remain.
    for (int i = 0; i < n; ++i) {
        const int j = engine::Random::Range(i, static_cast<int>(pool.size()));
        std::swap(pool[static_cast<std::size_t>(i)], pool[static_cast<std::size_t>(j)]);
        if (auto& slot = list[static_cast<std::size_t>(pool[static_cast<std::size_t>(i)])]) {
            slot->GetGameObject().SetActive(true);
        }
    }
    return n;
}

int AnimalVetInjurySpawner::SetupInjuries() {
    m_currentInjuryAmount = 0;
    m_drawnKinds.clear();
    m_brokenBone = false;
    // Clears the previous visit's slots first; otherwise they would stay visible without being
    // counted.
    HideAll();
    // Only kinds the patient has slots for can be drawn, so the draw always ends.
    std::vector<int> candidates;
    for (int k = 0; k < kKinds; ++k) {
        if (!m_slotLists[static_cast<std::size_t>(k)].empty()) {
            candidates.push_back(k);
        }
    }
    // Four wanted kinds with three candidates give three draws, and a negative setting gives none.
    const int draws = std::clamp(m_maxInjuryType, 0, static_cast<int>(candidates.size()));
    for (int i = 0; i < draws; ++i) {
        const int j = engine::Random::Range(i, static_cast<int>(candidates.size()));
        std::swap(candidates[static_cast<std::size_t>(i)], candidates[static_cast<std::size_t>(j)]);
        const int kind = candidates[static_cast<std::size_t>(i)];
        m_drawnKinds.push_back(kind);
        switch (kind) {
        case 0:
            m_currentInjuryAmount += ShowSlots(kind, m_minDirtSpawn, m_maxDirtSpawn);
            break;
        case 1:
            m_currentInjuryAmount += ShowSlots(kind, m_minCutSpawn, m_maxCutSpawn);
            break;
        case 3:
            m_currentInjuryAmount += ShowSlots(kind, m_minSplinterSpawn, m_maxSplinterSpawn);
            break;
        case 6:
            m_currentInjuryAmount += ShowSlots(kind, m_minTrapSpawn, m_maxTrapSpawn);
            break;
        default:
            // Fever, mouth, internal and tranquilliser show a single slot.
            m_currentInjuryAmount += ShowSlots(kind, 1, 1);
            break;
        }
        if (kind == kInternal) {
            m_brokenBone = true;
        }
    }
    (void)kMouth;
    // Without an internal injury in the draw, the animator is told at once that the bone is fixed.
    if (!m_brokenBone && m_animalAnimator) {
        m_animalAnimator->SetTrigger("BoneFixed");
    }
    return m_currentInjuryAmount;
}

// Tests the slot's own active flag, not its parents', and returns slots in kind order rather than
// draw order.
std::vector<AnimalVetInjurySlot*> AnimalVetInjurySpawner::GetActiveInjuries() const {
    std::vector<AnimalVetInjurySlot*> shown;
    for (const auto& list : m_slotLists) {
        for (const auto& slot : list) {
            if (slot && slot->GetGameObject().ActiveSelf()) {
                shown.push_back(slot.Get());
            }
        }
    }
    return shown;
}

void AnimalVetInjurySpawner::HideAll() {
    for (auto& list : m_slotLists) {
        for (auto& slot : list) {
            if (slot) {
                slot->GetGameObject().SetActive(false);
            }
        }
    }
}

// Shows the gathered slots regardless of the draw; the stored count and drawn kinds stay as
// SetupInjuries left them.
void AnimalVetInjurySpawner::ShowAll() {
    for (auto& list : m_slotLists) {
        for (auto& slot : list) {
            if (slot) {
                slot->GetGameObject().SetActive(true);
            }
        }
    }
}

void AnimalVetInjurySpawner::WinPose() {
    if (m_faceAnimator) {
        m_faceAnimator->SetTrigger("Smile");
    }
    if (m_animalAnimator) {
        m_animalAnimator->SetTrigger("Cheer");
    }
}

} // namespace Pemlo::AnimalVet
