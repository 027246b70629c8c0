/*
 * Runs a round of the jigsaw from the chosen difficulty to the win and on to the next picture.
 * SetupPuzzle goes on once the requested templates have finished loading: it picks the board and
 * draws a picture, which is shown, then cut into slots and pieces. The pieces fly one at a time
 * into a tray whose entries live in m_scrollRectPieces. A placement closes one entry, and the last
 * placement starts the victory routine, which leads to the reload. Returning to the difficulties
 * stops these routines before it destroys what they built.
 */
#include "app/games/puzzles/jigsaw/PuzzleGameManager.h"

#include "app/core/kit/ContentStart.h"
#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/games/puzzles/jigsaw/PuzzlePieceScript.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/App.h"
#include "engine/core/Destroy.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Random.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "framework/audio/AudioHandler.h"
#include "framework/events/EventManager.h"

#include <algorithm>

namespace Pemlo::PuzzleGame {

ENGINE_REGISTER(PuzzleGameManager)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioClip;

namespace {
constexpr const char* kShake = "Shake";

void Play(EAudioClip clip) {
    if (AudioHandler::HasInstance()) {
        AudioHandler::GetInstance().Play(clip);
    }
}

// Gives the index into m_puzzlePieces and the two template lists built from it, so the scene must
// name its layouts in the order easy, medium, hard. EASY and NONE both fall to 0.
int DifficultyPosition(EGameDifficulty difficulty) {
    switch (difficulty) {
    case EGameDifficulty::MEDIUM:
        return 1;
    case EGameDifficulty::HARD:
        return 2;
    default:
        return 0;
    }
}

// Also false when there is no app, so a wait on this check ends instead of holding on.
bool Running(const engine::RoutineHandle& handle) {
    engine::App* app = engine::App::Current();
    return handle.Valid() && app && app->Routines().IsRunning(handle);
}
} // namespace

PuzzleGameManager* PuzzleGameManager::Find() {
    return engine::FindObjectOfType<PuzzleGameManager>();
}

void PuzzleGameManager::OnCreated() {
    SceneSingleton::OnCreated();
    // Both lists get their full length before any load starts, because a completion writes
    // straight to its own index. An entry that is still null marks a layout that failed or has not
    // arrived.
    m_difficultyPiecesGOList.assign(m_puzzlePieces.size(), nullptr);
    m_difficultySlotsGOList.assign(m_puzzlePieces.size(), nullptr);
    if (engine::ContentSystem::IsInitialized()) {
        OnContentLoadAssetsComplete();
    } else {
        m_contentInit = StartContentFor(*this, &PuzzleGameManager::OnContentLoadAssetsComplete);
    }
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayLanguageSpecificSound(EGameLanguageSoundType::CHOOSE_LEVEL);
    }
}

void PuzzleGameManager::OnEnabled() {
    SceneSingleton::OnEnabled();
    Kavri::EventManager::AddListener(this, &PuzzleGameManager::OnPlacePuzzlePiece);
}

void PuzzleGameManager::OnDisabled() {
    Kavri::EventManager::RemoveListener(this, &PuzzleGameManager::OnPlacePuzzlePiece);
    SceneSingleton::OnDisabled();
}

void PuzzleGameManager::OnDestroyed() {
    ReleaseLoads();
    SceneSingleton::OnDestroyed();
}

void PuzzleGameManager::ReleaseLoads() {
    for (auto& load : m_loads) {
        load.Release();
    }
    m_loads.clear();
    m_contentInit.Release();
}

