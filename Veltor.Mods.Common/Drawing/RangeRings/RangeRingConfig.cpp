/*
 * Describes the ring's loadable settings, creates the component from them and produces the circles
 * shown during placement. The preview draws its own circle straight from the settings, and leaves
 * the circles of existing entities to their RangeRing components, which apply their own pass and
 * visibility rules.
 */
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeRingConfig.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/DrawItems/RangeCircleItem.h"
#include "Veltor.Mods.Common/Drawing/RangeRings/RangeRing.h"

#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> RangeRingConfig::Create(EntityInitContext& context) const {
    return std::make_unique<RangeRing>(context.Entity(), *this);
}

// Runs lazily as a coroutine: the position is copied into its frame, but the world and this config
// are only referred to and must stay alive until the walk ends. The ring being placed ignores
// DrawPass and ValidRelations.
Generator<RenderablePtr> RangeRingConfig::PreviewRings(SimulationWorld& world, Int3Position position) const {
    if (!EnabledWithNoFlags()) co_return;
    // The owner's colour is not known for an entity still to be placed.
    co_yield std::make_shared<RangeCircleItem>(position, Range.Length, 0, Colour, Width, ContrastColour, ContrastWidth);
    // Matches are gathered before any of them is yielded, so no iteration over the world's
    // components stays open while the caller holds the suspended walk.
    std::vector<std::pair<const SimEntity*, const RangeRing*>> others;
    for (const auto& [entity, ring] : world.Components().All<RangeRing>())
        if (ring->Config().RingType == RingType) others.emplace_back(entity, ring);
    for (const auto& [entity, ring] : others)
        for (RenderablePtr& item : ring->Rings(*entity, 1)) co_yield std::move(item);
}

const TypeInfo& RangeRingConfig::StaticType() {
    using C = RangeRingConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("RangeRingConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("Type", &C::RingType)
                                      .Field("Colour", &C::Colour)
                                      .Field("Width", &C::Width)
                                      .Field("ContrastColour", &C::ContrastColour)
                                      .Field("ContrastWidth", &C::ContrastWidth)
                                      .Field("UseOwnerColour", &C::UseOwnerColour)
                                      .Field("ValidRelations", &C::ValidRelations)
                                      .Field("DrawPass", &C::DrawPass)
                                      .Field("Range", &C::Range)
                                      .Creatable();
    return info;
}

} // namespace Veltor::Common
