#pragma once

// What an entity of the kind is worth (its cost), read by selling, bounties,
// pickups and whoever else asks DescriptorValue: TypeValueConfig, and
// TypeValueOverrideConfig, which stands in for it wherever DescriptorValue is
// asked (a kind sold or rewarded at another figure than it costs) and wins
// even when it is 0. The two share one form, and one header.

#include "Veltor.Game/Entities/ComponentConfig.h"

#include <cstdint>

namespace Veltor::Common {

class TypeValueConfigBase : public ComponentConfig {
public:
    int32_t Value = 0;

    // A TypeValueHolder, so that the entity's components can read it too.
    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    TypeValueConfigBase() = default;
};

class TypeValueConfig final : public TypeValueConfigBase {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class TypeValueOverrideConfig final : public TypeValueConfigBase {
public:
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
