#pragma once

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string>

namespace Veltor {

class CommandRecord;
class SimEntity;

// A component that names the phrase its entity answers a command with.
class OrderPhraseComponent {
public:
    virtual ~OrderPhraseComponent() = default;
    virtual std::string PhraseFor(SimEntity& entity, const CommandRecord& command) = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<OrderPhraseComponent>("OrderPhraseComponent");
        return info;
    }
};

} // namespace Veltor
