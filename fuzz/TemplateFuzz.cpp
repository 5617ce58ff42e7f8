// A level template as JSON through the real content loading: parsed and checked against every
// component the game registers, instantiated into a fresh engine and played for half a second
// of frames, so what reaches physics and the tweens runs too. Bad content must come back as
// located errors, never as a crash or an escaping exception.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "app/GameRegistry.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/device/Random.h"

namespace {

constexpr double Frame = 1.0 / 60.0;
constexpr int Frames = 30;

template <class T>
bool Located(const tf::ContentResult<T>& result) {
    for (const tf::ContentError& error : result.Errors()) {
        if (error.file.empty() || error.message.empty()) {
            return false;
        }
    }
    return true;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view text(reinterpret_cast<const char*>(data), size);
    const tf::LogCapture quiet;
    // The same input plays the same way every time, so a failure replays.
    tf::Random::Shared().Seed(1);
    tf::Engine engine;
    tf::ContentLibrary& library = engine.System<tf::ContentLibrary>();
    tf::GameRegistry::Register(library);
    library.SetRoot(std::string(TUNNELFALL_SOURCE_DIR) + "/content");
    const auto parsed = library.ParseTemplate("levels/fuzz.json", text);
    if (!parsed) {
        if (!Located(parsed)) {
            std::abort();
        }
        return 0;
    }
    const auto built = parsed.Value()->Instantiate();
    if (!built) {
        if (!Located(built)) {
            std::abort();
        }
        return 0;
    }
    for (int frame = 0; frame < Frames; ++frame) {
        engine.Step(Frame);
    }
    engine.GetScene().DestroyEverything();
    return 0;
}
