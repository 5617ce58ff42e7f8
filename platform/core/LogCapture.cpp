/*
 * Takes over as the log sink on construction, stores the lines it receives and reinstates the
 * previous sink on destruction. Nested captures must therefore end in reverse order.
 */
#include "platform/core/LogCapture.h"

namespace tf {

LogCapture::LogCapture() : previous_(Log::SetSink(this)) {}

LogCapture::~LogCapture() {
    Log::SetSink(previous_);
}

void LogCapture::Write(const LogEntry& entry) {
    entries_.push_back(entry);
}

int LogCapture::Count(LogLevel level, std::string_view containing) const {
    int count = 0;
    for (const LogEntry& entry : entries_) {
        // An empty search text is found in every message, so the default counts all lines of the
        // level.
        if (entry.level == level && entry.message.find(containing) != std::string::npos) {
            ++count;
        }
    }
    return count;
}

bool LogCapture::Contains(std::string_view text) const {
    for (const LogEntry& entry : entries_) {
        if (entry.message.find(text) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace tf
