#pragma once

// Tells a new entity to appear at once, without the build-up animation a
// newly made entity would play (remains left where something died, say).
// It exists only at run time.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/EntityInit.h"

namespace Veltor::Common {

class NoBuildUpInit final : public EntityInit, public SingleInstanceInit, public UnsavedInit {
public:
    TextNode Save() const override { return TextNode(); }
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
