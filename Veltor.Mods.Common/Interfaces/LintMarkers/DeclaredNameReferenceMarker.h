#pragma once

// A class marker of a configuration whose field refers to names declared on
// the world descriptor (DeclaredNameMarker). Which list the names must be in
// is the bool of the sibling field KindFieldName, or without one the fixed
// IsSecondKind.
//
//     .Marker(DeclaredNameReferenceMarker{"Target", "TargetIsGroup"})

#include <string>

namespace Veltor::Common {

struct DeclaredNameReferenceMarker {
    // The marked field.
    std::string Field;
    // A sibling bool field that chooses the list; empty: IsSecondKind.
    std::string KindFieldName;
    bool IsSecondKind = false;
};

} // namespace Veltor::Common
