#pragma once

// Creation values that preset one value of a new entity, read from the
// value text of their node. Each kind is its own class so that the rules
// can name it and a component can ask for exactly its kind.

#include "Veltor.Game/Entities/ValueInit.h"

#include <cstdint>
#include <string>

namespace Veltor::Common {

class IntValueHolderA final : public ValueInit<int32_t> {
public:
    IntValueHolderA() = default;
    using ValueInit::ValueInit;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class IntValueHolderB final : public ValueInit<int32_t> {
public:
    IntValueHolderB() = default;
    using ValueInit::ValueInit;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// A byte kept as an int32; text outside 0..255 is an ArgumentOutOfRangeError.
class ByteValueHolder final : public ValueInit<int32_t> {
public:
    ByteValueHolder() = default;
    explicit ByteValueHolder(uint8_t value) : ValueInit(static_cast<int32_t>(value)) {}
    using ValueInit::Initialize;
    void Initialize(const int32_t& value) override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// Names of rules objects (a kind, a palette, a sound), resolved by the user.
class ReferenceValueHolder final : public ValueInit<std::string> {
public:
    ReferenceValueHolder() = default;
    using ValueInit::ValueInit;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ReferenceValueHolderB final : public ValueInit<std::string> {
public:
    ReferenceValueHolderB() = default;
    using ValueInit::ValueInit;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ReferenceValueHolderC final : public ValueInit<std::string> {
public:
    ReferenceValueHolderC() = default;
    using ValueInit::ValueInit;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
