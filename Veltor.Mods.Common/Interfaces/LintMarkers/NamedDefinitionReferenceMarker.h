#pragma once

// A class marker of a configuration whose field names definitions that the
// world descriptor's NamedDefinitionConfigs give.
//
//     .Marker(NamedDefinitionReferenceMarker{"Definition"})

#include <string>

namespace Veltor::Common {

struct NamedDefinitionReferenceMarker {
    // The marked field.
    std::string Field;
};

} // namespace Veltor::Common
