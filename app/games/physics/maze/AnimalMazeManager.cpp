/*
 * Plays the maze game in rounds driven by coroutines. Once the templates are loaded, SpawnMazeCO
 * lays out a round and uncovers it, and the meeting event starts VictoryCO. That leads to the
 * flower, the zoom and the confetti, while ReloadCO covers the screen, clears the round and starts
 * SpawnMazeCO again. The pair index drawn for a round chooses the baby, the parent and the items
 * alike. The flags for laying out, game over and the cover together decide when the baby may be
 * dragged.
 */
#include "app/games/physics/maze/AnimalMazeManager.h"

#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/physics/maze/MazeDraws.h"
#include "app/games/physics/maze/MazeLayoutTriggers.h"
#include "app/games/physics/maze/MazeMoveCamera.h"
#include "engine/anim/Animator.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/Time.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo::AnimalMaze {

ENGINE_REGISTER(AnimalMazeManager)

namespace {

// Random source handed to the draws. The lower bound is included and the upper one is not, so a
// list's size can be passed as the upper bound of an index.
int EngineRandom(int lo, int hi) {
    return engine::Random::Range(lo, hi);
}

// Does not clamp t, so the caller keeps it between 0 and 1.
engine::Vector3 Lerp(const engine::Vector3& a, const engine::Vector3& b, float t) {
    return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t};
}

} // namespace

AnimalMazeManager::AnimalMazeManager() = default;
AnimalMazeManager::~AnimalMazeManager() = default;

AnimalMazeManager* AnimalMazeManager::Find() {
    return engine::FindObjectOfType<AnimalMazeManager>();
}

// Draws the pair of the first round; ClearMazeObjects draws it for later ones. With no pairs the
// index stays 0, which SpawnAnimalPair rejects by its range check.
void AnimalMazeManager::OnCreated() {
    if (!m_mainCam) {
        m_mainCam = engine::Ref<engine::Camera>(engine::Camera::Main());
    }
    SceneSingleton::OnCreated();
    if (!m_animalPairsAssets.empty()) {
        m_randomPairIndex = engine::Random::Range(0, static_cast<int>(m_animalPairsAssets.size()));
    }
    auto init = engine::ContentSystem::Initialize();
    // Initialisation may complete after this manager has gone, so the callback holds a Ref and
    // tests it instead of using a bare this.
    init.OnCompleted([self = engine::Ref<AnimalMazeManager>(this)](const auto&) {
        if (self) {
            self->OnContentLoadAssetsComplete();
        }
    });
    m_isGameOver = false;
}

void AnimalMazeManager::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &AnimalMazeManager::OnChildReachedParent);
}

void AnimalMazeManager::OnDisabled() {
    SceneSingleton::OnDisabled();
    Kavri::EventManager::RemoveListener(this, &AnimalMazeManager::OnChildReachedParent);
}

// The scene's objects go with it; the templates are let go only after them.
void AnimalMazeManager::OnDestroyed() {
    // The lists and pointers below share ownership of the templates, so releasing the loads alone
    // would keep them alive.
    m_loads.ReleaseAll();
    m_babyPrefabList.clear();
    m_parentPrefabList.clear();
    m_interactablePrefabList.clear();
    m_mazePrefabsList.clear();
    m_pickupVFXGO.reset();
    m_reunionFlowerGO.reset();
    SceneSingleton::OnDestroyed();
}

engine::GameObject* AnimalMazeManager::pickupVFXGO() const {
    return m_pickupVFXGO ? m_pickupVFXGO->Root() : nullptr;
}

engine::GameObject* AnimalMazeManager::victoryAnimation() const {
    return m_victoryAnimGO ? &m_victoryAnimGO->GetGameObject() : nullptr;
}

bool AnimalMazeManager::IsCovered() const {
    return m_whiteScreenReloadGO && m_whiteScreenReloadGO->ActiveSelf();
}

// The flags overlap on purpose. FadeOutWhiteScreen ends the game-over state while the cover is
// still fading, and IsCovered then keeps this false until HideCoverCO switches the cover off.
bool AnimalMazeManager::IsPlaying() const {
    return m_spawnedMazeGO && m_babyAnimalGO && !m_laying && !m_isGameOver && !IsCovered();
}

