#pragma once

// The settings of an overlay of the entity's image that loops while the
// entity is producing: while a production queue that serves it (on the
// entity, else on its owner's entity) works on an item it names the entity
// the producer of. QueueTypes narrows the queues that count (empty: all).
//
//     ProductionOverlay:
//         QueueTypes: vehicle
//         Sequence: producing
//         Offset: 0,-256,128

#include "Veltor.Mods.Common/Drawing/BodyOverlays/SequenceOverlayConfig.h"

#include <memory>
#include <set>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ProductionOverlayConfig : public SequenceOverlayConfig {
public:
    static constexpr std::string_view DefaultSequence = "producing";

    std::set<std::string> QueueTypes;

    ProductionOverlayConfig() : SequenceOverlayConfig(DefaultSequence) {}

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

} // namespace Veltor::Common
