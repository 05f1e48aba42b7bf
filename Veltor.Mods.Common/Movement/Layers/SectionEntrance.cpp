/*
 * Links an entrance to a partner at the same footprint section of the world. Create fixes the exit
 * cell from the entity's placement; AddedToWorld then finds the section that holds the entrance's
 * entry cell and queues a frame-end task that searches the other entrances. The link is stored on
 * the searching side only, as a copy of the partner's exit cell.
 */
#include "Veltor.Mods.Common/Movement/Layers/SectionEntrance.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/Movement/Layers/AreaTemplateConfig.h"

#include <algorithm>
#include <vector>

namespace Veltor::Common {

namespace {

bool Marks(const AreaTemplateConfig& section, PackedCell cell) {
    for (PackedCell entry : AreaTemplateConfig::CellsMarked(section, AreaTemplateConfig::EntryCell))
        if (entry == cell) return true;
    return false;
}

} // namespace

std::unique_ptr<Object> SectionEntranceConfig::Create(EntityInitContext& context) const {
    // The entity may not stand anywhere yet while it is being built; its
    // placement says where it will.
    const LocationInit* location = context.GetOrDefault<LocationInit>();
    const PackedCell cell = location != nullptr ? location->Value() : context.Entity().Location();
    return std::make_unique<SectionEntrance>(*this, cell);
}

const TypeInfo& SectionEntranceConfig::StaticType() {
    using C = SectionEntranceConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("SectionEntranceConfig")
                                      .Base<ComponentConfig>()
                                      .Field("ExitOffset", &C::ExitOffset)
                                      .Field("LinkValue", &C::LinkValue)
                                      .Field("EntryOffset", &C::EntryOffset)
                                      .Creatable();
    return info;
}

// The exit cell is fixed here and does not follow the entity. Created at 10,10 with ExitOffset
// 0,2, it stays 10,12.
SectionEntrance::SectionEntrance(const SectionEntranceConfig& config, PackedCell cell)
    : config_(&config), exitCell_(cell + config.ExitOffset) {}

void SectionEntrance::AddedToWorld(SimEntity& entity) {
    SimulationWorld& world = entity.World();
    const SimEntity* worldEntity = world.WorldEntity();
    if (worldEntity == nullptr || worldEntity->Descriptor() == nullptr) return;
    // Taken from the entity's present cell, unlike the exit cell: at 10,10 with EntryOffset 0,1
    // the entry is 10,11.
    const PackedCell entry = entity.Location() + config_->EntryOffset;
    const AreaTemplateConfig* section = nullptr;
    for (const AreaTemplateConfig* candidate : worldEntity->Descriptor()->ConfigsOfType<AreaTemplateConfig>())
        if (Marks(*candidate, entry)) {
            section = candidate;
            break;
        }
    if (section == nullptr) return;
    // Waiting for the end of the frame lets entrances added later in the same frame be found, so
    // two that arrive together can each link to the other.
    world.AddFrameEndTask([this, self = &entity, section](SimulationWorld& w) {
        std::vector<PackedCell> cells;
        for (PackedCell cell : AreaTemplateConfig::CellsMarked(*section, AreaTemplateConfig::EntryCell))
            cells.push_back(cell);
        for (const auto& [other, entrance] : w.Components().All<SectionEntrance>()) {
            // The entity's own entry cell lies in the section too, so without this test it could
            // link to itself.
            if (other == self) continue;
            const PackedCell otherEntry = other->Location() + entrance->Config().EntryOffset;
            if (std::find(cells.begin(), cells.end(), otherEntry) == cells.end()) continue;
            // The first match wins; with no match linkedCell_ keeps whatever it held.
            linkedCell_ = entrance->ExitCell();
            return;
        }
    });
}

const TypeInfo& SectionEntrance::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<SectionEntrance>("SectionEntrance").Interface<AddedToWorldListener>();
    return info;
}

} // namespace Veltor::Common
