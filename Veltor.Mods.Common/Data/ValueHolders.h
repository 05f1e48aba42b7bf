#pragma once

// Creation values that preset one value of a new entity, read from the
// value text of their node. Each kind is its own class so that the rules
// can name it and a component can ask for exactly its kind.

#include "Veltor.Game/Entities/FieldsInit.h"
#include "Veltor.Game/Entities/ValueInit.h"
#include "Veltor.Game/Primitives/Int2Pair.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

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

// Seven numbers that go together (a span of values, one per step), written
// as a comma-separated list; another count is an ArgumentError.
class SpanValueHolder final : public ValueInit<std::vector<int32_t>> {
public:
    static constexpr std::size_t Length = 7;
    SpanValueHolder() : ValueInit(std::vector<int32_t>(Length)) {}
    explicit SpanValueHolder(const std::array<int32_t, Length>& values)
        : ValueInit(std::vector<int32_t>(values.begin(), values.end())) {}
    using ValueInit::Initialize;
    void Initialize(const std::vector<int32_t>& values) override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

// A pair of numbers with a third, read from the node's "Pair" and "Value".
class PairValueHolder final : public FieldsInit {
public:
    PairValueHolder() = default;
    PairValueHolder(Int2Pair pair, int32_t value) : Pair(pair), Value(value) {}
    Int2Pair Pair;
    int32_t Value = 0;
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
