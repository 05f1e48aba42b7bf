#pragma once

// The decoration host that lays the selection feedback along an entity's
// screen outline (see AnchoredDecoration and DecorationHost). The entity
// needs a ScreenRectDecoration, listed before this one. The two settings
// are the selection box's: its colour and whether it is drawn while the
// entity is selected.
//
//     ScreenRectDecoration:
//         OutlineBox: 2, 1
//     AnchoredDecoration:
//         SelectionBoxColour: FFFFFFFF

#include "Veltor.Mods.Common/Drawing/Decorations/DecorationHostConfig.h"

namespace Veltor::Common {

class AnchoredDecorationConfig final : public DecorationHostConfig {
public:
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
