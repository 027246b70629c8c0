/*
 * Captures the rendered screen into a PNG by way of a short-lived component. SaveScreen puts it on
 * a new object, starts its routine and steps one frame. The routine leaves its texture in
 * `result`, which is then encoded and written, and one more step follows the object's destruction.
 */
#include "tests/app/core/kit/ScreenGrab.h"

#include "engine/core/Component.h"
#include "engine/core/Destroy.h"
#include "engine/core/GameObject.h"
#include "engine/core/Routine.h"
#include "engine/render/Screen.h"
#include "engine/render/Texture2D.h"

#include <fstream>

namespace Pemlo::test {
namespace {

class ScreenGrab : public engine::Component {
    ENGINE_OBJECT(ScreenGrab, engine::Component, "Pemlo::test::ScreenGrab")
public:
    std::shared_ptr<engine::Texture2D> result;

    engine::Routine Grab() {
        // The read waits for the end of the frame; before that the frame would not be fully drawn.
        co_await engine::EndOfFrame();
        const int width = engine::Screen::Width();
        const int height = engine::Screen::Height();
        result = engine::Texture2D::Create(width, height);
        if (result && !result->ReadPixels({0, 0, width, height}, 0, 0)) {
            // A failed read leaves `result` empty, which SaveScreen takes as no grab, so it writes
            // no file.
            result.reset();
        }
    }
};
ENGINE_REGISTER(ScreenGrab)

} // namespace

bool SaveScreen(engine::testing::Harness& harness, const std::filesystem::path& file) {
    engine::GameObject* holder = harness.CreateObject("ScreenGrab");
    auto* grab = holder->AddComponent<ScreenGrab>();
    grab->StartRoutine(grab->Grab());
    harness.Step();
    const bool grabbed = static_cast<bool>(grab->result);
    if (grabbed) {
        const auto png = grab->result->EncodeToPng();
        std::ofstream out(file, std::ios::binary);
        out.write(reinterpret_cast<const char*>(png.data()),
                  static_cast<std::streamsize>(png.size()));
    }
    engine::Destroy(holder);
    harness.Step();
    return grabbed;
}

} // namespace Pemlo::test
