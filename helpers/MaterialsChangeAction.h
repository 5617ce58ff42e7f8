#pragma once

#include <memory>
#include <vector>

#include "helpers/Action.h"
#include "platform/core/Ref.h"
#include "platform/render/Material.h"
#include "platform/render/Renderer.h"

namespace tf {

// Replaces a renderer's shared materials, every slot, by the materials themselves (no copies).
class MaterialsChangeAction final : public Action {
public:
    static const FieldTable& Fields();

    Ref<Renderer> renderer;
    // One per material slot.
    std::vector<std::shared_ptr<Material>> materials;

    void Invoke() override;
};

}  // namespace tf
