#pragma once

// The variant a new entity starts with, for the VariantFlagComponent whose
// configuration has the same instance name (empty for the unnamed one).

#include "Veltor.Game/Entities/ValueInit.h"

#include <memory>
#include <string>

namespace Veltor::Common {

class VariantFlagValue final : public ValueInit<std::string> {
public:
    using ValueInit<std::string>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    VariantFlagValue() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
