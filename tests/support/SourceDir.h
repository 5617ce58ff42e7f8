#pragma once

#include <cstdlib>
#include <filesystem>

namespace tf::testing {

// The source tree the shipped content is read from: TUNNELFALL_SOURCE_DIR, as CTest sets it, or
// the folder the test runs in.
inline std::filesystem::path SourceDir() {
    const char* dir = std::getenv("TUNNELFALL_SOURCE_DIR");
    return dir != nullptr ? std::filesystem::path(dir) : std::filesystem::current_path();
}

}  // namespace tf::testing
