#pragma once

// The faction a new entity is drawn for, when it is not its owner's (a
// preview, an entity rebuilt from a live one).

#include "Veltor.Game/Entities/ValueInit.h"

#include <string>

namespace Veltor::Common {

class FactionInit final : public ValueInit<std::string> {
public:
    using ValueInit<std::string>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    FactionInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
