#pragma once

// The facing a new entity starts with (a preview's, a placed unit's).

#include "Veltor.Game/Entities/ValueInit.h"
#include "Veltor.Game/Primitives/TurnAngle.h"

namespace Veltor::Common {

class FacingInit final : public ValueInit<TurnAngle> {
public:
    using ValueInit<TurnAngle>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    FacingInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
