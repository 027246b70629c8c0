/*
 * Carries out the fixture's longer steps: publishing the packs a test did not publish itself,
 * switching a game off in the test's data, and getting through the parental gate. The first two
 * work on JSON under assets and belong before the app starts, while the third drives the running
 * app by taps.
 */
#include "tests/app/core/parents/ParentsAreaTestKit.h"

#include "app/core/gate/ParentsGateMenu.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <fstream>
#include <set>

namespace Pemlo::test {

void ParentsAreaFixture::PublishTheRest() {
    // A set, because a label may stand in several records or under several languages, and each
    // pack needs one catalogue entry.
    std::set<std::string> labels;
    const nlohmann::json games =
        nlohmann::json::parse(ReadFile(BuildDataFolder() / "assets/SO_MiniGameData.json"));
    for (const auto& record : games["fields"]["m_miniGameDatas"]) {
        labels.insert(record["assetLabel"]["labelString"].get<std::string>());
    }
    const nlohmann::json playlist =
        nlohmann::json::parse(ReadFile(BuildDataFolder() / "assets/SO_VideoPlaylist.json"));
    for (const auto& language : playlist["fields"]["m_videoLanguages"]) {
        for (const auto& video : language["videos"]) {
            labels.insert(video["assetLabel"]["labelString"].get<std::string>());
        }
    }
    for (const std::string& label : labels) {
        // A pack the test published itself keeps its behaviour and size, and a second Start on the
        // same fixture adds nothing twice.
        const bool published = std::any_of(catalog.begin(), catalog.end(),
                                           [&](const auto& pack) { return pack.label == label; });
        if (!label.empty() && !published) {
            Publish(label);
        }
    }
}

void ParentsAreaFixture::MakeUnavailable(EMiniGame game) {
    // Edits the fixture's own resources, not the build's data folder that PublishTheRest reads.
    const std::filesystem::path file = resources.Path() / "assets/SO_MiniGameData.json";
    nlohmann::json games = nlohmann::json::parse(ReadFile(file));
    for (auto& record : games["fields"]["m_miniGameDatas"]) {
        if (record["type"] == MiniGameName(game)) {
            record["availability"] = "NONE";
        }
    }
    WriteFile(file, games.dump(1));
}

void ParentsAreaFixture::PassGate(EMenuTabToOpen tab) {
    ParentsGateMenu::Show();
    ParentsGateMenu* gate = ParentsGateMenu::GetInstance();
    ASSERT_NE(gate, nullptr);
    gate->Init(tab);
    Settle();
    // In 2025, for example, this gives 1990, typed as the keys 1, 9, 9 and 0.
    const std::string year = std::to_string(ParentsGateMenu::CurrentYear() - 35);
    for (char digit : year) {
        engine::Transform* key =
            gate->GetTransform().Find(std::string("Content/Panel/Pad/Key") + digit);
        ASSERT_NE(key, nullptr);
        Tap(key->GetGameObject());
    }
    ASSERT_TRUE(harness->StepUntil([] {
        return ParentsGateMenu::GetInstance() == nullptr && ParentsMenu::GetInstance() &&
               MenusStill();
    })) << harness->Log().Text(engine::LogLevel::Error);
    harness->Step();
}

} // namespace Pemlo::test
