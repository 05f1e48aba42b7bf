/*
 * Adds single units of one resource to the world entity's ResourceLayer, at a cell found by a
 * random walk from the entity's location. The layer is looked up once in the constructor and its
 * pointer kept, so it must exist before the component is made. Tick decides when to seed, and Seed
 * decides where, passing over cells that IsFullCell reports and asking CanAddOne about the first
 * other one.
 */
#include "Veltor.Mods.Common/Economy/ResourceSpreadComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Combat/Warheads/ResourceLayer.h"
#include "Veltor.Mods.Common/Helpers/SequenceHelpers.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

// Get is used here, so a missing layer fails while the component is being built and not at the
// first seeding.
ResourceLayer& LayerOf(SimEntity& entity) {
    SimEntity* worldEntity = entity.World().WorldEntity();
    if (worldEntity == nullptr)
        throw NullReferenceError(
            fmt::format("The resource spread of {} needs a world with an entity of its own.", entity.ToString()));
    return worldEntity->Get<ResourceLayer>();
}

} // namespace

std::unique_ptr<Object> ResourceSpreadComponentConfig::Create(EntityInitContext& context) const {
    return std::make_unique<ResourceSpreadComponent>(context.Entity(), *this);
}

const TypeInfo& ResourceSpreadComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResourceSpreadComponentConfig>("ResourceSpreadComponentConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("ResourceType", &ResourceSpreadComponentConfig::ResourceType)
                                      .Field("Interval", &ResourceSpreadComponentConfig::Interval)
                                      .Field("WalkLength", &ResourceSpreadComponentConfig::WalkLength)
                                      .Creatable();
    return info;
}

ResourceSpreadComponent::ResourceSpreadComponent(SimEntity& entity, const ResourceSpreadComponentConfig& config)
    : ConditionalComponent(&config), config_(&config), layer_(&LayerOf(entity)) {}

// With Interval 75 the countdown goes from 0 to -1 on the first enabled tick and seeds, then is
// set to 75 and reaches 0 on the 75th enabled tick after that. An Interval of 0 or less seeds on
// each enabled tick.
void ResourceSpreadComponent::Tick(SimEntity& entity) {
    if (IsDisabled()) return;
    countdown_ -= 1;
    if (countdown_ > 0) return;
    Seed(entity);
    countdown_ = config_->Interval;
}

void ResourceSpreadComponent::Seed(SimEntity& entity) {
    // The walk draws only as far as it is read, so every peer draws the same
    // numbers for the same cells.
    if (config_->WalkLength <= 0) return;
    Generator<PackedCell> walk = RandomWalk(entity.Location(), entity.World().SharedRandom());
    // Counts the full cells passed. With WalkLength 3 and three full cells in a row, the seeding
    // ends after the third and adds nothing.
    int32_t examined = 0;
    for (PackedCell cell : walk) {
        // The first cell that is not full ends the seeding even if it refuses the unit, for
        // instance because the layer does not allow the resource there. The walk does not go on to
        // look for a better cell.
        if (!IsFullCell(cell)) {
            if (CanAddOne(cell)) layer_->AddResource(config_->ResourceType, cell, 1);
            return;
        }
        // Stop before the walk draws its next step.
        if (++examined >= config_->WalkLength) return;
    }
}

// Both tests are needed: CanAddOne is also false for a cell that refuses the resource for other
// reasons, and the type test keeps such a cell from counting as full.
bool ResourceSpreadComponent::IsFullCell(PackedCell cell) const {
    return layer_->ContentsAt(cell).Type == config_->ResourceType && !CanAddOne(cell);
}

// The density is compared apart from CanAddResource: with a MaxDensity of 10, a cell at 9 can pass
// and a cell at 10 cannot.
bool ResourceSpreadComponent::CanAddOne(PackedCell cell) const {
    const std::string& type = config_->ResourceType;
    return layer_->CanAddResource(type, cell, true) && layer_->ContentsAt(cell).Density < layer_->MaxDensity(type);
}

const TypeInfo& ResourceSpreadComponent::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ResourceSpreadComponent>("ResourceSpreadComponent")
                                      .Base<ConditionalComponent>()
                                      .Interface<TickingComponent>();
    return info;
}

} // namespace Veltor::Common
