/*
 * Turns content paths into parsed templates, caches them and builds scenes from them. Load looks
 * in the cache, then among the failures of the current load, and only then reads the file; Checked
 * follows the links of the parsed template, which calls Load again for each linked one. The Chain
 * passed down holds the way from the first template to the current one, which is how loops and
 * excess depth are found. A template enters the cache only after its links hold, together with its
 * height, the levels of templates below it.
 */
#include "platform/content/ContentLibrary.h"

#include <algorithm>
#include <fstream>
#include <set>
#include <sstream>
#include <system_error>

#include "platform/content/ContentLimits.h"
#include "platform/content/Template.h"
#include "platform/core/Engine.h"
#include "platform/fields/ContentPath.h"

namespace tf {
namespace {

// Compares whole path elements, so with folder /g/content the file /g/content2/a is outside,
// though its text begins the same. Both paths must already be canonical. A folder written with a
// trailing slash ends in an empty element, which stops the loop.
bool Inside(const std::filesystem::path& folder, const std::filesystem::path& file) {
    auto f = folder.begin();
    auto p = file.begin();
    for (; f != folder.end() && !f->empty(); ++f, ++p) {
        if (p == file.end() || *f != *p) {
            return false;
        }
    }
    return true;
}

}  // namespace

ContentLibrary::ContentLibrary(Engine& engine) : engine_(&engine) {}

void ContentLibrary::SetRoot(std::filesystem::path root) {
    root_ = std::move(root);
    // Cached templates are keyed by paths relative to the root, so under a new root the same key
    // could mean another file.
    ForgetTemplates();
}

Result<std::filesystem::path> ContentLibrary::Locate(std::string_view path) const {
    if (Result<void> checked = ContentPath::CheckFile(path); !checked) {
        return checked.Errors();
    }
    std::error_code error;
    const auto folder = std::filesystem::weakly_canonical(root_, error);
    const auto file = std::filesystem::weakly_canonical(root_ / std::string(path), error);
    if (error || !Inside(folder, file)) {
        // The messages are sentence ends: Read puts "template path " in front of them.
        return Problem{.message = "leaves the content folder"};
    }
    if (!std::filesystem::is_regular_file(file, error)) {
        return Problem{.message = "names no file in the content folder"};
    }
    return file;
}

ContentResult<std::shared_ptr<const Template>> ContentLibrary::LoadTemplate(std::string_view path) {
    Chain chain;
    bool linkFailed = false;
    return Load(path, chain, linkFailed);
}

ContentResult<std::shared_ptr<const Template>> ContentLibrary::ParseTemplate(
    std::string file, std::string_view text) {
    Chain chain;
    bool linkFailed = false;
    // Not cached, so text given under a file's name cannot stand in for that file later. The
    // templates it links to are cached as usual.
    return Checked(Template::Parse(*this, std::move(file), text), chain, linkFailed, false);
}

ContentLibrary::Loaded ContentLibrary::Load(std::string_view path, Chain& chain, bool& linkFailed) {
    if (auto cached = cache_.find(path); cached != cache_.end()) {
        return cached->second;
    }
    // A depth failure depends on the way that led to it, but it already fails every template up to
    // the first one, so reusing it cannot change the outcome.
    if (auto failed = chain.failed.find(path); failed != chain.failed.end()) {
        linkFailed = linkFailed || failed->second.link;
        return failed->second.errors;
    }
    // A flag of its own, so the recorded failure tells about this template and not about what the
    // caller met before.
    bool failedHere = false;
    Loaded loaded = Checked(Read(path), chain, failedHere, true);
    if (!loaded) {
        chain.failed.emplace(std::string(path), Chain::Failure{loaded.Errors(), failedHere});
    }
    linkFailed = linkFailed || failedHere;
    return loaded;
}

ContentLibrary::Loaded ContentLibrary::Read(std::string_view path) {
    const auto file = Locate(path);
    if (!file) {
        return ContentError{std::string(path), {}, {}, {}, "template path " + file.Message()};
    }
    std::ifstream stream(*file, std::ios::binary);
    std::stringstream text;
    text << stream.rdbuf();
    // An empty file sets the fail state of text, not of stream, so it passes this test and reaches
    // the parser as empty text.
    if (!stream) {
        return ContentError{std::string(path), {}, {}, {}, "the file cannot be read"};
    }
    return Template::Parse(*this, std::string(path), text.str());
}

ContentLibrary::Loaded ContentLibrary::Checked(Loaded parsed, Chain& chain, bool& linkFailed,
                                               bool cache) {
    if (!parsed) {
        return parsed;
    }
    const std::shared_ptr<const Template> loaded = parsed.Value();
    std::size_t height = 0;
    // The template is on the way while its links are followed, so a link to itself is found and
    // paths.size() counts it.
    chain.paths.push_back(loaded->File());
    std::vector<ContentError> errors = FollowLinks(*loaded, chain, linkFailed, height);
    chain.paths.pop_back();
    if (!errors.empty()) {
        return errors;
    }
    if (!cache) {
        return loaded;
    }
    // Both maps are written together and cleared together; FollowLinks relies on a height for each
    // cached template.
    cache_.insert_or_assign(loaded->File(), loaded);
    heights_.insert_or_assign(loaded->File(), height);
    return loaded;
}

namespace {

std::string ChainText(const std::vector<std::string>& chain, std::size_t from,
                      const std::string& last) {
    std::string text;
    for (std::size_t i = from; i < chain.size(); ++i) {
        text += chain[i] + " -> ";
    }
    return text + last;
}

ContentError LinkError(const TemplateLink& link, std::string message) {
    ContentError error = link.where;
    error.message = std::move(message);
    return error;
}

}  // namespace

std::vector<ContentError> ContentLibrary::FollowLinks(const Template& loaded, Chain& chain,
                                                      bool& linkFailed, std::size_t& height) {
    std::vector<ContentError> errors;
    const std::string tooDeep = "templates instantiate one another more than " +
                                std::to_string(ContentLimits::TemplateNesting) + " deep: ";
    std::set<std::string_view> followed;
    for (const TemplateLink& link : loaded.Links()) {
        // A template named again by another field leads where it led the first time.
        if (!followed.insert(link.path).second) {
            continue;
        }
        const std::vector<std::string>& paths = chain.paths;
        const auto on = std::find(paths.begin(), paths.end(), link.path);
        if (on != paths.end()) {
            // For a way Main, A, B where B names A, from is 1 and the text reads A -> B -> A. A
            // template naming itself directly has from + 1 equal to the size and gets no chain.
            const auto from = static_cast<std::size_t>(on - paths.begin());
            errors.push_back(LinkError(
                link,
                "template \"" + link.path + "\" instantiates itself" +
                    (from + 1 == paths.size() ? "" : ": " + ChainText(paths, from, link.path))));
            continue;
        }
        // Checked before loading, which also bounds the recursion between Load and FollowLinks.
        if (paths.size() >= ContentLimits::TemplateNesting) {
            errors.push_back(LinkError(link, tooDeep + ChainText(paths, 0, link.path)));
            continue;
        }
        bool failedBelow = false;
        auto below = Load(link.path, chain, failedBelow);
        if (!below) {
            // Any other error of the linked template waits until it is used.
            if (failedBelow) {
                // A loop met along two ways is told once.
                for (const ContentError& error : below.Errors()) {
                    if (std::find(errors.begin(), errors.end(), error) == errors.end()) {
                        errors.push_back(error);
                    }
                }
            }
            continue;
        }
        // The linked template itself plus the levels below it. A cached template's links are not
        // walked again, so its stored height has to stand in for them: with 10 templates on the
        // way and a height of 6, 10 + 7 is 17, over the limit of 16, while a height of 5 just
        // fits.
        const std::size_t levels = 1 + heights_.at(link.path);
        if (paths.size() + levels > ContentLimits::TemplateNesting) {
            errors.push_back(LinkError(link, tooDeep + ChainText(paths, 0, link.path) + " -> ..."));
            continue;
        }
        height = std::max(height, levels);
    }
    linkFailed = linkFailed || !errors.empty();
    return errors;
}

ContentResult<SceneObject*> ContentLibrary::Instantiate(std::string_view path, SceneObject* parent,
                                                        std::optional<Vec3> position) {
    auto loaded = LoadTemplate(path);
    if (!loaded) {
        return loaded.Errors();
    }
    return loaded.Value()->Instantiate(parent, position);
}

ContentResult<SceneObject*> ContentLibrary::LoadScene(std::string_view path) {
    auto loaded = LoadTemplate(path);
    if (!loaded) {
        return loaded.Errors();
    }
    // Kept by value: unloading may destroy whatever else holds the template.
    const std::shared_ptr<const Template> scene = loaded.Value();
    engine_->RunStartup();
    engine_->UnloadScene();
    // Building can still return errors, and by then the previous scene has been unloaded.
    return scene->Instantiate();
}

}  // namespace tf
