/*
 * Keeps the path of cells that units produced by an entity are sent along, and changes it by
 * command. The path starts from configured offsets, is replaced or extended by the set command,
 * emptied by the stop command, and put back to the default on an owner change. IssueCommand builds
 * the command and gives the owner its notices; the path itself changes only when ResolveCommand
 * receives it. An EffectTrail added with the entity reads the path from here.
 */
#include "Veltor.Mods.Common/Production/GatheringPoint.h"
#include "Veltor.Mods.Common/Production/GatheringPointTargeter.h"

#include "Veltor.Mods.Common/Orders/RuleOffer.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Simulation/CommandRecord.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Effects/ProjectileLook.h"
#include "Veltor.Mods.Common/Notices/ParticipantNotices.h"
#include "Veltor.Mods.Common/Production/EffectTrail.h"

namespace Veltor::Common {

std::unique_ptr<Object> GatheringPointConfig::Create(EntityInitContext&) const {
    return std::make_unique<GatheringPoint>(this);
}

const TypeInfo& GatheringPointConfig::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GatheringPointConfig>("GatheringPointConfig")
                                      .Base<ComponentConfig>()
                                      .Field("Image", &GatheringPointConfig::Image)
                                      .Field("MarkerSequence", &GatheringPointConfig::MarkerSequence)
                                      .Field("RingSequence", &GatheringPointConfig::RingSequence)
                                      .Field("Cursor", &GatheringPointConfig::Cursor)
                                      .Field("Palette", &GatheringPointConfig::Palette)
                                      .Field("PathOffsets", &GatheringPointConfig::PathOffsets)
                                      .Field("SetSound", &GatheringPointConfig::SetSound)
                                      .Field("SetNotice", &GatheringPointConfig::SetNotice)
                                      .Field("ForceKind", &GatheringPointConfig::ForceKind)
                                      .Field("PaletteIsPerOwner", &GatheringPointConfig::PaletteIsPerOwner)
                                      .Creatable();
    return info;
}

// The look is copied once because it does not vary with the owner; the palette name can, so it is
// kept apart and set by TakePalette.
GatheringPoint::GatheringPoint(const GatheringPointConfig* config) : config_(config) {
    if (config == nullptr) throw NullReferenceError("A gathering point needs its configuration.");
    look_.MarkerImage = config->Image;
    look_.LoopSequence = config->MarkerSequence;
    look_.OnceSequence = config->RingSequence;
}

void GatheringPoint::Created(SimEntity& entity) {
    ResetPath(entity);
    TakePalette(entity.Owner());
}

// Starts again from the configured name each time, so suffixes do not pile up over owner changes.
// Palette "rally" with an owner named "P1" gives "rallyP1"; without an owner it stays "rally".
void GatheringPoint::TakePalette(const ParticipantObject* owner) {
    paletteName_ = config_->Palette;
    if (config_->PaletteIsPerOwner && owner != nullptr) paletteName_ += owner->InternalName();
}

// Offsets are applied to the entity's present location, each from that location and not from the
// previous cell. Without offsets the path is left empty.
void GatheringPoint::ResetPath(SimEntity& entity) {
    path_.clear();
    if (config_->PathOffsets.empty()) return;
    const PackedCell location = entity.Location();
    const GridMap* map = entity.World().Map();
    for (CellOffset offset : config_->PathOffsets) path_.push_back(DefaultCell(map, location, offset));
}

// Turns an offset into a cell on the map. An offset that leads over an edge is mirrored to the
// other side of the entity, on the offending axis only. With columns starting at 0, location (2,5)
// and offset (-3,1) give (-1,6), which is outside in x, so the result is (5,6).
PackedCell GatheringPoint::DefaultCell(const GridMap* map, PackedCell location, CellOffset offset) {
    const PackedCell cell = location + offset;
    if (map == nullptr || map->Contains(cell)) return cell;
    const PackedCell acrossX(location.X() - offset.X, cell.Y());
    const PackedCell acrossY(cell.X(), location.Y() - offset.Y);
    const PackedCell across(location.X() - offset.X, location.Y() - offset.Y);
    // Each axis is tested with the entity's own coordinate on the other axis, which shows which
    // part of the offset leaves the map.
    const bool xOut = !map->Contains(PackedCell(cell.X(), location.Y()));
    const bool yOut = !map->Contains(PackedCell(location.X(), cell.Y()));
    // If neither axis alone leaves the map, the cell is kept as it is. The clamp then handles that
    // case, and also a mirrored cell that is itself outside.
    const PackedCell turned = xOut && yOut ? across : xOut ? acrossX : yOut ? acrossY : cell;
    return map->ClampCell(turned);
}

