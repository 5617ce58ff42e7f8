/*
 * Keeps a renderer's material slots and swaps shared materials for private copies on demand. The
 * slots own the copies, while ownCopies_ only watches them through weak pointers, so a copy
 * dropped from its slot can be freed.
 */
#include "platform/render/Renderer.h"

#include <algorithm>

#include "platform/fields/FieldTable.h"

namespace tf {

const FieldTable& Renderer::Fields() {
    static const FieldTable table = FieldTable::Of<Renderer>(
        Field::Property<Renderer>("enabled", &Behaviour::Enabled, &Behaviour::SetEnabled),
        Field("sharedMaterials", &Renderer::sharedMaterials));
    return table;
}

bool Renderer::OwnsCopy(const Material* material) const {
    // An expired entry locks to null, so without this test a null material could pass for an own
    // copy.
    if (material == nullptr) {
        return false;
    }
    return std::any_of(ownCopies_.begin(), ownCopies_.end(),
                       [material](const auto& copy) { return copy.lock().get() == material; });
}

const std::vector<std::shared_ptr<Material>>& Renderer::Materials() {
    std::erase_if(ownCopies_, [](const auto& copy) { return copy.expired(); });
    for (auto& slot : sharedMaterials) {
        // Copies are made per slot: two slots sharing one material end up with two separate
        // copies.
        if (slot != nullptr && !OwnsCopy(slot.get())) {
            slot = slot->Copy();
            ownCopies_.push_back(slot);
        }
    }
    copied_ = true;
    return sharedMaterials;
}

std::shared_ptr<Material> Renderer::GetMaterial() {
    const auto& materials = Materials();
    return materials.empty() ? nullptr : materials.front();
}

std::shared_ptr<Material> Renderer::SharedMaterial() const {
    return sharedMaterials.empty() ? nullptr : sharedMaterials.front();
}

void Renderer::SetSharedMaterial(std::shared_ptr<Material> material) {
    if (sharedMaterials.empty()) {
        sharedMaterials.push_back(std::move(material));
    } else {
        sharedMaterials.front() = std::move(material);
    }
}

}  // namespace tf
