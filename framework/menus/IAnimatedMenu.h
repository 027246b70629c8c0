/*
 * Lets SO_Menu::HideTopMenu hide an animator-driven menu without knowing its class.
 */
#pragma once

namespace engine {
class Animator;
}

namespace Kavri {

class IAnimatedMenu {
public:
    virtual ~IAnimatedMenu() = default;
    virtual void AssignRuntimeAnimator(engine::Animator* animator) = 0;
    virtual void HideMenu() = 0;
};

} // namespace Kavri
