#pragma once

// The starting health of a new entity, in percent of its maximum hit
// points; written by maps, the editor's slider and scripts. Value() is what
// Health starts from: 1 for a negative percentage, and for 0 unless
// AllowZero is set (then the entity starts without hit points); any other
// percentage, also one above 100, as it stands.

#include "Veltor.Game/Entities/ValueInit.h"

#include <cstdint>

namespace Veltor::Common {

class HealthInit final : public ValueInit<int32_t> {
public:
    HealthInit(int32_t percent, bool allowZero);

    int32_t Percent() const noexcept { return ValueInit<int32_t>::Value(); }
    bool AllowZero() const noexcept { return allowZero_; }
    const int32_t& Value() const override { return effective_; }
    void Initialize(const int32_t& percent) override;
    using ValueInit<int32_t>::Initialize;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    HealthInit() = default;
    static std::unique_ptr<Object> CreateEmpty();
    static int32_t Effective(int32_t percent, bool allowZero) noexcept;

    bool allowZero_ = false;
    int32_t effective_ = 1;
};

} // namespace Veltor::Common