void AnimalMazeManager::OnContentLoadAssetsComplete() {
    using TemplatePtr = std::shared_ptr<engine::Template>;
    // Lets IsLoaded tell "nothing asked for yet" from "all done", whatever the still empty m_loads
    // reports.
    m_loadsStarted = true;
    const std::size_t pairs = m_animalPairsAssets.size();
    // All lists get their final size before a load starts, because each callback keeps a raw
    // pointer to its element. Growing or reassigning a list while loads are pending would leave
    // those pointers dangling. A load that delivers nothing leaves its element null, which later
    // code checks for.
    m_babyPrefabList.assign(pairs, nullptr);
    m_parentPrefabList.assign(pairs, nullptr);
    m_interactablePrefabList.assign(pairs, {});
    m_mazePrefabsList.assign(m_mazeLayouts.size(), nullptr);
    // Each template lands at the index of its reference, whatever order the loads end in.
    const auto into = [](TemplatePtr* slot) {
        return [slot](TemplatePtr loaded) { *slot = std::move(loaded); };
    };
    m_loads.Load<engine::Template>(m_pickupVFXAsset, into(&m_pickupVFXGO));
    m_loads.Load<engine::Template>(m_reunionFlowerAsset, into(&m_reunionFlowerGO));
    for (std::size_t p = 0; p < pairs; ++p) {
        const SAnimalPairs& pair = m_animalPairsAssets[p];
        m_loads.Load<engine::Template>(pair.babyAnimalAsset, into(&m_babyPrefabList[p]));
        m_loads.Load<engine::Template>(pair.parentAnimalAsset, into(&m_parentPrefabList[p]));
        // The inner list is sized before its own loads for the same reason.
        m_interactablePrefabList[p].assign(pair.interactableObjectAssets.size(), nullptr);
        for (std::size_t i = 0; i < pair.interactableObjectAssets.size(); ++i) {
            m_loads.Load<engine::Template>(pair.interactableObjectAssets[i],
                                           into(&m_interactablePrefabList[p][i]));
        }
    }
    for (std::size_t m = 0; m < m_mazeLayouts.size(); ++m) {
        m_loads.Load<engine::Template>(m_mazeLayouts[m], into(&m_mazePrefabsList[m]));
    }
    m_loads.WhenDone([self = engine::Ref<AnimalMazeManager>(this)] {
        if (self) {
            self->LoadsFinished();
        }
    });
}

void AnimalMazeManager::LoadsFinished() {
    // A mismatch is only a warning, since IsPlayable judges each maze by itself. A missing layout
    // asset counts as 0 layouts and makes every maze unplayable.
    if (m_mazeLayouts.size() !=
        static_cast<std::size_t>(m_mazeLayoutSO ? m_mazeLayoutSO->Count() : 0)) {
        engine::Log::WarningF("[AnimalMaze] {} maze templates but {} layouts; only those with both "
                              "are played",
                              m_mazeLayouts.size(), m_mazeLayoutSO ? m_mazeLayoutSO->Count() : 0);
    }
    StartRoutine(SpawnMazeCO());
}

// A maze can be laid out when its template loaded and its layout has a place for the parent.
bool AnimalMazeManager::IsPlayable(int index) const {
    // The index must not be negative. Its upper bound is tested before the list is read, so the
    // order of these conditions matters.
    const SMazeLayout* layout = m_mazeLayoutSO ? m_mazeLayoutSO->GetSelectedMaze(index) : nullptr;
    return layout && index < mazeCount() && m_mazePrefabsList[static_cast<std::size_t>(index)] &&
           m_mazePrefabsList[static_cast<std::size_t>(index)]->Root() &&
           !layout->parentAnimalSpawnPoints.empty();
}

// Gives null when the template is missing or has no root, so one failed load costs one object and
// not the round. Callers test the result.
engine::GameObject* AnimalMazeManager::Make(const std::shared_ptr<engine::Template>& prefab,
                                            engine::Transform* parent,
                                            const engine::Vector3& position) {
    if (!prefab || !prefab->Root()) {
        return nullptr;
    }
    return engine::Instantiate(*prefab->Root(), parent, position, engine::Quaternion::Identity());
}

