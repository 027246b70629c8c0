// The dress-up room played as a child plays it: a character picked from the selection, clothes
// dragged from the hangers onto the character, off it, into the basket and onto nothing, a
// screenshot put into the gallery, and the way back to the selection and to the menu.
#include "app/core/panels/SceneTransitionLoadingPanel.h"
#include "app/games/creative/dressup/CharacterWardrobe.h"
#include "app/games/creative/dressup/ClothesBasketScript.h"
#include "app/games/creative/dressup/ClothesHangerScript.h"
#include "app/games/creative/dressup/ClothesScript.h"
#include "app/games/creative/dressup/ClothesSlotScript.h"
#include "app/games/creative/dressup/DressUpClickManager.h"
#include "app/games/creative/dressup/DressUpManager.h"
#include "app/games/creative/dressup/DressUpRoomManagement.h"
#include "app/games/creative/dressup/DressUpRoomPlan.h"
#include "app/games/creative/dressup/DressUp_CharacterSelect.h"
#include "app/games/creative/dressup/DressUp_ScreenShotSave.h"
#include "engine/core/GameObject.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Settings.h"
#include "engine/core/Transform.h"
#include "engine/input/Input.h"
#include "engine/render/SpriteRenderer.h"
#include "tests/games/GameTestKit.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

namespace Pemlo::gametest {
namespace {

using namespace Pemlo::DressUp;
using C = EClothingCategory;

constexpr std::array<C, 6> kCategories{C::HAT, C::SHIRT, C::SHOES, C::EYEWEAR, C::PANTS, C::PACKS};

DressUpManager& Manager() {
    return *DressUpManager::GetInstance();
}

ClothesHangerScript& Hanger(C category) {
    return *DressUpRoomManagement::GetInstance()->GetHanger(category);
}

ClothesScript& HangerPiece(C category) {
    return *Hanger(category).GetClothes();
}

ClothesSlotScript& Slot(C category) {
    return *Manager().GetWardrobe()->SlotOf(category);
}

std::shared_ptr<engine::Sprite> Worn(C category) {
    return Slot(category).GetClothes()->ClothSprite();
}

std::shared_ptr<engine::Sprite> Clothing(C category, int index) {
    return Manager().SpriteAt(Manager().ClothingDict(), category, index);
}

std::shared_ptr<engine::Sprite> HangerPicture(C category, int index) {
    return Manager().SpriteAt(Manager().HangerDict(), category, index);
}

engine::Vector2 Screen(engine::GameObject& object) {
    return GameSession::ScreenOf(object.GetTransform().Position());
}

engine::Vector2 ScreenOfWorld(float x, float y) {
    return GameSession::ScreenOf(engine::Vector3{x, y, 0.0f});
}

// The selection's button of character k when its page is the one shown.
DressUp_CharacterSelect* CharacterButton(int k, float screenWidth) {
    for (DressUp_CharacterSelect* button : engine::FindObjectsOfType<DressUp_CharacterSelect>()) {
        const float x = GameSession::ScreenOf(button->GetGameObject()).x;
        if (button->characterValue() == k && x > 0.0f && x < screenWidth) {
            return button;
        }
    }
    return nullptr;
}

class DressUpPlay : public ::testing::TestWithParam<GameSessionOptions> {
protected:
    void SetUp() override {
        engine::Settings::Set("gallery.folder", Gallery().string());
        ASSERT_TRUE(session.EnterFromCarousel());
        ASSERT_TRUE(
            session.StepUntil([] { return !engine::FindObjectsOfType<DressUpManager>().empty(); }));
        session.Step(5);
    }
    void TearDown() override {
        engine::Settings::Unset("gallery.folder");
        EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    }

    std::filesystem::path Gallery() { return session.harness().DataFolder() / "Pictures"; }

