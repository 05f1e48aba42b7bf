/*
 * Loops a sequence chosen by which of two neighbour cells have an owner in the dead state.
 * Starting and damage changes tell the neighbours' bodies, and each update is put off to the
 * frame's end, where UpdateSequence reads both neighbours afresh. No result is stored between
 * updates.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/DeadNeighbourBody.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Components/HealthSource.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/NeighbourCells.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"

namespace Veltor::Common {

namespace {

// NeighbourDead compares for equality, so no other damage state counts as dead.
constexpr int32_t DeadNeighbourState = 32;

} // namespace

DeadNeighbourBody::DeadNeighbourBody(EntityInitContext& init, const DeadNeighbourBodyConfig& config)
    : BodyAnimation(init, config), typedConfig_(&config), grid_(CellOwnerGrid::Of(init.Entity().World())),
      entity_(&init.Entity()) {}

void DeadNeighbourBody::StartBody(SimEntity& entity) {
    BodyAnimation::StartBody(entity);
    // A zero offset means the side is switched off, so nobody is told for it.
    for (CellOffset offset : {typedConfig_->FirstOffset, typedConfig_->SecondOffset})
        if (offset != CellOffset::Zero) NotifyNeighbour(offset);
    RefreshAtFrameEnd(entity, [this](SimEntity& e) { UpdateSequence(e); });
}

void DeadNeighbourBody::OnDamageStateChanged(SimEntity& entity) {
    BodyAnimation::OnDamageStateChanged(entity);
    NotifyNeighbours(entity);
}

void DeadNeighbourBody::NotifyNeighbours(SimEntity&) {
    NotifyNeighbour(typedConfig_->FirstOffset);
    NotifyNeighbour(typedConfig_->SecondOffset);
}

void DeadNeighbourBody::NotifyNeighbour(CellOffset offset) {
    SimEntity* neighbour = NeighbourAt(grid_, *entity_, offset);
    if (neighbour == nullptr) return;
    for (DeadNeighbourBody& body : neighbour->All<DeadNeighbourBody>()) {
        // Only the neighbour's first body of this class is considered; if its type differs, a
        // second one is not tried.
        if (body.TypedConfig().ConnectionType == typedConfig_->ConnectionType) {
            DeadNeighbourBody* told = &body;
            RefreshAtFrameEnd(*neighbour, [told](SimEntity& e) { told->UpdateSequence(e); });
        }
        break;
    }
}

bool DeadNeighbourBody::NeighbourDead(CellOffset offset) const {
    const SimEntity* neighbour = NeighbourAt(grid_, *entity_, offset);
    if (neighbour == nullptr) return false;
    // The connection type is not compared here: it decides who is told, not whose death is seen.
    // An owner without health counts as not dead.
    const HealthSource* health = neighbour->GetOrDefault<HealthSource>();
    return health != nullptr && health->DamageState() == DeadNeighbourState;
}

void DeadNeighbourBody::UpdateSequence(SimEntity& entity) {
    const DeadNeighbourBodyConfig& c = *typedConfig_;
    const bool first = c.FirstOffset != CellOffset::Zero && NeighbourDead(c.FirstOffset);
    const bool second = c.SecondOffset != CellOffset::Zero && NeighbourDead(c.SecondOffset);
    const std::vector<std::string>* names = &c.Sequences;
    // An empty list falls through to the next case. With both neighbours dead and no names for
    // both, the first side's list is used, then the second's, and finally Sequences.
    if (first && second && !c.BothDeadSequences.empty())
        names = &c.BothDeadSequences;
    else if (first && !c.FirstDeadSequences.empty())
        names = &c.FirstDeadSequences;
    else if (second && !c.SecondDeadSequences.empty())
        names = &c.SecondDeadSequences;
    // An empty list leaves the body as it is.
    if (names->empty()) return;
    PlayLooping(entity, PickNeighbourSequence(*names));
}

const TypeInfo& DeadNeighbourBody::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<DeadNeighbourBody>("DeadNeighbourBody").Base<BodyAnimation>();
    return info;
}

} // namespace Veltor::Common
