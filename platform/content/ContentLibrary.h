#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentResult.h"
#include "platform/core/EngineSystem.h"
#include "platform/core/Math.h"
#include "platform/fields/ComponentRegistry.h"
#include "platform/fields/RecordRegistry.h"

namespace tf {

class Engine;
class SceneObject;
class Template;

// The game's content: the content folder that template and asset paths are relative to, the
// component and record registries, and the templates parsed so far. One per engine:
// engine.System<ContentLibrary>(). Loading hands back errors as values (ContentResult); it
// does not throw for bad content.
class ContentLibrary final : public EngineSystem {
public:
    explicit ContentLibrary(Engine& engine);

    Engine& GetEngine() const { return *engine_; }

    // "content" (relative to the working folder) until the program sets it. Forgets the
    // templates parsed so far.
    void SetRoot(std::filesystem::path root);
    const std::filesystem::path& Root() const { return root_; }

    ComponentRegistry& Components() { return components_; }
    const ComponentRegistry& Components() const { return components_; }
    RecordRegistry& Records() { return records_; }
    const RecordRegistry& Records() const { return records_; }

    // Parsed and checked once, then cached; a template with any error is not cached. The
    // templates it names are loaded too: one that leads back to a template on the way, or a
    // chain deeper than ContentLimits::TemplateNesting, fails this one. Their other errors
    // wait until they are used.
    ContentResult<std::shared_ptr<const Template>> LoadTemplate(std::string_view path);
    // Checks text that is not a file of the content folder (tests, generated content).
    ContentResult<std::shared_ptr<const Template>> ParseTemplate(std::string file,
                                                                 std::string_view text);
    void ForgetTemplates() {
        cache_.clear();
        heights_.clear();
    }

    // The templates being built right now, outermost first: an instance of one of them would
    // never end. The builders keep it.
    std::vector<std::string>& TemplatesBeingBuilt() { return building_; }

    // A fresh copy of the template; see Template::Instantiate.
    ContentResult<SceneObject*> Instantiate(std::string_view path, SceneObject* parent = nullptr,
                                            std::optional<Vec3> position = {});
    // Loads a scene: checks the template first (a bad one leaves the current scene as it is),
    // then runs the engine's start-up hooks, unloads every object not kept across loads and
    // builds the scene's tree.
    ContentResult<SceneObject*> LoadScene(std::string_view path);

    // Where a content path leads, or the reason it leads nowhere (not relative, leaving the
    // folder, through a link that leaves it, or no such file).
    Result<std::filesystem::path> Locate(std::string_view path) const;

private:
    // One load following links: the templates whose links are being followed, outermost first,
    // and the templates that failed so far, so a template named many times is read once.
    struct Chain {
        struct Failure {
            std::vector<ContentError> errors;
            bool link = false;
        };
        std::vector<std::string> paths;
        std::map<std::string, Failure, std::less<>> failed;
    };
    using Loaded = ContentResult<std::shared_ptr<const Template>>;

    // `linkFailed` is set when the result failed for a link problem, which fails every
    // template on the way.
    Loaded Load(std::string_view path, Chain& chain, bool& linkFailed);
    Loaded Read(std::string_view path);
    // Follows the template's links; when they hold, caches it if `cache` is set.
    Loaded Checked(Loaded parsed, Chain& chain, bool& linkFailed, bool cache);
    std::vector<ContentError> FollowLinks(const Template& loaded, Chain& chain, bool& linkFailed,
                                          std::size_t& height);

    Engine* engine_;
    std::filesystem::path root_ = "content";
    ComponentRegistry components_;
    RecordRegistry records_;
    std::map<std::string, std::shared_ptr<const Template>, std::less<>> cache_;
    // Of each cached template: how many levels of templates it leads to below itself.
    std::map<std::string, std::size_t, std::less<>> heights_;
    std::vector<std::string> building_;
};

}  // namespace tf
