/*
 * Opens a single pack scene named by a setting, one asynchronous step after another. OnStarted
 * turns the setting into an address and a pack label, Download fetches that pack once the content
 * system has started, and Open replaces the current scene. The handles are members, so each step
 * can read the result of the one before. Every failure ends in Fail, which quits the app with code
 * 1.
 */
#include "app/core/startup/PackSceneOpener.h"

#include "app/core/catalog/SO_MiniGameData.h"
#include "app/core/kit/ContentStart.h"
#include "engine/core/App.h"
#include "engine/core/Log.h"
#include "engine/core/Ref.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Settings.h"

namespace Pemlo {

ENGINE_REGISTER(PackSceneOpener)

namespace {

// "cleanup/scenes/Scene_TubePrototype.json" gives "cleanup"; an address without a slash gives an
// empty string.
std::string TopFolder(const std::string& address) {
    const auto slash = address.find('/');
    return slash == std::string::npos ? std::string() : address.substr(0, slash);
}

} // namespace

std::string PackSceneOpener::LabelOf(const std::string& address) {
    const std::string folder = TopFolder(address);
    const auto catalogue = SO_MiniGameData::GetInstance();
    // An empty folder must stop here, or it would match any game whose address has no folder
    // either.
    if (folder.empty() || !catalogue) {
        return {};
    }
    for (const SMiniGameData& game : catalogue->miniGameDatas()) {
        if (TopFolder(game.sceneAssetReference.address) == folder) {
            return game.assetLabel.labelString;
        }
    }
    return {};
}

std::string PackSceneOpener::AddressOf(const std::string& scene) {
    if (scene.find('/') != std::string::npos) {
        return scene;
    }
    // The leading slash makes the whole file name count: "/Scene_CleanUp.json" does not match
    // "cleanup/MyScene_CleanUp.json".
    const std::string file = "/" + scene + ".json";
    const auto catalogue = SO_MiniGameData::GetInstance();
    for (const SMiniGameData& game :
         catalogue ? catalogue->miniGameDatas() : std::vector<SMiniGameData>{}) {
        const std::string& address = game.sceneAssetReference.address;
        // The size test comes first because the subtraction would wrap around for an address
        // shorter than the file name.
        if (address.size() > file.size() &&
            address.compare(address.size() - file.size(), file.size(), file) == 0) {
            return address;
        }
    }
    // An unknown name comes back without a slash, so LabelOf finds no label and OnStarted fails.
    return scene;
}

void PackSceneOpener::OnStarted() {
    Component::OnStarted();
    m_address = AddressOf(engine::Settings::Get("app.pack-scene", ""));
    m_label = LabelOf(m_address);
    if (m_label.empty()) {
        Fail("it is neither built in nor in the folder of a game of the catalogue");
        return;
    }
    m_init = StartContentFor(*this, &PackSceneOpener::Download);
}

void PackSceneOpener::Download() {
    if (!m_init.Succeeded()) {
        Fail("the content catalogue could not be read");
        return;
    }
    m_download = engine::ContentSystem::DownloadDependencies(m_label);
    m_download.OnCompleted([self = engine::Ref<PackSceneOpener>(this)](const auto& done) {
        if (!self) {
            return;
        }
        if (done.Succeeded()) {
            self->Open();
        } else {
            self->Fail("its pack '" + self->m_label + "' did not download: " + done.Error());
        }
    });
}

void PackSceneOpener::Open() {
    engine::Log::InfoF("Opening the pack scene '{}'", m_address);
    m_scene = engine::ContentSystem::LoadScene(engine::ContentRef{m_address},
                                               engine::LoadSceneMode::Single);
    // Loading in Single mode can take this component away with its scene, so success is logged
    // from the result alone and just the failure needs self.
    m_scene.OnCompleted([self = engine::Ref<PackSceneOpener>(this)](const auto& done) {
        if (done.Succeeded()) {
            engine::Log::InfoF("Opened the pack scene '{}'", done.Result().name);
        } else if (self) {
            self->Fail(done.Error());
        }
    });
}

void PackSceneOpener::Fail(const std::string& why) {
    engine::Log::ErrorF("The scene '{}' cannot be opened: {}", m_address, why);
    if (engine::App* app = engine::App::Current()) {
        app->Quit(1);
    }
}

} // namespace Pemlo