    // Taps a character's button, turning the selection's pages as a child would.
    void Choose(int k) {
        const auto width = static_cast<float>(GetParam().width);
        for (int turns = 0; !CharacterButton(k, width) && turns < 4; ++turns) {
            session.Tap(*engine::FindGameObject("ArrowNext"));
            session.StepSeconds(1.0);
        }
        DressUp_CharacterSelect* button = CharacterButton(k, width);
        ASSERT_NE(button, nullptr) << "no button for character " << k;
        session.Tap(button->GetGameObject());
        ASSERT_TRUE(session.StepUntil([] { return Manager().pageReady; }, 600));
        session.StepSeconds(0.5); // the white cover fades
        ASSERT_EQ(Manager().CurrentCharacterIndex(), k);
    }
    void BackToSelection() {
        session.Tap(*engine::FindGameObject("ButtonToSelection"));
        ASSERT_TRUE(session.StepUntil(
            [] { return !Manager().pageLoaded && !Manager().IsReturning(); }, 240));
        session.StepSeconds(0.5);
    }
    // Drags a hanger's piece to a world point.
    void DragFromHanger(C category, engine::Vector2 to) {
        session.Drag(Screen(HangerPiece(category).GetGameObject()), to, 12);
        session.Step(2);
    }
    void DragFromSlot(C category, engine::Vector2 to) {
        session.Drag(Screen(Slot(category).GetGameObject()), to, 12);
        session.Step(2);
    }
    engine::Vector2 Floor() const { return ScreenOfWorld(2.6f, -4.6f); }
    engine::Vector2 Basket() const {
        return Screen(DressUpRoomManagement::GetInstance()->GetBasket()->GetGameObject());
    }

