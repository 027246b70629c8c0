/*
 * Gives animation tests a file source held in memory, a component that records its calls, and a
 * check on error lists. The probe's event methods append a text and the frame number to one list,
 * which CountOf searches for exact matches.
 */
#include "tests/engine/anim/AnimTestKit.h"

#include "engine/core/GameObject.h"
#include "engine/core/Time.h"

#include <algorithm>
#include <atomic>

namespace engine::animtest {

ENGINE_REGISTER(Swatch)
ENGINE_REGISTER(TintOnly)
ENGINE_REGISTER(EventProbe)

MemorySource::MemorySource() {
    // Shared by all sources, so each gets its own label: memory0, memory1 and so on.
    static std::atomic<int> counter{0};
    m_label = "memory" + std::to_string(counter++);
}

std::optional<std::vector<std::uint8_t>> MemorySource::Read(std::string_view name) const {
    auto it = m_files.find(std::string(name));
    if (it == m_files.end()) {
        // An unknown name gives no value, while a known but empty file gives an empty vector.
        return std::nullopt;
    }
    return std::vector<std::uint8_t>(it->second.begin(), it->second.end());
}

std::vector<std::string> MemorySource::List() const {
    std::vector<std::string> names;
    for (const auto& [name, text] : m_files) {
        names.push_back(name);
    }
    return names;
}

void EventProbe::Ping() {
    calls.push_back({"Ping", Time::FrameCount()});
}

void EventProbe::Count(int value) {
    calls.push_back({"Count " + std::to_string(value), Time::FrameCount()});
}

void EventProbe::Label(const std::string& text) {
    calls.push_back({"Label " + text, Time::FrameCount()});
}

void EventProbe::Weigh(float value) {
    // to_string writes six decimals, so 0.5 is recorded as "Weigh 0.500000".
    calls.push_back({"Weigh " + std::to_string(value), Time::FrameCount()});
}

void EventProbe::Flag(bool value) {
    calls.push_back({value ? "Flag true" : "Flag false", Time::FrameCount()});
}

void EventProbe::HideSelf() {
    // Recorded first, so the call is on the list before deactivation takes effect.
    calls.push_back({"HideSelf", Time::FrameCount()});
    GetGameObject().SetActive(false);
}

void ExpectErrorMentioning(const std::vector<std::string>& errors, const std::string& file,
                           const std::string& text) {
    ASSERT_FALSE(errors.empty());
    bool found = false;
    for (const auto& e : errors) {
        // One error with the text is enough, but each must name the file.
        found = found || e.find(text) != std::string::npos;
        EXPECT_NE(e.find(file), std::string::npos) << e;
    }
    EXPECT_TRUE(found) << "errors: " << ::testing::PrintToString(errors);
}

std::size_t EventProbe::CountOf(const std::string& what) const {
    return static_cast<std::size_t>(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.what == what; }));
}

} // namespace engine::animtest
