/*
 * Runs the voice lines, the victory display and the fireworks as small scenes in a harness over a
 * temporary data folder. A test first writes or copies the files it needs, then calls Start, which
 * adds the clip table and a scene and loads it. The outcome is read back from the clips playing,
 * particle counts, animator state, colours and the log. One test needs no harness: it compares the
 * built voice line asset with the clip index.
 */
#include "app/core/kit/SO_GameLanguageSoundVariation.h"
#include "app/core/kit/VictoryAnimation.h"
#include "app/core/kit/VictoryFireworksScript.h"
#include "app/core/save/SaveData_v01.h"
#include "engine/anim/Animator.h"
#include "engine/core/App.h"
#include "engine/core/Destroy.h"
#include "engine/core/ObjectQueries.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "tests/app/core/kit/KitTestSupport.h"
#include "tests/app/core/kit/ScreenGrab.h"

#include <cstdlib>

#include <nlohmann/json.hpp>

#include <map>

namespace Pemlo::test {
namespace {

using Kavri::AudioManager::EAudioClip;

// A data folder of the test's own: the clip table, the files the test copies from the build's
// data folder and a scene "Kit" with the given objects (a main camera comes first).
class KitSceneTest : public ::testing::Test {
protected:
    // Keeps the same relative path in both folders, so that files which refer to one another still
    // find each other.
    void Copy(const std::string& relative) {
        folder.Write(relative, ReadFile(BuildDataFolder() / relative));
    }

    // The tests pass in distinctClips the clips they later ask PlayingClips about. Everything else
    // in the folder has to be written before this call.
    void Start(const std::string& objects, const std::set<EAudioClip>& distinctClips = {}) {
        WriteClipTable(folder.Path(), distinctClips);
        folder.Write("scenes/Kit.json",
                     R"({ "objects": [ { "name": "Main Camera", "tag": "MainCamera",
                            "transform": { "position": [0, 0, -10] },
                            "components": [ { "class": "engine::Camera",
                                              "fields": { "m_orthographicSize": 5 } } ] })" +
                         std::string(objects.empty() ? "" : ", ") + objects + " ] }");
        engine::testing::HarnessOptions options;
        options.resourceFolder = folder.Path();
        options.width = 640;
        options.height = 360;
        harness = std::make_unique<engine::testing::Harness>(options);
        ASSERT_TRUE(harness->LoadScene("Kit")) << harness->Log().Text(engine::LogLevel::Error);
        harness->Step();
    }

    void TearDown() override { harness.reset(); }

    // Declared before the harness so that it is destroyed after it.
    engine::testing::TempFolder folder;
    std::unique_ptr<engine::testing::Harness> harness;
};

// ---- voice lines ----

constexpr const char* kTwoVictoryEntries = R"({
  "class": "Pemlo::SO_GameLanguageSoundVariation", "name": "SO_GameLanguageSoundVariation",
  "fields": { "m_gameLanguageSounds": [
    { "type": "VICTORY_1", "contents": [ { "language": "English", "sound": "VO_COMPLETE_1" },
                                         { "language": "spanish", "sound": "VO_COMPLETE_1_SPA" } ] },
    { "type": "TRY_AGAIN", "contents": [ { "language": "English", "sound": "VO_TRY_AGAIN" } ] },
    { "type": "VICTORY_1", "contents": [ { "language": "English", "sound": "VO_COMPLETE_2" },
                                         { "language": "Spanish", "sound": "VO_COMPLETE_2_SPA" } ] } ] } })";

// The expected clips form a set, so the order in which they start is not checked; an empty set
// means that nothing may play.
struct VoiceCase {
    const char* language;
    EGameLanguageSoundType type;
    std::set<EAudioClip> plays;
};

