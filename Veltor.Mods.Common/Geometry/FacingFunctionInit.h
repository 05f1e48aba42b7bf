#pragma once

// A facing that may change while an entity is previewed (a preview the user
// turns): a function asked for the facing each time it is drawn. It exists
// only at run time and is never written out.

#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Entities/EntityInit.h"
#include "Veltor.Game/Primitives/TurnAngle.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <functional>
#include <memory>

namespace Veltor::Common {

class FacingFunctionInit final : public EntityInit, public UnsavedInit {
public:
    using FacingFunction = std::function<TurnAngle()>;

    // ArgumentNullError for an empty function.
    explicit FacingFunctionInit(FacingFunction facing)
        : facing_(std::make_shared<const FacingFunction>(std::move(facing))) {
        if (!*facing_) throw ArgumentNullError("facing");
    }

    // The same function object every time.
    const std::shared_ptr<const FacingFunction>& Function() const noexcept { return facing_; }

    TextNode Save() const override { return TextNode(); }

    static const TypeInfo& StaticType() {
        static const TypeInfo& info =
            TypeInfo::Describe<FacingFunctionInit>("FacingFunctionInit").Base<EntityInit>().Interface<UnsavedInit>();
        return info;
    }
    const TypeInfo& Type() const override { return StaticType(); }

private:
    std::shared_ptr<const FacingFunction> facing_;
};

} // namespace Veltor::Common
