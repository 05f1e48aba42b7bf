#pragma once

// The selectable configuration of a descriptor, as far as the selection
// reads it: the voice its entities answer with when they are selected.

#include "Veltor.Game/Support/Types/TypeInfo.h"

#include <string_view>

namespace Veltor::Common {

class SelectionVoiceSource {
public:
    virtual ~SelectionVoiceSource() = default;
    virtual std::string_view SelectionVoice() const = 0;

    static const TypeInfo& StaticType() {
        static const TypeInfo& info = TypeInfo::DescribeInterface<SelectionVoiceSource>("SelectionVoiceSource");
        return info;
    }
};

} // namespace Veltor::Common
