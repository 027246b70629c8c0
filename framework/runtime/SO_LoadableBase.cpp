/*
 * Builds the table of data assets on demand and drives each asset through its life. LOADABLE_DICT
 * loads the assets, clears their flags and enables them; InitInRuntime registers and initialises
 * an asset; UpdateDisposer undoes the initialisation when the runtime object is destroyed.
 * ResetTable disables the assets and empties the table, so the next look-up loads them anew.
 */
#include "framework/runtime/SO_LoadableBase.h"

#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "framework/runtime/RuntimeManager.h"

namespace Kavri {

ENGINE_REGISTER(SO_LoadableBase)

namespace {

struct TableState {
    bool built = false;
    SO_LoadableBase::Table table;
};

TableState& State() {
    static TableState state;
    return state;
}

} // namespace

const SO_LoadableBase::Table& SO_LoadableBase::LOADABLE_DICT() {
    TableState& state = State();
    if (state.built) {
        return state.table;
    }
    // Set before loading, so a look-up made from OnEnabled gets the entries gathered so far
    // instead of starting a second build. It also stays set after a duplicate: names A, B, A, C
    // leave a table of A and B until ResetTable.
    state.built = true;
    for (auto& asset : engine::Resources::LoadAll<SO_LoadableBase>()) {
        const std::string& name = asset->AssetName();
        for (const auto& [existing, other] : state.table) {
            if (existing == name) {
                // Names must be unique; the table stops here, as a broken build would.
                engine::Log::ErrorF("Two data assets are named {}; the table of data assets "
                                    "stops before the second one",
                                    name);
                return state.table;
            }
        }
        state.table.emplace_back(name, asset);
        asset->m_hasInitialized = false;
        asset->OnEnabled();
    }
    return state.table;
}

void SO_LoadableBase::ResetTable() {
    TableState& state = State();
    for (auto& [name, asset] : state.table) {
        asset->OnDisabled();
    }
    state = TableState{};
}

void SO_LoadableBase::InitInRuntime() {
    if (m_hasInitialized) {
        return;
    }
    // Registering comes first, so if no runtime object can be made, the exception leaves the asset
    // uninitialised and Initialize has not run.
    RuntimeManager::Register(*this, [this] { UpdateDisposer(); });
    Initialize();
    m_hasInitialized = true;
}

void SO_LoadableBase::UpdateDisposer() {
    UnInitialize();
    m_hasInitialized = false;
}

void SO_LoadableBase::LogMissing(const std::string& className) {
    engine::Log::ErrorF("No asset of {} exists among the built-in resources", className);
}

void SO_LoadableBase::LogSeveral(const std::string& className, const std::string& returned) {
    engine::Log::WarningF("More than one {} exists among the built-in resources; returning {}",
                          className, returned);
}

void SO_LoadableBase::LogWrongClass(const std::string& assetName,
                                    const std::string& fullClassName) {
    engine::Log::ErrorF("The asset {} is not a {}", assetName, fullClassName);
}

} // namespace Kavri
