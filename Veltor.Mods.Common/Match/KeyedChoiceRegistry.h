#pragma once

// A keyed table of choices that the rules' world descriptor offers the match
// setup (its keys and the labels shown for them), read by the switch and
// choice option.

#include "Veltor.Game/Support/OrderedMap.h"
#include "Veltor.Game/Support/TypeInfo.h"

#include <string>

namespace Veltor::Common {

class KeyedChoiceRegistry {
public:
    virtual ~KeyedChoiceRegistry() = default;
    virtual const OrderedMap<std::string, std::string>& Choices() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<KeyedChoiceRegistry>("KeyedChoiceRegistry");
        return info;
    }
};

} // namespace Veltor::Common
