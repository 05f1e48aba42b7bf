#pragma once

// A component that throws guided missiles off course: within its range,
// against the owners it stands toward in one of its relations (1 enemy,
// 2 neutral, 4 ally, or-ed), each missile it is asked about is jammed with
// its chance in percent. A disabled jammer reaches no missile.

#include "Veltor.Game/Primitives/WorldLength.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor::Common {

class MissileJammer {
public:
    virtual ~MissileJammer() = default;
    virtual WorldLength JammingRange() const = 0;
    virtual int32_t JammedRelations() const = 0;
    virtual int32_t JammingChance() const = 0;
    virtual bool IsJammerDisabled() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<MissileJammer>("MissileJammer");
        return info;
    }
};

} // namespace Veltor::Common
