/*
 * Answers questions about the screen from the current RenderModule. Before a module exists, Width
 * and Height fall back to the size in the app's options, and to 0 without an app. SetResolution
 * has no such fallback and returns false without a module.
 */
#include "engine/render/Screen.h"

#include "engine/core/App.h"
#include "engine/render/RenderDevice.h"
#include "engine/render/RenderModule.h"

namespace engine {

namespace {

constexpr float kDefaultDpi = 96.0f;

} // namespace

int Screen::Width() {
    if (RenderModule* module = RenderModule::Current()) {
        return module->ScreenWidth();
    }
    App* app = App::Current();
    return app ? app->Options().width : 0;
}

int Screen::Height() {
    if (RenderModule* module = RenderModule::Current()) {
        return module->ScreenHeight();
    }
    App* app = App::Current();
    return app ? app->Options().height : 0;
}

Rect Screen::SafeArea() {
    return {0.0f, 0.0f, static_cast<float>(Width()), static_cast<float>(Height())};
}

// Asks SDL about the display that holds the window, so the result can change when the window moves
// to another monitor.
float Screen::Dpi() {
    RenderModule* module = RenderModule::Current();
    RenderDevice* device = module ? module->Device() : nullptr;
    if (!device || device->IsHeadless()) {
        return kDefaultDpi;
    }
    float dpi = 0.0f;
    const int display = SDL_GetWindowDisplayIndex(device->Window());
    // SDL reports a failed display lookup as a negative index, which must be caught before the DPI
    // query.
    if (display < 0 || SDL_GetDisplayDPI(display, &dpi, nullptr, nullptr) != 0 || !(dpi > 0.0f)) {
        return kDefaultDpi;
    }
    return dpi;
}

bool Screen::SetResolution(int width, int height) {
    RenderModule* module = RenderModule::Current();
    return module && module->SetScreenSize(width, height);
}

} // namespace engine
