#pragma once

// What an editor object offers the undoable action that clears it: its
// state by key, each value the tally of the entries the key was given and
// those taken from it since, so that what a key holds is their difference.

#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>

namespace Veltor::Common {

struct EditorStateTally {
    int32_t Given = 0;
    int32_t Taken = 0;
    bool operator==(const EditorStateTally&) const = default;
};

class EditorStateSource {
public:
    using StateTable = OrderedMap<int32_t, EditorStateTally>;

    virtual ~EditorStateSource() = default;
    virtual StateTable EditorState() const = 0;
};

} // namespace Veltor::Common
