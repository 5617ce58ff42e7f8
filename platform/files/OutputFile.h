#pragma once

#include <cstdint>
#include <filesystem>
#include <string_view>

namespace tf {

// A file written in place as the program goes (a recording): each write reaches the system
// before it returns, so the file holds it whatever way the program ends next. Raises
// FileWriteError naming the file when it cannot be made or a write fails (a full disk, a file
// size limit).
class OutputFile {
public:
    // Creates the file, or empties the one there.
    explicit OutputFile(std::filesystem::path file);
    ~OutputFile();
    OutputFile(OutputFile&& other) noexcept;
    OutputFile& operator=(OutputFile&& other) noexcept;
    OutputFile(const OutputFile&) = delete;
    OutputFile& operator=(const OutputFile&) = delete;

    // Writes the bytes from `offset` on, over what is there.
    void WriteAt(std::uint64_t offset, std::string_view bytes);
    // Cuts the file (or grows it with zero bytes) to `size` bytes.
    void Resize(std::uint64_t size);

    const std::filesystem::path& File() const { return file_; }

private:
    std::filesystem::path file_;
    int fd_ = -1;
};

}  // namespace tf
