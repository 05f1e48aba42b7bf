#pragma once

// Decorations placed along an entity's screen outline (see
// AnchoredDecoration). The entity needs a ScreenRectDecoration, listed
// before this one. The two settings are the selection box's: its colour and
// whether it is drawn while the entity is selected.
//
//     ScreenRectDecoration:
//         OutlineBox: 2, 1
//     AnchoredDecoration:
//         SelectionBoxColour: FFFFFFFF

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

namespace Veltor::Common {

class AnchoredDecorationConfig final : public ComponentConfig {
public:
    ArgbColor SelectionBoxColour{0xFFFFFFFFu};
    bool DrawSelectionBox = true;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
