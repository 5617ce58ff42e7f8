#include "objects/RandomizeProperties.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/device/Random.h"
#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& RandomizeProperties::Fields() {
    static const FieldTable table = FieldTable::Of<RandomizeProperties>(
        Field("transforms", &RandomizeProperties::transforms),
        Field("renderers", &RandomizeProperties::renderers),
        Field("size", &RandomizeProperties::size), Field("minSize", &RandomizeProperties::minSize),
        Field("maxSize", &RandomizeProperties::maxSize),
        Field("color", &RandomizeProperties::color),
        Field("gradient", &RandomizeProperties::gradient));
    return table;
}

// Scale before tint: with a random size, its number is drawn before the colour's, both from the
// game's shared source.
void RandomizeProperties::Start() {
    if (size) {
        ApplySize();
    }
    if (color) {
        ApplyColor();
    }
}

void RandomizeProperties::OnDestroy() {
    Restore();
}

void RandomizeProperties::ApplySize() {
    // Equal bounds draw nothing, so they leave every later random draw where it was.
    const float factor = minSize == maxSize ? minSize : Random::Shared().Range(minSize, maxSize);
    const auto scale = [factor](Transform& target) {
        target.SetLocalScale(target.LocalScale() * factor);
    };
    if (transforms.empty()) {
        scale(GetTransform());
        return;
    }
    for (const Ref<Transform>& transform : transforms) {
        if (Transform* target = transform.Get()) {
            scale(*target);
        }
    }
}

void RandomizeProperties::ApplyColor() {
    const Colour tint = gradient.Evaluate(Random::Shared().Value());
    if (renderers.empty()) {
        Renderer* own = Object().FindComponent<Renderer>();
        if (own == nullptr) {
            return;
        }
        renderers.emplace_back(own);
    }
    originalMaterials_.emplace();
    originalMaterials_->reserve(renderers.size());
    for (const Ref<Renderer>& listed : renderers) {
        Renderer* renderer = listed.Get();
        std::shared_ptr<Material> source =
            renderer != nullptr ? renderer->SharedMaterial() : nullptr;
        // No material to tint, or a renderer listed twice and tinted already.
        if (source == nullptr || IsOwnCopy(*source)) {
            continue;
        }
        std::shared_ptr<Material>& copy = changedMaterials_[source.get()];
        if (copy == nullptr) {
            copy = source->Copy();
            copy->colour = tint;
        }
        renderer->SetSharedMaterial(copy);
        originalMaterials_->push_back(Original{listed, std::move(source)});
    }
}

bool RandomizeProperties::IsOwnCopy(const Material& material) const {
    return std::any_of(changedMaterials_.begin(), changedMaterials_.end(),
                       [&material](const auto& entry) { return entry.second.get() == &material; });
}

// The originals are held until here, so each one still exists to be put back. A renderer
// destroyed meanwhile is skipped; its copy goes all the same.
void RandomizeProperties::Restore() {
    if (!originalMaterials_) {
        return;
    }
    for (Original& original : *originalMaterials_) {
        if (Renderer* renderer = original.renderer.Get()) {
            renderer->SetSharedMaterial(std::move(original.material));
        }
    }
    originalMaterials_.reset();
    changedMaterials_.clear();
}

}  // namespace tf
