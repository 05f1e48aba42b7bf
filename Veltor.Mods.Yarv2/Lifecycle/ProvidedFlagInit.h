#pragma once

// A flag handed to an entity made from another one (its replacement): set by
// InitFlagProvider on the entity it was made from.

#include "Veltor.Game/Entities/ValueInit.h"

#include <memory>

namespace Veltor::Yarv2 {

class ProvidedFlagInit final : public ValueInit<bool> {
public:
    using ValueInit<bool>::ValueInit;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ProvidedFlagInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Yarv2
