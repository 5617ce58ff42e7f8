#pragma once

#include <cstdint>
#include <filesystem>
#include <optional>

namespace tf {

// How one run of the game is set up, from the command line or a test.
struct GameOptions {
    static constexpr double DefaultMaxTime = 60.0;

    // The folder content paths are relative to. Unset: "content" in the current folder, or the
    // content beside the program (see SessionFiles::ContentCandidates).
    std::optional<std::filesystem::path> contentRoot;
    // Where the preference store lives. Unset: the user's data folder, except for the headless
    // demo, which plays on a throwaway store.
    std::optional<std::filesystem::path> dataDir;
    // Written to the stored level counter before the game starts.
    std::optional<int> level;
    // One level template played instead of the scene's list; must lie in the content folder.
    // Taken from the current folder or, failing that, from the content folder.
    std::optional<std::filesystem::path> levelFile;
    // Timed pointer events to play, and where to write the session's own.
    std::optional<std::filesystem::path> replayFile;
    std::optional<std::filesystem::path> recordFile;
    // PNG of the last frame.
    std::optional<std::filesystem::path> screenshotFile;
    // Seconds of game time before the run stops. Unset: DefaultMaxTime headless; with a window,
    // until the window closes (or the replay's game ends).
    std::optional<double> maxTime;
    std::optional<std::uint32_t> seed;
    // Forced off-screen run; without a display the run is headless anyway.
    bool headless = false;
};

}  // namespace tf
