/*
 * Throws the error that ends FindPrefabComponent when no template matches.
 */
#include "framework/ui/PrefabLookup.h"

#include "engine/core/Ref.h"

namespace Kavri {

void ThrowPrefabNotFound(const std::string& fullClassName) {
    throw engine::MissingReferenceError(fullClassName + " : Prefab not found");
}

} // namespace Kavri