void PuzzleGameManager::OnContentLoadAssetsComplete() {
    engine::Ref<PuzzleGameManager> self(this);
    // Holds a Ref because a load may finish after the manager is destroyed. The finished count
    // rises before the result is judged, so a failed load still brings loaded() to true: with 7
    // requests and 1 failure, the count reaches 7 and the game works with the other 6. The return
    // value tells the caller whether the result can be kept.
    auto count = [self](const engine::ContentHandle<std::shared_ptr<engine::Template>>& load,
                        const engine::ContentRef& reference) {
        if (!self) {
            return false;
        }
        ++self->m_loadsCompleted;
        if (!load.Succeeded() || !load.Result() || !load.Result()->Root()) {
            engine::Log::ErrorF("PuzzleGameManager: '{}' did not load: {}", reference.address,
                                load.Error());
            return false;
        }
        return true;
    };
    auto start = [this](const engine::ContentRef& reference, auto done) {
        // Counted before OnCompleted is attached, so a completion that runs at once cannot lift
        // the finished count above the requested one.
        ++m_loadsRequested;
        auto load = engine::ContentSystem::LoadAsset<engine::Template>(reference);
        m_loads.push_back(load);
        load.OnCompleted(std::move(done));
    };
    for (const engine::ContentRef& reference : m_puzzleSelectionArray) {
        // Pictures are appended as they arrive and failed ones leave no gap, so a picture index
        // refers to this list and not to m_puzzleSelectionArray.
        start(reference, [self, count, reference](const auto& load) {
            if (count(load, reference)) {
                self->m_puzzleSelectionGOList.push_back(load.Result());
            }
        });
    }
    for (std::size_t i = 0; i < m_puzzlePieces.size(); ++i) {
        const SPuzzlePieceSpawn& spawn = m_puzzlePieces[i];
        start(spawn.puzzlePiece, [self, count, i, reference = spawn.puzzlePiece](const auto& load) {
            if (count(load, reference)) {
                self->m_difficultyPiecesGOList[i] = load.Result();
            }
        });
        start(spawn.puzzleSlot, [self, count, i, reference = spawn.puzzleSlot](const auto& load) {
            if (count(load, reference)) {
                self->m_difficultySlotsGOList[i] = load.Result();
            }
        });
    }
}

void PuzzleGameManager::SetGameDifficulty(EGameDifficulty difficulty) {
    // Stored before the setup; it is read only when the layout is instantiated, after the picture
    // has been shown.
    m_selectedDifficulty = difficulty;
    SetupPuzzle();
    PerformCanvasTransitions(false);
}

void PuzzleGameManager::PerformCanvasTransitions(bool enable) {
    for (auto* shown : {m_difficultyPanelsGO.Get(), m_returnToMainMenuBtnGO.Get()}) {
        if (shown) {
            shown->SetActive(enable);
        }
    }
    for (auto* shown : {m_puzzleCanvasGO.Get(), m_returnToDifficultyBtnGO.Get()}) {
        if (shown) {
            shown->SetActive(!enable);
        }
    }
}

void PuzzleGameManager::SetupPuzzle() {
    // A difficulty chosen while the templates still load starts as soon as they are in.
    if (!loaded()) {
        // Another choice during the wait starts no second routine. It replaces
        // m_selectedDifficulty, and the routine already waiting sets up the newer choice; two
        // waits would each build a puzzle.
        if (!Running(m_setupWait)) {
            m_setupWait = StartRoutine(SetupWhenLoadedCO());
        }
        return;
    }
    // The board comes first: the picture is instantiated under it, and the pieces read
    // isUsingEnlargedScale() when they are created.
    SetAspectRatioBoard();
    SelectRandomPuzzle();
    if (!m_puzzleGO) {
        PerformCanvasTransitions(true);
        return;
    }
    StartRoutine(SliceImageCO());
}

engine::Routine PuzzleGameManager::SetupWhenLoadedCO() {
    auto ready = [this] { return loaded() || m_loadsRequested == 0; };
    co_await engine::WaitUntil(ready);
    if (m_loadsRequested == 0) {
        engine::Log::Error("PuzzleGameManager: the scene names no pictures or layouts to load");
        PerformCanvasTransitions(true);
        co_return;
    }
    SetupPuzzle();
}

