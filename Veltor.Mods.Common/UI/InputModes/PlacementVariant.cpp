/*
 * Gathers what placing one form needs from its descriptor and checks it once, in the constructor.
 * The footprint is mandatory, while the carrier, chain and preview configurations are optional and
 * stay null when absent. A preview is built from a faction and an owner taken from the production
 * queue's entity, so it depends on the queue as well as on the descriptor. The preview works on
 * values held beside it, which are therefore created before it and released after it.
 */
#include "Veltor.Mods.Common/UI/InputModes/PlacementVariant.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Drawing/Previews/EntityPreviewValues.h"
#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreview.h"
#include "Veltor.Mods.Common/Drawing/Previews/FootprintPreviewConfig.h"
#include "Veltor.Mods.Common/Footprints/FootprintComponentConfig.h"
#include "Veltor.Mods.Common/Footprints/LinePiece.h"
#include "Veltor.Mods.Common/Production/PlugConfig.h"
#include "Veltor.Mods.Common/Production/ProducibleConfig.h"
#include "Veltor.Mods.Common/Production/ProductionQueue.h"

#include <fmt/format.h>

namespace Veltor::Common {

namespace {

const FootprintComponentConfig& RequireVariantFootprint(const EntityDescriptor& descriptor) {
    const FootprintComponentConfig* footprint = descriptor.GetConfigOrDefault<FootprintComponentConfig>();
    if (footprint == nullptr)
        throw ContentError(fmt::format("'{}' is placed on the map but has no footprint.", descriptor.Name()));
    return *footprint;
}

// The faction the preview draws the form for: the form's forced one, else
// the queue's, else its owner's.
std::string PreviewFactionOf(const EntityDescriptor& descriptor, const ProductionQueue& queue) {
    std::string fallback = queue.Faction();
    if (fallback.empty())
        if (const ParticipantObject* owner = queue.Entity().Owner()) fallback = owner->FactionName();
    const ProducibleConfig* producible = descriptor.GetConfigOrDefault<ProducibleConfig>();
    // The fallback may still be empty here, when the queue names no faction and its entity has no
    // owner; a form without a producible configuration then gets the empty name.
    return producible != nullptr ? producible->FactionOr(fallback) : fallback;
}

} // namespace

PlacementVariant::PlacementVariant(WorldRenderer& renderer, ProductionQueue& queue, const EntityDescriptor& descriptor)
    : descriptor_(&descriptor), footprint_(&RequireVariantFootprint(descriptor)),
      carrier_(descriptor.GetConfigOrDefault<PlugConfig>()),
      chain_(descriptor.GetConfigOrDefault<SegmentBuilderConfig>()) {
    // The footprint can be dereferenced because the initializer list has already thrown for a
    // missing one. A 2 x 1 plug is refused here, while a 2 x 1 form that is neither plug nor line
    // passes.
    if ((carrier_ != nullptr || chain_ != nullptr) && !IsSingleCell(*footprint_))
        throw ContentError(fmt::format("'{}' is placed as a {} and must cover one cell, not {} x {}.",
                                       descriptor.Name(), carrier_ != nullptr ? "plug" : "line",
                                       footprint_->PatternSize.X, footprint_->PatternSize.Y));
    const FootprintPreviewConfig* previewConfig = descriptor.GetConfigOrDefault<FootprintPreviewConfig>();
    if (previewConfig == nullptr) return;
    // The faction is put in every time, the owner only when the queue's entity has one.
    TypeIndexedSet inits;
    inits.Add(std::make_shared<FactionInit>(PreviewFactionOf(descriptor, queue)));
    if (ParticipantObject* owner = queue.Entity().Owner()) inits.Add(std::make_shared<OwnerInit>(*owner));
    // The values live on the heap, so the reference handed to the preview stays good for as long
    // as this object holds them.
    values_ = std::make_unique<EntityPreviewValues>(descriptor, renderer, inits);
    preview_ = previewConfig->CreatePreview(*values_);
}

PlacementVariant::~PlacementVariant() {
    // The preview is released while its values still exist. The explicit order keeps that true
    // even if the members are declared in another order one day.
    preview_.reset();
    values_.reset();
}

bool PlacementVariant::IsSingleCell(const FootprintComponentConfig& footprint) noexcept {
    return footprint.PatternSize.X == 1 && footprint.PatternSize.Y == 1;
}

} // namespace Veltor::Common
