#pragma once

// Settings of a flyer that picks up another entity, carries it at an offset
// and sets it down elsewhere.

#include "Veltor.Game/Primitives/ArgbColor.h"
#include "Veltor.Game/Primitives/Int3Offset.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Support/Collections/OrderedMap.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace Veltor::Common {

class LinkToEntityConfig : public ConditionalComponentConfig {
public:
    static constexpr const char* DefaultDropCursor = "deploy";
    static constexpr const char* DefaultBlockedCursor = "deploy-blocked";
    static constexpr const char* DefaultDeliverCursor = "move";
    static constexpr const char* DefaultDeliverBlockedCursor = "move-blocked";

    // An entity of this kind is made and carried from the start.
    std::string InitialLinkedType;
    std::string DropHereCursor = DefaultDropCursor;
    std::string DropHereBlockedCursor = DefaultBlockedCursor;
    std::string DeliverCursor = DefaultDeliverCursor;
    std::string DeliverBlockedCursor = DefaultDeliverBlockedCursor;
    std::string PickUpCursor = DefaultDeliverCursor;
    std::string LinkedFlag;
    // Kind of the carried entity -> a further flag held while it is carried.
    OrderedMap<std::string, std::string> LinkedTypeFlags;
    std::string Voice = "Action";
    int32_t PickUpDelay = 0;
    Int3Offset CarryOffset{};
    int32_t DeliverRange = 5120;
    bool AllowForcedDeliver = false;
    ArgbColor TargetLineColor{0xFFFFFF00u};

    // The flags LinkedTypeFlags may raise, in its order.
    const std::vector<std::string>& LinkedTypeFlagNames() const;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    mutable std::vector<std::string> flagNames_;
    mutable bool flagNamesMade_ = false;
};

} // namespace Veltor::Common
