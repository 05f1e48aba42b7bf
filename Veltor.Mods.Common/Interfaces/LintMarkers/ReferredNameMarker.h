#pragma once

// A class marker of a configuration whose field or property holds names the
// configuration refers to, which a configuration of the same descriptor must
// provide (ProvidedNameMarker).
//
//     .Marker(ReferredNameMarker{"Prerequisites"})

#include <string>

namespace Veltor::Common {

struct ReferredNameMarker {
    // The marked member.
    std::string Field;
};

} // namespace Veltor::Common
