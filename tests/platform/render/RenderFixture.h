#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/render/RenderComponents.h"
#include "tests/support/SceneTest.h"
#include "tests/support/TempDir.h"

namespace tf::testing {

// A real engine with a content folder in a temporary folder and the drawing components named.
class RenderTest : public SceneTest {
protected:
    RenderTest() : library(engine.System<ContentLibrary>()) {
        library.SetRoot(folder.Path());
        RegisterRenderComponents(library.Components());
    }

    void WriteFile(const std::string& path, const std::string& text) const {
        const auto file = folder.Path() / path;
        std::filesystem::create_directories(file.parent_path());
        std::ofstream(file) << text;
    }

    // Parses and instantiates; fails the test on any error.
    SceneObject& Build(const std::string& text) {
        auto parsed = library.ParseTemplate("test.json", text);
        EXPECT_TRUE(parsed.Ok()) << Describe(parsed.Errors());
        if (!parsed.Ok()) {
            throw std::runtime_error("template failed");
        }
        auto built = parsed.Value()->Instantiate();
        EXPECT_TRUE(built.Ok()) << Describe(built.Errors());
        return *built.Value();
    }

    // The errors of a template that must fail, one string.
    std::string Failure(const std::string& text) {
        auto parsed = library.ParseTemplate("test.json", text);
        EXPECT_FALSE(parsed.Ok());
        return parsed.Ok() ? std::string() : Describe(parsed.Errors());
    }

    TempDir folder;
    ContentLibrary& library;
};

}  // namespace tf::testing
