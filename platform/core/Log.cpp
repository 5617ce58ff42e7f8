/*
 * Sends log lines to one process-wide sink, which is stderr until another is installed. The level
 * helpers go through Write, which copies the message into an entry and passes it on at once.
 */
#include "platform/core/Log.h"

#include <cstdio>

namespace tf {
namespace {

class StderrSink final : public LogSink {
public:
    void Write(const LogEntry& entry) override {
        const char* prefix = entry.level == LogLevel::Error     ? "error"
                             : entry.level == LogLevel::Warning ? "warning"
                                                                : "info";
        std::fprintf(stderr, "[%s] %s\n", prefix, entry.message.c_str());
    }
};

StderrSink stderrSink;
LogSink* currentSink = &stderrSink;

}  // namespace

void Log::Info(std::string_view message) {
    Write(LogLevel::Info, message);
}
void Log::Warning(std::string_view message) {
    Write(LogLevel::Warning, message);
}
void Log::Error(std::string_view message) {
    Write(LogLevel::Error, message);
}

void Log::Write(LogLevel level, std::string_view message) {
    currentSink->Write(LogEntry{level, std::string(message)});
}

// The built-in sink is reported as nullptr, so handing the result back restores the earlier state.
// The sink is not owned and must outlive its use here.
LogSink* Log::SetSink(LogSink* sink) {
    LogSink* previous = currentSink == &stderrSink ? nullptr : currentSink;
    currentSink = sink != nullptr ? sink : &stderrSink;
    return previous;
}

}  // namespace tf
