#pragma once

#include <filesystem>
#include <fstream>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "platform/anim/ColourGradient.h"
#include "platform/anim/ResponseCurve.h"
#include "platform/content/AssetRef.h"
#include "platform/content/ContentEvent.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"
#include "platform/content/Template.h"
#include "platform/content/TemplateRef.h"
#include "platform/content/TemplateWriter.h"
#include "platform/core/Behaviour.h"
#include "platform/fields/ContentValue.h"
#include "platform/fields/EnumName.h"
#include "platform/fields/FieldTable.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempDir.h"

namespace tf::testing {

enum class Mood { Calm, Angry };
inline constexpr EnumName<Mood> MoodNames[] = {{Mood::Calm, "Calm"}, {Mood::Angry, "Angry"}};
inline std::span<const EnumName<Mood>> EnumNames(Mood) {
    return MoodNames;
}

// A plain nested record.
struct Waypoint {
    Vec3 point{0.0f};
    float wait = 0.0f;
    Ref<SceneObject> marker;
    static const FieldTable& Fields();
};

// Polymorphic records, chosen by "type".
struct Step {
    virtual ~Step() = default;
    float delay = 0.0f;
    static const FieldTable& Fields();
};
struct Jump : Step {
    float height = 1.0f;
    static const FieldTable& Fields();
};
struct Say : Step {
    std::string line;
    static const FieldTable& Fields();
};

// What every Probe saw when it woke.
struct AwakeRecord {
    std::string object;
    bool targetPresent = false;
    bool buddyPresent = false;
    int count = 0;
};
std::vector<AwakeRecord>& Awakened();

// A component with a field of every type content knows.
class Probe : public Behaviour {
public:
    bool flag = false;
    int count = 0;
    float speed = 0.0f;
    std::string label;
    Mood mood = Mood::Calm;
    Vec2 size{0.0f};
    Vec3 offset{0.0f};
    Quat turn{1.0f, 0.0f, 0.0f, 0.0f};
    Colour tint;
    ResponseCurve curve;
    ColourGradient gradient;
    Ref<SceneObject> target;
    Ref<Probe> buddy;
    Ref<EngineObject> anything;
    Ref<Behaviour> helper;
    TemplateRef spawn;
    AssetRef texture;
    std::vector<int> counts;
    std::vector<Waypoint> path;
    std::vector<std::unique_ptr<Step>> steps;
    ContentEvent clicked;

    static const FieldTable& Fields();
    void Awake() override;
};

// A listener target: records every call in a shared journal.
class Counter : public Behaviour {
public:
    std::string tag;
    int hits = 0;
    void Hit();
    void Reset() { hits = 0; }
    static const FieldTable& Fields();
};
std::vector<std::string>& Journal();

// A base and a subclass extending its table.
class Panel : public Behaviour {
public:
    float fade = 0.5f;
    bool shown = false;
    void Show() { shown = true; }
    static const FieldTable& Fields();
};
class WinPanel : public Panel {
public:
    int stars = 3;
    int continued = 0;
    void Continue() { ++continued; }
    static const FieldTable& Fields();
};

// A real engine, a content folder in a temporary folder and the test components registered.
class ContentTest : public SceneTest {
protected:
    ContentTest();
    ~ContentTest() override;

    // Writes a file under the content folder, making its folders.
    void WriteFile(const std::string& path, const std::string& text) const;
    ContentResult<std::shared_ptr<const Template>> Parse(const std::string& text);
    // Parses and instantiates; fails the test on any error.
    SceneObject& Build(const std::string& text);
    static ContentValue Json(const std::string& text);

    TempDir folder;
    ContentLibrary& library;
};

}  // namespace tf::testing
