/*
 * Runs the journal's two screens: it loads the animal records, builds a selection row and an info
 * carousel for each category, and moves between the screens with a zoom and a fade. OnStarted
 * launches CreateSelection, which waits for content, loads, builds, and only then sets m_built.
 * From there GoToInfo and GoToSelection alternate, guarded by m_inTransition and m_onInfo. The
 * carousels and the records share one numbering, so the m_target indices address a row, an info
 * page and a record alike. One video player and one sound routine serve the pages, which call back
 * into this class.
 */
#include "app/games/clinic_journal/journal/AnimalJournalManager.h"

#include "app/core/kit/ContentStart.h"
#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/games/clinic_journal/journal/AnimalJournalCarousel.h"
#include "app/games/clinic_journal/journal/AnimalJournalClickManager.h"
#include "app/games/clinic_journal/journal/AnimalJournalInfoTable.h"
#include "app/games/clinic_journal/journal/AnimalJournalSelectionCarousel.h"
#include "app/games/clinic_journal/journal/AnimalJournalSlider.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Instantiate.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/render/Screen.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "framework/audio/AudioHandler.h"

#include <algorithm>

namespace Pemlo::AnimalJournal {

ENGINE_REGISTER(AnimalJournalManager)

using Kavri::AudioManager::AudioHandler;
using Kavri::AudioManager::EAudioChannel;
using Kavri::AudioManager::EAudioClip;

// The order matters: the aspect flags must be set before RescaleCanvas reads them, and the canvas
// scale must be saved before it is overwritten. The camera's position and size are saved here,
// unzoomed, as the place ResetZoomCO returns to.
void AnimalJournalManager::OnCreated() {
    SceneSingleton::OnCreated();
    s_current = engine::Ref<AnimalJournalManager>(this);
    CheckAspectRatio();
    if (engine::Camera* camera = engine::Camera::Main()) {
        m_defaultCameraPos = camera->GetTransform().Position();
        m_defaultSize = camera->OrthographicSize();
    }
    if (m_selectionCanvas) {
        m_defaultCanvasScale = m_selectionCanvas->GetTransform().LocalScale();
    }
    RescaleCanvas();
    m_initHandle = StartContentFor(*this, &AnimalJournalManager::OnContentReady);
}

// Each size is raised to at least 1, so neither ratio divides by zero. With a design of 1920 by
// 1080 (1.78), a 1024 by 768 screen (1.33) is narrower and sets m_isEnlargeAspect; an equal or
// wider screen leaves it false.
void AnimalJournalManager::CheckAspectRatio() {
    m_currentScreenWidth = std::max(1, engine::Screen::Width());
    m_currentScreenHeight = std::max(1, engine::Screen::Height());
    m_defaultAspectRatio = static_cast<float>(std::max(1, m_defaultScreenWidth)) /
                           static_cast<float>(std::max(1, m_defaultScreenHeight));
    m_currentAspectRatio =
        static_cast<float>(m_currentScreenWidth) / static_cast<float>(m_currentScreenHeight);
    m_isEnlargeAspect = m_currentAspectRatio < m_defaultAspectRatio;
}

// On a narrower screen only the canvas changes: with r 1.33 it shrinks to 0.75 of its default and
// the parents stay at 1. On a wider one the two move against each other: with r 0.89 the parents
// go to 0.89 and the canvas to about 1.125. The canvas is computed from the saved default, so
// repeated calls do not add up.
void AnimalJournalManager::RescaleCanvas() {
    const float r = GetScaleDifference();
    if (m_isEnlargeAspect) {
        for (auto* parent : {m_infoTableParent.Get(), m_selectionParent.Get()}) {
            if (parent) {
                parent->SetLocalScale(engine::Vector3::One());
            }
        }
        if (m_selectionCanvas) {
            m_selectionCanvas->GetTransform().SetLocalScale(m_defaultCanvasScale / r);
        }
        return;
    }
    for (auto* parent : {m_infoTableParent.Get(), m_selectionParent.Get()}) {
        if (parent) {
            parent->SetLocalScale({r, r, r});
        }
    }
    if (m_selectionCanvas) {
        m_selectionCanvas->GetTransform().SetLocalScale(m_defaultCanvasScale * (1.0f / r));
    }
}

// Design ratio over screen ratio: above 1 on a narrower screen, below 1 on a wider one. The layout
// code divides gaps and radii by it.
float AnimalJournalManager::GetScaleDifference() const {
    return m_currentAspectRatio > 0.0f ? m_defaultAspectRatio / m_currentAspectRatio : 1.0f;
}

void AnimalJournalManager::OnStarted() {
    SceneSingleton::OnStarted();
    // The build runs on over later frames; GoToInfo refuses taps until it has finished.
    StartRoutine(CreateSelection());
    if (m_selectionCanvasGroup) {
        m_selectionCanvasGroup->SetAlpha(1.0f);
    }
    if (m_infoCanvasGroup) {
        m_infoCanvasGroup->SetAlpha(0.0f);
    }
    // The sides are at least 2 pixels. The player draws into this one texture, and the mask
    // button's preview below shows the same one.
    if (!m_videoPlayerRT) {
        m_videoPlayerRT = engine::Texture2D::Create(std::max(2, m_videoWidth),
                                                    std::max(2, m_videoHeight), "JournalVideo");
    }
    if (m_vp) {
        m_vp->SetRenderMode(engine::VideoRenderMode::RenderTexture);
        m_vp->SetTargetTexture(m_videoPlayerRT);
    }
    if (m_maskButton) {
        if (auto* preview = m_maskButton->GetComponent<engine::RawImage>()) {
            preview->SetTexture(m_videoPlayerRT);
        }
    }
    if (auto voices = SO_GameLanguageSoundVariation::GetInstance()) {
        voices->PlayLanguageSpecificSound(EGameLanguageSoundType::CHOOSE_ANIMAL);
    }
}

void AnimalJournalManager::OnDestroyed() {
    // The player is stopped before the texture it draws into is let go.
    if (m_vp) {
        m_vp->Stop();
    }
    m_videoPlayerRT = nullptr;
    m_loads.ReleaseAll();
    // The shared pointer is cleared only if it still names this object, so a manager that has
    // registered itself since is kept.
    if (s_current.Get() == this) {
        s_current = {};
    }
    SceneSingleton::OnDestroyed();
}

// Both halves are needed: before the first request the loader may have nothing pending, and
// m_loadedAllAssets tells that the requests have all been issued.
bool AnimalJournalManager::GetAssetsLoadad() const {
    return m_loadedAllAssets && m_loads.IsDone();
}

// Turns the animal list into records keyed by the entry's position in the list, not by its
// category value. The plain data is copied at once; pictures and clips arrive later through the
// load completions.
void AnimalJournalManager::LoadContentDisc() {
    if (!m_animalSOList) {
        engine::Log::Error("[AnimalJournal] no animal list (m_animalSOList); check the journal's "
                           "scene");
        // Set even without a list, so CreateSelection's wait can end and it goes on with no pages.
        m_loadedAllAssets = true;
        return;
    }
    engine::Ref<AnimalJournalManager> self(this);
    const auto& entries = m_animalSOList->Entries();
    for (std::size_t i = 0; i < entries.size(); ++i) {
        std::vector<AnimalInfoClass> list;
        list.reserve(entries[i].AnimalList.size());
        for (const SAnimalInfoContent& animal : entries[i].AnimalList) {
            AnimalInfoClass info;
            info.AnimalName = animal.AnimalName;
            info.AnimalSound = animal.AnimalSound;
            info.AnimalSoundDelay = animal.AnimalSoundDelay;
            info.AnimalInfo = animal.AnimalInfo;
            info.AnimalHabitat = animal.AnimalHabitat;
            list.push_back(std::move(info));
        }
        // The category's list is stored at full length before its first request, because a
        // completion writes straight to m_animalDict[key][a].
        m_animalDict[static_cast<int>(i)] = std::move(list);
        const int key = static_cast<int>(i);
        for (std::size_t a = 0; a < entries[i].AnimalList.size(); ++a) {
            const SAnimalInfoContent& animal = entries[i].AnimalList[a];
            // Each completion finds its record by category and position, whatever the order in
            // which the loads complete. A reference that is not set is not requested.
            auto sprite = [&](const engine::ContentRef& ref,
                              std::shared_ptr<engine::Sprite> AnimalInfoClass::*field) {
                if (!ref.IsSet()) {
                    return;
                }
                // The completion copies key, a, field and ref, since the loop's variables are gone
                // when a load ends later. It tests self first, as the manager may have been
                // destroyed by then.
                m_loads.Load<engine::Sprite>(
                    ref, [self, key, a, field, ref](std::shared_ptr<engine::Sprite> s) {
                        if (self) {
                            self->m_loadedAssets.push_back(ref);
                            self->m_animalDict[key][a].*field = std::move(s);
                        }
                    });
            };
            sprite(animal.AnimalImage, &AnimalInfoClass::AnimalImage);
            if (animal.AnimalClip.IsSet()) {
                const engine::ContentRef ref = animal.AnimalClip;
                m_loads.Load<engine::VideoClip>(
                    ref, [self, key, a, ref](std::shared_ptr<engine::VideoClip> c) {
                        if (self) {
                            self->m_loadedAssets.push_back(ref);
                            self->m_animalDict[key][a].AnimalClip = std::move(c);
                        }
                    });
            }
            sprite(animal.AnimalClipThumbnail, &AnimalInfoClass::AnimalClipThumbnail);
            sprite(animal.AnimalSelectionThumbnail, &AnimalInfoClass::AnimalSelectionThumbnail);
        }
    }
    m_loadedAllAssets = true;
}

// Builds both screens once: wait for content, request the assets, wait for them, then make one row
// and one info page for each category. Buttons and tables are filled after the second wait because
// they take their sprites from the records as they are at that moment.
engine::Routine AnimalJournalManager::CreateSelection() {
    co_await engine::WaitUntil([this] { return m_contentReady; });
    LoadContentDisc();
    co_await engine::WaitUntil([this] { return GetAssetsLoadad(); });
    m_targetCategory = 0;
    const int pages = m_animalSOList ? m_animalSOList->GetCategoryListCount() : 0;
    const float r = GetScaleDifference();
    for (int page = 0; page < pages; ++page) {
        AnimalJournalSelectionCarousel* outer = m_selectionCarousel.Get();
        if (outer && m_selectionContainerPrefab && m_selectionContainerPrefab->Root() &&
            m_selectionPrefab && m_selectionPrefab->Root()) {
            // The row goes under the outer carousel's container, or under the carousel itself if
            // it has none.
            engine::GameObject* container = engine::Instantiate(
                *m_selectionContainerPrefab->Root(),
                outer->GetContainer() ? outer->GetContainer() : &outer->GetTransform());
            auto* inner =
                container ? container->GetComponent<AnimalJournalSelectionCarousel>() : nullptr;
            if (inner) {
                // The row's title names its category.
                if (auto* title = container->GetComponentInChildren<engine::LocalizedText>(true)) {
                    title->SetTerm(
                        "AnimalDiary/Category/" +
                        CategoryName(static_cast<int>(
                            m_animalSOList->Entries()[static_cast<std::size_t>(page)].Category)));
                }
                inner->SetSelectionIndex(page);
                inner->SetParentCarousel(outer);
                engine::Transform* holder =
                    inner->GetContainer() ? inner->GetContainer() : &inner->GetTransform();
                // Buttons are made in record order, so a row's current index can be used as the
                // record index in Record.
                for (const AnimalInfoClass& animal : m_animalDict[page]) {
                    engine::GameObject* button =
                        engine::Instantiate(*m_selectionPrefab->Root(), holder);
                    if (!button) {
                        continue;
                    }
                    button->SetName(animal.AnimalName);
                    if (auto* b = button->GetComponent<engine::Button>()) {
                        if (auto* image = b->GetImage()) {
                            image->SetSprite(animal.AnimalImage);
                        }
                    }
                }
                // Radius and parent are set before SetupLayout, so the layout is made with the
                // final values. On a narrower screen with r 1.33 a radius of 400 becomes 300.
                if (m_isEnlargeAspect) {
                    inner->SetViewMasterRadius(inner->GetViewMasterRadius() / r);
                }
                inner->SetupLayout();
            }
        }
        // The info page is made in the same pass as the row, which gives the two carousels the
        // same category index.
        CreateInfoTable(page);
        // One category is built per frame, which spreads the cost of the instantiation.
        co_await engine::EndOfFrame();
    }
    if (m_selectionCarousel) {
        // The factor is the inverse of GetScaleDifference: 1.33 over 1.78 cuts the gap to about
        // 0.75. Unlike the row radius, it is applied on wide screens too, where it widens the gap.
        // It multiplies the current value, so running it twice would scale twice.
        m_selectionCarousel->SetGapPerPage(m_selectionCarousel->GetGapPerPage() *
                                           (m_currentAspectRatio / m_defaultAspectRatio));
        m_selectionCarousel->SetupLayout();
    }
    if (m_infoTableCarousel) {
        m_infoTableCarousel->SetupLayout();
    }
    // The targets are read from the carousels' current pages, so this follows their layout.
    UpdateSelectionCarouselTargets();
    UpdateInfoCarouselTargets();
    ReturnToSelection();
    // Set last, because GoToInfo uses the carousels and targets prepared above.
    m_built = true;
}

// Makes one category's carousel of info tables, in record order, so that an index chosen on the
// selection screen opens the same animal here. Each table takes its own copy of the record, which
// is why the assets must have loaded first.
void AnimalJournalManager::CreateInfoTable(int page) {
    if (!m_infoTableCarousel || !m_infoTableContainerPrefab ||
        !m_infoTableContainerPrefab->Root() || !m_infoTablePrefab || !m_infoTablePrefab->Root()) {
        return;
    }
    engine::GameObject* container = engine::Instantiate(*m_infoTableContainerPrefab->Root(),
                                                        &m_infoTableCarousel->GetTransform());
    auto* carousel = container ? container->GetComponent<AnimalJournalCarousel>() : nullptr;
    if (!carousel) {
        return;
    }
    for (const AnimalInfoClass& animal : m_animalDict[page]) {
        engine::GameObject* table =
            engine::Instantiate(*m_infoTablePrefab->Root(), &carousel->GetTransform());
        if (auto* info = table ? table->GetComponent<AnimalJournalInfoTable>() : nullptr) {
            table->SetName(animal.AnimalName);
            info->SetAnimalInfo(animal);
            info->SetParent(carousel);
        }
    }
    // As with the row radius, the gap is adjusted before the layout uses it, and only on a
    // narrower screen.
    if (m_isEnlargeAspect) {
        carousel->setPageGap(carousel->getPageGap() / GetScaleDifference());
    }
    carousel->SetupLayout();
}

// Gives null for an unknown category or an index outside its list, so callers can pass the current
// targets unchecked. The pointer leads into m_animalDict and must not be kept past
// UnloadAllAssets.
const AnimalInfoClass* AnimalJournalManager::Record(int category, int index) const {
    const auto it = m_animalDict.find(category);
    if (it == m_animalDict.end() || index < 0 || index >= static_cast<int>(it->second.size())) {
        return nullptr;
    }
    return &it->second[static_cast<std::size_t>(index)];
}

// An unknown category gives null, while a known one without animals gives an empty list. The
// lookup uses find, which unlike the index operator adds no entry.
const std::vector<AnimalInfoClass>* AnimalJournalManager::Animals(int category) const {
    const auto it = m_animalDict.find(category);
    return it == m_animalDict.end() ? nullptr : &it->second;
}

// Brings the targets in line with what the carousels show. The category comes from the selection
// while that screen is active, or if there is no info carousel, and otherwise from the info
// carousel. The caller must make sure that m_selectionCarousel is set; both callers here test it.
void AnimalJournalManager::RetargetCategory() {
    AnimalJournalSelectionCarousel* outer = m_selectionCarousel.Get();
    const bool selectionShown =
        !m_selectionParent || m_selectionParent->GetGameObject().ActiveSelf();
    m_targetCategory = selectionShown || !m_infoTableCarousel
                           ? outer->GetCurrentIndex()
                           : m_infoTableCarousel->GetCurrentIndex();
    engine::Transform* page = outer->GetPageTransform(m_targetCategory);
    auto* inner =
        page ? page->GetGameObject().GetComponent<AnimalJournalSelectionCarousel>() : nullptr;
    // A page without a row of its own counts as showing its first animal.
    m_targetSelectionIndex = inner ? inner->GetCurrentIndex() : 0;
    if (m_infoTableCarousel) {
        if (engine::Transform* infoPage = m_infoTableCarousel->GetPageTransform(m_targetCategory)) {
            SetCurrentInfoCarousel(infoPage->GetGameObject().GetComponent<AnimalJournalCarousel>(),
                                   m_targetCategory);
        }
    }
}

// Called when the selection has moved: it re-reads the targets, points the start button at the
// animal now in front, and lets only the current category's row take input.
void AnimalJournalManager::UpdateSelectionCarouselTargets() {
    AnimalJournalSelectionCarousel* outer = m_selectionCarousel.Get();
    if (!outer) {
        return;
    }
    RetargetCategory();
    const AnimalInfoClass* record = Record(m_targetCategory, m_targetSelectionIndex);
    ApplyToButton(record ? record->AnimalClip : nullptr, m_targetSelectionIndex);
    for (int i = 0; i < outer->GetContentCount(); ++i) {
        if (engine::Transform* p = outer->GetPageTransform(i)) {
            if (auto* c = p->GetGameObject().GetComponent<AnimalJournalSelectionCarousel>()) {
                c->SetInteractable(i == m_targetCategory);
            }
        }
    }
}

// Refreshes the targets alone; the start button and the rows' interactable state stay as they are.
void AnimalJournalManager::UpdateInfoCarouselTargets() {
    if (m_selectionCarousel) {
        RetargetCategory();
    }
}

// Makes one category's carousel the current one. A null carousel is stored too, which leaves no
// current table, and then the thumbnail, the info index and the levers are left alone. The levers
// come last because ApplySliderSettings hands them m_currentInfoCarousel.
void AnimalJournalManager::SetCurrentInfoCarousel(AnimalJournalCarousel* chosenCarousel,
                                                  int currentPage) {
    m_targetCategory = currentPage;
    m_currentInfoCarousel = engine::Ref<AnimalJournalCarousel>(chosenCarousel);
    if (!chosenCarousel) {
        return;
    }
    chosenCarousel->UpdateCurrentThumbnail();
    m_targetInfoIndex = chosenCarousel->GetCurrentIndex();
    ApplySliderSettings();
}

void AnimalJournalManager::ApplySliderSettings() {
    for (AnimalJournalSlider* slider : {m_leftSlider.Get(), m_rightSlider.Get()}) {
        if (slider) {
            slider->ApplySettings(m_currentInfoCarousel.Get());
        }
    }
}

// Points the start button, the preview and the title at one animal of the target category. If the
// category has no such record, the clip is still applied, but the title and the button's picture
// keep their last values.
void AnimalJournalManager::ApplyToButton(const std::shared_ptr<engine::VideoClip>& videoThumbnail,
                                         int index) {
    m_targetSelectionIndex = index;
    SetVideoThumbnail(videoThumbnail);
    if (m_maskButton) {
        m_maskButton->SetActive(true);
    }
    if (m_startButton) {
        // This runs again on each change of target; without the removal, the listeners would pile
        // up. The new listener reads m_targetSelectionIndex at the tap, so it follows a later
        // change of that index.
        m_startButton->OnClick().RemoveAllListeners();
        engine::Ref<AnimalJournalManager> self(this);
        m_startButton->OnClick().AddListener([self] {
            if (self) {
                self->GoToInfo(self->m_targetSelectionIndex);
            }
        });
    }
    m_targetButton = {};
    if (m_selectionCarousel) {
        if (engine::Transform* page = m_selectionCarousel->GetPageTransform(m_targetCategory)) {
            if (auto* inner =
                    page->GetGameObject().GetComponent<AnimalJournalSelectionCarousel>()) {
                m_targetButton = engine::Ref<engine::Transform>(inner->GetPageTransform(index));
            }
        }
    }
    const AnimalInfoClass* record = Record(m_targetCategory, index);
    if (m_baseUIText && record) {
        m_baseUIText->SetTerm("AnimalDiary/Animal/" + record->AnimalName);
    }
    if (m_startButton && record) {
        if (auto* image = m_startButton->GetImage()) {
            image->SetSprite(record->AnimalSelectionThumbnail);
        }
    }
}

// Leaves the player paused at the start of the clip, so the shared texture holds a still instead
// of a running video. With a null clip the player is stopped and left without one.
void AnimalJournalManager::SetVideoThumbnail(const std::shared_ptr<engine::VideoClip>& clip) {
    if (!m_vp) {
        return;
    }
    m_vp->Stop();
    m_vp->SetClip(clip);
    if (!clip) {
        return;
    }
    m_vp->Prepare();
    m_vp->Play();
    // Play, pause, frame 0 and one step together produce the still; ResetVideo ends with the same
    // pause, rewind and step.
    m_vp->Pause();
    m_vp->SetFrame(0);
    m_vp->StepForward();
}

// Looks up the table on the current carousel's current page afresh at each call; null if there is
// no carousel, page or table.
AnimalJournalInfoTable* AnimalJournalManager::CurrentInfoTable() const {
    AnimalJournalCarousel* carousel = m_currentInfoCarousel.Get();
    engine::Transform* page =
        carousel ? carousel->GetPageTransform(carousel->GetCurrentIndex()) : nullptr;
    return page ? page->GetGameObject().GetComponent<AnimalJournalInfoTable>() : nullptr;
}

void AnimalJournalManager::SetReturnButtons(bool toSelection, bool toMainMenu) {
    if (m_returnToSelection) {
        m_returnToSelection->GetGameObject().SetActive(toSelection);
    }
    if (m_returnToMainMenu) {
        m_returnToMainMenu->SetActive(toMainMenu);
    }
}

// Switches the three ways to act on the selection together: the start button, the previous and
// next buttons, and dragging. GoToInfoCO turns them off here but restores them one by one, since
// the info screen needs dragging without the previous and next buttons.
void AnimalJournalManager::SetSelectionInput(bool enabled) {
    if (m_startButton) {
        m_startButton->SetInteractable(enabled);
    }
    if (m_selectionCarousel) {
        m_selectionCarousel->UpdatePrevNextButton(enabled);
    }
    if (AnimalJournalClickManager* clicks = AnimalJournalClickManager::GetInstance()) {
        clicks->SetDragBool(enabled);
    }
}

void AnimalJournalManager::GoToInfo(int targetIndex) {
    // A second tap while a transition runs would start another one over it.
    if (m_inTransition || m_onInfo || !m_built) {
        return;
    }
    // The flag is set before the routine starts, not inside it, so a second tap in the same frame
    // is refused as well. GoToInfoCO clears it at its end.
    m_inTransition = true;
    StartRoutine(GoToInfoCO(targetIndex));
    AudioHandler::GetInstance().Play(m_selectionAudio);
}

// Selection to info: zoom in on the start button, swap the content, fade, then hand over the touch
// input. The return buttons stay hidden throughout, so no way back is offered halfway.
engine::Routine AnimalJournalManager::GoToInfoCO(int targetIndex) {
    SetReturnButtons(false, false);
    co_await engine::EndOfFrame();
    if (m_infoTableCarousel) {
        // Only the chosen category's page stays active on the info screen; GoToSelectionCO
        // activates the rest again.
        for (int i = 0; i < m_infoTableCarousel->GetContentCount(); ++i) {
            if (engine::Transform* page = m_infoTableCarousel->GetPageTransform(i)) {
                page->GetGameObject().SetActive(i == m_targetCategory);
            }
        }
    }
    SetSelectionInput(false);
    co_await ZoomToOptionCO();
    // The white-out delay is split around the swap: with a delay of 1 second, the selection UI is
    // hidden and the carousels are moved after 0.5 seconds, and the fade starts 0.5 seconds later.
    co_await engine::WaitSeconds(m_whiteOutDelay * 0.5);
    OpenInfoTable();
    if (m_infoTableCarousel) {
        m_infoTableCarousel->GoToIndex(m_targetCategory);
    }
    if (m_currentInfoCarousel) {
        m_currentInfoCarousel->GoToIndex(targetIndex);
    }
    co_await engine::WaitSeconds(m_whiteOutDelay * 0.5);
    co_await SelectionFadeOut();
    // Touches change canvas only when the fade is done, and before the old canvas is deactivated.
    if (AnimalJournalClickManager* clicks = AnimalJournalClickManager::GetInstance()) {
        clicks->SwitchToInfoCanvas();
    }
    if (m_selectionCanvasGroup) {
        m_selectionCanvasGroup->GetGameObject().SetActive(false);
    }
    // Dragging was turned off for the transition by SetSelectionInput and is needed again for the
    // info screen's levers and carousels.
    if (AnimalJournalClickManager* clicks = AnimalJournalClickManager::GetInstance()) {
        clicks->SetDragBool(true);
    }
    if (m_selectionCarousel) {
        m_selectionCarousel->UpdatePrevNextButton(false);
    }
    if (m_startButton) {
        m_startButton->SetInteractable(true);
    }
    co_await engine::EndOfFrame();
    SetReturnButtons(true, false);
    m_onInfo = true;
    m_inTransition = false;
}

// Works only from the info screen and outside a transition. Sound and video are stopped before the
// routine starts, while the current table can still be found and reset.
void AnimalJournalManager::GoToSelection() {
    if (m_inTransition || !m_onInfo) {
        return;
    }
    m_inTransition = true;
    ResetAudio();
    ResetVideo();
    StartRoutine(GoToSelectionCO());
}

// Info to selection, in the reverse order: show the selection while it is transparent, move it to
// the animal last viewed, fade, then zoom out. Input comes back only after the zoom has ended.
engine::Routine AnimalJournalManager::GoToSelectionCO() {
    SetReturnButtons(false, false);
    co_await engine::EndOfFrame();
    if (m_selectionCanvasGroup) {
        m_selectionCanvasGroup->GetGameObject().SetActive(true);
    }
    SetSelectionInput(false);
    // The selection's carousels run their go-to routines, which an inactive object cannot: the
    // selection is shown (still faded out) first.
    ReturnToSelection();
    UpdateSelectionCarousel();
    co_await engine::WaitSeconds(m_whiteOutDelay);
    co_await SelectionFadeIn();
    if (AnimalJournalClickManager* clicks = AnimalJournalClickManager::GetInstance()) {
        clicks->SwitchToSelectionCanvas();
    }
    co_await ResetZoomCO();
    SetSelectionInput(true);
    // Undoes the hiding done by GoToInfoCO. It comes after the fade, when the info canvas is
    // already transparent, so the extra pages do not show.
    if (m_infoTableCarousel) {
        for (int i = 0; i < m_infoTableCarousel->GetContentCount(); ++i) {
            if (engine::Transform* page = m_infoTableCarousel->GetPageTransform(i)) {
                page->GetGameObject().SetActive(true);
            }
        }
    }
    co_await engine::EndOfFrame();
    SetReturnButtons(false, true);
    m_onInfo = false;
    m_inTransition = false;
}

// Without a start button the target is the camera's default place, so only the size changes.
engine::Routine AnimalJournalManager::ZoomToOptionCO() {
    const engine::Vector3 button =
        m_startButton ? m_startButton->GetTransform().Position() : m_defaultCameraPos;
    co_await ZoomCO(m_defaultSize, m_defaultCameraPos, m_zoomedSize, button);
}

// Swaps the ends of ZoomToOptionCO. The button's position is read again here, so if it has moved
// since, the zoom starts from its new place.
engine::Routine AnimalJournalManager::ResetZoomCO() {
    const engine::Vector3 button =
        m_startButton ? m_startButton->GetTransform().Position() : m_defaultCameraPos;
    co_await ZoomCO(m_zoomedSize, button, m_defaultSize, m_defaultCameraPos);
}

// Moves size and position linearly over one second: from size 5 to size 2, half a second in gives
// 3.5. The z stays at the default, so the target's depth does not move the camera. The loop also
// ends if the camera goes away.
engine::Routine AnimalJournalManager::ZoomCO(float fromSize, engine::Vector3 from, float toSize,
                                             engine::Vector3 to) {
    co_await engine::EndOfFrame();
    engine::Ref<engine::Camera> camera(engine::Camera::Main());
    // One more frame after t passes 1, so the camera ends exactly at the target.
    for (float t = 0.0f; camera; t += engine::Time::DeltaTime()) {
        const float f = std::clamp(t, 0.0f, 1.0f);
        camera->SetOrthographicSize(fromSize + f * (toSize - fromSize));
        camera->GetTransform().SetPosition(
            {from.x + f * (to.x - from.x), from.y + f * (to.y - from.y), m_defaultCameraPos.z});
        if (t > 1.0f) {
            break;
        }
        co_await engine::NextFrame();
    }
}

// Crossfades to the info canvas by speed times frame time: at a speed of 2 a full fade takes about
// half a second. The selection's alpha alone decides when it ends.
engine::Routine AnimalJournalManager::SelectionFadeOut() {
    engine::CanvasGroup* selection = m_selectionCanvasGroup.Get();
    engine::CanvasGroup* info = m_infoCanvasGroup.Get();
    // A speed of zero or less would never get there: the screens change at once.
    while (m_transitionSpeed > 0.0f && m_selectionCanvasGroup && m_infoCanvasGroup &&
           m_selectionCanvasGroup->Alpha() > 0.0f) {
        const float step = engine::Time::DeltaTime() * m_transitionSpeed;
        m_selectionCanvasGroup->SetAlpha(m_selectionCanvasGroup->Alpha() - step);
        m_infoCanvasGroup->SetAlpha(m_infoCanvasGroup->Alpha() + step);
        co_await engine::NextFrame();
    }
    // Both groups are fetched again, because either may have been destroyed while the routine
    // waited. The fixed values then remove any overshoot from the last step.
    selection = m_selectionCanvasGroup.Get();
    info = m_infoCanvasGroup.Get();
    if (selection) {
        selection->SetAlpha(0.0f);
    }
    if (info) {
        info->SetAlpha(1.0f);
    }
}

// The reverse crossfade, ended by the info canvas reaching zero alpha.
engine::Routine AnimalJournalManager::SelectionFadeIn() {
    while (m_transitionSpeed > 0.0f && m_selectionCanvasGroup && m_infoCanvasGroup &&
           m_infoCanvasGroup->Alpha() > 0.0f) {
        const float step = engine::Time::DeltaTime() * m_transitionSpeed;
        m_selectionCanvasGroup->SetAlpha(m_selectionCanvasGroup->Alpha() + step);
        m_infoCanvasGroup->SetAlpha(m_infoCanvasGroup->Alpha() - step);
        co_await engine::NextFrame();
    }
    if (m_selectionCanvasGroup) {
        m_selectionCanvasGroup->SetAlpha(1.0f);
    }
    if (m_infoCanvasGroup) {
        m_infoCanvasGroup->SetAlpha(0.0f);
    }
}

// Moves the target category by one, wrapping at both ends: with 5 categories, previous from 0
// gives (-1 + 5) % 5 = 4 and next from 4 gives 0. The added count is needed because % keeps the
// minus sign in C++. It changes the current carousel and does not scroll m_infoTableCarousel.
void AnimalJournalManager::UpdateInfoCarousel(bool isPrev) {
    const int count = m_animalSOList ? m_animalSOList->GetCategoryListCount() : 0;
    if (count == 0 || !m_infoTableCarousel) {
        return;
    }
    m_targetCategory = ((m_targetCategory + (isPrev ? -1 : 1)) % count + count) % count;
    if (engine::Transform* page = m_infoTableCarousel->GetPageTransform(m_targetCategory)) {
        SetCurrentInfoCarousel(page->GetGameObject().GetComponent<AnimalJournalCarousel>(),
                               m_targetCategory);
    }
}

// Steps to the neighbouring animal within the category with the same wrap, and does scroll there.
// A category with one animal stays at index 0.
void AnimalJournalManager::UpdateCurrentInfoCarousel(bool isPrev) {
    const std::vector<AnimalInfoClass>* animals = Animals(m_targetCategory);
    const int count = animals ? static_cast<int>(animals->size()) : 0;
    if (count == 0 || !m_currentInfoCarousel) {
        return;
    }
    m_targetInfoIndex = ((m_targetInfoIndex + (isPrev ? -1 : 1)) % count + count) % count;
    m_currentInfoCarousel->GoToIndex(m_targetInfoIndex);
}

// Brings the selection to the category and animal last shown on the info screen, by copying the
// info index to the selection index. The routines are started on the carousels themselves, so
// those objects must be active.
void AnimalJournalManager::UpdateSelectionCarousel() {
    if (!m_selectionCarousel) {
        return;
    }
    m_selectionCarousel->StartRoutine(m_selectionCarousel->GoToIndexCO(m_targetCategory));
    m_targetSelectionIndex = m_targetInfoIndex;
    if (engine::Transform* page = m_selectionCarousel->GetPageTransform(m_targetCategory)) {
        if (auto* inner = page->GetGameObject().GetComponent<AnimalJournalSelectionCarousel>()) {
            inner->StartRoutine(inner->GoToIndexCO(m_targetSelectionIndex));
        }
    }
}

// Stops a running fade first, so that a show and a hide never change the frame's alpha in turns.
void AnimalJournalManager::ShowFixedUI() {
    if (m_fadeRoutine.Valid()) {
        StopRoutine(m_fadeRoutine);
    }
    m_fadeRoutine = StartRoutine(ShowFixedUICO());
}

void AnimalJournalManager::HideFixedUI() {
    if (m_fadeRoutine.Valid()) {
        StopRoutine(m_fadeRoutine);
    }
    m_fadeRoutine = StartRoutine(HideFixedUICO());
}

engine::Routine AnimalJournalManager::ShowFixedUICO() {
    m_frameFading = true;
    // Starting from the present alpha lets a fade that was cut short go on from there without a
    // jump.
    float a = m_baseUIFrame ? m_baseUIFrame->Alpha() : 1.0f;
    // Without a positive speed the frame is shown at once.
    while (m_fadeSpeed > 0.0f && a <= 1.0f && m_baseUIFrame) {
        m_baseUIFrame->SetAlpha(std::clamp(a, 0.0f, 1.0f));
        a += engine::Time::DeltaTime() * m_fadeSpeed;
        co_await engine::NextFrame();
    }
    if (m_baseUIFrame) {
        m_baseUIFrame->SetAlpha(1.0f);
    }
    m_frameFading = false;
}

// Mirrors ShowFixedUICO. A fade stopped halfway does not clear m_frameFading itself; the fade that
// replaces it sets the flag again and clears it at its end.
engine::Routine AnimalJournalManager::HideFixedUICO() {
    m_frameFading = true;
    float a = m_baseUIFrame ? m_baseUIFrame->Alpha() : 0.0f;
    while (m_fadeSpeed > 0.0f && a >= 0.0f && m_baseUIFrame) {
        m_baseUIFrame->SetAlpha(std::clamp(a, 0.0f, 1.0f));
        a -= engine::Time::DeltaTime() * m_fadeSpeed;
        co_await engine::NextFrame();
    }
    if (m_baseUIFrame) {
        m_baseUIFrame->SetAlpha(0.0f);
    }
    m_frameFading = false;
}

void AnimalJournalManager::OpenInfoTable() {
    if (m_selectionUI) {
        m_selectionUI->SetActive(false);
    }
}

void AnimalJournalManager::ReturnToSelection() {
    if (m_selectionUI) {
        m_selectionUI->SetActive(true);
    }
}

// Finds the page that holds a sound button by searching up the hierarchy, so the manager needs no
// link from buttons to pages.
AnimalJournalInfoTable* AnimalJournalManager::TableOf(engine::Button* button) const {
    return button ? button->GetGameObject().GetComponentInParent<AnimalJournalInfoTable>()
                  : nullptr;
}

// One sound at a time: a tap during playback is dropped, not queued. The flag is raised before the
// routine starts, so a second call in the same frame is dropped too. The button is kept so that
// PlaySoundCO and ResetAudio can restore it.
void AnimalJournalManager::PlaySound(EAudioClip audioClip, float, engine::Button* selectedButton) {
    if (m_audioPlaying) {
        return;
    }
    m_InteractedButton = engine::Ref<engine::Button>(selectedButton);
    m_audioPlaying = true;
    m_soundStarted = true;
    m_currentRoutine = StartRoutine(PlaySoundCO(audioClip));
}

// Locks the button and shakes it for the length of the clip, then puts both back. The end is
// judged by counting down the clip's length, not by asking the audio system.
engine::Routine AnimalJournalManager::PlaySoundCO(EAudioClip clip) {
    if (m_InteractedButton) {
        m_InteractedButton->SetInteractable(false);
    }
    if (AnimalJournalInfoTable* table = TableOf(m_InteractedButton.Get())) {
        table->ShakeSoundButton();
    }
    AudioHandler& audio = AudioHandler::GetInstance();
    audio.Play(clip);
    float timer = audio.GetAudioLength(clip);
    while (timer >= 0.0f) {
        timer -= engine::Time::DeltaTime();
        co_await engine::NextFrame();
    }
    // The button and its page are looked up again, since they may have gone during the wait.
    if (AnimalJournalInfoTable* table = TableOf(m_InteractedButton.Get())) {
        table->ResetRotation();
    }
    if (m_InteractedButton) {
        m_InteractedButton->SetInteractable(true);
    }
    m_audioPlaying = false;
}

// Acts as a toggle: a call while the video runs pauses it and ignores the clip passed in;
// otherwise the clip is set and played.
void AnimalJournalManager::PlayVideo(const std::shared_ptr<engine::VideoClip>& clip) {
    if (!m_vp) {
        return;
    }
    if (m_vp->IsPlaying() && !m_vp->IsPaused()) {
        m_vp->Pause();
        return;
    }
    m_vp->SetClip(clip);
    m_vp->Play();
}

// Cuts a sound short and does the cleanup that PlaySoundCO would have done at its end. Before the
// first PlaySound there is no routine to stop, so it returns at once.
void AnimalJournalManager::ResetAudio() {
    if (!m_soundStarted) {
        return;
    }
    StopRoutine(m_currentRoutine);
    if (m_InteractedButton) {
        m_InteractedButton->SetInteractable(true);
        if (AnimalJournalInfoTable* table = TableOf(m_InteractedButton.Get())) {
            table->ResetRotation();
        }
        m_InteractedButton = {};
    }
    // The routine was stopped before it could clear the flag.
    m_audioPlaying = false;
    // This stops the whole SFX channel, including other effects playing on it.
    AudioHandler::GetInstance().StopChannel(EAudioChannel::SFX);
}

// The table goes first: StopVideo ends its wait and brings the picture back before the player's
// state is changed under that wait. Then the player is paused and rewound to a still of the clip,
// if it has one.
void AnimalJournalManager::ResetVideo() {
    if (AnimalJournalInfoTable* table = CurrentInfoTable()) {
        table->StopVideo();
    }
    if (m_vp && m_vp->Clip()) {
        m_vp->Pause();
        m_vp->SetFrame(0);
        m_vp->StepForward();
    }
}

void AnimalJournalManager::StopAudioVideo() {
    ResetAudio();
    ResetVideo();
}

// True while either lever is held. Both must exist and be active in the hierarchy; otherwise the
// answer is false, as on a screen where they are hidden.
bool AnimalJournalManager::IsButtonInUse() const {
    const AnimalJournalSlider* left = m_leftSlider.Get();
    const AnimalJournalSlider* right = m_rightSlider.Get();
    if (!left || !right || !left->GetGameObject().ActiveInHierarchy() ||
        !right->GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    return left->GetOnDrag() || right->GetOnDrag();
}

// Both levers must be out of range; one within it is enough for false. Missing or inactive levers
// also give false, so false does not prove that a lever is in range.
bool AnimalJournalManager::OutsideDetectionRange() const {
    const AnimalJournalSlider* left = m_leftSlider.Get();
    const AnimalJournalSlider* right = m_rightSlider.Get();
    if (!left || !right || !left->GetGameObject().ActiveInHierarchy() ||
        !right->GetGameObject().ActiveInHierarchy()) {
        return false;
    }
    return left->OutsideDetectionRange() && right->OutsideDetectionRange();
}

// The outer carousel is asked first, then each row, because a row can be dragged while the outer
// one is at rest.
bool AnimalJournalManager::isSelectionCarouselInUse() const {
    const AnimalJournalSelectionCarousel* outer = m_selectionCarousel.Get();
    if (!outer) {
        return false;
    }
    if (outer->GetIsDrag()) {
        return true;
    }
    for (int i = 0; i < outer->GetContentCount(); ++i) {
        if (engine::Transform* page = outer->GetPageTransform(i)) {
            if (auto* inner = page->GetGameObject().GetComponent<AnimalJournalSelectionCarousel>();
                inner && inner->GetIsDrag()) {
                return true;
            }
        }
    }
    return false;
}

// Follows the selection's target, not m_targetInfoIndex, so steps made on the info screen show up
// here only once the selection index is updated.
std::shared_ptr<engine::Sprite> AnimalJournalManager::GetCurrentImage() const {
    const AnimalInfoClass* record = Record(m_targetCategory, m_targetSelectionIndex);
    return record ? record->AnimalImage : nullptr;
}

std::shared_ptr<engine::VideoClip> AnimalJournalManager::GetCurrentVideoClip() const {
    const AnimalInfoClass* record = Record(m_targetCategory, m_targetSelectionIndex);
    return record ? record->AnimalClip : nullptr;
}

bool AnimalJournalManager::GetVideoPlaying() const {
    return m_vp && m_vp->IsPlaying();
}

// A missing player or a clip without length gives 0, which avoids the division and which a page's
// video wait treats as not finished. Otherwise 9 of 10 seconds gives 0.9.
float AnimalJournalManager::GetVideoCompletionRatio() const {
    if (!m_vp || m_vp->Length() <= 0.0) {
        return 0.0f;
    }
    return static_cast<float>(m_vp->Time() / m_vp->Length());
}

int AnimalJournalManager::GetCurrentSelectionIndex() const {
    return m_selectionCarousel ? m_selectionCarousel->GetCurrentIndex() : 0;
}

AnimalJournalSelectionCarousel* AnimalJournalManager::GetSelectionCarousel() const {
    return m_selectionCarousel.Get();
}

// Clearing the records invalidates pointers obtained from Record and Animals. The info tables hold
// their own copies of the records.
void AnimalJournalManager::UnloadAllAssets() {
    m_loads.ReleaseAll();
    m_loadedAssets.clear();
    m_animalDict.clear();
}

// The white screen stays up for another 0.3 seconds before it is hidden.
engine::Routine AnimalJournalManager::CloseLoadingScreenCO() {
    co_await engine::WaitSeconds(0.3);
    if (m_whiteLoadingScreen) {
        m_whiteLoadingScreen->GetGameObject().SetActive(false);
    }
}

} // namespace Pemlo::AnimalJournal
