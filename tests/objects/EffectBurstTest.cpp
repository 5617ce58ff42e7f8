/*
 * Checks that an effect burst throws out pieces made from templates, takes them back after their
 * lifetime and uses them again. The fixture writes a piece template into a temporary content
 * folder, registers the component types and sets up a burst of four pieces that fly for half a
 * second. Tests then play the burst, step time and look at which pieces are flying. Further tests
 * feed it unusable pieces and check when and how they are reported: some when the burst first
 * plays, others as soon as the template loads.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "helpers/SingletonHelper.h"
#include "objects/EffectBurst.h"
#include "objects/EffectPiece.h"
#include "objects/ObjectsComponents.h"
#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"
#include "platform/fields/ContentError.h"
#include "platform/render/RenderComponents.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempDir.h"

namespace tf::testing {
namespace {

// A burst at the origin with pieces from a content folder of its own, and the "GameHelpers"
// host whose waits give the pieces back.
class EffectBurstTest : public SceneTest {
protected:
    EffectBurstTest() {
        SingletonHelper::InstallStartupHook();
        engine.RunStartup();
        ContentLibrary& library = engine.System<ContentLibrary>();
        // The library needs its root and the component types before a template is loaded, as the
        // JSON below names both a file in that folder and types from the two register calls.
        library.SetRoot(dir.Path());
        RegisterRenderComponents(library.Components());
        RegisterObjectsComponents(library.Components());
        Write("effects/speck.json", R"({"name": "Speck", "components": [
          {"type": "ShapeRenderer", "size": [0.1, 0.1]},
          {"type": "EffectPiece", "gravity": [0, -5], "shrink": true}]})");
        burst = &Create("Burst").AddComponent<EffectBurst>();
        burst->SetPieces({Piece("effects/speck.json")});
        burst->count = 4;
        burst->lifetime = 0.5f;
    }

    void Write(const std::string& path, const std::string& text) {
        std::filesystem::create_directories((dir.Path() / path).parent_path());
        // The stream is a temporary that closes at the end of the statement, so the file is
        // complete before anything loads it.
        std::ofstream(dir.Path() / path) << text;
    }
    TemplateRef Piece(const std::string& path) {
        return TemplateRef(engine.System<ContentLibrary>(), path);
    }

    std::vector<EffectPiece*> Pieces() {
        return GetScene().FindComponentsOfType<EffectPiece>(true);
    }
    // Returns the pieces themselves and not their number, so tests can tell whether a later burst
    // flies the very same ones.
    std::set<EffectPiece*> FlyingPieces() {
        std::set<EffectPiece*> flying;
        for (EffectPiece* piece : Pieces()) {
            if (piece->Flying()) {
                flying.insert(piece);
            }
        }
        return flying;
    }

    TempDir dir;
    EffectBurst* burst = nullptr;
};

TEST_F(EffectBurstTest, PiecesComeBackAfterTheirLifetimeAndTheNextBurstReusesThem) {
    burst->Play();
    const std::set<EffectPiece*> first = FlyingPieces();
    ASSERT_EQ(first.size(), 4u);

    // The lifetime is 0.5 s: after 0.3 s all four still fly, after 0.6 s they have been handed
    // back and switched off.
    StepSeconds(0.3);
    EXPECT_EQ(FlyingPieces(), first);
    StepSeconds(0.3);
    EXPECT_TRUE(FlyingPieces().empty());
    for (EffectPiece* piece : first) {
        EXPECT_FALSE(piece->Object().ActiveSelf());
    }

    burst->Play();
    // The same four objects fly again, and the scene holds no fifth one.
    EXPECT_EQ(FlyingPieces(), first);
    EXPECT_EQ(Pieces().size(), 4u);
}

// At 0.2 s the first four are still in the air, so the second burst has to make four more.
TEST_F(EffectBurstTest, ABurstWhileTheLastStillFliesTakesNewPieces) {
    burst->Play();
    StepSeconds(0.2);
    burst->Play();

    EXPECT_EQ(FlyingPieces().size(), 8u);
    // Now at 0.9 s, past the end of the second burst at 0.7 s, so all eight are free. The next two
    // bursts take four each and create none.
    StepSeconds(0.7);
    burst->Play();
    burst->Play();
    EXPECT_EQ(Pieces().size(), 8u);
}

TEST_F(EffectBurstTest, PiecesFlyApartFromTheBurstAndFallInFrontOfIt) {
    burst->GetTransform().SetPosition(Vec3(1.0f, 2.0f, 0.0f));
    burst->speed = 2.0f;
    burst->Play();
    StepSeconds(0.2);

    // At speed 2 a piece would cover 0.4 units in 0.2 s, well over the 0.1 asked for below. The z
    // check keeps pieces in front of the burst, which itself sits at z = 0.
    std::vector<Vec3> at;
    for (EffectPiece* piece : FlyingPieces()) {
        at.push_back(piece->GetTransform().Position());
    }
    ASSERT_EQ(at.size(), 4u);
    for (const Vec3& p : at) {
        EXPECT_GT(glm::length(Vec2(p) - Vec2(1.0f, 2.0f)), 0.1f);
        EXPECT_LT(p.z, 0.0f);
    }
    // All around: some to the left, some to the right.
    EXPECT_TRUE(std::any_of(at.begin(), at.end(), [](Vec3 p) { return p.x < 1.0f; }));
    EXPECT_TRUE(std::any_of(at.begin(), at.end(), [](Vec3 p) { return p.x > 1.0f; }));
}

// The shared generator is seeded, then compared with a fresh one of the same seed. If a burst, or
// a piece in flight, had taken even one number from it, its next value would no longer be the
// first of the sequence.
TEST_F(EffectBurstTest, BurstsLeaveTheGamesRandomDrawsAlone) {
    Random::Shared().Seed(11);
    for (int i = 0; i < 5; ++i) {
        burst->Play();
        StepFrames(10);
    }
    Random fresh(11);
    EXPECT_EQ(Random::Shared().Value(), fresh.Value());
}

// The tries come at 0, 0.1 and 0.3 s with a cooldown of 0.25 s. The third succeeds because the
// time counts from the last burst that played: had the skipped try at 0.1 s started it anew, just
// 0.2 s would have passed.
TEST_F(EffectBurstTest, ABurstInItsCooldownIsSkipped) {
    burst->cooldown = 0.25f;
    burst->Play();
    StepSeconds(0.1);
    burst->Play();
    EXPECT_EQ(burst->Plays(), 1);
    StepSeconds(0.2);
    burst->Play();
    EXPECT_EQ(burst->Plays(), 2);
}

// One unusable piece: `text` is the content of the template file, or null to leave the file
// unwritten, and `message` is a part of the expected error.
struct BadPieceCase {
    const char* name;
    const char* path;
    const char* text;
    const char* message;
};

class EffectBurstBadPieceTest : public EffectBurstTest,
                                public ::testing::WithParamInterface<BadPieceCase> {};

TEST_P(EffectBurstBadPieceTest, IsNamedOnceAndTheBurstStaysOff) {
    const BadPieceCase& c = GetParam();
    if (c.text != nullptr) {
        Write(c.path, c.text);
    }
    burst->SetPieces({Piece(c.path)});

    burst->Play();
    // The second try must not report the same trouble again.
    burst->Play();
    StepFrames(2);

    // One error in total, and each search below finds one, so it's a single message that names the
    // object, the field, the path and the cause.
    EXPECT_EQ(log.Count(LogLevel::Error), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "EffectBurst on \"Burst\", field \"pieces\""), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, c.path), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, c.message), 1);
    EXPECT_EQ(burst->Plays(), 0);
    EXPECT_TRUE(Pieces().empty());
}

// The last argument turns each case's name into the test's name, so the names must be unique and
// made of letters and digits.
INSTANTIATE_TEST_SUITE_P(
    Pieces, EffectBurstBadPieceTest,
    ::testing::Values(BadPieceCase{"Missing", "effects/none.json", nullptr, "cannot be made"},
                      BadPieceCase{"NotAPiece", "effects/rock.json",
                                   R"({"name": "Rock", "components": [{"type": "ShapeRenderer"}]})",
                                   "has no EffectPiece"}),
    [](const auto& param) { return std::string(param.param.name); });

// `pieces` is the raw JSON of the list, pasted into a level file as it stands, and `field` is the
// entry the error must point to.
struct PieceListCase {
    const char* name;
    const char* pieces;
    const char* field;
    const char* message;
};

class EffectBurstPieceListTest : public EffectBurstTest,
                                 public ::testing::WithParamInterface<PieceListCase> {};

// An entry that names no piece is refused when the template loads, as a wrong path is, not
// when (or if) the burst first plays.
TEST_P(EffectBurstPieceListTest, AnEntryWithoutAPieceIsRefusedAtLoad) {
    const PieceListCase& c = GetParam();
    Write("levels/bad.json", std::string(R"({"name": "Level", "children": [{"name": "Dust",
        "components": [{"type": "EffectBurst", "pieces": )") +
                                 c.pieces + "}]}]}");
    // The template is loaded but not instantiated, so no burst exists yet when the entry is
    // refused.
    auto loaded = engine.System<ContentLibrary>().LoadTemplate("levels/bad.json");
    ASSERT_FALSE(loaded.Ok());
    ASSERT_EQ(loaded.Errors().size(), 1u) << Describe(loaded.Errors());
    const ContentError& error = loaded.Errors().front();
    EXPECT_EQ(error.file, "levels/bad.json");
    // The path runs through the object names from the template's root down to the child that holds
    // the burst.
    EXPECT_EQ(error.objectPath, "Level/Dust");
    EXPECT_EQ(error.component, "EffectBurst");
    EXPECT_EQ(error.field, c.field);
    EXPECT_NE(error.message.find(c.message), std::string::npos) << error.message;
}

// Entries are counted from zero: in a list of a good path and null, the null is pieces[1]. Bad
// entries appear both first and last, so the index can't be a fixed one.
INSTANTIATE_TEST_SUITE_P(
    Entries, EffectBurstPieceListTest,
    ::testing::Values(PieceListCase{"Null", R"(["effects/speck.json", null])", "pieces[1]",
                                    "names no piece template"},
                      PieceListCase{"EmptyPath", R"(["", "effects/speck.json"])", "pieces[0]",
                                    "names no piece template"},
                      PieceListCase{"WrongPath", R"(["effects/speck.json", "effects/none.json"])",
                                    "pieces[1]", "effects/none.json"}),
    [](const auto& param) { return std::string(param.param.name); });

// The same piece may be listed twice. An empty list is a valid way to keep a burst quiet: it
// loads, Play does nothing and no error is logged, unlike a list with an entry that names no
// piece.
TEST_F(EffectBurstTest, AListOfPiecesLoadsAndAnEmptyOneLeavesTheBurstOff) {
    Write("levels/good.json", R"({"name": "Level", "components": [
        {"type": "EffectBurst", "pieces": ["effects/speck.json", "effects/speck.json"]}]})");
    Write("levels/none.json", R"({"name": "Level", "components": [
        {"type": "EffectBurst", "pieces": []}]})");
    ContentLibrary& library = engine.System<ContentLibrary>();
    auto good = library.LoadTemplate("levels/good.json");
    ASSERT_TRUE(good.Ok()) << Describe(good.Errors());
    auto none = library.LoadTemplate("levels/none.json");
    ASSERT_TRUE(none.Ok()) << Describe(none.Errors());
    SceneObject* quiet = none.Value()->Instantiate().Value();
    quiet->FindComponent<EffectBurst>()->Play();
    EXPECT_EQ(quiet->FindComponent<EffectBurst>()->Plays(), 0);
    EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

}  // namespace
}  // namespace tf::testing