void PuzzleGameManager::SetAspectRatioBoard() {
    // A screen relatively narrower than the reference gets the enlarged board. With the defaults
    // the reference is 1920 / 1080 = 1.78, so 1024 x 768 (1.33) is enlarged and 2400 x 1080 (2.22)
    // is not. The lower limit of 1 prevents a division by zero.
    const float reference = static_cast<float>(m_defaultScreenWidth) /
                            static_cast<float>(std::max(1, m_defaultScreenHeight));
    const float screen = static_cast<float>(engine::Screen::Width()) /
                         static_cast<float>(std::max(1, engine::Screen::Height()));
    m_isUsingEnlargedScale = reference > screen;
    engine::GameObject* board =
        m_isUsingEnlargedScale ? m_enlargedPuzzleBoardGO.Get() : m_defaultPuzzleBoardGO.Get();
    if (board) {
        board->SetActive(true);
    }
    m_puzzleBoard = board;
    m_puzzleBoardAnim = board ? board->GetComponent<engine::Animator>() : nullptr;
}

int PuzzleGameManager::DrawPicture(int count, const std::vector<int>& recent, int last) {
    if (count <= 0) {
        return -1;
    }
    // None of the recent ones; with too few pictures for that, any but the last one shown.
    std::vector<int> fresh;
    for (int i = 0; i < count; ++i) {
        if (std::find(recent.begin(), recent.end(), i) == recent.end()) {
            fresh.push_back(i);
        }
    }
    // With 5 pictures and 0, 3, 1 recent, the first pass leaves 2 and 4. With 3 pictures and 0, 1,
    // 2 recent it leaves none, so this pass offers 0 and 1 if 2 was last. A single picture may
    // repeat, or the list would stay empty.
    if (fresh.empty()) {
        for (int i = 0; i < count; ++i) {
            if (i != last || count == 1) {
                fresh.push_back(i);
            }
        }
    }
    return fresh[static_cast<std::size_t>(
        engine::Random::Range(0, static_cast<int>(fresh.size())))];
}

void PuzzleGameManager::SelectRandomPuzzle() {
    // Cleared first, because SetupPuzzle takes a null m_puzzleGO as the sign that no picture could
    // be drawn.
    m_puzzleGO = nullptr;
    const int count = static_cast<int>(m_puzzleSelectionGOList.size());
    if (count == 0 || !m_puzzleBoard) {
        engine::Log::Error(
            "PuzzleGameManager: no picture has loaded (or no board is set); nothing to play");
        return;
    }
    const int index = DrawPicture(count, m_puzzleIndexList, m_lastPicture);
    // Dropping the oldest index before adding the new one holds the list at kRecentPictures: 4, 0,
    // 2 followed by 1 becomes 0, 2, 1. m_lastPicture outlives this list, which ClearExistingPuzzle
    // empties.
    if (static_cast<int>(m_puzzleIndexList.size()) >= kRecentPictures) {
        m_puzzleIndexList.erase(m_puzzleIndexList.begin());
    }
    m_puzzleIndexList.push_back(index);
    m_lastPicture = index;
    m_puzzleGO =
        engine::Instantiate(*m_puzzleSelectionGOList[static_cast<std::size_t>(index)]->Root(),
                            &m_puzzleBoard->GetTransform());
}

