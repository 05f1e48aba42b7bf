#pragma once

// Makes an entity spread a map resource around itself: every Interval ticks
// it walks at random from its cell (drawing from the world's shared
// generator, one step at a time) and adds one unit of ResourceType to the
// first cell of the walk that is not already full of it, when the world's
// resource layer takes it there. The first seeding comes on the first
// enabled tick; while disabled the countdown holds.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponent.h"
#include "Veltor.Game/Simulation/Components/ConditionalComponentConfig.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"

#include <cstdint>
#include <string>
#include <string_view>

namespace Veltor::Common {

class ResourceLayer;

class ResourceSpreadComponentConfig final : public ConditionalComponentConfig {
public:
    static constexpr std::string_view DefaultResourceType = "Ore";

    std::string ResourceType{DefaultResourceType};
    int32_t Interval = 75;
    // Cells of the walk looked at per seeding.
    int32_t WalkLength = 100;

    std::unique_ptr<Object> Create(EntityInitContext& context) const override;
    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }
};

class ResourceSpreadComponent final : public ConditionalComponent, public TickingComponent {
public:
    // The resource layer of the world's own entity: NullReferenceError for a
    // world without an entity of its own, InvalidOperationError when it
    // keeps no resource layer.
    ResourceSpreadComponent(SimEntity& entity, const ResourceSpreadComponentConfig& config);

    int32_t Countdown() const noexcept { return countdown_; }

    void Tick(SimEntity& entity) override;
    // One seeding, whatever the countdown.
    void Seed(SimEntity& entity);
    // The cell holds this component's resource and cannot take one unit more.
    bool IsFullCell(PackedCell cell) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    bool CanAddOne(PackedCell cell) const;

    const ResourceSpreadComponentConfig* config_;
    ResourceLayer* layer_;
    int32_t countdown_ = 0;
};

} // namespace Veltor::Common
