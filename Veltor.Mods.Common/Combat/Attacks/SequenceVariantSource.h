#pragma once

// A component that, while it is active, makes the entity's renderer show a
// variant of its sequences: the prefix goes before the sequence names
// (panicking, in a cover stance).

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class SequenceVariantSource {
public:
    virtual ~SequenceVariantSource() = default;
    virtual bool IsVariantActive() const = 0;
    virtual const std::string& SequencePrefix() const = 0;
    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SequenceVariantSource>("SequenceVariantSource");
        return info;
    }
};

} // namespace Veltor::Common
