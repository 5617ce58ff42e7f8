#pragma once

#include <memory>
#include <vector>

#include "platform/core/Behaviour.h"
#include "platform/render/Material.h"

namespace tf {

class FieldTable;

// Draws its object; disabled, it is not drawn.
class Renderer : public Behaviour {
public:
    static const FieldTable& Fields();

    std::vector<std::shared_ptr<Material>> sharedMaterials;

    // This renderer's own materials: the first call replaces each shared material by a private
    // copy, released with the renderer.
    //
    // The copies are made once: later calls hand back the same ones. Slots given new shared
    // materials since then (through sharedMaterials or SetSharedMaterial) are copied on the
    // next call; empty slots stay empty. sharedMaterials then holds the copies, so both arrays
    // name the same materials, as usual.
    const std::vector<std::shared_ptr<Material>>& Materials();
    // The first of Materials(), or nullptr without any slot.
    std::shared_ptr<Material> GetMaterial();
    // The material of the first slot, or nullptr without any slot.
    std::shared_ptr<Material> SharedMaterial() const;
    // Sets the first slot (making one when there is none).
    void SetSharedMaterial(std::shared_ptr<Material> material);
    // Whether the material is one of the copies Materials() made for this renderer.
    bool OwnsCopy(const Material* material) const;

private:
    bool copied_ = false;
    // The copies Materials() made, to tell them from shared materials assigned later.
    std::vector<std::weak_ptr<Material>> ownCopies_;
};

}  // namespace tf
