#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <cstdint>

namespace Veltor {

// The configuration that makes an entity selectable: how strongly it claims
// a click under the pointer. A descriptor without one cannot be selected.
class SelectablePrioritySource {
public:
    // PriorityModifiers bits: the entity answers the modifier of bit value 4
    // held alone, or that of bit value 2 held alone, with the highest priority.
    static constexpr int32_t AnswersModifier4 = 1;
    static constexpr int32_t AnswersModifier2 = 2;

    virtual ~SelectablePrioritySource() = default;
    virtual int32_t SelectionPriority() const = 0;
    virtual int32_t PriorityModifiers() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SelectablePrioritySource>("SelectablePrioritySource");
        return info;
    }
};

} // namespace Veltor