TEST_F(KitSceneTest, VoiceLinesPlayEveryMatchOfTypeAndExactLanguage) {
    const std::set<EAudioClip> clips = {EAudioClip::VO_COMPLETE_1, EAudioClip::VO_COMPLETE_1_SPA,
                                        EAudioClip::VO_COMPLETE_2, EAudioClip::VO_COMPLETE_2_SPA,
                                        EAudioClip::VO_TRY_AGAIN};
    // Written before Start, so that the asset is in place when the harness opens the folder.
    folder.Write("assets/SO_GameLanguageSoundVariation.json", kTwoVictoryEntries);
    Start("", clips);
    const VoiceCase cases[] = {
        // Both entries of the type play, in array order.
        {"English",
         EGameLanguageSoundType::VICTORY_1,
         {EAudioClip::VO_COMPLETE_1, EAudioClip::VO_COMPLETE_2}},
        // "spanish" differs only in case from the saved "Spanish": it does not play.
        {"Spanish", EGameLanguageSoundType::VICTORY_1, {EAudioClip::VO_COMPLETE_2_SPA}},
        {"Spanish", EGameLanguageSoundType::TRY_AGAIN, {}},
        {"English", EGameLanguageSoundType::EWW, {}},
    };
    auto voices = SO_GameLanguageSoundVariation::GetInstance();
    ASSERT_NE(voices, nullptr);
    for (const VoiceCase& c : cases) {
        SCOPED_TRACE(c.language);
        // Ends the lines of the case before, which would otherwise still be playing and be counted
        // again.
        Kavri::AudioManager::AudioHandler::GetInstance().StopChannel(
            Kavri::AudioManager::EAudioChannel(2));
        SaveData_v01::GetInstance().SetGameLanguage(c.language);
        voices->PlayLanguageSpecificSound(c.type);
        EXPECT_EQ(PlayingClips(clips), c.plays);
    }
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

// The line is drawn anew for each win, so this looks at how often each came up and not at their
// order.
TEST_F(KitSceneTest, VictoryVariationDrawsBothLinesOverManyWins) {
    const std::set<EAudioClip> clips = {EAudioClip::VO_COMPLETE_1, EAudioClip::VO_COMPLETE_2};
    folder.Write("assets/SO_GameLanguageSoundVariation.json",
                 R"({ "class": "Pemlo::SO_GameLanguageSoundVariation", "name": "Voices",
      "fields": { "m_gameLanguageSounds": [
        { "type": "VICTORY_1", "contents": [ { "language": "English", "sound": "VO_COMPLETE_1" } ] },
        { "type": "VICTORY_2", "contents": [ { "language": "English", "sound": "VO_COMPLETE_2" } ] } ] } })");
    Start("", clips);
    SaveData_v01::GetInstance().SetGameLanguage("English");
    std::map<EAudioClip, int> heard;
    // With an even chance for both lines, 40 wins give about 20 each; five or fewer of either
    // would come up about once in 720,000 runs.
    for (int win = 0; win < 40; ++win) {
        Kavri::AudioManager::AudioHandler::GetInstance().StopChannel(
            Kavri::AudioManager::EAudioChannel(2));
        SO_GameLanguageSoundVariation::GetInstance()->PlayVictorySoundVariation();
        const auto playing = PlayingClips(clips);
        // Stops the test unless exactly one clip plays, which also makes it right to read the
        // first element below.
        ASSERT_EQ(playing.size(), 1u) << "exactly one victory line per win";
        ++heard[*playing.begin()];
    }
    EXPECT_GT(heard[EAudioClip::VO_COMPLETE_1], 5);
    EXPECT_GT(heard[EAudioClip::VO_COMPLETE_2], 5);
}

