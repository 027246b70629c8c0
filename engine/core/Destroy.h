#pragma once

namespace engine {

class Component;
class GameObject;

// Deferred: the target stays usable until the end of this frame's updates, then the lifecycle
// tears it down with its hooks. Null is ignored; a Transform cannot be destroyed on its own.
void Destroy(GameObject* object);
void Destroy(Component* component);

} // namespace engine
