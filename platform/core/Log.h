#pragma once

#include <string>
#include <string_view>

namespace tf {

enum class LogLevel { Info, Warning, Error };

// One line of the engine's log.
struct LogEntry {
    LogLevel level = LogLevel::Info;
    std::string message;
};

// Where log lines go; the default sink writes to stderr.
class LogSink {
public:
    virtual ~LogSink() = default;
    virtual void Write(const LogEntry& entry) = 0;
};

// The engine's warning and error log. Main thread only.
class Log {
public:
    static void Info(std::string_view message);
    static void Warning(std::string_view message);
    static void Error(std::string_view message);
    static void Write(LogLevel level, std::string_view message);

    // Replaces the sink (nullptr restores stderr) and returns the previous one.
    static LogSink* SetSink(LogSink* sink);
};

}  // namespace tf