engine::Routine AnimalMazeManager::SpawnMazeCO() {
    // Holds IsPlaying false until the round is complete, although the maze and the baby exist
    // earlier.
    m_laying = true;
    if (m_mainCam) {
        // ReloadCO must have restored the camera's size before this reads it. Otherwise a zoomed
        // size would become the default and shrink each round: 5 / 1.25 = 4, then 4 / 1.25 = 3.2.
        m_defaultCamOrthoSize = m_mainCam->OrthographicSize();
    }
    std::vector<bool> playable(m_mazePrefabsList.size(), false);
    for (int i = 0; i < mazeCount(); ++i) {
        playable[static_cast<std::size_t>(i)] = IsPlayable(i);
        // Unplayable mazes are reported only until a first maze has been laid out, so the log does
        // not fill up with the same lines each round.
        if (!playable[static_cast<std::size_t>(i)] && m_mazesLaidOut == 0) {
            engine::Log::ErrorF("[AnimalMaze] maze {} cannot be played: its template did not load "
                                "or its layout has no parent point; it is left out",
                                i);
        }
    }
    const int index = DrawMazeIndex(m_mazeIndexList, playable, EngineRandom);
    // With nothing to play, the loading panel and the cover are still taken away, so the screen
    // does not stay blocked. IsPlaying stays false because there is no maze.
    if (index < 0) {
        engine::Log::Error("[AnimalMaze] no maze can be played");
        m_laying = false;
        SceneTransitionLoadingPanel::HideLoadScene();
        FadeOutWhiteScreen();
        co_return;
    }
    m_mazeIndex = index;
    // The dereferences here and below rest on IsPlayable having found both a layout and a template
    // root for this index.
    m_selectedMazeLayout = *m_mazeLayoutSO->GetSelectedMaze(index);
    const engine::GameObject& mazeRoot =
        *m_mazePrefabsList[static_cast<std::size_t>(index)]->Root();
    m_spawnedMazeGO = engine::Ref<engine::GameObject>(engine::Instantiate(
        mazeRoot, nullptr, mazeRoot.GetTransform().Position(), engine::Quaternion::Identity()));
    if (auto* triggers =
            m_spawnedMazeGO ? m_spawnedMazeGO->GetComponent<MazeLayoutTriggers>() : nullptr) {
        // Must come before CheckCameraTriggers, which walks this list; ClearMazeObjects empties it
        // between rounds.
        triggers->SetCameraTriggers(m_cameraTriggersList);
    }
    if (m_mainCam) {
        m_mainCam->GetTransform().SetPosition(m_selectedMazeLayout.cameraStartingPos);
    }
    CheckCameraTriggers();
    SpawnAnimalPair(m_selectedMazeLayout.playerStartingPos,
                    m_selectedMazeLayout.parentAnimalSpawnPoints);

    // One item on every point, each point and, while unused ones are left, each template once.
    const std::size_t pair = static_cast<std::size_t>(m_randomPairIndex);
    // Only templates that loaded are kept, so the drawn kinds index this shorter list and not the
    // pair's full one.
    std::vector<std::shared_ptr<engine::Template>> items;
    if (pair < m_interactablePrefabList.size()) {
        for (const auto& item : m_interactablePrefabList[pair]) {
            if (item && item->Root()) {
                items.push_back(item);
            }
        }
    }
    const auto& points = m_selectedMazeLayout.interactableSpawnPoints;
    if (!points.empty() && items.size() < points.size()) {
        engine::Log::WarningF("[AnimalMaze] {} item points but {} item templates; items repeat",
                              points.size(), items.size());
    }
    if (!items.empty()) {
        // With 4 points and 3 templates, the first draw gives the points 0 to 3 in random order,
        // and the second gives three different templates and then a repeat. Entry i of one goes
        // with entry i of the other.
        const std::vector<int> order = DrawDistinctCycling(
            static_cast<int>(points.size()), static_cast<int>(points.size()), EngineRandom);
        const std::vector<int> kinds = DrawDistinctCycling(
            static_cast<int>(points.size()), static_cast<int>(items.size()), EngineRandom);
        for (std::size_t i = 0; i < order.size(); ++i) {
            const engine::Vector2 at = points[static_cast<std::size_t>(order[i])];
            engine::GameObject* item = Make(
                items[static_cast<std::size_t>(kinds[i])],
                m_spawnedMazeGO ? &m_spawnedMazeGO->GetTransform() : nullptr, {at.x, at.y, 0.0f});
            if (item) {
                // Set once more after parenting, so the item stands on its point in the world even
                // if the maze's root is not at the origin.
                item->GetTransform().SetPosition({at.x, at.y, 0.0f});
                m_mazeSpawnedObjectsList.emplace_back(item);
            }
        }
    }
    // Gives the new objects one frame before the loading panel and the cover are taken away.
    co_await engine::NextFrame();
    ++m_mazesLaidOut;
    m_laying = false;
    SceneTransitionLoadingPanel::HideLoadScene();
    FadeOutWhiteScreen();
}

