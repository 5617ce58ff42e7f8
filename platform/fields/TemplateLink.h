#pragma once

#include <string>

#include "platform/fields/ContentError.h"

namespace tf {

// A template that another one may instantiate, as a TemplateRef field names it: followed when
// the template loads, so a template that leads back to itself fails then, not at play.
struct TemplateLink {
    std::string path;    // relative to the content folder
    ContentError where;  // the field that names it
};

}  // namespace tf