// The built-in asset against the pipeline's clip index: every type has a line in each of the
// four languages, and each line's clip is voiced in the language it is filed under.
TEST(BuiltInVoiceLinesTest, EveryTypeSpeaksEachLanguageWithAClipOfThatLanguage) {
    const auto asset = nlohmann::json::parse(
        ReadFile(BuildDataFolder() / "assets/SO_GameLanguageSoundVariation.json"));
    const auto index =
        nlohmann::json::parse(ReadFile(BuildDataFolder() / "media/audio/clips.json"));
    std::map<std::string, std::string> clipLanguage;
    for (const auto& clip : index.at("clips")) {
        // A clip without a language is kept with an empty one, so filing it under any of the four
        // languages fails the comparison.
        clipLanguage[clip.at("name").get<std::string>()] = clip.value("language", "");
    }
    const std::set<std::string> languages = {"English", "Spanish", "Indonesian", "Portuguese"};
    std::set<std::string> types;
    for (const auto& entry : asset.at("fields").at("m_gameLanguageSounds")) {
        const auto type = entry.at("type").get<std::string>();
        types.insert(type);
        std::set<std::string> spoken;
        for (const auto& content : entry.at("contents")) {
            const auto language = content.at("language").get<std::string>();
            const auto sound = content.at("sound").get<std::string>();
            // Checked before the lookup, because operator[] on a map would quietly add a missing
            // clip.
            ASSERT_TRUE(clipLanguage.contains(sound)) << sound;
            EXPECT_EQ(clipLanguage[sound], language) << type << " " << sound;
            spoken.insert(language);
        }
        // Equal sets mean that no language is missing and none is extra; a language listed twice
        // counts once.
        EXPECT_EQ(spoken, languages) << type;
    }
    // A new voice line type in the asset needs this number raised.
    EXPECT_EQ(types.size(), 9u);
}

// ---- victory display ----

class VictoryTest : public KitSceneTest {
protected:
    // The template, its animator files and its picture are copied first, because Start opens the
    // folder.
    void StartVictory() {
        for (const char* file :
             {"templates/VictoryAnimation.json", "anims/VictoryAnimation.controller.json",
              "anims/VictoryAnimation_Idle.clip.json", "anims/VictoryAnimation_Win.clip.json",
              "media/images/ui/button_star.png"}) {
            Copy(file);
        }
        Start("", {EAudioClip::SFX_VICTORY_CONFETTI});
    }
    static int Particles(const std::vector<engine::Ref<engine::ParticleSystem>>& systems) {
        int count = 0;
        for (const auto& system : systems) {
            // An empty reference adds nothing to the sum.
            count += system ? system->ParticleCount() : 0;
        }
        return count;
    }
};

// Follows one win along its timeline: nothing before it, the left burst with its sound, then the
// right burst, and back to hidden. The sizes are asserted first because the later steps index into
// these lists.
TEST_F(VictoryTest, TemplateBurstsLeftWithTheConfettiSoundThenRightAndHidesAgain) {
    StartVictory();
    VictoryAnimation* win = VictoryAnimation::Create(nullptr);
    ASSERT_NE(win, nullptr) << harness->Log().Text(engine::LogLevel::Error);
    ASSERT_EQ(win->leftParticles().size(), 3u);
    ASSERT_EQ(win->rightParticles().size(), 3u);
    ASSERT_EQ(win->partyPopperSprites().size(), 2u);
    ASSERT_NE(win->animator(), nullptr);
    // Half a minute's worth is not needed; 30 frames are enough to show that nothing bursts by
    // itself while idle.
    harness->Step(30);
    // Nothing shows before the win.
    EXPECT_EQ(Particles(win->leftParticles()) + Particles(win->rightParticles()), 0);
    EXPECT_FALSE(win->partyPopperSprites()[0]->GetGameObject().ActiveSelf());

    win->PlayVictoryAnim(true);
    harness->Step(2);
    EXPECT_TRUE(win->animator()->IsInState("Win"));
    EXPECT_TRUE(win->partyPopperSprites()[0]->GetGameObject().ActiveSelf());
    // The win clip's first event, at 0.3 s, bursts the left side with the confetti sound.
    harness->StepSeconds(0.36);
    EXPECT_GT(Particles(win->leftParticles()), 0);
    // At this point the left side's event has passed and the right side's has not, so the waits
    // have to follow the clip if its times change.
    EXPECT_EQ(Particles(win->rightParticles()), 0);
    EXPECT_EQ(PlayingClips({EAudioClip::SFX_VICTORY_CONFETTI}),
              std::set<EAudioClip>{EAudioClip::SFX_VICTORY_CONFETTI});
    // Brings the run to a little over half a second, past the right side's burst.
    harness->StepSeconds(0.2);
    EXPECT_GT(Particles(win->rightParticles()), 0);
    EXPECT_GT(win->partyPopperSprites()[1]->GetTransform().LocalScale().x, 1.0f);

    if (const char* look = std::getenv("PEMLO_LOOK_DIR")) {
        harness->StepSeconds(0.5);
        EXPECT_TRUE(SaveScreen(*harness, std::filesystem::path(look) / "victory.png"));
    }
    // The one call has to reach both poppers, whatever order they had before.
    win->SetPartyPopperSpriteIndex(8);
    for (const auto& popper : win->partyPopperSprites()) {
        EXPECT_EQ(popper->SortingOrder(), 8);
    }
    win->PlayVictoryAnim(false);
    harness->Step(2);
    EXPECT_TRUE(win->animator()->IsInState("Idle"));
    EXPECT_FALSE(win->partyPopperSprites()[0]->GetGameObject().ActiveSelf());
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
    // Warnings count here too, so a reference that is reported without being an error also fails
    // the test.
    EXPECT_EQ(harness->Log().Count(engine::LogLevel::Warning), 0u)
        << harness->Log().Text(engine::LogLevel::Warning);
}

