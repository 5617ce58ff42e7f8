#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "flow/GameplayManager.h"
#include "flow/InputHandler.h"
#include "flow/Persistence.h"
#include "flow/UIManager.h"
#include "helpers/SingletonHelper.h"
#include "platform/content/ContentLibrary.h"
#include "platform/device/Haptics.h"
#include "platform/fields/FieldTable.h"
#include "platform/render/Camera.h"
#include "platform/store/Preferences.h"
#include "tests/flow/RegisterPlayComponents.h"
#include "tests/support/CameraAndManagerJson.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempDir.h"

namespace tf::testing {

// Counts the calls of its Hit method, which content wires to sequence events.
class HitCounter final : public Behaviour {
public:
    static const FieldTable& Fields() {
        // A function-local static, so the table is built once, at the first call, and the returned
        // reference stays valid.
        static const FieldTable table = FieldTable::Of<HitCounter>(Method("Hit", &HitCounter::Hit));
        return table;
    }
    void Hit() { ++hits; }
    int hits = 0;
};

// A real engine with every component content may name, a content folder and a preference
// store in a temporary folder, and the game scene built from small templates.
class FlowScene : public SceneTest {
protected:
    void SetUp() override {
        SingletonHelper::InstallStartupHook();
        Prepare(engine);
        store = std::make_unique<Preferences>(dir.Path() / "prefs");
        Persistence::SetStore(engine, store.get());
    }

    // Readies `in` to load this fixture's content: started, with every component kind known.
    void Prepare(Engine& in) {
        in.RunStartup();
        ContentLibrary& library = in.System<ContentLibrary>();
        library.SetRoot(dir.Path() / "content");
        RegisterPlayComponents(library);
        library.Components().Register<HitCounter>("HitCounter");
    }

    ContentLibrary& Library() { return engine.System<ContentLibrary>(); }

    void Write(const std::string& path, const std::string& text) {
        const auto file = dir.Path() / "content" / path;
        std::filesystem::create_directories(file.parent_path());
        // The unnamed stream closes at the end of the statement, so the text is on disk before a
        // load reads it. An existing file is replaced.
        std::ofstream(file) << text;
    }

    // Level templates "levels/level<i>.json", each a root named "Level<i>" with `body`
    // (members after "name") in it.
    std::string WriteLevels(int count, const std::string& body = {}) {
        // Builds the JSON array the manager's field expects: a count of 2 gives
        // ["levels/level0.json", "levels/level1.json"], and 0 gives [].
        std::string list;
        for (int i = 0; i < count; ++i) {
            const std::string path = "levels/level" + std::to_string(i) + ".json";
            // The separating comma is added here, so `body` must not start with one.
            Write(path, R"({"name": "Level)" + std::to_string(i) + "\"" +
                            (body.empty() ? "" : ", " + body) + "}");
            list += (i == 0 ? "\"" : ", \"") + path + "\"";
        }
        return "[" + list + "]";
    }

    // The game scene: camera with follow, manager, screens, touch surface with a joystick.
    std::string GameScene(const std::string& levels, const std::string& managerFields = {}) {
        return R"({"name": "Game", "children": [)" +
               CameraAndManagerJson({}, "Input",
                                    R"("levelsTemplates": )" + levels + managerFields) +
               R"(,
          {"name": "UI", "components": [{"type": "UIManager", "mainScreen": "UI/Main",
             "inGameScreen": "UI/InGame", "winScreen": "UI/Win", "loseScreen": "UI/Lose"}],
           "children": [
             {"name": "Main", "components": [{"type": "MainScreen"}]},
             {"name": "InGame", "active": false, "components": [{"type": "InGameScreen"}]},
             {"name": "Win", "active": false, "components": [{"type": "WinScreen"}]},
             {"name": "Lose", "active": false, "components": [{"type": "LoseScreen"}]}]},
          {"name": "Input", "components": [{"type": "InputHandler", "joystick": "Input/Joystick"}],
           "children": [{"name": "Joystick", "active": false, "position": [100, 100, 0],
                         "components": [{"type": "VirtualJoystick"}]}]}]})";
    }

    // Loads the scene and runs its first frame (the manager loads and starts the level).
    void Load(const std::string& scene) {
        Write("scenes/game.json", scene);
        auto loaded = Library().LoadScene("scenes/game.json");
        // A failed assertion leaves this helper but not the calling test, which carries on without
        // a scene.
        ASSERT_TRUE(loaded.Ok()) << Describe(loaded.Errors());
        engine.Step(Time::FixedStep);
    }

    GameplayManager& Manager() { return *GameplayManager::Instance(engine); }
    UIManager& Screens() { return *UIManager::Instance(engine); }
    bool Shown(const char* screen) {
        return GetScene().FindObject("Game")->FindChild(std::string("UI/") + screen) != nullptr &&
               GetScene().FindObject("Game")->FindChild(std::string("UI/") + screen)->ActiveSelf();
    }
    std::string LevelName() {
        return Manager().CurrentLevel().Present() ? Manager().CurrentLevel()->Name() : "";
    }
    std::string Stored() { return store->GetString(Persistence::Key); }
    // Physics steps of 0.02 s, one per frame.
    void Steps(int count) { StepFrames(count, Time::FixedStep); }

    // Declared before the store, so it is destroyed after it and the folder outlives the
    // preferences kept inside.
    TempDir dir;
    std::unique_ptr<Preferences> store;
};

}  // namespace tf::testing