bool PuzzleGameManager::SetPuzzlePiecesFromDifficulty() {
    const std::size_t at = static_cast<std::size_t>(DifficultyPosition(m_selectedDifficulty));
    // The position is checked against each list because a scene may name fewer than three layouts;
    // a missing one then gives null and a logged failure instead of a read past the end.
    const auto pieces =
        at < m_difficultyPiecesGOList.size() ? m_difficultyPiecesGOList[at] : nullptr;
    const auto slots = at < m_difficultySlotsGOList.size() ? m_difficultySlotsGOList[at] : nullptr;
    if (!pieces || !slots || !m_puzzleBoard) {
        engine::Log::ErrorF("PuzzleGameManager: the layout of difficulty {} did not load",
                            static_cast<int>(at));
        return false;
    }
    engine::Transform* board = &m_puzzleBoard->GetTransform();
    engine::GameObject* slotsCopy = engine::Instantiate(*slots->Root(), board);
    engine::GameObject* piecesCopy = engine::Instantiate(*pieces->Root(), board);
    m_puzzleSlotsManager = slotsCopy ? slotsCopy->GetComponent<PuzzleSlotsManager>() : nullptr;
    m_puzzlePiecesManager = piecesCopy ? piecesCopy->GetComponent<PuzzlePiecesManager>() : nullptr;
    if (!m_puzzleSlotsManager || !m_puzzlePiecesManager) {
        engine::Log::Error("PuzzleGameManager: a layout template lacks its PuzzleSlotsManager or "
                           "PuzzlePiecesManager");
        return false;
    }
    return true;
}

engine::Routine PuzzleGameManager::SliceImageCO() {
    m_playing = false;
    const double show = m_showCompletePuzzleDuration;
    co_await engine::WaitSeconds(show);
    // Fetched again through its Ref after the wait, since the picture may be gone by then.
    engine::GameObject* picture = m_puzzleGO.Get();
    engine::Image* image = picture ? picture->GetComponent<engine::Image>() : nullptr;
    if (!image || !SetPuzzlePiecesFromDifficulty()) {
        engine::Log::Error(
            "PuzzleGameManager: the picture cannot be cut; back to the difficulties");
        OnClickReturnToDifficultyMenu();
        co_return;
    }
    // Hidden at once but destroyed half a second later, because both cuts below still read its
    // Image.
    picture->SetActive(false);
    m_puzzleSlotsManager->SlicePuzzleSlots(*image);
    m_puzzlePiecesManager->SlicePuzzlePieces(*image);
    m_puzzleSlotTransform = &m_puzzleSlotsManager->GetTransform();
    // Reads the piece count and average height from m_puzzlePiecesManager, and builds the entries
    // that MovePiecesToScrollRectCO fills.
    InitScrollRect();
    if (m_puzzlePiecesManager->piecesCount <= 0) {
        engine::Log::Error("PuzzleGameManager: the layout has no pieces; back to the difficulties");
        OnClickReturnToDifficultyMenu();
        co_return;
    }
    co_await engine::WaitSeconds(0.5);
    if (engine::GameObject* shown = m_puzzleGO.Get()) {
        engine::Destroy(shown);
    }
    m_puzzleGO = nullptr;
    StartRoutine(MovePiecesToScrollRectCO());
}

// Entries run downwards from y = -190. With a height of 180 and a spacing of 20, index 0 lies at
// -190, index 1 at -390 and index 2 at -590. m_averagePieceHeight must be set before this is
// called.
engine::Vector3 PuzzleGameManager::EntryPosition(int index) const {
    return {15.0f,
            -190.0f - (m_averagePieceHeight + m_spaceBetweenPieces) * static_cast<float>(index),
            0.0f};
}

void PuzzleGameManager::InitScrollRect() {
    const int n = m_puzzlePiecesManager ? std::max(0, m_puzzlePiecesManager->piecesCount) : 0;
    const float average = m_puzzlePiecesManager ? m_puzzlePiecesManager->averagePiecesHeight : 0.0f;
    // Set before the content size and EntryPosition use it. An average of 180 stays 180 on the
    // default board and becomes 234 on the enlarged one, so with a spacing of 20 four pieces need
    // a content height of 800 or 1016.
    m_averagePieceHeight = average * (m_isUsingEnlargedScale ? 1.3f : 1.0f);
    m_scrollRectPieces.assign(static_cast<std::size_t>(n), {});
    if (engine::RectTransform* content = m_scrollContentRect.Get()) {
        content->SetSizeDelta(
            {0.0f, (m_averagePieceHeight + m_spaceBetweenPieces) * static_cast<float>(n)});
    }
    for (int i = 0; i < n; ++i) {
        m_scrollRectPieces[static_cast<std::size_t>(i)].destinationPos = EntryPosition(i);
    }
}

