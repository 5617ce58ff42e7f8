#pragma once

#include <optional>
#include <string>

namespace tf {

class ComponentType;
class ContentLibrary;

// `tunnelfall --fields [TYPE]`: every component type content may name, with its fields (name,
// content form, default, accepted names) and the methods an event can call, read from the same
// field tables that load templates.
class FieldsListing {
public:
    // Prints the listing of every type, or of the one named, on stdout: 0; an unknown type is
    // one line on stderr and 2.
    static int Main(const std::optional<std::string>& type);

    // One type, as Main prints it:
    //   Liquid
    //     minSize: float = 0.75
    //     ...
    //     methods: Pulse
    // A record's fields follow it, indented by two more spaces; a polymorphic record lists
    // each kind with its fields. Defaults are those of a fresh component; references are
    // written against a scratch object made in the library's scene and destroyed after.
    static std::string Text(const ContentLibrary& library, const ComponentType& type);
};

}  // namespace tf
