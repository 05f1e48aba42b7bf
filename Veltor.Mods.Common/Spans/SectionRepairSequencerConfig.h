#pragma once

// Repairs and demolishes a span from a control entity, group by group: the
// groups are the layers of a walk over the world's cell owners that starts
// at StartOffsets from the control entity and goes on at each piece's link
// offsets. An interval of 0 or less does every piece at once.

#include "Veltor.Game/Entities/ComponentConfig.h"
#include "Veltor.Game/Primitives/CellOffset.h"

#include <cstdint>
#include <string>
#include <vector>

namespace Veltor::Common {

class SectionRepairSequencerConfig : public ComponentConfig {
public:
    // The offsets a span piece links to by default: its two sides.
    static std::vector<CellOffset> DefaultOffsets() { return {CellOffset(-1, 0), CellOffset(1, 0)}; }

    std::vector<std::string> PieceKinds{"span.piece"};
    std::vector<CellOffset> StartOffsets = DefaultOffsets();
    int32_t RepairInterval = 20;
    int32_t DemolishInterval = 5;
    // Read by the repair order: without the force modifier it may target
    // the control entity only while the span is down.
    bool RepairOnlyWhenDown = false;

    bool IsPieceKind(const std::string& kind) const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