// Baby and parent are not children of the maze, so destroying the maze would not remove them.
// Recording them in m_mazeSpawnedObjectsList is what lets ClearMazeObjects find them.
void AnimalMazeManager::SpawnAnimalPair(engine::Vector2 playerStartPos,
                                        const std::vector<engine::Vector2>& parentSpawnPoints) {
    const auto pair = static_cast<std::size_t>(m_randomPairIndex);
    if (pair >= m_babyPrefabList.size()) {
        engine::Log::Error("[AnimalMaze] no animal pair to lay out");
        return;
    }
    m_babyAnimalGO = engine::Ref<engine::GameObject>(
        Make(m_babyPrefabList[pair], nullptr, {playerStartPos.x, playerStartPos.y, 0.0f}));
    if (m_babyAnimalGO) {
        m_mazeSpawnedObjectsList.push_back(m_babyAnimalGO);
    }
    if (parentSpawnPoints.empty()) {
        return;
    }
    // One of the listed points is picked at random, so the same maze can have its parent in
    // different places.
    const engine::Vector2 at = parentSpawnPoints[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(parentSpawnPoints.size())))];
    m_parentAnimalGO = engine::Ref<engine::GameObject>(
        Make(m_parentPrefabList[pair], nullptr, {at.x, at.y, 0.0f}));
    if (m_parentAnimalGO) {
        m_mazeSpawnedObjectsList.push_back(m_parentAnimalGO);
    }
}

void AnimalMazeManager::CheckCameraTriggers() {
    for (const auto& trigger : m_cameraTriggersList) {
        if (trigger) {
            trigger->CheckTriggerStatus();
        }
    }
}

// Also drops entries whose object is already gone.
void AnimalMazeManager::RemoveObjectFromList(engine::GameObject& object) {
    std::erase_if(m_mazeSpawnedObjectsList, [&](const engine::Ref<engine::GameObject>& o) {
        return !o || o.Get() == &object;
    });
}

void AnimalMazeManager::AddObjectToList(engine::GameObject& object) {
    m_mazeSpawnedObjectsList.emplace_back(&object);
}

void AnimalMazeManager::FadeOutWhiteScreen() {
    if (!IsCovered()) {
        return;
    }
    if (auto* animator = m_whiteScreenReloadGO->GetComponent<engine::Animator>()) {
        animator->SetBool("FadeOut", true);
    }
    if (m_backButtonGO) {
        m_backButtonGO->SetActive(true);
    }
    // From here a new meeting counts again.
    m_isGameOver = false;
    StartRoutine(HideCoverCO());
}

engine::Routine AnimalMazeManager::HideCoverCO() {
    // Leaves the fade 0.3 seconds to show before the cover is switched off.
    co_await engine::WaitSeconds(0.3);
    if (m_whiteScreenReloadGO) {
        m_whiteScreenReloadGO->SetActive(false);
    }
}

void AnimalMazeManager::OnChildReachedParent(const EventReachedParent&) {
    if (m_isGameOver) {
        return;
    }
    // Set at once and not inside the routine, so a second meeting event during the first wait
    // cannot start another victory.
    m_isGameOver = true;
    StartRoutine(VictoryCO());
}

// Counted from the meeting, the sounds come at 0.5 seconds and the flower at 1. With the default
// of 5 seconds the cover comes at 6, and the round is cleared at 6.2. ReloadCO starts even when no
// flower could be made, so the game goes on.
engine::Routine AnimalMazeManager::VictoryCO() {
    co_await engine::WaitSeconds(0.5);
    if (Kavri::AudioManager::AudioHandler::HasInstance()) {
        Kavri::AudioManager::AudioHandler::GetInstance().Play(
            Kavri::AudioManager::EAudioClip::GAME_COMPLETE);
    }
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayVictorySoundVariation();
    }
    co_await engine::WaitSeconds(0.5);
    SpawnReunionFlower();
    StartRoutine(ReloadCO());
}

void AnimalMazeManager::SpawnReunionFlower() {
    if (!m_babyAnimalGO || !m_parentAnimalGO) {
        return;
    }
    const engine::Vector3 a = m_babyAnimalGO->GetTransform().Position();
    const engine::Vector3 b = m_parentAnimalGO->GetTransform().Position();
    // The flower stands halfway between the two: with the baby at x 2 and the parent at x 4 it is
    // at 3.
    const engine::Vector3 mid{(a.x + b.x) * 0.5f, (a.y + b.y) * 0.5f, (a.z + b.z) * 0.5f};
    m_reunionFlowerInstanceGO =
        engine::Ref<engine::GameObject>(Make(m_reunionFlowerGO, nullptr, mid));
    StartRoutine(ZoomCO());
}

