/*
 * Components that make lifecycle hooks visible to tests: one writes the hooks it receives into a
 * shared journal and then runs an action the test has planted, the other throws. The journal is
 * static and outlives a test, so a test that compares it must clear it first.
 */
#pragma once

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

#include <functional>
#include <string>
#include <vector>

namespace engine::test {

// Records every hook as "<object>.<Hook>" in one shared journal.
class HookRecorder : public Component {
    ENGINE_OBJECT(HookRecorder, Component, "engine::test::HookRecorder")
public:
    static std::vector<std::string>& Journal();

    void OnCreated() override {
        Record("OnCreated");
        Run(inOnCreated);
    }
    void OnEnabled() override {
        Record("OnEnabled");
        Run(inOnEnabled);
    }
    void OnStarted() override { Record("OnStarted"); }
    void OnFrame() override {
        ++frames;
        // Frame hooks are journalled only on request, so stepping a frame does not add lines to
        // the sequences that tests compare exactly.
        if (recordFrames) {
            Record("OnFrame");
        }
    }
    void OnLateFrame() override {
        if (recordFrames) {
            Record("OnLateFrame");
        }
    }
    void OnDisabled() override {
        Record("OnDisabled");
        Run(inOnDisabled);
    }
    void OnDestroyed() override {
        Record("OnDestroyed");
        Run(inOnDestroyed);
    }
    void OnAppPause(bool paused) override {
        Record(paused ? "OnAppPause(true)" : "OnAppPause(false)");
    }
    void OnAppQuit() override { Record("OnAppQuit"); }

    int frames = 0;
    bool recordFrames = false;
    int value = 0;
    Ref<GameObject> target;
    Ref<HookRecorder> peer;
    // What a hook does after recording itself (not copied by Instantiate: undeclared).
    std::function<void(HookRecorder&)> inOnCreated;
    std::function<void(HookRecorder&)> inOnEnabled;
    std::function<void(HookRecorder&)> inOnDisabled;
    std::function<void(HookRecorder&)> inOnDestroyed;

private:
    void Run(const std::function<void(HookRecorder&)>& action) {
        // Calling an empty std::function throws std::bad_function_call, so a hook without an
        // action stops here.
        if (action) {
            action(*this);
        }
    }
    void Record(const char* hook) { Journal().push_back(GetGameObject().Name() + "." + hook); }

    // Instantiate carries over these declared fields; the counter, the flag and the actions start
    // at their defaults in a copy.
    ENGINE_FIELDS(value, target, peer)
};

// Throws from OnFrame, to prove the loop survives it.
class Thrower : public Component {
    ENGINE_OBJECT(Thrower, Component, "engine::test::Thrower")
public:
    void OnFrame() override { throw std::runtime_error("boom"); }
};

} // namespace engine::test
