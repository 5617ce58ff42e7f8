/*
 * Instantiates the entries of content/effects one by one through the engine's content library and
 * checks which components each resulting object carries. The game's types are registered and the
 * content root set before the first load, because the loop passes paths relative to that root.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "app/GameRegistry.h"
#include "objects/EffectPiece.h"
#include "platform/content/ContentLibrary.h"
#include "platform/core/SceneObject.h"
#include "platform/fields/ContentError.h"
#include "platform/physics2d/Collider2D.h"
#include "platform/physics2d/RigidBody2D.h"
#include "tests/support/SceneTest.h"

namespace tf::testing {
namespace {

// Without the variable the working directory stands in, so such a run has to start in the source
// folder.
std::filesystem::path ContentDir() {
    const char* dir = std::getenv("TUNNELFALL_SOURCE_DIR");
    return (dir != nullptr ? std::filesystem::path(dir) : std::filesystem::current_path()) /
           "content";
}

class EffectPiecesTest : public SceneTest {};

// Effect pieces only draw: a collider or a body among them would change how levels play and
// could break a shipped solution.
TEST_F(EffectPiecesTest, EveryEffectPieceLoadsFliesAndTouchesNothing) {
    ContentLibrary& library = engine.System<ContentLibrary>();
    GameRegistry::Register(library);
    library.SetRoot(ContentDir());
    int pieces = 0;
    for (const auto& entry : std::filesystem::directory_iterator(ContentDir() / "effects")) {
        const std::string path = "effects/" + entry.path().filename().string();
        auto made = library.Instantiate(path);
        // Ends the test at the first failed load, since the value is dereferenced right after.
        ASSERT_TRUE(made.Ok()) << Describe(made.Errors());
        SceneObject& piece = *made.Value();
        EXPECT_NE(piece.FindComponent<EffectPiece>(), nullptr) << path;
        EXPECT_EQ(piece.FindComponentInDescendants<Collider2D>(true), nullptr) << path;
        EXPECT_EQ(piece.FindComponentInDescendants<RigidBody2D>(true), nullptr) << path;
        ++pieces;
    }
    // An empty folder would otherwise pass with nothing checked.
    EXPECT_GT(pieces, 0);
}

}  // namespace
}  // namespace tf::testing
