#pragma once

// The sub-cell slot a new entity starts in (0: the whole cell).

#include "Veltor.Game/Entities/ValueInit.h"

#include <cstdint>

namespace Veltor::Common {

class SlotInit final : public ValueInit<int32_t> {
public:
    explicit SlotInit(uint8_t slot) : ValueInit(static_cast<int32_t>(slot)) {}
    using ValueInit::Initialize;
    // ArgumentOutOfRangeError outside 0..255.
    void Initialize(const int32_t& value) override;
    uint8_t Slot() const noexcept { return static_cast<uint8_t>(Value()); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    SlotInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
};

} // namespace Veltor::Common
