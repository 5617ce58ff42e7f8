#include "flow/Persistence.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/Preferences.h"

namespace tf {

int Persistence::CurrentLevel = 0;
Persistence::Data Persistence::data_;
Preferences* Persistence::store_ = nullptr;
std::optional<std::string> Persistence::saveProblem_;
std::optional<std::string> Persistence::reported_;

namespace {

bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

JsonRecord RecordOf(Persistence::Data& data) {
    JsonRecord record;
    record.Int("currentLevel", &data.currentLevel);
    return record;
}

std::string StoreName(const Preferences& store) {
    return store.File().string();
}

}  // namespace

void Persistence::SetStore(Preferences* store) {
    store_ = store;
    saveProblem_.reset();
    reported_.reset();
}

void Persistence::Load() {
    data_.Clear();
    if (store_ == nullptr) {
        Log::Warning("Persistence: no preference store; the level counter starts at 0");
        CurrentLevel = data_.currentLevel;
        return;
    }
    const std::string text = store_->GetString(Key);
    if (!Blank(text)) {
        try {
            RecordOf(data_).Read(text);
        } catch (const RecordFormatError& error) {
            if (!FirstReport(text)) {
                return;
            }
            // The stored text stays as it is until the next save; its content goes to the log.
            Log::Error("Persistence: stored progress under \"persistence\" in " +
                       StoreName(*store_) + " is malformed (" + error.what() + "): \"" +
                       LogText::Escaped(text) + "\"; the level counter stays at " +
                       std::to_string(CurrentLevel));
            return;
        }
    }
    if (data_.currentLevel < 0) {
        if (FirstReport(text)) {
            Log::Warning("Persistence: stored progress under \"persistence\" in " +
                         StoreName(*store_) + " holds a negative level counter (" +
                         std::to_string(data_.currentLevel) + "); it counts as 0");
        }
        data_.currentLevel = 0;
    }
    CurrentLevel = data_.currentLevel;
}

bool Persistence::FirstReport(const std::string& text) {
    if (reported_ == text) {
        return false;
    }
    reported_ = text;
    return true;
}

void Persistence::Save() {
    data_.Clear();
    data_.currentLevel = CurrentLevel;
    if (store_ == nullptr) {
        saveProblem_ = "no preference store";
        Log::Error("Persistence: no preference store; the level counter " +
                   std::to_string(CurrentLevel) + " is not saved");
        return;
    }
    try {
        store_->SetString(Key, RecordOf(data_).Write());
        saveProblem_.reset();
        reported_.reset();
    } catch (const PreferencesError& error) {
        // The store keeps what it held before; the player must hear that this was lost.
        saveProblem_ = error.what();
        Log::Error("Persistence: the level counter " + std::to_string(CurrentLevel) +
                   " is not saved: " + error.what());
    }
}

}  // namespace tf
