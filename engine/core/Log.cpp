/*
 * Prints messages at or above the console level to stderr, then hands every message to the sinks.
 * Both settings live in one static LogState, built on first use.
 */
#include "engine/core/Log.h"

#include <cstdio>
#include <map>

namespace engine {
namespace {

struct LogState {
    std::map<int, Log::Sink> sinks;
    int nextId = 1;
    LogLevel consoleLevel = LogLevel::Info;
};

LogState& State() {
    static LogState state;
    return state;
}

} // namespace

const char* LogLevelName(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void Log::Write(LogLevel level, std::string_view message) {
    LogState& state = State();
    if (level >= state.consoleLevel) {
        // The length is passed because a string_view need not end in a null character.
        std::fprintf(stderr, "[%s] %.*s\n", LogLevelName(level), static_cast<int>(message.size()),
                     message.data());
    }
    // Copy so a sink may add or remove sinks while being called.
    auto sinks = state.sinks;
    // A sink removed during this loop still gets the message; one added gets the next.
    for (auto& [id, sink] : sinks) {
        sink(level, message);
    }
}

// Ids only count up, so the map calls sinks in the order they were added.
int Log::AddSink(Sink sink) {
    LogState& state = State();
    int id = state.nextId++;
    state.sinks.emplace(id, std::move(sink));
    return id;
}

void Log::RemoveSink(int id) {
    State().sinks.erase(id);
}

void Log::SetConsoleLevel(LogLevel level) {
    State().consoleLevel = level;
}

} // namespace engine
