/*
 * Loads the game scene into the engine and checks it, so that a content mistake ends the run
 * before play rather than in the middle of it. Load runs the steps in a fixed order: the library
 * is set up, the scene loaded, its one manager found, the level list replaced if a file was given,
 * and only then are levels and camera checked. Each check throws BadInput at the first fault it
 * meets.
 */
#include "app/SessionScene.h"

#include <string>

#include "app/BadInput.h"
#include "app/GameRegistry.h"
#include "app/SessionFiles.h"
#include "flow/GameplayManager.h"
#include "flow/InGameScreen.h"
#include "flow/SoundPreference.h"
#include "flow/UIManager.h"
#include "objects/CameraController.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"
#include "platform/render/Camera.h"
#include "platform/ui/UIEventSystem.h"

namespace tf {

void SessionScene::Load(Engine& engine, const GameOptions& options,
                        const std::filesystem::path& contentRoot, const Replay* replay,
                        bool readyFreeze) {
    ContentLibrary& library = engine.System<ContentLibrary>();
    GameRegistry::Register(library);
    library.SetRoot(contentRoot);
    engine.System<UIEventSystem>();
    // Seeded before the scene loads, so a number drawn from the shared generator during loading
    // already follows the seed.
    if (options.seed) {
        Random::Shared().Seed(*options.seed);
    }
    auto scene = library.LoadScene(Path);
    if (!scene) {
        throw BadInput(Describe(scene.Errors()));
    }
    GameplayManager& manager = TheManager(engine);
    manager.SetReadyFreeze(readyFreeze);
    // Has to come before CheckLevels, which then checks the given file in place of the scene's own
    // list.
    if (options.levelFile) {
        UseLevelFile(engine, manager, contentRoot, *options.levelFile);
    }
    CheckLevels(manager);
    CheckCamera(engine, manager, replay, options);
    SoundPreference::Apply(engine);
}

// The reference points into the engine's scene, so it is good only while that scene holds the
// manager.
GameplayManager& SessionScene::TheManager(Engine& engine) {
    const auto managers = engine.GetScene().FindComponentsOfType<GameplayManager>(true);
    if (managers.empty()) {
        throw BadInput(std::string(Path) + ": the scene has no GameplayManager");
    }
    // Each manager would load and play its own level on top of the others'.
    if (managers.size() > 1) {
        throw BadInput(std::string(Path) + ": object \"" + managers[1]->Object().Path() +
                       "\", component \"GameplayManager\": the scene holds " +
                       std::to_string(managers.size()) +
                       " gameplay managers; a game has exactly one");
    }
    return *managers.front();
}

// Every run needs the camera: it shows the level, and touches, replays and the demo dig
// through it.
void SessionScene::CheckCamera(Engine& engine, const GameplayManager& manager, const Replay* replay,
                               const GameOptions& options) {
    const bool sceneCamera = Camera::Main(engine.GetScene()) != nullptr;
    // Runs only for a replay in a scene without a main camera, and names the first event that
    // needs one: if events 0 and 1 are in screen pixels and 2 is a world point, the message says
    // "events[2].world". A non-null `replay` requires options.replayFile to be set, as it is read
    // here unchecked.
    for (std::size_t i = 0; replay && !sceneCamera && i < replay->events.size(); ++i) {
        if (replay->events[i].space == ReplayEvent::Space::World) {
            throw BadInput(options.replayFile->string() + ": events[" + std::to_string(i) +
                           "].world: the scene has no camera to place world points with");
        }
    }
    // Two things are needed: a main camera in the scene, and a Camera on the object
    // cameraController refers to. Present() is asked first because the reference may be unset.
    const bool followed = manager.cameraController.Present() &&
                          manager.cameraController->Object().FindComponent<Camera>() != nullptr;
    if (!sceneCamera || !followed) {
        throw BadInput(std::string(Path) + ": object \"" + manager.Object().Path() +
                       "\", component \"GameplayManager\", field \"cameraController\": " +
                       (manager.cameraController.Present()
                            ? "the camera follow's object has no Camera"
                            : "no camera follow is set") +
                       ", so nothing shows the level and touches cannot dig");
    }
}

// The level is named by its file on the in-game screen: its place in the scene's list says
// nothing here.
void SessionScene::UseLevelFile(Engine& engine, GameplayManager& manager,
                                const std::filesystem::path& contentRoot,
                                const std::filesystem::path& levelFile) {
    ContentLibrary& library = engine.System<ContentLibrary>();
    // Throws for a file outside the content folder before the manager's list is touched.
    const std::string path = SessionFiles::LevelPath(contentRoot, levelFile);
    manager.SetLevelsTemplates({TemplateRef(library, path)});
    // The name is only for show, so a scene without a UI manager or in-game screen still plays the
    // level. For "levels/a.json" the screen gets "a.json".
    if (const UIManager* ui = UIManager::Instance(engine);
        ui != nullptr && ui->inGameScreen.Present()) {
        ui->inGameScreen->levelName = std::filesystem::path(path).filename().string();
    }
}

void SessionScene::CheckLevels(const GameplayManager& manager) {
    // Every level is loaded once here, so a broken third level is reported at the start and not
    // when the player reaches it.
    for (const TemplateRef& level : manager.LevelsTemplates()) {
        const auto loaded = level.Load();
        if (!loaded) {
            throw BadInput(Describe(loaded.Errors()));
        }
    }
}

}  // namespace tf
