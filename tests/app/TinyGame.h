#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "app/GameOptions.h"
#include "tests/support/CameraAndManagerJson.h"
#include "tests/support/TempDir.h"

namespace tf::testing {

// A content folder with a small game scene and one level: a slab of ground with the character
// on it and a goal below it, in a temporary folder with its own preference store.
class TinyGame {
public:
    // Digging straight down from the character opens the way to the goal.
    static constexpr const char* WinningReplay = R"({"events": [
        {"t": 0.5, "type": "down", "world": [0, 2.0]},
        {"t": 0.6, "type": "drag", "world": [0, 1.0]},
        {"t": 0.7, "type": "drag", "world": [0, 0.0]},
        {"t": 0.8, "type": "drag", "world": [0, -1.0]},
        {"t": 0.9, "type": "up", "world": [0, -2.2]}]})";

    TinyGame() {
        Write("content/scenes/game.json", Scene());
        Write("content/levels/drop.json", Level());
    }

    std::filesystem::path Write(const std::string& path, const std::string& text) const {
        const auto file = dir.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
        return file;
    }

    // Headless, on this content and store, with a replay file when one is given.
    GameOptions Options(const std::string& replay = {}) const {
        GameOptions options;
        options.contentRoot = dir.Path() / "content";
        options.dataDir = dir.Path() / "data";
        options.headless = true;
        options.seed = 7;
        if (!replay.empty()) {
            options.replayFile = Write("replay.json", replay);
        }
        return options;
    }

    static std::string Scene() {
        return R"({"name": "Game", "children": [)" +
               CameraAndManagerJson(
                   R"(, "orthographicSize": 8)", "UI/Touch",
                   R"("digRadius": 0.6, "levelsTemplates": ["levels/drop.json"])") +
               R"(,
  {"name": "UI", "components": [{"type": "Canvas"}, {"type": "UIManager",
     "mainScreen": "UI/Main", "inGameScreen": "UI/InGame", "winScreen": "UI/Win",
     "loseScreen": "UI/Lose"}],
   "children": [
     {"name": "Touch", "components": [
        {"type": "RectTransform", "anchorMin": [0, 0], "anchorMax": [1, 1], "size": [0, 0]},
        {"type": "Image", "colour": [0, 0, 0, 0]},
        {"type": "InputHandler"}]},
     {"name": "Main", "components": [{"type": "MainScreen"}]},
     {"name": "InGame", "active": false, "components": [{"type": "InGameScreen"}]},
     {"name": "Win", "active": false, "components": [{"type": "WinScreen"}]},
     {"name": "Lose", "active": false, "components": [{"type": "LoseScreen"}]}]}]})";
    }

    // `ground` adds fields to the ground's PolygonIntersection.
    static std::string Level(const std::string& size = "[10, 4]", const std::string& ground = {}) {
        return R"({"name": "Drop", "children": [
  {"name": "Ground", "position": [-5, -2, 0],
   "components": [{"type": "PolygonCollider2D"}, {"type": "MeshFilter"},
     {"type": "MeshRenderer"},
     {"type": "PolygonIntersection", "polygonCollider": "Ground", "meshFilter": "Ground",
      "resolution": 100, "size": )" +
               size + ground + R"(}]},
  {"name": "Character", "position": [0, 2.3, 0],
   "components": [{"type": "RigidBody2D"}, {"type": "CircleCollider2D", "radius": 0.25},
                  {"type": "MainCharacter"}]},
  {"name": "Goal", "position": [0, -3, 0],
   "components": [{"type": "BoxCollider2D", "size": [2, 0.5]}, {"type": "Goal"}]}]})";
    }

    TempDir dir;
};

}  // namespace tf::testing
