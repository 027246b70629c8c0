#pragma once

#include "engine/core/Template.h"
#include "framework/runtime/SO_Loadable.h"

#include <memory>
#include <vector>

namespace Pemlo {

// The app's notice and loading panel templates. They join the panel stack's list when this
// asset is initialised (before the first scene, or on first use); kept apart from the
// framework's own list so that programs without the app's classes never read them.
class SO_AppLoadingPanels : public Kavri::SO_Loadable<SO_AppLoadingPanels> {
    ENGINE_OBJECT(SO_AppLoadingPanels, Kavri::SO_Loadable<SO_AppLoadingPanels>,
                  "Pemlo::SO_AppLoadingPanels")
public:
    // Makes sure the app's templates are in the stack's list.
    static void EnsureListed();

protected:
    void Initialize() override;
    void UnInitialize() override {}

private:
    std::vector<std::shared_ptr<engine::Template>> m_loadingPanelPrefabs;
    ENGINE_FIELDS(m_loadingPanelPrefabs)
};

} // namespace Pemlo
