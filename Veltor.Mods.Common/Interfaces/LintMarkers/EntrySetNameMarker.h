#pragma once

// A class marker of a configuration whose field names entry sets of the rule
// set that the descriptor uses.
//
//     .Marker(EntrySetNameMarker{"Sets"})

#include <string>

namespace Veltor::Common {

struct EntrySetNameMarker {
    // The marked member.
    std::string Field;
};

} // namespace Veltor::Common
