#pragma once

// A class marker of a configuration whose field names entries of the rule
// set's table B1: every name must be a key of it (ReferenceFieldCheck).
// Names compare exactly with the keys, which the rule set files in lower
// case.
//
//     .Marker(TableB1ReferenceMarker{"Tune"})

#include <string>

namespace Veltor::Common {

struct TableB1ReferenceMarker {
    // The marked field.
    std::string Field;
};

} // namespace Veltor::Common
