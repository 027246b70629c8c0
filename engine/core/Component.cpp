/*
 * Carries out the component calls that need more than the component's own fields: transform access
 * goes to the owning game object, enabling goes to the running app's lifecycle, and routines go to
 * its scheduler.
 */
#include "engine/core/Component.h"

#include "engine/core/App.h"
#include "engine/core/GameObject.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Transform.h"

namespace engine {

ENGINE_REGISTER(Component)

Component::~Component() = default;

Transform& Component::GetTransform() const {
    return m_gameObject->GetTransform();
}

void Component::SetEnabled(bool enabled) {
    if (m_enabled == enabled) {
        return;
    }
    App* app = App::Current();
    // The flag is written directly only when there is no app, no game object or no scene.
    // Otherwise the whole change is left to the lifecycle, which is a friend of this class.
    if (app && m_gameObject && m_gameObject->GetScene()) {
        app->GetLifecycle().SetComponentEnabled(*this, enabled);
    } else {
        m_enabled = enabled;
    }
}

bool Component::IsActiveAndEnabled() const {
    return m_enabled && m_gameObject && m_gameObject->ActiveInHierarchy();
}

RoutineHandle Component::StartRoutine(Routine routine) {
    App* app = App::Current();
    if (!app) {
        Log::Error("A routine cannot start without a running app");
        return {};
    }
    return app->Routines().Start(*this, std::move(routine));
}

void Component::StopRoutine(const RoutineHandle& handle) {
    if (App* app = App::Current()) {
        app->Routines().Stop(handle);
    }
}

void Component::StopAllRoutines() {
    if (App* app = App::Current()) {
        app->Routines().StopAll(*this);
    }
}

} // namespace engine
