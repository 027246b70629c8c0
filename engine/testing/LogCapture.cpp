/*
 * Registers a log sink for the object's lifetime, stores what it receives in arrival order, and
 * answers queries by scanning those entries.
 */
#include "engine/testing/LogCapture.h"

namespace engine::testing {

LogCapture::LogCapture()
    : m_sink(Log::AddSink([this](LogLevel level, std::string_view message) {
          // Copied into a string because the entry is kept after the call that supplied the view.
          m_entries.push_back(Entry{level, std::string(message)});
      })) {}

LogCapture::~LogCapture() {
    // The sink captures `this`, so it must not stay registered beyond this object.
    Log::RemoveSink(m_sink);
}

std::size_t LogCapture::Count(LogLevel level) const {
    std::size_t count = 0;
    for (const auto& entry : m_entries) {
        count += entry.level == level ? 1 : 0;
    }
    return count;
}

std::size_t LogCapture::Count(LogLevel level, std::string_view text) const {
    std::size_t count = 0;
    for (const auto& entry : m_entries) {
        // An empty `text` matches every message of the level.
        count += (entry.level == level && entry.message.find(text) != std::string::npos) ? 1 : 0;
    }
    return count;
}

std::string LogCapture::Text(LogLevel level) const {
    std::string text;
    for (const auto& entry : m_entries) {
        if (entry.level == level) {
            text += entry.message;
            text += '\n';
        }
    }
    return text;
}

} // namespace engine::testing
