#pragma once

// Components that scale their entity's weapons by one percentage each (100
// = unchanged): range, reload time, damage and inaccuracy. Weapon mounts ask
// for the current value every time they use it. A range modifier's
// configuration also tells the percentage its entities start with, which
// the mount's configuration applies to the weapon's range once the rules
// are loaded.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class RangeModifierSource {
public:
    virtual ~RangeModifierSource() = default;
    virtual int32_t RangePercent() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RangeModifierSource>("RangeModifierSource");
        return info;
    }
};

class ReloadModifierSource {
public:
    virtual ~ReloadModifierSource() = default;
    virtual int32_t ReloadPercent() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ReloadModifierSource>("ReloadModifierSource");
        return info;
    }
};

class DamageModifierSource {
public:
    virtual ~DamageModifierSource() = default;
    virtual int32_t DamagePercent() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<DamageModifierSource>("DamageModifierSource");
        return info;
    }
};

class InaccuracyModifierSource {
public:
    virtual ~InaccuracyModifierSource() = default;
    virtual int32_t InaccuracyPercent() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<InaccuracyModifierSource>("InaccuracyModifierSource");
        return info;
    }
};

// Implemented by range modifier configurations.
class RangeModifierDefault {
public:
    virtual ~RangeModifierDefault() = default;
    virtual int32_t DefaultRangePercent() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<RangeModifierDefault>("RangeModifierDefault");
        return info;
    }
};

} // namespace Veltor::Common
