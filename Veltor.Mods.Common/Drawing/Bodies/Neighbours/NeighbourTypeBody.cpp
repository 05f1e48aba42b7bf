/*
 * Chooses a looping sequence from the kinds of the entities at two configured offsets. StartBody
 * lets the base class start and then queues UpdateSequence, which asks NeighbourMatches about each
 * side and draws a name from the fitting list. The grid is looked up once, in the constructor, and
 * every later test uses that pointer.
 */
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/NeighbourTypeBody.h"

#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Drawing/Bodies/Neighbours/NeighbourCells.h"
#include "Veltor.Mods.Common/Spans/CellOwnerGrid.h"

#include <algorithm>
#include <string>

namespace Veltor::Common {

NeighbourTypeBody::NeighbourTypeBody(EntityInitContext& init, const NeighbourTypeBodyConfig& config)
    : BodyAnimation(init, config), typedConfig_(&config), grid_(CellOwnerGrid::Of(init.Entity().World())) {}

void NeighbourTypeBody::StartBody(SimEntity& entity) {
    BodyAnimation::StartBody(entity);
    // The task captures a bare this, so the body must live as long as its entity;
    // RefreshAtFrameEnd guards the entity only.
    RefreshAtFrameEnd(entity, [this](SimEntity& e) { UpdateSequence(e); });
}

bool NeighbourTypeBody::NeighbourMatches(const SimEntity& entity, CellOffset offset) const {
    const SimEntity* neighbour = NeighbourAt(grid_, entity, offset);
    // A missing grid, an unowned cell and an owner without a descriptor all count as no match.
    if (neighbour == nullptr || neighbour->Descriptor() == nullptr) return false;
    const std::vector<std::string>& types = typedConfig_->NeighbourTypes;
    return std::find(types.begin(), types.end(), neighbour->Descriptor()->Name()) != types.end();
}

void NeighbourTypeBody::UpdateSequence(SimEntity& entity) {
    const NeighbourTypeBodyConfig& c = *typedConfig_;
    // The zero test comes first because an offset of (0, 0) would look up the entity's own cell.
    const bool first = c.FirstOffset != CellOffset::Zero && NeighbourMatches(entity, c.FirstOffset);
    const bool second = c.SecondOffset != CellOffset::Zero && NeighbourMatches(entity, c.SecondOffset);
    std::string name;
    // An empty list falls through: with both sides matching and BothSequences empty,
    // FirstSequences is tried, then SecondSequences. The emptiness tests also keep the
    // precondition of PickNeighbourSequence.
    if (first && second && !c.BothSequences.empty())
        name = PickNeighbourSequence(c.BothSequences);
    else if (first && !c.FirstSequences.empty())
        name = PickNeighbourSequence(c.FirstSequences);
    else if (second && !c.SecondSequences.empty())
        name = PickNeighbourSequence(c.SecondSequences);
    else
        name = CurrentSequenceName();
    if (name.empty()) return;
    PlayLooping(entity, name);
}

const TypeInfo& NeighbourTypeBody::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<NeighbourTypeBody>("NeighbourTypeBody").Base<BodyAnimation>();
    return info;
}

} // namespace Veltor::Common
