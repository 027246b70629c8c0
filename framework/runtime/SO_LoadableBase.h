/*
 * Gives data assets one shared table, two ways to search it and a common life cycle. Both look-ups
 * build the table on first use, filter it by dynamic cast, and log an error and return null when
 * nothing fits. They do not initialise what they return; SO_Loadable or a start-up pass does that
 * through InitInRuntime, which leads to Initialize.
 */
#pragma once

#include "engine/core/DataAsset.h"
#include "framework/runtime/ERuntimeLoadOption.h"
#include "framework/runtime/RoutineOwner.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace Kavri {

class RuntimeManager;

// A data asset the framework finds by type or by asset name among the built-in resources,
// initialises once (in the phase its loadOption names, or at its first GetInstance) and
// registers with the runtime object.
class SO_LoadableBase : public engine::DataAsset, public RoutineOwner {
    ENGINE_OBJECT(SO_LoadableBase, engine::DataAsset, "Kavri::SO_LoadableBase")
public:
    using Table = std::vector<std::pair<std::string, std::shared_ptr<SO_LoadableBase>>>;

    SO_LoadableBase() = default;

    ERuntimeLoadOption loadOption() const { return m_loadOption; }

    // Every built-in data asset of this kind by asset name, in the order they were found.
    static const Table& LOADABLE_DICT();
    static void ResetTable();

    // These callbacks have empty bodies so that a subclass overrides just those it needs;
    // Initialize and UnInitialize must be supplied.
    virtual void OnEnabled() {}
    virtual void OnDisabled() {}
    virtual void OnApplicationPause(bool isPaused) { (void)isPaused; }
    virtual void OnApplicationFocus(bool hasFocus) { (void)hasFocus; }
    virtual void OnApplicationQuit() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    void InitInRuntime();

protected:
    virtual void Initialize() = 0;
    virtual void UnInitialize() = 0;
    bool hasInitialized() const { return m_hasInitialized; }

    template <typename T>
    static std::shared_ptr<T> GetInstance();
    template <typename T>
    static std::shared_ptr<T> GetInstance(const std::string& instanceName);

    static void LogMissing(const std::string& className);
    static void LogSeveral(const std::string& className, const std::string& returned);
    static void LogWrongClass(const std::string& assetName, const std::string& fullClassName);

private:
    friend class RuntimeManager;
    void UpdateDisposer();

    // With this default no start-up pass picks the asset, so it waits for a GetInstance call
    // through SO_Loadable.
    ERuntimeLoadOption m_loadOption = ERuntimeLoadOption::NEVER_AUTO_LOAD;
    bool m_hasInitialized = false;

public:
    using FieldsOwner = SO_LoadableBase;
    static void DeclareFields(engine::TypeBuilder<SO_LoadableBase>& builder) {
        builder.Field("loadOption", &SO_LoadableBase::m_loadOption);
    }
};

// Returns the first asset whose class is T or derives from it. The walk goes on after a hit only
// to detect a second: with a and b both of class T, b triggers the warning, the walk ends and a is
// returned.
template <typename T>
std::shared_ptr<T> SO_LoadableBase::GetInstance() {
    std::shared_ptr<T> found;
    std::string foundName;
    for (const auto& [name, asset] : LOADABLE_DICT()) {
        auto match = std::dynamic_pointer_cast<T>(asset);
        if (!match) {
            continue;
        }
        if (found) {
            LogSeveral(T::StaticType().simpleName, foundName);
            break;
        }
        found = std::move(match);
        foundName = name;
    }
    if (!found) {
        LogMissing(T::StaticType().simpleName);
    }
    return found;
}

template <typename T>
std::shared_ptr<T> SO_LoadableBase::GetInstance(const std::string& instanceName) {
    for (const auto& [name, asset] : LOADABLE_DICT()) {
        if (name != instanceName) {
            continue;
        }
        if (auto match = std::dynamic_pointer_cast<T>(asset)) {
            return match;
        }
        // Names are unique in the table, so the walk can stop here. Control then reaches
        // LogMissing too: a wrong class logs two errors, an unknown name one.
        LogWrongClass(instanceName, T::StaticType().fullName);
        break;
    }
    LogMissing(T::StaticType().simpleName);
    return nullptr;
}

} // namespace Kavri