// The round may end while the win clip still has events to come; they must not reach the destroyed
// object.
TEST_F(VictoryTest, DestroyedWithTheRoundWhileItsBurstsAreDue) {
    StartVictory();
    VictoryAnimation* win = VictoryAnimation::Create(nullptr, {1, 2, 0});
    ASSERT_NE(win, nullptr);
    EXPECT_EQ(win->GetTransform().Position(), engine::Vector3(1, 2, 0));
    win->PlayVictoryAnim(true);
    // Stops short of the first event at 0.3 s, so both bursts are still due.
    harness->StepSeconds(0.1);
    engine::Destroy(&win->GetGameObject());
    // Long enough for both bursts to have come due if anything were still running.
    harness->StepSeconds(1.0);
    EXPECT_EQ(engine::FindObjectOfType<VictoryAnimation>(), nullptr);
    EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
}

// ---- fireworks ----

std::string FireworksScene(int images, int colours) {
    // Five entries, so a scene may ask for five colours at most.
    const char* palette[] = {"#FF5A5FFF", "#FFD23FFF", "#5CC75FFF", "#4D7CFFFF", "#9B6BFFFF"};
    std::string children;
    std::string refs;
    std::string colourList;
    for (int i = 0; i < images; ++i) {
        // Images start inactive and black, so lighting one shows in both its state and its colour.
        // Doubled braces come out of fmt as single ones.
        children += fmt::format(R"({}{{ "name": "Firework{}", "id": "fw{}", "active": false,
            "rectTransform": {{ "sizeDelta": [40, 40] }},
            "components": [ {{ "class": "engine::Image", "fields": {{ "m_color": "#000000FF" }} }} ] }})",
                                i ? ", " : "", i, i);
        // Points to the id given to the child above: two images give "#fw0" and "#fw1", in the
        // same order as the children.
        refs += fmt::format("{}\"#fw{}\"", i ? ", " : "", i);
    }
    for (int i = 0; i < colours; ++i) {
        colourList += fmt::format("{}\"{}\"", i ? ", " : "", palette[i]);
    }
    return fmt::format(R"({{ "name": "Fireworks", "rectTransform": {{}},
        "components": [ {{ "class": "engine::Canvas" }},
          {{ "class": "Pemlo::VictoryFireworksScript", "fields": {{
             "m_fireworksColors": [{}], "m_fireworksImages": [{}] }} }} ],
        "children": [ {} ] }})",
                       colourList, refs, children);
}