void PuzzleGameManager::AddPuzzlePieceToList(engine::GameObject* piece) {
    if (piece) {
        m_puzzlePiecesGOList.emplace_back(piece);
    }
}

// A placed piece hangs under the slots object and goes with it, while this list keeps the pieces
// that ClearExistingPuzzle must destroy itself. Entries whose piece no longer exists are dropped
// on the way.
void PuzzleGameManager::RemovePuzzlePieceFromList(engine::GameObject* piece) {
    std::erase_if(m_puzzlePiecesGOList,
                  [piece](const auto& entry) { return !entry || entry.Get() == piece; });
}

// Pushes the occupant one entry down. PushPieceToNextIndexCO calls back here for the following
// entry, so the chain ends at the first entry without a live piece. With A and B at 0 and 1, a
// call for 0 moves A to 1 and B to 2. The caller then writes its own piece into entry 0.
void PuzzleGameManager::CheckRectIndexOccupied(int selectedIndex) {
    if (selectedIndex < 0 || selectedIndex >= static_cast<int>(m_scrollRectPieces.size())) {
        return;
    }
    const SCustomScrollRect& entry = m_scrollRectPieces[static_cast<std::size_t>(selectedIndex)];
    PuzzlePieceScript* occupant = entry.containsPiece ? entry.puzzlePiece.Get() : nullptr;
    if (!occupant) {
        return;
    }
    SCustomScrollRect next;
    if (selectedIndex + 1 < static_cast<int>(m_scrollRectPieces.size())) {
        next = m_scrollRectPieces[static_cast<std::size_t>(selectedIndex + 1)];
    } else {
        // There is no entry behind the last one to copy, so the same spacing rule gives the
        // position. UpdateScrollIndex ignores such an index.
        next.destinationPos = EntryPosition(selectedIndex + 1);
    }
    // The push runs on the piece, so it ends with the piece.
    occupant->StartRoutine(occupant->PushPieceToNextIndexCO(next));
}

// Links both sides, the entry to the piece and the piece to its index. The entry the piece came
// from is not cleared: the piece that follows overwrites it, or MoveScrollPiecesUp removes it as
// the last one.
void PuzzleGameManager::UpdateScrollIndex(int scrollIndex, PuzzlePieceScript* piece) {
    if (!piece || scrollIndex < 0 || scrollIndex >= static_cast<int>(m_scrollRectPieces.size())) {
        return;
    }
    SCustomScrollRect& entry = m_scrollRectPieces[static_cast<std::size_t>(scrollIndex)];
    entry.puzzlePiece = piece;
    entry.containsPiece = true;
    piece->indexInScroll = scrollIndex;
}

