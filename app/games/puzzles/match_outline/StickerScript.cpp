/*
 * Scales a dealt sticker to its tray size in Init and records its resting point in OnStarted.
 */
#include "app/games/puzzles/match_outline/StickerScript.h"

#include "app/games/puzzles/match_outline/MatchOutlineManager.h"
#include "engine/core/Transform.h"

namespace Pemlo::MatchingOutline {

ENGINE_REGISTER(StickerScript)

void StickerScript::OnStarted() {
    ASpawnable::OnStarted();
    const engine::Vector3 position = GetTransform().Position();
    startingPos = {position.x, position.y};
}

void StickerScript::Init(engine::Collider2D*& collider) {
    ASpawnable::Init(collider);
    float factor = 0.8f;
    if (MatchOutlineManager* manager = MatchOutlineManager::GetInstance()) {
        factor = manager->stickersDefaultScaleFactor;
    }
    // Multiplies the current scale, so a second Init would shrink it again: 0.8, then 0.64.
    GetTransform().SetLocalScale(GetTransform().LocalScale() * factor);
}

} // namespace Pemlo::MatchingOutline
