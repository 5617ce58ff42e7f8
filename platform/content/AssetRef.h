#pragma once

#include <filesystem>
#include <string>

#include "platform/fields/OutOfLineCodec.h"

namespace tf {

// A file of the content folder (a texture, a material), by its path relative to that folder.
// Content can only name files inside it: loading rejects absolute paths, ".." and links that
// lead out.
class AssetRef {
public:
    AssetRef() = default;
    AssetRef(std::string path, std::filesystem::path fullPath)
        : path_(std::move(path)), fullPath_(std::move(fullPath)) {}

    bool Empty() const { return path_.empty(); }
    // As written in content, relative to the content folder.
    const std::string& Path() const { return path_; }
    // Where the file is on disk.
    const std::filesystem::path& FullPath() const { return fullPath_; }

    friend bool operator==(const AssetRef& a, const AssetRef& b) { return a.path_ == b.path_; }

private:
    std::string path_;
    std::filesystem::path fullPath_;
};

// An asset field of content: its path relative to the content folder; null or "" for none.
template <>
struct ValueCodec<AssetRef> : OutOfLineCodec<AssetRef> {};

}  // namespace tf
