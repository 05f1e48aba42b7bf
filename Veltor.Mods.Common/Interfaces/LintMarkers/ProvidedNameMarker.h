#pragma once

// A class marker of a configuration whose field or property holds names the
// configuration provides, which a configuration of the same descriptor should
// refer to (ReferredNameMarker).
//
//     .Marker(ProvidedNameMarker{"Conditions"})

#include <string>

namespace Veltor::Common {

struct ProvidedNameMarker {
    // The marked member.
    std::string Field;
};

} // namespace Veltor::Common
