#pragma once

#include <string_view>
#include <vector>

#include "platform/core/Log.h"

namespace tf {

// Collects every log line while it lives, so tests can assert exact messages.
class LogCapture final : public LogSink {
public:
    LogCapture();
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(const LogEntry& entry) override;

    const std::vector<LogEntry>& Entries() const { return entries_; }
    // Lines of the given level whose message contains the text.
    int Count(LogLevel level, std::string_view containing = {}) const;
    bool Contains(std::string_view text) const;
    void Clear() { entries_.clear(); }

private:
    std::vector<LogEntry> entries_;
    LogSink* previous_ = nullptr;
};

}  // namespace tf