    GameSession session{EMiniGame::DRESS_UP, GetParam()};
};

// The whole visit: every category put on from its hanger, a screenshot, back to the selection
// and back to the menu.
TEST_P(DressUpPlay, DressesInEveryCategoryTakesAScreenshotAndReturns) {
    session.Shot("dressup_selection_" + std::to_string(GetParam().width));
    EXPECT_EQ(Manager().PageCount(), (Manager().CharacterCount() + 3) / 4);
    ASSERT_NO_FATAL_FAILURE(Choose(0));
    const bool narrow = GetParam().width * 9 < GetParam().height * 16;
    EXPECT_EQ(Manager().IsEnlargeAspect(), narrow);
    EXPECT_NE(Manager().GetRoomPlan()->GetGameObject().Name().find(narrow ? "4by3" : "16by9"),
              std::string::npos);
    const float d = narrow ? (1920.0f / 1080.0f) / (static_cast<float>(GetParam().width) /
                                                    static_cast<float>(GetParam().height))
                           : 1.0f;
    EXPECT_NEAR(Hanger(C::HAT).GetGameObject().GetTransform().LocalScale().x, d, 1e-4f);
    EXPECT_NEAR(Manager().Character()->GetTransform().LocalScale().x, d, 1e-4f);
    session.Shot("dressup_room_" + std::to_string(GetParam().width));

    for (C category : kCategories) {
        SCOPED_TRACE(static_cast<int>(category));
        const int offered = HangerPiece(category).GetCurrentIndex();
        ASSERT_NE(Worn(category),
                  Clothing(category, offered)); // a hanger never offers the worn piece
        DragFromHanger(category, Screen(Slot(category).GetGameObject()));
        EXPECT_EQ(Worn(category), Clothing(category, offered));
        EXPECT_EQ(DressUpClickManager::GetInstance()->Selected(), nullptr);
        // The hanger moved on, back in place, and offers something the character does not wear.
        EXPECT_NE(HangerPiece(category).GetCurrentIndex(), offered);
        EXPECT_NE(Worn(category), Clothing(category, HangerPiece(category).GetCurrentIndex()));
        EXPECT_EQ(HangerPiece(category).ClothSprite(),
                  HangerPicture(category, HangerPiece(category).GetCurrentIndex()));
        EXPECT_EQ(HangerPiece(category).GetGameObject().GetTransform().LocalPosition(),
                  engine::Vector3{});
    }
    session.Shot("dressup_dressed_" + std::to_string(GetParam().width));

    // The camera: the picture lands in the album "PemloTrek", and the notice follows it.
    auto* camera = engine::FindObjectsOfType<DressUp_ScreenShotSave>().front();
    session.Tap(*engine::FindGameObject("ButtonScreenshot"));
    session.Step(1);
    session.Tap(*engine::FindGameObject("ButtonScreenshot")); // a second press at once is ignored
    ASSERT_TRUE(session.StepUntil([&] { return camera->savedCount() == 1; }, 300));
    EXPECT_NE(engine::FindGameObject("SavedNotice"), nullptr); // shown: it is active
    EXPECT_EQ(engine::FindGameObject("GameLogo"), nullptr);    // shown only in the picture
    EXPECT_TRUE(engine::FindGameObject("ButtonToSelection")->ActiveSelf());
    ASSERT_TRUE(session.StepUntil([&] { return camera->canSaveImage(); }, 300));
    EXPECT_EQ(camera->savedCount(), 1);
    int files = 0;
    std::filesystem::path saved;
    for (const auto& entry : std::filesystem::directory_iterator(Gallery() / "PemloTrek")) {
        ++files;
        saved = entry.path();
    }
    ASSERT_EQ(files, 1);
    EXPECT_EQ(saved.filename().string().rfind("DressUpScreenshot_", 0), 0u);
    // Read by PIL: the camera's size, and the room's colours in it (not a blank frame).
    const std::string check =
        "/usr/bin/python3 -c \"import sys; from PIL import Image; im = Image.open(sys.argv[1]); "
        "im.load(); assert im.size == (" +
        std::to_string(GetParam().width) + ", " + std::to_string(GetParam().height) +
        "), im.size; assert len(im.convert('RGB').getcolors(1 << 20)) > 50\" '" + saved.string() +
        "'";
    EXPECT_EQ(std::system(check.c_str()), 0);

    BackToSelection();
    EXPECT_EQ(Manager().LoadedCount(), 0);
    EXPECT_EQ(Manager().RoomScale(), 1.0f);
    EXPECT_NEAR(Hanger(C::HAT).GetGameObject().GetTransform().LocalScale().x, 1.0f, 1e-4f);
    ASSERT_TRUE(session.ReturnWithButton());
}

// A gallery that cannot be written: no notice, and the camera works again afterwards.
TEST_P(DressUpPlay, AFailedSaveShowsNoNotice) {
    ASSERT_NO_FATAL_FAILURE(Choose(0));
    // The album's folder is a file: the write fails.
    std::filesystem::create_directories(Gallery());
    std::fclose(std::fopen((Gallery() / "PemloTrek").c_str(), "w"));
    auto* camera = engine::FindObjectsOfType<DressUp_ScreenShotSave>().front();
    session.Tap(*engine::FindGameObject("ButtonScreenshot"));
    bool noticed = false;
    ASSERT_TRUE(session.StepUntil(
        [&] {
            noticed = noticed || engine::FindGameObject("SavedNotice") != nullptr;
            return camera->canSaveImage();
        },
        300));
    EXPECT_FALSE(noticed);
    EXPECT_EQ(camera->savedCount(), 0);
    EXPECT_TRUE(std::filesystem::is_regular_file(Gallery() / "PemloTrek"));
    // The gallery's own error is the one expected line.
    ASSERT_EQ(session.Errors().size(), 1u);
    EXPECT_NE(session.Errors().front().find("cannot save the picture"), std::string::npos);
    session.ClearLog();
    BackToSelection();
}

// Each drop, from a fresh room: what the character wears, what the hanger and the basket show.
TEST_P(DressUpPlay, DropsOntoTheCharacterAnotherSlotTheBasketAndNothing) {
    ASSERT_NO_FATAL_FAILURE(Choose(1)); // wears a hat by default
    ClothesBasketScript& basket = *DressUpRoomManagement::GetInstance()->GetBasket();

    // A hat onto the head replaces the worn one; the equip sound's piece is worn.
    const auto oldHat = Worn(C::HAT);
    ASSERT_TRUE(oldHat);
    const int hatOffered = HangerPiece(C::HAT).GetCurrentIndex();
    DragFromHanger(C::HAT, Screen(Slot(C::HAT).GetGameObject()));
    EXPECT_EQ(Worn(C::HAT), Clothing(C::HAT, hatOffered));
    EXPECT_NE(Worn(C::HAT), oldHat);

    // Shoes dropped on the head go back to their hanger, its picture restored.
    const auto shoesWorn = Worn(C::SHOES);
    const int shoesOffered = HangerPiece(C::SHOES).GetCurrentIndex();
    DragFromHanger(C::SHOES, Screen(Slot(C::HAT).GetGameObject()));
    EXPECT_EQ(Worn(C::SHOES), shoesWorn);
    EXPECT_EQ(Worn(C::HAT), Clothing(C::HAT, hatOffered));
    EXPECT_EQ(HangerPiece(C::SHOES).GetCurrentIndex(), shoesOffered);
    EXPECT_EQ(HangerPiece(C::SHOES).ClothSprite(), HangerPicture(C::SHOES, shoesOffered));

    // Released on the bare floor: back on the hanger.
    DragFromHanger(C::SHOES, Floor());
    EXPECT_EQ(HangerPiece(C::SHOES).ClothSprite(), HangerPicture(C::SHOES, shoesOffered));
    EXPECT_EQ(HangerPiece(C::SHOES).GetGameObject().GetTransform().LocalPosition(),
              engine::Vector3{});

    // A hanger's piece into the basket: the basket shows it, the hanger moves on.
    const int packOffered = HangerPiece(C::PACKS).GetCurrentIndex();
    DragFromHanger(C::PACKS, Basket());
    EXPECT_EQ(basket.PictureOf(C::PACKS)->ClothSprite(), HangerPicture(C::PACKS, packOffered));
    EXPECT_NE(HangerPiece(C::PACKS).GetCurrentIndex(), packOffered);
    EXPECT_FALSE(basket.IsHighlighted());

    // The worn shirt into the basket: the character wears none, the hanger is unchanged.
    const auto shirt = Worn(C::SHIRT);
    ASSERT_TRUE(shirt);
    const int shirtOffered = HangerPiece(C::SHIRT).GetCurrentIndex();
    DragFromSlot(C::SHIRT, Basket());
    EXPECT_FALSE(Worn(C::SHIRT));
    EXPECT_EQ(basket.PictureOf(C::SHIRT)->ClothSprite(),
              HangerPicture(C::SHIRT, Slot(C::SHIRT).GetClothes()->GetCurrentIndex()));
    EXPECT_EQ(HangerPiece(C::SHIRT).GetCurrentIndex(), shirtOffered);
    // A slot that wears nothing gives nothing to a finger.
    DragFromSlot(C::SHIRT, Floor());
    EXPECT_FALSE(Worn(C::SHIRT));

    // The worn hat taken off and dropped on the floor goes back on.
    DragFromSlot(C::HAT, Floor());
    EXPECT_EQ(Worn(C::HAT), Clothing(C::HAT, hatOffered));
    EXPECT_EQ(Slot(C::HAT).GetClothes()->GetGameObject().GetTransform().LocalPosition(),
              engine::Vector3{});

    // A held piece over the basket swells it; away from it, it is back to rest.
    const engine::Vector2 from = Screen(HangerPiece(C::PANTS).GetGameObject());
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, from);
    session.Step(2);
    engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, Basket());
    session.Step(2);
    EXPECT_TRUE(basket.IsHighlighted());
    engine::Input::InjectTouch(engine::TouchPhase::Moved, 0, Floor());
    session.Step(2);
    EXPECT_FALSE(basket.IsHighlighted());
    // A cancelled touch is a lift without effect on what is worn.
    const auto pants = Worn(C::PANTS);
    engine::Input::InjectTouch(engine::TouchPhase::Canceled, 0, Floor());
    session.Step(2);
    EXPECT_EQ(Worn(C::PANTS), pants);
    EXPECT_EQ(DressUpClickManager::GetInstance()->Selected(), nullptr);
    BackToSelection();
}

