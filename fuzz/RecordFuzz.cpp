// The JSON record reader on any text, with a member of each kind bound. Every fault of the
// text is a RecordFormatError that leaves the fields as they were; whatever it accepts writes
// back to a record that reads as the same values.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "platform/store/JsonRecord.h"

namespace {

struct Fields {
    int currentLevel = 7;
    float volume = 0.5f;
    std::string name = "player";
    bool haptics = true;

    tf::JsonRecord Record() {
        tf::JsonRecord record;
        record.Int("currentLevel", &currentLevel)
            .Float("volume", &volume)
            .String("name", &name)
            .Bool("haptics", &haptics);
        return record;
    }

    // Floats compared by their bits: a read that kept -0 or a NaN must keep it again.
    bool operator==(const Fields& other) const {
        return currentLevel == other.currentLevel &&
               std::string_view(reinterpret_cast<const char*>(&volume), sizeof volume) ==
                   std::string_view(reinterpret_cast<const char*>(&other.volume), sizeof volume) &&
               name == other.name && haptics == other.haptics;
    }
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    Fields read;
    const Fields before = read;
    try {
        read.Record().Read(text);
    } catch (const tf::RecordFormatError&) {
        if (!(read == before)) {
            std::abort();  // a failing read changed a field
        }
        return 0;
    }
    Fields again;
    again.Record().Read(read.Record().Write());
    if (!(again == read)) {
        std::abort();
    }
    return 0;
}
