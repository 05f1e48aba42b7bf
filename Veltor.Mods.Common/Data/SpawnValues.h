#pragma once

// Creation values that a producer hands the entity it releases: where it
// appears, the value of the exit it leaves by and the path it follows.

#include "Veltor.Game/Entities/ValueInit.h"
#include "Veltor.Game/Primitives/Int3Position.h"
#include "Veltor.Game/Primitives/PackedCell.h"

#include <cstdint>
#include <vector>

namespace Veltor::Common {

class CenterPositionInit final : public ValueInit<Int3Position> {
public:
    using ValueInit<Int3Position>::ValueInit;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    CenterPositionInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

class ExitValueInit final : public ValueInit<int32_t> {
public:
    using ValueInit<int32_t>::ValueInit;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    ExitValueInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

class SpawnPathValue final : public ValueInit<std::vector<PackedCell>> {
public:
    using ValueInit<std::vector<PackedCell>>::ValueInit;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SpawnPathValue() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
