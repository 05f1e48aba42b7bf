/*
 * Places a circular trigger around the entity's centre with the world's proximity triggers. The
 * trigger reports through the base's enter and exit callbacks, so the base keeps the list and
 * decides the owner. The id that AddArea returns ties the steps together: moving and removing the
 * area both need it, and both do nothing without it.
 */
#include "Veltor.Mods.Common/Capture/RangePresenceCapture.h"

#include "Veltor.Game/Simulation/Entities/EntityInitContext.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Mods.Common/Effects/AreaLook.h"
#include "Veltor.Mods.Common/Movement/Cells/ProximityTriggers.h"

namespace Veltor::Common {

namespace {

// The triggers are a component of the world entity. Either may be absent, so each caller has to
// check for null.
ProximityTriggers* RangePresenceCaptureTriggersOf(const SimEntity& entity) {
    SimEntity* world = entity.World().WorldEntity();
    return world != nullptr ? world->GetOrDefault<ProximityTriggers>() : nullptr;
}

} // namespace

// The component keeps the address of this configuration, which therefore has to outlive it.
std::unique_ptr<Object> RangePresenceCaptureConfig::Create(EntityInitContext& context) const {
    return std::make_unique<RangePresenceCapture>(context.Entity(), *this);
}

const TypeInfo& RangePresenceCaptureConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<RangePresenceCaptureConfig>("RangePresenceCaptureConfig")
                                      .Base<PresenceCaptureConfigBase>()
                                      .Field("Radius", &RangePresenceCaptureConfig::Radius)
                                      .Creatable();
    return info;
}

RangePresenceCapture::RangePresenceCapture(SimEntity& entity, const RangePresenceCaptureConfig& config)
    : PresenceCaptureBase(entity, config), typedConfig_(&config) {}

int32_t RangePresenceCapture::AddArea(SimEntity& entity) {
    ProximityTriggers* triggers = RangePresenceCaptureTriggersOf(entity);
    // NoTrigger is what later makes UpdateArea and RemoveArea skip their work.
    if (triggers == nullptr) return NoTrigger;
    return triggers->AddProximityTrigger(entity.CenterPosition(), typedConfig_->Radius.Length, 0, EnterCallback(),
                                         ExitCallback());
}

// Works on the id passed in, whereas UpdateArea reads the base's TriggerId().
void RangePresenceCapture::RemoveArea(SimEntity& entity, int32_t id) {
    if (ProximityTriggers* triggers = RangePresenceCaptureTriggersOf(entity); triggers != nullptr && id != NoTrigger)
        triggers->RemoveProximityTrigger(id);
}

// Sends the radius again with the new centre; the trigger keeps its id, so it is moved and not
// replaced.
void RangePresenceCapture::UpdateArea(SimEntity& entity) {
    if (ProximityTriggers* triggers = RangePresenceCaptureTriggersOf(entity);
        triggers != nullptr && TriggerId() != NoTrigger)
        triggers->UpdateProximityTrigger(TriggerId(), entity.CenterPosition(), typedConfig_->Radius.Length, 0);
}

RenderablePtr RangePresenceCapture::AreaRenderable(const SimEntity& entity) const {
    // Read on each call, so the circle takes the new colour after an owner change; without an
    // owner it is white.
    const ArgbColor colour = entity.Owner() != nullptr ? entity.Owner()->Colour() : ArgbColor::FromRgb(255, 255, 255);
    return GroundCircle(entity.CenterPosition(), typedConfig_->Radius.Length, colour);
}

const TypeInfo& RangePresenceCapture::StaticType() {
    static const TypeInfo& info =
        TypeInfo::Describe<RangePresenceCapture>("RangePresenceCapture").Base<PresenceCaptureBase>();
    return info;
}

} // namespace Veltor::Common
