#pragma once

// The world's sprite sequences, loaded from the content whether or not the
// world is shown (see MapSpriteSequences). On the world descriptor; the
// layers that look for sequences while they are made are ordered after it
// wherever they are listed:
//
//     World:
//         MapSpriteSequences:

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <memory>

namespace Veltor::Common {

class MapSpriteSequencesConfig final : public ComponentConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
