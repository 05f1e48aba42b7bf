#pragma once

// An entrance of a footprint section of the world: the entity stands so
// that its cell plus EntryOffset is one of a section's entry cells, and its
// cell plus ExitOffset is where movers leave it. Entrances of one section
// link to each other; LinkValue is handed to whoever uses the link.
//
//     SectionEntrance:
//         EntryOffset: 0,1
//         ExitOffset: 0,2

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/CellOffset.h"

#include <cstdint>

namespace Veltor::Common {

class SectionEntranceConfig final : public ComponentConfig {
public:
    CellOffset ExitOffset;
    int32_t LinkValue = 2;
    CellOffset EntryOffset;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
