#pragma once

#include "engine/anim/ISpriteSwappable.h"
#include "engine/core/AssetSource.h"
#include "engine/core/Component.h"
#include "engine/core/Tintable.h"
#include "engine/testing/Harness.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

namespace engine::animtest {

// Files held in memory. Every source gets its own label, so the shared asset cache never hands
// one test the documents of another.
class MemorySource : public AssetSource {
public:
    MemorySource();
    void Add(const std::string& name, std::string text) { m_files[name] = std::move(text); }

    std::string Label() const override { return m_label; }
    bool Exists(std::string_view name) const override {
        return m_files.count(std::string(name)) > 0;
    }
    std::optional<std::vector<std::uint8_t>> Read(std::string_view name) const override;
    std::vector<std::string> List() const override;

private:
    std::string m_label;
    std::map<std::string, std::string> m_files;
};

// A colour, an alpha and a picture, like a sprite renderer.
class Swatch : public Component, public ITintable, public IFadable, public ISpriteSwappable {
    ENGINE_OBJECT(Swatch, Component, "engine::animtest::Swatch")
public:
    Color TintColor() const override { return color; }
    void SetTintColor(const Color& c) override { color = c; }
    float Alpha() const override { return alpha; }
    void SetAlpha(float a) override { alpha = a; }
    void SwapSprite(const std::shared_ptr<Sprite>& s) override {
        sprite = s;
        ++swaps;
    }

    Color color = Color::White();
    float alpha = 1.0f;
    std::shared_ptr<Sprite> sprite;
    int swaps = 0;
};

// Only a colour, like text.
class TintOnly : public Component, public ITintable {
    ENGINE_OBJECT(TintOnly, Component, "engine::animtest::TintOnly")
public:
    Color TintColor() const override { return color; }
    void SetTintColor(const Color& c) override { color = c; }

    Color color = Color::White();
};

// Records the animation events it receives, with the frame of each.
class EventProbe : public Component {
    ENGINE_OBJECT(EventProbe, Component, "engine::animtest::EventProbe")
public:
    struct Call {
        std::string what;
        std::uint64_t frame;
    };

    void Ping();
    void Count(int value);
    void Label(const std::string& text);
    void Weigh(float value);
    void Flag(bool value);
    // Turns its own object off from inside an event.
    void HideSelf();

    std::vector<Call> calls;
    std::size_t CountOf(const std::string& what) const;
    ENGINE_METHODS(Ping, Count, Label, Weigh, Flag, HideSelf)
};

// Every error names `file`, and one of them mentions `text`.
void ExpectErrorMentioning(const std::vector<std::string>& errors, const std::string& file,
                           const std::string& text);

// A headless app stepping exact eighths of a second.
class AnimFixture : public ::testing::Test {
protected:
    static constexpr double kFrame = 0.125;

    AnimFixture() : harness(Options()) {}
    static testing::HarnessOptions Options() {
        testing::HarnessOptions options;
        options.frameTime = kFrame;
        return options;
    }
    GameObject* Create(const std::string& name, GameObject* parent = nullptr) {
        return harness.CreateObject(name, parent ? &parent->GetTransform() : nullptr);
    }
    void Step(int frames = 1) { harness.Step(frames); }

    testing::Harness harness;
};

} // namespace engine::animtest
