#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace tf {

// Raised when the preference store cannot go on: its folder cannot be created, or SQLite
// refuses to open, read or write it. The message names the file or folder.
class PreferencesError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// The persistent key-value preference store: ints, floats and strings by key, in one SQLite
// file (WAL journal mode). Every Set and Delete is written through to the file before it
// returns and every Get reads the file, so nothing is cached. Each value is stored with its
// type; reading a key with another type (or a missing key) yields the given default.
// A damaged file is moved aside with a warning in the engine's log naming both paths, and a fresh
// store is started; nothing is deleted.
// Keys and values are kept verbatim (any bytes); they only ever reach SQLite as bound parameters.
// Main thread only.
class Preferences {
public:
    static constexpr std::string_view FileName = "preferences.sqlite";

    // The user's data folder: $XDG_DATA_HOME/tunnelfall if that is an absolute path, else
    // $HOME/.local/share/tunnelfall. Raises PreferencesError when neither variable is usable.
    static std::filesystem::path DefaultFolder();

    // Opens (or creates) `folder`/preferences.sqlite, creating the folder when missing.
    explicit Preferences(const std::filesystem::path& folder);
    ~Preferences();
    // A moved-from store may only be destroyed or assigned to.
    Preferences(Preferences&&) noexcept;
    Preferences& operator=(Preferences&&) noexcept;
    Preferences(const Preferences&) = delete;
    Preferences& operator=(const Preferences&) = delete;

    // The value under the key when it holds one of that type (an int within the int range), so
    // a caller can tell a value it cannot use from a missing one.
    std::optional<int> FindInt(std::string_view key) const;
    std::optional<float> FindFloat(std::string_view key) const;
    std::optional<std::string> FindString(std::string_view key) const;

    int GetInt(std::string_view key, int def = 0) const;
    void SetInt(std::string_view key, int value);
    float GetFloat(std::string_view key, float def = 0.0f) const;
    void SetFloat(std::string_view key, float value);
    std::string GetString(std::string_view key, std::string def = "") const;
    void SetString(std::string_view key, std::string_view value);

    // True when the key holds a value of any type.
    bool Has(std::string_view key) const;
    void Delete(std::string_view key);
    void DeleteAll();

    // The database file.
    const std::filesystem::path& File() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace tf
