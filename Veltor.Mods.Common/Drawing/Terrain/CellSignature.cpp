/*
 * Works out the cells and the colour by which an entity appears on the radar. OnCreated looks up
 * the entity's colour modifier and occupier once, and AddSignatureCells then uses both on each
 * call. That call appends to the caller's list and never clears it, so one list can gather several
 * entities.
 */
#include "Veltor.Mods.Common/Drawing/Terrain/CellSignature.h"

#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Interfaces/Movement/CellOccupier.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/RadarColorModifier.h"

namespace Veltor::Common {

std::unique_ptr<Object> CellSignatureConfig::Create(EntityInitContext&) const {
    return std::make_unique<CellSignature>(*this);
}

const TypeInfo& CellSignatureConfig::StaticType() {
    using C = CellSignatureConfig;
    static const TypeInfo& info = TypeInfo::Describe<C>("CellSignatureConfig")
                                      .Base<ConditionalComponentConfig>()
                                      .Field("UseLocation", &C::UseLocation)
                                      .Field("ShownToRelations", &C::ShownToRelations)
                                      .Creatable();
    return info;
}

void CellSignature::OnCreated(SimEntity& entity) {
    ConditionalComponentOf::OnCreated(entity);
    // Concealment changes the colour too: the first modifier counts.
    colourModifier_ = nullptr;
    // The loop ends after one step; without a modifier the pointer stays null and the owner's
    // colour is used as it is.
    for (const RadarColorModifier& modifier : entity.All<RadarColorModifier>()) {
        colourModifier_ = &modifier;
        break;
    }
    occupier_ = entity.GetOrDefault<CellOccupier>();
}

void CellSignature::AddSignatureCells(const SimEntity& entity,
                                      std::vector<std::pair<PackedCell, ArgbColor>>& cells) const {
    const SimulationWorld& world = entity.World();
    const ParticipantObject* viewer =
        world.ViewingParticipant() != nullptr ? world.ViewingParticipant() : world.LocalParticipant();
    if (IsDisabled()) return;
    const ParticipantObject* owner = entity.Owner();
    if (viewer != nullptr && owner != nullptr) {
        // Hides the entity when the relation has a bit outside the mask. With ShownToRelations 5,
        // a neutral owner gives 2 & ~5 = 2 and returns, while an ally gives 4 & ~5 = 0 and goes
        // on.
        const int32_t relation = static_cast<int32_t>(owner->StanceToward(viewer));
        if ((relation & ~Config().ShownToRelations) != 0) return;
    }
    // An entity without an owner has skipped the relation test above and starts from opaque white.
    ArgbColor colour = owner != nullptr ? owner->Colour() : ArgbColor(0xFFFFFFFFu);
    if (colourModifier_ != nullptr) colour = colourModifier_->RadarColor(entity, colour);
    if (Config().UseLocation) {
        cells.emplace_back(entity.Location(), colour);
        return;
    }
    // Without an occupier there are no cells to list, so nothing is added unless UseLocation is
    // set.
    if (occupier_ == nullptr) return;
    for (const auto& [cell, slot] : occupier_->CellsTaken()) cells.emplace_back(cell, colour);
}

const TypeInfo& CellSignature::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellSignature>("CellSignature").Base<ConditionalComponent>();
    return info;
}

} // namespace Veltor::Common
