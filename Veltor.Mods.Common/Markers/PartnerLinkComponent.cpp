/*
 * Links an entity to another one in the same marked area. Creation fixes the link cell and looks
 * up the area at once, while the search for a partner waits in a task until the end of the frame.
 * That task reads the link cells and probe cells of the other components in the world.
 */
#include "Veltor.Mods.Common/Markers/PartnerLinkComponent.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Movement/Layers/AreaTemplateConfig.h"

#include <algorithm>
#include <memory>
#include <vector>

namespace Veltor::Common {

std::unique_ptr<Object> PartnerLinkComponentConfig::Create(EntityInitContext&) const {
    return std::make_unique<PartnerLinkComponent>(*this);
}

const TypeInfo& PartnerLinkComponentConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<PartnerLinkComponentConfig>("PartnerLinkComponentConfig")
                                      .Base<ComponentConfig>()
                                      .Field("LinkOffset", &PartnerLinkComponentConfig::LinkOffset)
                                      .Field("KindValue", &PartnerLinkComponentConfig::KindValue)
                                      .Field("ProbeOffset", &PartnerLinkComponentConfig::ProbeOffset)
                                      .Creatable();
    return info;
}

void PartnerLinkComponent::Created(SimEntity& entity) {
    // Here rather than in the constructor: the entity's position component
    // may come after this one.
    linkCell_ = entity.Location() + config_->LinkOffset;
    // Must follow the line above: searches by other entities read this link cell through LinkCell.
    FindPartner(entity);
}

const AreaTemplateConfig* PartnerLinkComponent::AreaAt(const SimulationWorld& world, PackedCell cell) {
    const SimEntity* worldEntity = world.WorldEntity();
    const EntityDescriptor* descriptor = worldEntity != nullptr ? worldEntity->Descriptor() : nullptr;
    if (descriptor == nullptr) return nullptr;
    for (const AreaTemplateConfig* area : descriptor->ConfigsOfType<AreaTemplateConfig>())
        for (PackedCell areaCell : AreaTemplateConfig::EntryCells(*area))
            if (areaCell == cell) return area;
    return nullptr;
}

std::optional<PackedCell> PartnerLinkComponent::ProbeCellOf(const SimEntity& entity, const PartnerLinkComponent& link) {
    // An entity without a position has no probe cell, so it neither searches for a partner nor is
    // found as one.
    if (entity.Position() == nullptr) return std::nullopt;
    return entity.Location() + link.config_->ProbeOffset;
}

void PartnerLinkComponent::FindPartner(SimEntity& entity) {
    const std::optional<PackedCell> probe = ProbeCellOf(entity, *this);
    if (!probe) return;
    const AreaTemplateConfig* area = AreaAt(entity.World(), *probe);
    if (area == nullptr) return;
    // The area is settled now, but the other entities are examined as they stand at the end of the
    // frame. The weak pointer keeps the task from prolonging the entity's life, and this may be
    // touched only after the owner check has passed.
    entity.World().AddFrameEndTask([self = entity.weak_from_this(), this, area](SimulationWorld& world) {
        const std::shared_ptr<SimEntity> owner = self.lock();
        if (owner == nullptr || owner->Destroyed()) return;
        std::vector<PackedCell> cells;
        // Copied once, because the loop below searches the cells again for each candidate.
        for (PackedCell cell : AreaTemplateConfig::EntryCells(*area)) cells.push_back(cell);
        for (const auto& [other, link] : world.Components().All<PartnerLinkComponent>()) {
            if (other == owner.get()) continue;
            // Uses the other link's own offset: an entity at 10,10 with a ProbeOffset of 0,1 is
            // tested at 10,11, whatever offset this one has.
            const std::optional<PackedCell> otherProbe = ProbeCellOf(*other, *link);
            if (otherProbe && std::find(cells.begin(), cells.end(), *otherProbe) != cells.end()) {
                // Only a match writes the partner cell, so a later search that finds nobody leaves
                // the earlier partner in place.
                partnerCell_ = link->LinkCell();
                return;
            }
        }
    });
}

const TypeInfo& PartnerLinkComponent::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<PartnerLinkComponent>("PartnerLinkComponent").Interface<CreatedListener>();
    return info;
}

} // namespace Veltor::Common