// Two fingers: the one that picked a piece keeps it, wherever the other lands or lifts.
TEST_P(DressUpPlay, TheFingerThatPickedAPieceKeepsIt) {
    ASSERT_NO_FATAL_FAILURE(Choose(2));
    const engine::Vector2 head = Screen(Slot(C::HAT).GetGameObject());
    const int hatOffered = HangerPiece(C::HAT).GetCurrentIndex();
    const auto shirt = Worn(C::SHIRT);

    // Finger 0 rests on the floor, finger 1 picks the hat.
    engine::Input::InjectTouch(engine::TouchPhase::Began, 0, Floor());
    session.Step(2);
    const engine::Vector2 hat = Screen(HangerPiece(C::HAT).GetGameObject());
    engine::Input::InjectTouch(engine::TouchPhase::Began, 1, hat);
    session.Step(2);
    ASSERT_EQ(DressUpClickManager::GetInstance()->Selected(), &HangerPiece(C::HAT));
    // A third finger on the shirt hanger picks nothing while the hat is held.
    engine::Input::InjectTouch(engine::TouchPhase::Began, 2,
                               Screen(HangerPiece(C::SHIRT).GetGameObject()));
    session.Step(2);
    EXPECT_EQ(DressUpClickManager::GetInstance()->Selected(), &HangerPiece(C::HAT));
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 2,
                               Screen(HangerPiece(C::SHIRT).GetGameObject()));
    // The first finger lifts: the hat's finger moves up the touch list, and still drags.
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 0, Floor());
    session.Step(2);
    for (int i = 1; i <= 10; ++i) {
        const float t = static_cast<float>(i) / 10.0f;
        engine::Input::InjectTouch(engine::TouchPhase::Moved, 1,
                                   {hat.x + (head.x - hat.x) * t, hat.y + (head.y - hat.y) * t});
        session.Step();
    }
    const engine::Vector3 held = HangerPiece(C::HAT).GetGameObject().GetTransform().Position();
    EXPECT_NEAR(GameSession::ScreenOf(held).x, head.x, 2.0f);
    engine::Input::InjectTouch(engine::TouchPhase::Ended, 1, head);
    session.Step(2);
    EXPECT_EQ(Worn(C::HAT), Clothing(C::HAT, hatOffered));
    EXPECT_EQ(Worn(C::SHIRT), shirt);
    EXPECT_EQ(DressUpClickManager::GetInstance()->Selected(), nullptr);
    BackToSelection();
}

