#pragma once

// What an entity shows over itself on the screen (see BoundsDecorationHost):
// the selection box while it is selected, and its status bars while it is
// selected or as the user's status-bar setting asks (by default those of
// damaged entities). Both are laid along the entity's decoration rectangle,
// which its InteractionBounds gives (listed before this component; without
// bounds of its own, the rectangle of the entity's sprites).
//
//     InteractionBounds:
//     BoundsDecorationHost:
//         SelectionBoxColour: FFFFFFFF
//         DrawSelectionBox: true

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

#include <memory>

namespace Veltor::Common {

class BoundsDecorationHostConfig final : public ComponentConfig {
public:
    ArgbColor SelectionBoxColour{0xFFFFFFFFu};
    bool DrawSelectionBox = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
