#pragma once

#include "engine/core/Log.h"

#include <string>
#include <vector>

namespace engine::testing {

// Collects every log line written while it lives.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return m_entries; }
    std::size_t Count(LogLevel level) const;
    // Lines of that level containing the text.
    std::size_t Count(LogLevel level, std::string_view text) const;
    bool Contains(LogLevel level, std::string_view text) const { return Count(level, text) > 0; }
    bool HasErrors() const { return Count(LogLevel::Error) > 0; }
    // All lines of a level joined, for assertion messages.
    std::string Text(LogLevel level) const;
    void Clear() { m_entries.clear(); }

private:
    int m_sink;
    std::vector<Entry> m_entries;
};

} // namespace engine::testing
