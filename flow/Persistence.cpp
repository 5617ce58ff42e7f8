/*
 * Moves the level counter between the engine's GameState and a JSON record in the attached
 * preference store. The counter, the store pointer, the last save problem and the last reported
 * text live in GameState, so each engine has its own. SetStore has to come before a useful Load or
 * Save. Changing the counter does not write it; that takes a call to Save.
 */
#include "flow/Persistence.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "flow/GameState.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/LogText.h"
#include "platform/store/JsonRecord.h"
#include "platform/store/Preferences.h"

namespace tf {

namespace {

// Empty text is blank too, since all_of holds for an empty range. The lambda takes unsigned char
// because isspace is undefined for negative char values.
bool Blank(const std::string& text) {
    return std::all_of(text.begin(), text.end(),
                       [](unsigned char c) { return std::isspace(c) != 0; });
}

// The record points into data, so data must outlive it. Load and Save share this one binding,
// which keeps the key they read and write the same.
JsonRecord RecordOf(Persistence::Data& data) {
    JsonRecord record;
    record.Int("currentLevel", &data.currentLevel);
    return record;
}

std::string StoreName(const Preferences& store) {
    return store.File().string();
}

// False when `text` is the stored text reported last; notes it as reported.
bool FirstReport(GameState& state, const std::string& text) {
    // An empty optional equals no string, so the first text after a reset is reported.
    if (state.reported == text) {
        return false;
    }
    state.reported = text;
    return true;
}

}  // namespace

int Persistence::CurrentLevel(const Engine& engine) {
    const GameState* state = engine.FindSystem<GameState>();
    return state != nullptr ? state->currentLevel : 0;
}

void Persistence::SetCurrentLevel(Engine& engine, int level) {
    engine.System<GameState>().currentLevel = level;
}

Preferences* Persistence::Store(const Engine& engine) {
    const GameState* state = engine.FindSystem<GameState>();
    return state != nullptr ? state->store : nullptr;
}

const std::optional<std::string>& Persistence::SaveProblem(const Engine& engine) {
    // Gives the returned reference something lasting to point to when there is no GameState.
    static const std::optional<std::string> none;
    const GameState* state = engine.FindSystem<GameState>();
    return state != nullptr ? state->saveProblem : none;
}

void Persistence::SetStore(Engine& engine, Preferences* store) {
    GameState& state = engine.System<GameState>();
    state.store = store;
    state.saveProblem.reset();
    state.reported.reset();
}

void Persistence::Load(Engine& engine) {
    GameState& state = engine.System<GameState>();
    Data data;
    if (state.store == nullptr) {
        Log::Warning("Persistence: no preference store; the level counter starts at 0");
        state.currentLevel = data.currentLevel;
        return;
    }
    const std::string text = state.store->GetString(Key);
    // Blank text means no saved progress: data keeps its 0, and the counter is set to 0 at the
    // end.
    if (!Blank(text)) {
        try {
            RecordOf(data).Read(text);
        } catch (const RecordFormatError& error) {
            // The same malformed text again leaves quietly, with the counter untouched as on the
            // first time.
            if (!FirstReport(state, text)) {
                return;
            }
            // The stored text stays as it is until the next save; its content goes to the log.
            Log::Error("Persistence: stored progress under \"persistence\" in " +
                       StoreName(*state.store) + " is malformed (" + error.what() + "): \"" +
                       LogText::Escaped(text) + "\"; the level counter stays at " +
                       std::to_string(state.currentLevel));
            return;
        }
    }
    // Unlike malformed text, a negative value does replace the counter: a stored -2 is warned
    // about once and then loaded as 0.
    if (data.currentLevel < 0) {
        if (FirstReport(state, text)) {
            Log::Warning("Persistence: stored progress under \"persistence\" in " +
                         StoreName(*state.store) + " holds a negative level counter (" +
                         std::to_string(data.currentLevel) + "); it counts as 0");
        }
        data.currentLevel = 0;
    }
    state.currentLevel = data.currentLevel;
}

void Persistence::Save(Engine& engine) {
    GameState& state = engine.System<GameState>();
    Data data;
    data.currentLevel = state.currentLevel;
    if (state.store == nullptr) {
        // Save returns nothing, so this is how callers learn that it failed.
        state.saveProblem = "no preference store";
        Log::Error("Persistence: no preference store; the level counter " +
                   std::to_string(state.currentLevel) + " is not saved");
        return;
    }
    try {
        state.store->SetString(Key, RecordOf(data).Write());
        // Reached only when the write did not throw. Forgetting the reported text means that the
        // same bad record, should it turn up again, is logged anew.
        state.saveProblem.reset();
        state.reported.reset();
    } catch (const PreferencesError& error) {
        // The store keeps what it held before; the player must hear that this was lost.
        state.saveProblem = error.what();
        Log::Error("Persistence: the level counter " + std::to_string(state.currentLevel) +
                   " is not saved: " + error.what());
    }
}

}  // namespace tf