// The counts shape the scene. More images than colours means that colours have to be used again.
struct FireworksCase {
    int images;
    int colours;
    // Every image of the run in a colour no earlier image took.
    bool distinct;
};

TEST_F(KitSceneTest, FireworksLightEveryImageOneTenthApartAndAlwaysEnd) {
    // In turn: colours to spare, just enough, too few, and none at all.
    const FireworksCase cases[] = {{3, 5, true}, {5, 5, true}, {5, 2, false}, {2, 0, false}};
    int n = 0;
    for (const FireworksCase& c : cases) {
        // All scenes are written before Start, numbered from 0; the second loop counts from 0
        // again to load them in the same order.
        folder.Write(fmt::format("scenes/Fireworks{}.json", n++),
                     "{ \"objects\": [ " + FireworksScene(c.images, c.colours) + " ] }");
    }
    Start("");
    n = 0;
    for (const FireworksCase& c : cases) {
        SCOPED_TRACE(fmt::format("{} images, {} colours", c.images, c.colours));
        // Leaves just this case's messages, so the warning looked for below cannot come from an
        // earlier one.
        harness->Log().Clear();
        ASSERT_TRUE(harness->LoadScene(fmt::format("Fireworks{}", n++)));
        harness->Step();
        engine::GameObject* root = engine::FindGameObject("Fireworks");
        ASSERT_NE(root, nullptr);
        auto* fireworks = root->GetComponent<VictoryFireworksScript>();
        std::vector<engine::Image*> images;
        for (int i = 0; i < c.images; ++i) {
            images.push_back(
                root->GetTransform().GetChild(i)->GetGameObject().GetComponent<engine::Image>());
        }
        fireworks->PlayVictoryFireworks();
        // -1 marks an image that has not been lit yet.
        std::vector<double> litAt(images.size(), -1.0);
        const double start = engine::Time::TimeSinceStart();
        ASSERT_TRUE(harness->StepUntil(
            [&] {
                for (std::size_t i = 0; i < images.size(); ++i) {
                    if (litAt[i] < 0 && images[i]->GetGameObject().ActiveSelf()) {
                        litAt[i] = engine::Time::TimeSinceStart() - start;
                    }
                }
                // The list of used colours is also empty before the first image is lit, so the
                // last image has to be lit as well before the run counts as over.
                return fireworks->usedColorIndexes().empty() && litAt.back() >= 0;
            },
            120))
            << "the run never ended";
        for (std::size_t i = 1; i < litAt.size(); ++i) {
            // Times are read once a frame, so a gap may be off by one frame at 60 a second: about
            // 0.083 to 0.117 seconds is accepted.
            EXPECT_NEAR(litAt[i] - litAt[i - 1], 0.1, 1.0 / 60.0 + 1e-6) << i;
        }
        std::set<std::uint32_t> colours;
        for (auto* image : images) {
            const engine::Color colour = image->GetColor();
            // Packs red, green and blue into one number so that a set can tell colours apart.
            // Cutting off the fraction does no harm, as equal colours are cut alike.
            colours.insert(static_cast<std::uint32_t>(colour.r * 255) << 16 |
                           static_cast<std::uint32_t>(colour.g * 255) << 8 |
                           static_cast<std::uint32_t>(colour.b * 255));
        }
        if (c.distinct) {
            EXPECT_EQ(colours.size(), images.size());
        } else if (c.colours > 0) {
            // With five images and two colours, both colours have to turn up, and no third one
            // such as the starting black.
            EXPECT_EQ(colours.size(), static_cast<std::size_t>(c.colours));
        } else {
            // Without colours the run still lights its images and ends, but it has to say so in
            // the log.
            EXPECT_TRUE(harness->Log().Contains(engine::LogLevel::Warning, "without colours"));
        }
        EXPECT_FALSE(harness->Log().HasErrors()) << harness->Log().Text(engine::LogLevel::Error);
    }
}

} // namespace
} // namespace Pemlo::test
