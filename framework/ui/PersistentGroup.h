#pragma once

#include <string>

namespace engine {
class Transform;
}

namespace Kavri {

// A new object in the persistent set, so it survives every scene load; answers its transform.
engine::Transform* CreatePersistentGroup(const std::string& name);

} // namespace Kavri
