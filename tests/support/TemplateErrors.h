#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "platform/content/ContentLibrary.h"
#include "platform/content/Template.h"

namespace tf::testing {

// What content authors see for `text` checked as the template `file`: the errors of parsing
// it, else those of building it (some checks need the built object). None when it builds.
inline std::vector<ContentError> TemplateErrors(ContentLibrary& library, std::string file,
                                                std::string_view text) {
    auto parsed = library.ParseTemplate(std::move(file), text);
    if (!parsed.Ok()) {
        return parsed.Errors();
    }
    auto built = parsed.Value()->Instantiate();
    return built.Ok() ? std::vector<ContentError>{} : built.Errors();
}

}  // namespace tf::testing
