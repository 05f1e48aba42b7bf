#pragma once

// What an entity shows over itself on the screen (see DecorationHost and
// BoundsDecorationHost): the selection box while it is selected, its
// status bars while it is selected or as the user's status-bar setting
// asks, and its decorations. All are laid along the entity's decoration
// rectangle, which its InteractionBounds gives (listed before this
// component; without bounds of its own, the rectangle of the entity's
// sprites).
//
//     InteractionBounds:
//     BoundsDecorationHost:
//         SelectionBoxColour: FFFFFFFF
//         DrawSelectionBox: true

#include "Veltor.Mods.Common/Drawing/Decorations/DecorationHostConfig.h"

#include <memory>

namespace Veltor::Common {

class BoundsDecorationHostConfig final : public DecorationHostConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
