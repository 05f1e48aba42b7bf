#pragma once

// The settings every decoration host shares: the selection box's colour
// and whether the box is drawn while the entity is selected.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/ArgbColor.h"

namespace Veltor::Common {

class DecorationHostConfig : public ComponentConfig {
public:
    ArgbColor SelectionBoxColour{0xFFFFFFFFu};
    bool DrawSelectionBox = true;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    DecorationHostConfig() = default;
};

} // namespace Veltor::Common