engine::Routine PuzzleGameManager::MovePiecesToScrollRectCO() {
    engine::Ref<engine::RectTransform> content = m_scrollContentRect;
    bool first = true;
    for (int i = static_cast<int>(m_puzzlePiecesGOList.size()) - 1; i >= 0; --i) {
        engine::GameObject* object = m_puzzlePiecesGOList[static_cast<std::size_t>(i)].Get();
        PuzzlePieceScript* piece = object ? object->GetComponent<PuzzlePieceScript>() : nullptr;
        if (!piece) {
            continue;
        }
        // Entering at 0 or 1 shuffles the order while the tray fills from the top without gaps: A
        // at 0, then B at 1, then C at 1 gives A, C, B. The next line caps the index for a tray
        // with a single entry.
        int index = first ? 0 : engine::Random::Range(0, 2);
        index = std::min(index, std::max(0, static_cast<int>(m_scrollRectPieces.size()) - 1));
        first = false;
        const engine::Vector3 destination =
            index < static_cast<int>(m_scrollRectPieces.size())
                ? m_scrollRectPieces[static_cast<std::size_t>(index)].destinationPos
                : EntryPosition(index);
        // The occupant has to be pushed before UpdateScrollIndex overwrites the entry that names
        // it.
        CheckRectIndexOccupied(index);
        UpdateScrollIndex(index, piece);
        const engine::RoutineHandle flight = piece->StartRoutine(
            piece->MoveToScrollRectCO(index, {destination.x, destination.y}, content));
        // One flight at a time: the next piece may push this one down, and a push and a flight
        // would both set its position.
        auto flying = [flight] { return Running(flight); };
        co_await engine::WaitWhile(flying);
    }
    if (PuzzlePiecesManager* pieces = m_puzzlePiecesManager.Get()) {
        engine::Destroy(&pieces->GetGameObject());
    }
    m_puzzlePiecesManager = nullptr;
    // Dead references must go before the sort, whose comparison uses both without a check.
    std::erase_if(m_puzzlePiecesGOList, [](const auto& entry) { return !entry; });
    std::stable_sort(
        m_puzzlePiecesGOList.begin(), m_puzzlePiecesGOList.end(), [](const auto& a, const auto& b) {
            return a->GetTransform().LocalPosition().y > b->GetTransform().LocalPosition().y;
        });
    m_playing = true;
    Kavri::EventManager::AddEvent(EventPiecesCompleteMoving{});
}

std::vector<PuzzlePieceScript*> PuzzleGameManager::trayPieces() const {
    std::vector<PuzzlePieceScript*> out;
    for (const SCustomScrollRect& entry : m_scrollRectPieces) {
        out.push_back(entry.containsPiece ? entry.puzzlePiece.Get() : nullptr);
    }
    return out;
}

// Expects placedPieceIndex to name the entry of the placed piece already. The content loses one
// entry's height, for example 800 to 600 with 180 plus 20, and never drops below 0. A single entry
// means that the last piece has been placed; that entry stays until the list is rebuilt or
// cleared.
void PuzzleGameManager::OnPlacePuzzlePiece(const EventPlacePuzzlePiece&) {
    if (engine::RectTransform* content = m_scrollContentRect.Get()) {
        engine::Vector2 size = content->SizeDelta();
        content->SetSizeDelta(
            {0.0f, std::max(0.0f, size.y - (m_averagePieceHeight + m_spaceBetweenPieces))});
    }
    Play(EAudioClip::PUZZLE_DROP);
    if (m_scrollRectPieces.size() > 1) {
        MoveScrollPiecesUp();
    } else {
        m_playing = false;
        StartRoutine(ShowVictoryScreenCO());
    }
    StartRoutine(PlayPuzzleBoardAnimCO());
}

void PuzzleGameManager::MoveScrollPiecesUp() {
    const int p = placedPieceIndex;
    const int n = static_cast<int>(m_scrollRectPieces.size());
    if (p < 0 || p >= n) {
        return;
    }
    // With 4 entries and a placement at 1, the pieces at 2 and 3 move to 1 and 2, and the last
    // entry goes. The ascending order matters: a push puts its piece into the entry before it, so
    // each entry must be read before the next step overwrites it.
    for (int k = p + 1; k < n; ++k) {
        PuzzlePieceScript* piece =
            m_scrollRectPieces[static_cast<std::size_t>(k)].puzzlePiece.Get();
        if (piece) {
            piece->StartRoutine(piece->PushPieceToPreviousIndexCO(
                m_scrollRectPieces[static_cast<std::size_t>(k - 1)]));
        }
    }
    for (int j = 0; j < p; ++j) {
        const SCustomScrollRect& entry = m_scrollRectPieces[static_cast<std::size_t>(j)];
        // Pieces above the gap keep their entries and are set exactly on them. One under a finger
        // is left out, or it would jump away from the pointer.
        if (PuzzlePieceScript* piece = entry.puzzlePiece.Get(); piece && !piece->isDragged()) {
            piece->GetTransform().SetLocalPosition(
                {entry.destinationPos.x, entry.destinationPos.y, 0.0f});
        }
    }
    m_scrollRectPieces.pop_back();
}

