// The replay reader on any text: what it accepts must write back to a replay that reads as the
// same events (a recording is always a valid replay), and that text must write back unchanged.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/Replay.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tf::Result<tf::Replay> replay = tf::Replay::Parse(text, "fuzz.json");
    if (!replay) {
        if (replay.Message().empty()) {
            std::abort();  // refused without saying why
        }
        return 0;
    }
    const std::string written = replay->Write();
    const tf::Result<tf::Replay> again = tf::Replay::Parse(written, "written.json");
    if (!again || again->events != replay->events || again->Write() != written) {
        std::abort();
    }
    return 0;
}
