#pragma once

#include "engine/content/ContentHandle.h"
#include "engine/content/ContentSystem.h"
#include "engine/core/Component.h"

#include <string>

namespace Pemlo {

// "Scene_PackScene": opens the pack scene that the setting "app.pack-scene" names, a game's
// scene name or a content address (what `--scene=Scene_CleanUp` or
// `--scene=cleanup/scenes/Scene_TubePrototype.json` sets): starts the content system,
// downloads the pack of the catalogue's game whose scene lies in the same folder, then loads the
// scene. For a game's test scenes, without the start-up chain; a failure is logged and ends the
// app.
class PackSceneOpener : public engine::Component {
    ENGINE_OBJECT(PackSceneOpener, engine::Component, "Pemlo::PackSceneOpener")
public:
    void OnStarted() override;

    // A game's scene name ("Scene_CleanUp") as the address its catalogue entry gives; an address
    // as it is.
    static std::string AddressOf(const std::string& scene);
    // The pack label that holds `address`: the label of the catalogue's game whose scene is in
    // the same top folder ("cleanup/..."); empty when no game's is.
    static std::string LabelOf(const std::string& address);

private:
    void Download();
    void Open();
    void Fail(const std::string& why);

    std::string m_address;
    std::string m_label;
    engine::ContentHandle<bool> m_init;
    engine::ContentHandle<bool> m_download;
    engine::ContentHandle<engine::ContentScene> m_scene;
};

} // namespace Pemlo
