#pragma once

// A class marker of a configuration or content object whose field holds
// message keys, for the rule lint's message key check: the field's names
// (FieldReferenceValues) must be defined by the content's message files,
// and each message must reference every variable the code hands it.
//
//     .Marker(MessageKeyMarker{"Tooltip", {"name", "cost"}})

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

struct MessageKeyMarker {
    // The marked field.
    std::string Field;
    // The variables the code passes when it formats the message.
    std::vector<std::string> Variables;
    // For a dictionary field: bit 0 takes its keys, bit 1 its values.
    int32_t ValueSelection = 0;
};

} // namespace Veltor::Common
