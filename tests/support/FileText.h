#pragma once

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace tf::testing {

// A file's bytes as they lie on disk; empty when there is no such file.
inline std::string FileText(const std::filesystem::path& file) {
    std::ostringstream text;
    text << std::ifstream(file, std::ios::binary).rdbuf();
    return text.str();
}

}  // namespace tf::testing
