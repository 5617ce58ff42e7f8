#pragma once

#include <string>
#include <vector>

#include "flow/EndReason.h"
#include "platform/async/FireAndForget.h"
#include "platform/async/Task.h"
#include "platform/content/ContentEvent.h"
#include "platform/content/TemplateRef.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/ui/PointerEvent.h"

namespace tf {

class Camera;
class Engine;
class CameraController;
class EffectBurst;
class FieldTable;
class InputHandler;
class PolygonIntersection;
class ReadyPrompt;
class SceneObject;
class SoundCue;

// The life of one game: loads the level the stored counter selects, starts play, turns touches
// into digs, accepts the first outcome, waits for the end animations, shows the win or lose
// screen and stores the counter.
class GameplayManager final : public Behaviour {
public:
    static constexpr float DefaultEndWait = 2.0f;
    // The time hold of a level waiting for its first press.
    static constexpr const char* ReadyHold = "ready";

    static const FieldTable& Fields();

    // Taken from the camera follow on the first frame; restored at every game start.
    Vec3 cameraOffset{0.0f};
    // Euler degrees.
    Vec3 cameraRotation{0.0f};
    Ref<CameraController> cameraController;
    Ref<InputHandler> inputHandler;
    // When 0 or more, overwrites the level counter at every game start (debug).
    int forceLevel = -1;
    // Dust where a press or a drag digs; none when absent.
    Ref<EffectBurst> digDust;
    // The scrape where a press or a drag digs (the cue keeps its own rate); none when absent.
    Ref<SoundCue> digSound;
    // After every level load, once CurrentLevel() is the new copy (absent when it failed to
    // load): the screen's goal marker looks for the new goal.
    ContentEvent levelLoaded;
    // Shown while a level waits for its first press; optional.
    Ref<ReadyPrompt> readyPrompt;

    // World units; also the half-width of the band between two dig points. A smaller circle
    // cuts a speck the grid hardly holds, a larger one clears far more than any view shows, and
    // 0, infinities or NaN dig nothing at all: values outside the range are refused.
    static constexpr float MinDigRadius = 0.05f;
    static constexpr float MaxDigRadius = 100.0f;
    float DigRadius() const { return digRadius_; }
    // Throws std::out_of_range for a radius outside the range (a content error naming the field).
    void SetDigRadius(float radius);

    // Sides of every dig circle, from MinDigCircleResolution to MaxDigCircleResolution: each
    // side costs memory and time in every cut and rebuild, so more than the maximum is refused.
    static constexpr int MinDigCircleResolution = 3;
    static constexpr int MaxDigCircleResolution = 1024;
    int DigCircleResolution() const { return digCircleResolution_; }
    // Throws std::out_of_range for a count outside the range (a content error naming the field).
    void SetDigCircleResolution(int sides);

    // The levels in play order. Content must list at least one; an empty list is refused.
    const std::vector<TemplateRef>& LevelsTemplates() const { return levelsTemplates_; }
    void SetLevelsTemplates(std::vector<TemplateRef> templates);

    // The first live manager created in `engine`; a later one does not replace it.
    static GameplayManager* Instance(const Engine& engine);

    bool Running() const { return running_; }
    // Whether every game starts frozen until the first press on the ground: the program turns
    // it on for a player at a window, never for replays or the demo.
    void SetReadyFreeze(bool freeze) { readyFreeze_ = freeze; }
    bool ReadyFreeze() const { return readyFreeze_; }
    // The game is frozen, waiting for the first press.
    bool WaitingForFirstPress() const;
    // Lets the game run: the first press on the ground. Nothing when not waiting.
    void EndReadyFreeze();
    // The loaded level's hint; empty when it has none.
    const std::string& Hint() const { return hint_; }
    // Why the last accepted outcome ended the game; None before any.
    EndReason LastEndReason() const { return endReason_; }
    // Scaled seconds at which the current game started.
    float GameStartTime() const { return gameStartTime_; }
    Ref<SceneObject> CurrentLevel() const { return currentLevel_; }
    Ref<PolygonIntersection> DigPolygon() const { return digPolygon_; }
    Vec2 LastDigPos() const { return lastDigPos_; }

    // The template index a level counter selects among `count` templates: counters past the end
    // cycle through the last half. A negative counter counts as 0; with one template every
    // counter selects it. `count` must be above 0.
    static int LevelIndex(int levelNumber, int count);

    // Starts play on the loaded level; nothing while running.
    void StartGame();
    // Stops play, loads the level for the current counter and starts it.
    void ResetGame();
    // Whether a restart (R, the tuning panel's) may reset the game now: during play, or once an
    // end screen shows, as its button would. Not between an accepted outcome and its screen:
    // that screen would then open over the restarted level.
    bool MayRestart() const;
    // Turns the camera to cameraRotation and sets the follow's offset to cameraOffset, as every
    // game start does.
    void RestoreCamera();
    // Reports an outcome; only the first one of a game counts. Waits for `pendingAnimations`
    // (two seconds of scaled time when there is none), then shows the screen, advances the
    // counter on a win and stores it. Returns at its first wait.
    // `reason` is what the reporting actor names; the lose screen shows it.
    FireAndForget EndGame(bool victory, Task pendingAnimations = {},
                          EndReason reason = EndReason::None);
    // Replaces the current level by a copy of the template the counter selects.
    void LoadLevel(int levelNumber);

    void OnPointerDown(const PointerEvent& event);
    void OnDrag(const PointerEvent& event);
    void OnPointerUp(const PointerEvent& event);
    void OnJoystickChanged(Vec2 value);
    // Screen pixels (depth 0) to the world point under them.
    Vec2 CameraToWorld(Vec2 pos) const;

    void Awake() override;
    void Start() override;
    void OnDestroy() override;

private:
    void BeginReadyFreeze();

    void AnnounceLevel();
    void DustAt(Vec2 point);
    void FollowCharacter(const std::string& levelPath);

    float digRadius_ = 1.0f;
    int digCircleResolution_ = 30;
    std::vector<TemplateRef> levelsTemplates_;
    Ref<Camera> cam_;
    Ref<SceneObject> currentLevel_;
    Ref<PolygonIntersection> digPolygon_;
    Vec2 lastDigPos_{0.0f};
    bool running_ = false;
    bool readyFreeze_ = false;
    EndReason endReason_ = EndReason::None;
    std::string hint_;
    float gameStartTime_ = 0.0f;
};

}  // namespace tf
