#pragma once

// A component that contributes one percentage (100 = unchanged) to a
// quantity of its entity; consumers collect them and apply them with
// ApplyPercentModifiers. A disabled source answers exactly 100.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {
class SimEntity;
}

namespace Veltor::Common {

class PercentModifierSource {
public:
    virtual ~PercentModifierSource() = default;
    virtual int32_t Percent() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<PercentModifierSource>("PercentModifierSource");
        return info;
    }
};

// The owner-level component a linked modifier reports its entity to, so
// that it can gather the entities its effect reaches and apply it again.
class ModifierLinkTarget {
public:
    virtual ~ModifierLinkTarget() = default;
    virtual void Update(SimEntity& entity) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<ModifierLinkTarget>("ModifierLinkTarget");
        return info;
    }
};

} // namespace Veltor::Common