// Back at the selection nothing of the last character is held; the next one has its own room.
TEST_P(DressUpPlay, ACharacterSwitchKeepsNothingOfTheLastOne) {
    ASSERT_NO_FATAL_FAILURE(Choose(0));
    std::weak_ptr<engine::Sprite> firstHat = Clothing(C::HAT, 0);
    std::weak_ptr<engine::Sprite> firstBody =
        Manager().Character()->GetComponent<engine::SpriteRenderer>()->GetSprite();
    ASSERT_FALSE(firstHat.expired());
    DragFromHanger(C::HAT, Screen(Slot(C::HAT).GetGameObject()));
    // A double tap on the way back goes back once (the room's scale is undone once).
    session.Tap(*engine::FindGameObject("ButtonToSelection"));
    session.Tap(*engine::FindGameObject("ButtonToSelection"));
    ASSERT_TRUE(
        session.StepUntil([] { return !Manager().pageLoaded && !Manager().IsReturning(); }, 240));
    session.StepSeconds(0.5);
    EXPECT_EQ(Manager().LoadedCount(), 0);
    EXPECT_EQ(Manager().Character(), nullptr);
    for (C category : kCategories) {
        EXPECT_TRUE(Manager().ClothingDict()[static_cast<std::size_t>(category)].empty());
        EXPECT_FALSE(HangerPiece(category).HasSprite());
    }
    EXPECT_TRUE(firstHat.expired());
    EXPECT_TRUE(firstBody.expired());
    EXPECT_NEAR(Hanger(C::HAT).GetGameObject().GetTransform().LocalScale().x, 1.0f, 1e-4f);

    // The same character again: a fresh room in its default clothes, at the room's scale.
    ASSERT_NO_FATAL_FAILURE(Choose(0));
    EXPECT_FALSE(Worn(C::HAT)); // no hat by default
    const float d = Manager().IsEnlargeAspect()
                        ? (1920.0f / 1080.0f) / (static_cast<float>(GetParam().width) /
                                                 static_cast<float>(GetParam().height))
                        : 1.0f;
    EXPECT_NEAR(Hanger(C::HAT).GetGameObject().GetTransform().LocalScale().x, d, 1e-4f);
    BackToSelection();
    ASSERT_NO_FATAL_FAILURE(Choose(5));
    EXPECT_EQ(Manager().CurrentCharacterIndex(), 5);
    BackToSelection();
}

