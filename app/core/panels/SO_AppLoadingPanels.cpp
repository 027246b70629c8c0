/*
 * Adds the app's panel templates to the framework's panel list when this asset is initialised;
 * without that list nothing happens.
 */
#include "app/core/panels/SO_AppLoadingPanels.h"

#include "framework/panels/SO_LoadingPanels.h"

namespace Pemlo {

ENGINE_REGISTER(SO_AppLoadingPanels)

void SO_AppLoadingPanels::EnsureListed() {
    (void)GetInstance();
}

void SO_AppLoadingPanels::Initialize() {
    if (auto panels = Kavri::SO_LoadingPanels::GetInstance()) {
        panels->AddLoadingPanelPrefabs(m_loadingPanelPrefabs);
    }
}

} // namespace Pemlo
