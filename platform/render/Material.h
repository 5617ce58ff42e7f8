#pragma once

#include <memory>
#include <string>

#include "platform/core/Math.h"

namespace tf {

class ContentReader;
class ContentValue;
class ContentWriter;
class FieldTable;
struct FieldType;
template <class T>
struct ValueCodec;

// How a renderer colours what it draws. Shared between renderers through std::shared_ptr;
// content gives one inline ({"name": ..., "colour": [r, g, b, a], "texture": "textures/x.png"})
// or as the path of such a JSON file under content/.
class Material {
public:
    std::string name;
    // The main colour.
    Colour colour{1.0f, 1.0f, 1.0f, 1.0f};
    // A content path, or empty for a plain colour.
    std::string texture;

    // An independent copy, made in code: it was loaded from no file.
    std::shared_ptr<Material> Copy() const {
        auto copy = std::make_shared<Material>(*this);
        copy->loadedFrom_.clear();
        return copy;
    }

    // "name", "colour", "texture".
    static const FieldTable& Fields();

private:
    friend class MaterialLibrary;

    // The content path of the file it was loaded from; empty for any other material.
    std::string loadedFrom_;
};

// A material field of content: an inline object of the material's fields, or the content path
// of a .json file holding one (loaded once per engine and path, so the same path gives the same
// shared material; see MaterialLibrary); null for none. Written back in the form it came in: a
// material loaded from a file as its path, any other (a copy, one made in code) inline.
template <>
struct ValueCodec<std::shared_ptr<Material>> {
    static void Read(const ContentValue& value, std::shared_ptr<Material>& out,
                     ContentReader& reader);
    static ContentValue Write(const std::shared_ptr<Material>& value, ContentWriter& writer);
    static FieldType Type();
};

}  // namespace tf
