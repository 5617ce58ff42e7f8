// `tunnelfall dig` on any request: a request that parses runs on a real ground and its report
// is written, as the probe prints it. Malformed requests must be refused with a message.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/DigProbe.h"
#include "app/DigRequest.h"
#include "platform/content/JsonText.h"
#include "platform/core/LogCapture.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tf::LogCapture quiet;
    const tf::Result<tf::DigRequest> request = tf::DigRequest::Parse(text, "fuzz.json");
    if (!request) {
        if (request.Message().empty()) {
            std::abort();  // refused without saying why
        }
        return 0;
    }
    const std::string report = tf::JsonText::WriteCompact(tf::DigProbe::Run(*request));
    if (report.empty()) {
        std::abort();
    }
    return 0;
}
