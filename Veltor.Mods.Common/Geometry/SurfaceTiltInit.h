#pragma once

// A given tilt of the ground under a previewed entity, used in place of the
// map's terrain orientation. Run time only; never written out.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Primitives/IntRotation.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

namespace Veltor::Common {

class SurfaceTiltInit final : public EntityInit, public UnsavedInit {
public:
    explicit SurfaceTiltInit(IntRotation tilt) : tilt_(tilt) {}

    const IntRotation& Value() const noexcept { return tilt_; }
    TextNode Save() const override { return TextNode(); }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<SurfaceTiltInit>("SurfaceTiltInit").Base<EntityInit>().Interface<UnsavedInit>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    IntRotation tilt_;
};

} // namespace Veltor::Common