// The effect is added at the end of the frame. The task holds the entity weakly, so waiting does
// not keep it alive, and this is touched only after the lock has shown that the entity, and so its
// component, still exists.
void GatheringPoint::AddedToWorld(SimEntity& entity) {
    std::weak_ptr<SimEntity> self = entity.weak_from_this();
    entity.World().AddFrameEndTask([this, self](SimulationWorld& world) {
        const auto e = self.lock();
        // The entity may have been disposed or have left the world since the task was queued; it
        // then gets no effect.
        if (!e || e->Disposed() || !e->InWorld()) return;
        world.AddEffect(std::make_unique<EffectTrail>(e, *this, ShownSequences(world)));
    });
}

// A path set under the former owner is dropped for the default one. The palette needs renewing
// only when its name contains the owner's.
void GatheringPoint::OwnerChanged(SimEntity& entity, ParticipantObject*, ParticipantObject* newOwner) {
    if (config_->PaletteIsPerOwner) TakePalette(newOwner);
    ResetPath(entity);
}

Generator<std::shared_ptr<CommandTargetRule>> GatheringPoint::GetTargetRules(const SimEntity&) {
    return RuleOffer::Each([this] { return CommandTargeters(); });
}

std::optional<CommandRecord> GatheringPoint::IssueCommand(SimEntity& entity, const CommandTargetRule& targeter,
                                                          const CommandTarget& target, bool queued) {
    if (targeter.CommandName() != SetCommand) return std::nullopt;
    const auto* pointTargeter = dynamic_cast<const GatheringPointTargeter*>(&targeter);
    // A rule that bears the set command's name but is of another type counts as not forced.
    const bool forced = pointTargeter != nullptr && pointTargeter->IsForced();
    ParticipantObject* owner = entity.Owner();
    SimEntity* worldEntity = entity.World().WorldEntity();
    ParticipantNotices* notices = worldEntity != nullptr ? worldEntity->GetOrDefault<ParticipantNotices>() : nullptr;
    // Notices are given on issue, before the command is resolved; without an owner or a notices
    // component the command is still built.
    if (owner != nullptr && notices != nullptr) {
        if (config_->SetSound)
            notices->PlayNotification(*owner, NotificationChannel, *config_->SetSound, owner->FactionName());
        if (config_->SetNotice) notices->ShowTextNotification(*owner, *config_->SetNotice);
    }
    CommandRecord record =
        CommandRecord::CreateWithTarget(std::string(SetCommand), entity.shared_from_this(), target, queued);
    record.SetSilent(true);
    // Carries the forced state to the receivers: IsForcedCommand reads the 1 back, and
    // ExclusiveProducerMark marks the structure because of it.
    record.SetExtraData(forced ? 1u : 0u);
    return record;
}

void GatheringPoint::ResolveCommand(SimEntity& entity, const CommandRecord& command) {
    if (command.Name() == StopCommand) {
        // Stop leaves no path at all; it does not bring back the default offsets.
        path_.clear();
        return;
    }
    if (command.Name() != SetCommand) return;
    // The target and map checks come before the clearing below, so a command that fails either
    // leaves the present path untouched.
    if (!command.Target().IsValidFor(entity.Owner())) return;
    const GridMap* map = entity.World().Map();
    if (map == nullptr) throw InvalidOperationError("A gathering point needs a map to find the target's cell.");
    // A queued command appends a cell, any other starts afresh. From path A, B an unqueued C gives
    // just C, and a queued D after it gives C, D.
    if (!command.Queued()) path_.clear();
    path_.push_back(map->CellOfPosition(command.Target().CenterPosition()));
}

// Both tests are needed, since extra data of 1 on some other command says nothing about a
// gathering point.
bool GatheringPoint::IsForcedCommand(const CommandRecord& command) {
    return command.Name() == SetCommand && command.ExtraData() == 1;
}

// A new targeter is made on each call, so no forced state is carried over from an earlier one.
std::vector<std::shared_ptr<CommandTargetRule>> GatheringPoint::CommandTargeters() const {
    std::vector<std::shared_ptr<CommandTargetRule>> targeters;
    targeters.push_back(std::make_shared<GatheringPointTargeter>(*config_));
    return targeters;
}

const TypeInfo& GatheringPoint::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<GatheringPoint>("GatheringPoint")
                                      .Interface<CommandReceiver>()
                                      .Interface<CommandIssuer>()
                                      .Interface<PathIndicatorSource>()
                                      .Interface<CreatedListener>()
                                      .Interface<AddedToWorldListener>()
                                      .Interface<OwnerChangedListener>();
    return info;
}

} // namespace Veltor::Common
