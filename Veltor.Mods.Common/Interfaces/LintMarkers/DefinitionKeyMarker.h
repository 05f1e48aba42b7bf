#pragma once

// A class marker of a configuration whose field names keys that the
// content's key definitions declare (DefinitionKeyReferenceCheck).
//
//     .Marker(DefinitionKeyMarker{"Key"})

#include <cstdint>
#include <string>

namespace Veltor::Common {

struct DefinitionKeyMarker {
    // The marked field.
    std::string Field;
    // For a dictionary field: bit 0 takes its keys, bit 1 its values.
    int32_t ValueSelection = 0;
};

} // namespace Veltor::Common