engine::Routine AnimalMazeManager::ZoomCO() {
    if (!m_mainCam || !m_reunionFlowerInstanceGO) {
        co_return;
    }
    const engine::Vector3 flower = m_reunionFlowerInstanceGO->GetTransform().Position();
    const engine::Vector3 from = m_mainCam->GetTransform().Position();
    const engine::Vector3 to{flower.x, flower.y, -10.0f};
    const float size = m_defaultCamOrthoSize;
    // A size of 5 and a factor of 1.25 give 4. The lower limit keeps a zero or negative factor
    // from dividing by zero or turning the size negative.
    const float zoomed = size / std::max(m_orthographicZoomFactor, 1e-3f);
    // t is the time in seconds, so the zoom takes about one second. m_durationToFadeOut has to be
    // longer than that, or the zoom would still be moving the camera when ReloadCO resets it.
    float t = engine::Time::DeltaTime();
    while (t < 1.0f) {
        // The camera may go away during a wait, so it is tested again after each frame.
        if (!m_mainCam) {
            co_return;
        }
        m_mainCam->GetTransform().SetPosition(Lerp(from, to, t));
        m_mainCam->SetOrthographicSize(size + (zoomed - size) * t);
        co_await engine::NextFrame();
        t += engine::Time::DeltaTime();
    }
    if (!m_mainCam) {
        co_return;
    }
    // The loop ends without drawing t = 1, so the exact end values are set here.
    m_mainCam->GetTransform().SetPosition(to);
    m_mainCam->SetOrthographicSize(zoomed);
    if (m_backButtonGO) {
        m_backButtonGO->SetActive(false);
    }
    // Comes after the zoom because the confetti takes its place and scale from the camera's final
    // view.
    SpawnVictoryConfetti();
}

void AnimalMazeManager::SpawnVictoryConfetti() {
    const engine::Vector3 cam =
        m_mainCam ? m_mainCam->GetTransform().Position() : engine::Vector3::Zero();
    m_victoryAnimGO = engine::Ref<VictoryAnimation>(
        VictoryAnimation::Create(m_victoryAnimationSpawnPosition.Get(), {cam.x, cam.y, 0.0f}));
    if (m_victoryAnimGO) {
        // Laid out for a camera of size 5; scaled to the zoomed view.
        const float scale = m_mainCam ? m_mainCam->OrthographicSize() / 5.0f : 1.0f;
        // A zoomed size of 4 gives a scale of 4 / 5 = 0.8.
        m_victoryAnimGO->GetTransform().SetLocalScale({scale, scale, 1.0f});
        m_victoryAnimGO->PlayVictoryAnim(true);
        m_victoryAnimGO->SetPartyPopperSpriteIndex(8);
    }
}

engine::Routine AnimalMazeManager::ReloadCO() {
    co_await engine::WaitSeconds(m_durationToFadeOut);
    if (m_whiteScreenReloadGO) {
        m_whiteScreenReloadGO->SetActive(true);
    }
    // The cover is up for 0.2 seconds before the camera's size jumps back and the maze disappears
    // behind it.
    co_await engine::WaitSeconds(0.2);
    if (m_mainCam) {
        m_mainCam->SetOrthographicSize(m_defaultCamOrthoSize);
    }
    ClearMazeObjects();
    StartRoutine(SpawnMazeCO());
}

void AnimalMazeManager::ClearMazeObjects() {
    for (engine::GameObject* gone :
         {m_spawnedMazeGO.Get(), m_reunionFlowerInstanceGO.Get(), victoryAnimation()}) {
        if (gone) {
            engine::Destroy(gone);
        }
    }
    // Objects destroyed earlier in the round leave empty Refs, which are skipped.
    for (const auto& object : m_mazeSpawnedObjectsList) {
        if (object) {
            engine::Destroy(object.Get());
        }
    }
    m_mazeSpawnedObjectsList.clear();
    m_cameraTriggersList.clear();
    if (dotTrailParent) {
        // Counting upwards relies on Destroy not detaching a child at once; otherwise every second
        // dot would be passed over.
        for (std::size_t i = 0; i < dotTrailParent->ChildCount(); ++i) {
            engine::Destroy(&dotTrailParent->GetChild(i)->GetGameObject());
        }
    }
    m_spawnedMazeGO = {};
    m_babyAnimalGO = {};
    m_parentAnimalGO = {};
    m_reunionFlowerInstanceGO = {};
    m_victoryAnimGO = {};
    if (!m_animalPairsAssets.empty()) {
        // Drawn after the old round is cleared and before SpawnMazeCO reads it. The same pair may
        // come up again.
        m_randomPairIndex = engine::Random::Range(0, static_cast<int>(m_animalPairsAssets.size()));
    }
}

} // namespace Pemlo::AnimalMaze
