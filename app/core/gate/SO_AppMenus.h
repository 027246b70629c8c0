#pragma once

#include "engine/core/Template.h"
#include "framework/runtime/SO_Loadable.h"

#include <memory>
#include <vector>

namespace Pemlo {

// The app's menu templates (the gate, the parents' area, ...). They join the menu stack's list
// when this asset is initialised (before the first scene, or on first use); kept apart from
// the framework's own list so that programs without the app's classes never read them.
class SO_AppMenus : public Kavri::SO_Loadable<SO_AppMenus> {
    ENGINE_OBJECT(SO_AppMenus, Kavri::SO_Loadable<SO_AppMenus>, "Pemlo::SO_AppMenus")
public:
    // Makes sure the app's templates are in the stack's list.
    static void EnsureListed();

protected:
    void Initialize() override;
    void UnInitialize() override {}

private:
    std::vector<std::shared_ptr<engine::Template>> m_menuPrefabs;
    ENGINE_FIELDS(m_menuPrefabs)
};

} // namespace Pemlo
