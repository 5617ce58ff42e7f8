#pragma once

#include <map>
#include <memory>
#include <optional>
#include <vector>

#include "platform/anim/ColourGradient.h"
#include "platform/core/Behaviour.h"
#include "platform/core/Ref.h"
#include "platform/core/Transform.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace tf {

class FieldTable;

// Gives a level object a random look on its first frame: one random scale factor for all its
// listed transforms, then one random tint from a gradient for all its listed renderers. The tint
// goes on copies of the renderers' shared materials, one copy per distinct source material, so
// renderers that shared a material still share one. Destroyed, it puts the source materials back
// and lets go of its copies; the scale stays. Its numbers come from the game's shared random
// source, so the same seed gives the same look.
class RandomizeProperties final : public Behaviour {
public:
    static const FieldTable& Fields();

    // Scaled; empty means the own object. Absent entries are skipped.
    std::vector<Ref<Transform>> transforms;
    // Tinted; empty means the renderer on the own object, if it has one. Absent entries and
    // renderers without a material are skipped.
    std::vector<Ref<Renderer>> renderers;
    bool size = false;
    float minSize = 1.0f;
    float maxSize = 1.0f;
    bool color = false;
    // Read at a random position in 0..1.
    ColourGradient gradient;

    // The tinted copies this component owns, by source material; empty when no tint was applied.
    std::size_t CopyCount() const { return changedMaterials_.size(); }
    // Whether the tint step ran and the originals are kept for restoring.
    bool Tinted() const { return originalMaterials_.has_value(); }

    void Start() override;
    void OnDestroy() override;

private:
    void ApplySize();
    void ApplyColor();
    void Restore();
    bool IsOwnCopy(const Material& material) const;

    // A tinted renderer and the shared material it had before; kept apart from `renderers` so a
    // later change of the field cannot put a material back on the wrong renderer.
    struct Original {
        Ref<Renderer> renderer;
        std::shared_ptr<Material> material;
    };

    // The renderers tinted, in order; absent when the tint step did not run.
    std::optional<std::vector<Original>> originalMaterials_;
    std::map<const Material*, std::shared_ptr<Material>> changedMaterials_;
};

}  // namespace tf
