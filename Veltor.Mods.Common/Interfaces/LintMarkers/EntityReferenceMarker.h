#pragma once

// A class marker of a configuration whose field names entity types: every
// name must be a descriptor of the rule set (ReferenceFieldCheck). Names
// compare exactly with the descriptor keys, which the rule set files in
// lower case.
//
//     .Marker(EntityReferenceMarker{"Spawns"})
//     .Marker(EntityReferenceMarker{"Upgrades", ReferenceKeys | ReferenceValuesOfEntries})

#include <cstdint>
#include <string>

namespace Veltor::Common {

struct EntityReferenceMarker {
    // The marked field.
    std::string Field;
    // For a dictionary field: bit 0 takes its keys, bit 1 its values (see
    // FieldReferenceValues); a dictionary without either names nothing.
    int32_t ValueSelection = 0;
};

} // namespace Veltor::Common
