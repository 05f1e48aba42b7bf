/*
 * Turns the configured offsets into map cells by adding them to the entity's location on each
 * call, so the answers follow an entity that moves. Created must have stored the entity before a
 * configured cell is asked for, which Placed enforces.
 */
#include "Veltor.Mods.Common/Commands/PassageEndpoints.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"

namespace Veltor::Common {

std::unique_ptr<Object> PassageEndpointsConfig::Create(EntityInitContext&) const {
    return std::make_unique<PassageEndpoints>(*this);
}

const TypeInfo& PassageEndpointsConfig::StaticType() {
    using C = PassageEndpointsConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("PassageEndpointsConfig")
                                      .Base<ComponentConfig>()
                                      .Field("FirstCell", &C::FirstCell)
                                      .Field("SecondCell", &C::SecondCell)
                                      .Field("Distance", &C::Distance)
                                      .Creatable();
    return info;
}

namespace {

const SimEntity& Placed(const SimEntity* entity) {
    if (entity == nullptr) throw NullReferenceError("A passage has no cells before its entity is created.");
    return *entity;
}

} // namespace

// With the entity at (10, 5) and a FirstCell offset of (1, 0) this gives (11, 5).
PackedCell PassageEndpoints::FirstCell() const { return Placed(entity_).Location() + config_->FirstCell; }

std::optional<PackedCell> PassageEndpoints::SecondCell() const {
    // Tested before Placed, so a passage without a second cell answers none even before its entity
    // is created.
    if (!config_->SecondCell.has_value()) return std::nullopt;
    return Placed(entity_).Location() + *config_->SecondCell;
}

const TypeInfo& PassageEndpoints::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PassageEndpoints>("PassageEndpoints").Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