// Leaving the scene with a room open lets go of everything the room showed.
TEST_P(DressUpPlay, LeavingTheSceneFromTheRoomReleasesItsPictures) {
    ASSERT_NO_FATAL_FAILURE(Choose(3));
    std::weak_ptr<engine::Sprite> shoes = Clothing(C::SHOES, 1);
    ASSERT_FALSE(shoes.expired());
    SceneTransitionLoadingPanel::LoadSceneAsync("Scene_MainMenu");
    ASSERT_TRUE(
        session.StepUntil([] { return engine::FindObjectsOfType<DressUpManager>().empty(); }, 600));
    session.Step(5);
    EXPECT_TRUE(shoes.expired());
}

// A small child everywhere for a while: nothing logged, nothing stuck, and the room still dresses.
TEST_P(DressUpPlay, RobotChildThenTheRoomStillWorks) {
    const engine::Vector2 back = GameSession::ScreenOf(*GameSession::ReturnButton());
    RobotChild(session, {.seed = 7, .frames = 1500, .spared = {back, 120.0f}});
    session.StepSeconds(2.0);
    EXPECT_TRUE(session.Errors().empty()) << session.Errors().front();
    if (!Manager().pageReady) {
        ASSERT_NO_FATAL_FAILURE(Choose(4));
    }
    RobotChild(session, {.seed = 11, .frames = 1500, .spared = {back, 120.0f}});
    session.StepSeconds(2.0);
    ASSERT_TRUE(session.StepUntil([] { return !Manager().IsReturning(); }, 240));
    if (!Manager().pageReady) {
        ASSERT_TRUE(
            session.StepUntil([] { return !Manager().pageLoaded || Manager().pageReady; }, 600));
        if (!Manager().pageReady) {
            ASSERT_NO_FATAL_FAILURE(Choose(4));
        }
    }
    EXPECT_EQ(DressUpClickManager::GetInstance()->Selected(), nullptr);
    const int offered = HangerPiece(C::EYEWEAR).GetCurrentIndex();
    DragFromHanger(C::EYEWEAR, Screen(Slot(C::EYEWEAR).GetGameObject()));
    EXPECT_EQ(Worn(C::EYEWEAR), Clothing(C::EYEWEAR, offered));
    BackToSelection();
    ASSERT_TRUE(session.ReturnWithButton());
}

INSTANTIATE_TEST_SUITE_P(Screens, DressUpPlay,
                         ::testing::Values(GameSessionOptions{.width = 960, .height = 540},
                                           GameSessionOptions{.width = 720, .height = 540}),
                         [](const auto& info) {
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

} // namespace
} // namespace Pemlo::gametest
