/*
 * Supplies the area for presence capture as a list of map cells. When the base class adds the
 * area, the offsets are applied to the entity's cell and the result is registered with the
 * CellTriggers of the world entity, whose enter and exit calls go to the base class. The same list
 * is used to draw the outline in the owner's colour.
 */
#include "Veltor.Mods.Common/Capture/CellPresenceCapture.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/MapRules.h"
#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/AreaLook.h"
#include "Veltor.Mods.Common/Movement/Cells/CellTriggers.h"

namespace Veltor::Common {

namespace {

// Null when there is no world entity or it has no CellTriggers; both callers then do without a
// trigger.
CellTriggers* TriggersOf(const SimEntity& entity) {
    SimEntity* world = entity.World().WorldEntity();
    return world != nullptr ? world->GetOrDefault<CellTriggers>() : nullptr;
}

} // namespace

std::unique_ptr<Object> CellPresenceCaptureConfig::Create(EntityInitContext& context) const {
    return std::make_unique<CellPresenceCapture>(context.Entity(), *this);
}

const TypeInfo& CellPresenceCaptureConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CellPresenceCaptureConfig>("CellPresenceCaptureConfig")
                                      .Base<PresenceCaptureConfigBase>()
                                      .Field("CellOffsets", &CellPresenceCaptureConfig::CellOffsets)
                                      .Creatable();
    return info;
}

CellPresenceCapture::CellPresenceCapture(SimEntity& entity, const CellPresenceCaptureConfig& config)
    : PresenceCaptureBase(entity, config), offsets_(config.CellOffsets) {}

// Rebuilds the list from the current location, so an entity that enters the world again elsewhere
// gets fresh cells. At 10,5 the offsets 0,0 and 1,0 give 10,5 and 11,5. Later movement doesn't
// shift them, as UpdateArea does nothing in this class.
int32_t CellPresenceCapture::AddArea(SimEntity& entity) {
    const PackedCell origin = entity.Location();
    cells_.clear();
    for (const CellOffset& offset : offsets_) cells_.push_back(origin + offset);
    if (cells_.empty()) cells_.push_back(origin);
    CellTriggers* triggers = TriggersOf(entity);
    // The cells are already stored by now, so the outline can be drawn even though nothing will
    // report entries.
    if (triggers == nullptr) return NoTrigger;
    return triggers->AddCellTrigger(cells_, EnterCallback(), ExitCallback());
}

void CellPresenceCapture::RemoveArea(SimEntity& entity, int32_t id) {
    // The base class resets its id to NoTrigger after a removal, which makes a second removal do
    // nothing.
    if (CellTriggers* triggers = TriggersOf(entity); triggers != nullptr && id != NoTrigger)
        triggers->RemoveCellTrigger(id);
}

RenderablePtr CellPresenceCapture::AreaRenderable(const SimEntity& entity) const {
    // White stands in for an entity without an owner.
    const ArgbColor colour = entity.Owner() != nullptr ? entity.Owner()->Colour() : ArgbColor::FromRgb(255, 255, 255);
    return CellAreaOutline(entity.World(), cells_, colour);
}

const TypeInfo& CellPresenceCapture::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<CellPresenceCapture>("CellPresenceCapture").Base<PresenceCaptureBase>();
    return info;
}

} // namespace Veltor::Common
