/*
 * Copies object trees in two passes. CloneStructure first creates the objects and components and
 * records in the context which copy stands for which original; CopyFields then copies the field
 * values with that map complete. CloneDetached runs both passes outside any scene. The two
 * Instantiate overloads rename the result, settle its placement and only then hand it to a parent
 * or the active scene.
 */
#include "engine/core/Instantiate.h"
#include "engine/core/App.h"
#include "engine/core/Lifecycle.h"
#include "engine/core/Log.h"
#include "engine/core/RectTransform.h"
#include "engine/core/Scene.h"
#include "engine/core/SceneManager.h"

#include <typeinfo>

namespace engine {
namespace {

// Non-owning link between an original component and its copy, both of the same class, for use by
// CopyFields.
struct ComponentPair {
    const Component* source;
    Component* copy;
};

// Builds the copy's objects and components (no fields yet) and records the mapping.
std::unique_ptr<GameObject> CloneStructure(const GameObject& source, CopyContext& context,
                                           std::vector<ComponentPair>& pairs) {
    const bool rect = dynamic_cast<const RectTransform*>(&source.GetTransform()) != nullptr;
    auto copy = std::make_unique<GameObject>(source.Name(),
                                             rect ? TransformKind::Rect : TransformKind::Plain);
    copy->SetTag(source.Tag());
    copy->SetLayer(source.Layer());
    // The copy has no scene yet, so this only stores the flag and starts nothing.
    copy->SetActive(source.ActiveSelf());
    context.remap[&source] = copy.get();
    context.remap[&source.GetTransform()] = &copy->GetTransform();
    pairs.push_back({&source.GetTransform(), &copy->GetTransform()});
    // Index 0 is the transform, which the GameObject constructor has already made.
    for (std::size_t i = 1; i < source.ComponentCount(); ++i) {
        const Component* original = source.ComponentAt(i);
        if (original->IsDestroyPending()) {
            continue;
        }
        const TypeInfo& type = original->GetType();
        if (!type.create) {
            Log::ErrorF("Cannot copy {} on '{}': the class cannot be created", type.fullName,
                        source.Name());
            continue;
        }
        std::unique_ptr<Object> made = type.create();
        const Object& madeRef = *made;
        // create() builds the class that GetType() reports. If a subclass inherits that report
        // from its base, the dynamic types differ, and the component is skipped rather than copied
        // as the base class.
        if (typeid(madeRef) != typeid(*original)) {
            Log::ErrorF("Cannot copy a component of '{}': its class does not declare itself "
                        "(ENGINE_OBJECT) and would be copied as {}",
                        source.Name(), type.fullName);
            continue;
        }
        auto* component = static_cast<Component*>(made.release());
        component->SetEnabled(original->Enabled());
        copy->AddComponentInstance(std::unique_ptr<Component>(component));
        context.remap[original] = component;
        pairs.push_back({original, component});
    }
    for (std::size_t i = 0; i < source.ChildCount(); ++i) {
        const GameObject* child = source.Child(i);
        // Children waiting to be destroyed are left out together with everything below them.
        if (!child->IsDestroyPending()) {
            copy->AdoptChild(CloneStructure(*child, context, pairs));
        }
    }
    return copy;
}

// Runs after the whole tree exists, because a field may refer to an object or component that is
// created later in the walk and would not yet be in the map.
void CopyFields(const std::vector<ComponentPair>& pairs, CopyContext& context) {
    for (const auto& pair : pairs) {
        const Component* source = pair.source;
        Component* target = pair.copy;
        source->GetType().ForEachField([&](const TypeInfo& owner, const FieldInfo& field) {
            field.copy(owner.fromConstObject(source), owner.fromObject(target), context);
        });
    }
}

// Creates and activates a scene if there is none. Placement must be finished by now, since the
// object joins a live scene here.
void AddToActiveScene(App& app, std::unique_ptr<GameObject> object) {
    Scene* scene = app.Scenes().ActiveScene();
    if (!scene) {
        scene = app.Scenes().CreateScene("Untitled");
        app.Scenes().SetActiveScene(*scene);
    }
    scene->AddRoot(std::move(object));
}

} // namespace

std::unique_ptr<GameObject> CloneDetached(const GameObject& original) {
    CopyContext context;
    std::vector<ComponentPair> pairs;
    auto copy = CloneStructure(original, context, pairs);
    CopyFields(pairs, context);
    // Writes the position back unchanged, so that the value stored by the field copy also passes
    // through the transform's setter.
    copy->GetTransform().SetLocalPosition(copy->GetTransform().LocalPosition());
    return copy;
}

GameObject* Instantiate(const GameObject& original, Transform* parent) {
    App* app = App::Current();
    if (!app) {
        Log::Error("Instantiate needs a running app");
        return nullptr;
    }
    std::unique_ptr<GameObject> copy = CloneDetached(original);
    copy->SetName(original.Name() + "(Clone)");
    // Taken before the move; the object keeps its address when ownership changes hands.
    GameObject* raw = copy.get();
    if (parent) {
        // Local placement is kept relative to the new parent, like a fresh child.
        parent->GetGameObject().AdoptChild(std::move(copy));
    } else {
        // A nested original's local values mean nothing at the root: keep where it is seen.
        const Transform& source = original.GetTransform();
        Transform& placed = copy->GetTransform();
        // With a parent at x = 10 and a local x of 2, both unrotated and unscaled, the original is
        // seen at 12, so the copy goes to 12 instead of 2. An original without a parent needs no
        // conversion.
        if (original.Parent()) {
            placed.SetPositionAndRotation(source.Position(), source.Rotation());
            placed.SetLocalScale(source.LossyScale());
        }
        AddToActiveScene(*app, std::move(copy));
    }
    return raw;
}

GameObject* Instantiate(const GameObject& original, Transform* parent, const Vector3& position,
                        const Quaternion& rotation) {
    App* app = App::Current();
    if (!app) {
        Log::Error("Instantiate needs a running app");
        return nullptr;
    }
    std::unique_ptr<GameObject> copy = CloneDetached(original);
    copy->SetName(original.Name() + "(Clone)");
    GameObject* raw = copy.get();
    // Placed before it joins the scene, so its hooks already see the final placement.
    if (parent) {
        // Converts the world position into the parent's space: for an unrotated, unscaled parent
        // at x = 10, a position of x = 12 becomes a local x of 2.
        copy->GetTransform().SetLocalPosition(parent->InverseTransformPoint(position));
        // World rotation is the parent's times the local one, so the parent's is undone from the
        // left. With a parent turned 30 degrees and 90 wanted about the same axis, the local turn
        // is 60.
        copy->GetTransform().SetLocalRotation(Quaternion::Inverse(parent->Rotation()) * rotation);
        parent->GetGameObject().AdoptChild(std::move(copy));
    } else {
        copy->GetTransform().SetPositionAndRotation(position, rotation);
        AddToActiveScene(*app, std::move(copy));
    }
    return raw;
}

} // namespace engine
