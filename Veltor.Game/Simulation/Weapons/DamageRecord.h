#pragma once

// One change of hit points handed to an entity's health: the kinds of damage
// (set by whatever caused it; empty for scripted changes) and the amount to
// remove, negative to heal. Immutable once made; passed by reference.

#include "Veltor.Game/Support/Collections/FlagSet64.h"

#include <cstdint>

namespace Veltor {

struct DamageKindTag {};
using DamageKindSet = FlagSet64<DamageKindTag>;

class DamageRecord {
public:
    DamageRecord() = default;
    DamageRecord(DamageKindSet kinds, int32_t amount) noexcept : kinds_(kinds), amount_(amount) {}

    DamageKindSet Kinds() const noexcept { return kinds_; }
    int32_t Amount() const noexcept { return amount_; }

private:
    DamageKindSet kinds_;
    int32_t amount_ = 0;
};

} // namespace Veltor
