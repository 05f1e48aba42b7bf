#pragma once

// The world's voxel model renderer, on the world descriptor:
//
//     World:
//         ModelRenderer:
//             SheetSize: 1024

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>
#include <memory>

namespace Veltor::Tesk {

class ModelRendererConfig final : public ComponentConfig {
public:
    // The edge of the square sheets the frame's model sprites go on.
    int32_t SheetSize = 1024;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
