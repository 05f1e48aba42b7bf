#pragma once

// A class marker of a world configuration whose field declares names that
// other configurations refer to (DeclaredNameReferenceMarker). The names go
// into one of two separate lists: the first kind, or with IsSecondKind the
// second.
//
//     .Marker(DeclaredNameMarker{"Names"})
//     .Marker(DeclaredNameMarker{"Groups", true})

#include <string>

namespace Veltor::Common {

struct DeclaredNameMarker {
    // The marked field.
    std::string Field;
    bool IsSecondKind = false;
};

} // namespace Veltor::Common