engine::Routine PuzzleGameManager::PlayPuzzleBoardAnimCO() {
    co_await engine::WaitSeconds(0.15);
    if (engine::Animator* anim = m_puzzleBoardAnim.Get()) {
        anim->SetBool(kShake, true);
    }
    co_await engine::WaitSeconds(0.75);
    if (engine::Animator* anim = m_puzzleBoardAnim.Get()) {
        anim->SetBool(kShake, false);
    }
}

engine::Routine PuzzleGameManager::ShowVictoryScreenCO() {
    ++m_solvedCount;
    Play(EAudioClip::GAME_COMPLETE);
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayVictorySoundVariation();
    }
    m_victoryAnimation = VictoryAnimation::Create(m_victoryAnimationSpawnPosition.Get());
    if (VictoryAnimation* victory = m_victoryAnimation.Get()) {
        victory->PlayVictoryAnim(true);
    }
    co_await engine::WaitSeconds(4.0);
    if (VictoryAnimation* victory = m_victoryAnimation.Get()) {
        engine::Destroy(&victory->GetGameObject());
    }
    m_victoryAnimation = nullptr;
    StartRoutine(ReloadPuzzleCO());
}

engine::Routine PuzzleGameManager::ReloadPuzzleCO() {
    if (engine::GameObject* white = m_whiteScreenReloadGO.Get()) {
        white->SetActive(true);
    }
    co_await engine::WaitSeconds(0.2);
    if (PuzzleSlotsManager* slots = m_puzzleSlotsManager.Get()) {
        engine::Destroy(&slots->GetGameObject());
    }
    m_puzzleSlotsManager = nullptr;
    SetupPuzzle();
    co_await engine::WaitSeconds(0.8);
    if (engine::GameObject* white = m_whiteScreenReloadGO.Get()) {
        white->SetActive(false);
    }
}

void PuzzleGameManager::OnClickReturnToDifficultyMenu() {
    PerformCanvasTransitions(true);
    // Stopped before the clearing, so that no routine resumes on a puzzle that is being destroyed.
    // A wait for loading ends here too, and a later choice can start a new one.
    StopAllRoutines();
    ClearExistingPuzzle();
    // ReloadPuzzleCO may have been stopped with the white screen up, and then it no longer hides
    // it itself.
    if (engine::GameObject* white = m_whiteScreenReloadGO.Get()) {
        white->SetActive(false);
    }
}

void PuzzleGameManager::ClearExistingPuzzle() {
    m_playing = false;
    for (engine::GameObject* object :
         {m_puzzlePiecesManager ? &m_puzzlePiecesManager->GetGameObject() : nullptr,
          m_puzzleSlotsManager ? &m_puzzleSlotsManager->GetGameObject() : nullptr, m_puzzleGO.Get(),
          m_victoryAnimation ? &m_victoryAnimation->GetGameObject() : nullptr}) {
        if (object) {
            engine::Destroy(object);
        }
    }
    m_puzzlePiecesManager = nullptr;
    m_puzzleSlotsManager = nullptr;
    m_puzzleGO = nullptr;
    m_victoryAnimation = nullptr;
    // Without a history the next game may draw any picture, even the one just shown. A reload
    // after a win does not pass here and keeps the history.
    m_puzzleIndexList.clear();
    // Reaches unplaced pieces whatever their parent is, be it the tray or, during a drag, the
    // puzzle canvas.
    for (const auto& piece : m_puzzlePiecesGOList) {
        if (piece) {
            engine::Destroy(piece.Get());
        }
    }
    m_puzzlePiecesGOList.clear();
    m_scrollRectPieces.clear();
}

} // namespace Pemlo::PuzzleGame
