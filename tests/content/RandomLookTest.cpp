#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "app/GameRegistry.h"
#include "ground/Liquid.h"
#include "objects/RandomizeProperties.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/JsonText.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/core/LogCapture.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/device/Random.h"
#include "platform/fields/ContentValue.h"
#include "platform/render/Material.h"
#include "platform/render/ShapeRenderer.h"
#include "tests/support/FileText.h"
#include "tests/support/SourceDir.h"

namespace tf::testing {
namespace {

// The object tree with every RandomizeProperties taken out: the same level, drawing no random
// looks. `removed` counts what was taken.
ContentValue WithoutRandomLooks(const ContentValue& object, int& removed) {
    // Start from a full copy so that names, positions and all other fields survive; only the two
    // arrays below are replaced, and an object that lacks one keeps lacking it.
    ContentValue copy = object;
    if (const ContentValue* components = object.Find("components")) {
        ContentValue kept = ContentValue::MakeArray();
        for (const ContentValue& component : components->Items()) {
            const ContentValue* type = component.Find("type");
            // The order of the tests matters: the type must be present and a string before it is
            // read as one. A component without a usable type is kept.
            if (type != nullptr && type->IsString() && type->AsString() == "RandomizeProperties") {
                ++removed;
                continue;
            }
            kept.Push(component);
        }
        copy.Set("components", std::move(kept));
    }
    if (const ContentValue* children = object.Find("children")) {
        ContentValue kept = ContentValue::MakeArray();
        for (const ContentValue& child : children->Items()) {
            // The same counter goes down the whole tree, so the caller gets one total. It is only
            // added to and must start at 0.
            kept.Push(WithoutRandomLooks(child, removed));
        }
        copy.Set("children", std::move(kept));
    }
    return copy;
}

struct Droplet {
    Vec3 position;
    float size;
    // Equality compares the floats exactly, with no tolerance, so even the smallest shift in
    // position or size counts as a difference.
    friend bool operator==(const Droplet&, const Droplet&) = default;
};

struct Look {
    std::string path;
    Vec3 scale;
    Colour colour;
    friend bool operator==(const Look&, const Look&) = default;
};

struct LevelRun {
    std::vector<Droplet> droplets;
    // Every renderer that a RandomizeProperties may have changed.
    std::vector<Look> looks;
    // The game's random source after the run, to tell what was drawn from it.
    float nextDraw = 0.0f;
    int errors = 0;
};

// Plays a level template on its own in a fresh engine, with the game's components and the
// helpers host, for `frames` frames after seeding the game's random source.
LevelRun Play(const std::string& file, const std::string& text, std::uint32_t seed, int frames) {
    LevelRun run;
    LogCapture log;
    Engine engine;
    ContentLibrary& library = engine.System<ContentLibrary>();
    GameRegistry::Register(library);
    library.SetRoot(SourceDir() / "content");
    engine.RunStartup();
    Random::Shared().Seed(seed);
    auto parsed = library.ParseTemplate(file, text);
    EXPECT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
    if (!parsed.Ok() || !parsed.Value()->Instantiate().Ok()) {
        return run;
    }
    for (int i = 0; i < frames; ++i) {
        engine.Step(1.0 / 60.0);
    }
    const Scene& scene = engine.GetScene();
    for (const Liquid* liquid : scene.FindComponentsOfType<Liquid>()) {
        run.droplets.push_back({liquid->GetTransform().Position(), liquid->CurrentSize()});
    }
    for (const ShapeRenderer* renderer : scene.FindComponentsOfType<ShapeRenderer>()) {
        if (renderer->Object().FindComponentInAncestors<RandomizeProperties>(true) != nullptr) {
            const auto material = renderer->SharedMaterial();
            run.looks.push_back({renderer->Object().Path(), renderer->GetTransform().LossyScale(),
                                 material != nullptr ? material->colour : Colour{}});
        }
    }
    run.nextDraw = Random::Shared().Value();
    run.errors = log.Count(LogLevel::Error);
    engine.GetScene().DestroyEverything();
    return run;
}

// The shipped levels that carry random looks, by file name.
std::vector<std::string> LevelsWithRandomLooks() {
    std::vector<std::string> levels;
    for (const auto& entry : std::filesystem::directory_iterator(SourceDir() / "content/levels")) {
        const std::string name = entry.path().filename().string();
        if (name.ends_with(".json") && !name.ends_with(".solution.json") &&
            FileText(entry.path()).find("\"RandomizeProperties\"") != std::string::npos) {
            levels.push_back(name);
        }
    }
    return levels;
}

// Decoration and walkers' bodies draw their looks from the game's random source, in turn with
// the droplets' pulses: taking the looks out leaves the source elsewhere, and the same seed
// plays the same level, droplets and looks alike, run after run.
TEST(RandomLookTest, RandomLooksDrawFromTheGamesSourceAndEveryLevelRepeatsUnderItsSeed) {
    const std::vector<std::string> levels = LevelsWithRandomLooks();
    ASSERT_FALSE(levels.empty());
    int levelsWithDroplets = 0;
    for (const std::string& name : levels) {
        SCOPED_TRACE(name);
        const std::string file = "levels/" + name;
        const std::string text = FileText(SourceDir() / "content" / file);
        auto parsed = JsonText::Parse(text, file);
        ASSERT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
        int removed = 0;
        const std::string plain = JsonText::Write(WithoutRandomLooks(parsed.Value(), removed));
        ASSERT_GT(removed, 0);

        const LevelRun decorated = Play(file, text, 21, 120);
        const LevelRun again = Play(file, text, 21, 120);
        const LevelRun bare = Play(file, plain, 21, 120);
        EXPECT_EQ(decorated.errors, 0);
        EXPECT_EQ(bare.errors, 0);
        EXPECT_FALSE(decorated.looks.empty());
        EXPECT_EQ(decorated.droplets, again.droplets);
        EXPECT_EQ(decorated.looks, again.looks);
        EXPECT_EQ(decorated.nextDraw, again.nextDraw);
        EXPECT_NE(decorated.nextDraw, bare.nextDraw) << "the looks drew from a source of their own";
        levelsWithDroplets += !decorated.droplets.empty();
    }
    EXPECT_GT(levelsWithDroplets, 0) << "no level whose droplets show the game repeating";
}

TEST(RandomLookTest, TheSameGameSeedGivesTheSameLookAndAnotherSeedAnother) {
    for (const std::string& name : LevelsWithRandomLooks()) {
        SCOPED_TRACE(name);
        const std::string file = "levels/" + name;
        const std::string text = FileText(SourceDir() / "content" / file);
        const LevelRun first = Play(file, text, 5, 2);
        const LevelRun again = Play(file, text, 5, 2);
        const LevelRun other = Play(file, text, 6, 2);
        ASSERT_FALSE(first.looks.empty());
        EXPECT_EQ(first.looks, again.looks);
        ASSERT_EQ(first.looks.size(), other.looks.size());
        EXPECT_NE(first.looks, other.looks);
    }
}

}  // namespace
}  // namespace tf::testing
