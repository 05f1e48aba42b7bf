#pragma once

// A class marker of a configuration whose field names entries that every entry
// set the descriptor names (EntrySetNameMarker) must hold.
//
//     .Marker(EntryNameMarker{"Entries"})

#include <string>

namespace Veltor::Common {

struct EntryNameMarker {
    // The marked member.
    std::string Field;
};

} // namespace Veltor::Common
