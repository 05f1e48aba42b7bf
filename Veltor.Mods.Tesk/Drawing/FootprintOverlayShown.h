#pragma once

// The preview value that says the entity's footprint overlay is drawn
// already (by the live entity in the world): a preview made with it leaves
// the overlay out, so the cells are not drawn twice.

#include "Veltor.Game/Support/Types/Object.h"

namespace Veltor::Tesk {

class FootprintOverlayShown final : public Object {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Tesk
