/*
 * Translates script calls on a flying entity into actions on its chain. The constructor looks up
 * the AirMover once and refuses an entity without one, so InteractWithLandedHost can use mover_
 * without a test. Entity arguments pass through RequireScriptTarget before an action is made, so a
 * nil leaves the chain as it was. Successive orders run in the order the script gave them.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/AirMoverGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Simulation/CommandTarget.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveAction.h"
#include "Veltor.Mods.Common/Movement/Air/Actions/MoveWithinRangeAction.h"
#include "Veltor.Mods.Common/Movement/Air/AirMover.h"
#include "Veltor.Mods.Common/Movement/Air/AirMoverConfig.h"
#include "Veltor.Mods.Common/Movement/Docking/DockAtEntityAction.h"
#include "Veltor.Mods.Common/Movement/Docking/ResupplyAtHostAction.h"
#include "Veltor.Mods.Common/Scripting/Properties/ScriptTarget.h"

namespace Veltor::Common {
AirMoverGroup::AirMoverGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), mover_(AirMover::Of(self)) {
    // The group only borrows the mover, which belongs to the entity, and nothing here releases it.
    if (mover_ == nullptr) throw NullReferenceError(self.ToString() + " has no flying mover.");
}

std::unique_ptr<AirMoverGroup> AirMoverGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<AirMoverGroup>(context, self);
}

void AirMoverGroup::FlyToCell(PackedCell cell) {
    SimEntity& self = Self();
    // The target is built from the map at once, not when the action starts, so the entity's world
    // must already have its map.
    const CommandTarget target = CommandTarget::Cell(*self.World().Map(), cell, 0);
    self.QueueAction(true, std::make_shared<MoveWithinRangeAction>(self, target));
}

void AirMoverGroup::LandOnHost(SimEntity* host) {
    SimEntity& dock = RequireScriptTarget(host, "host");
    Self().QueueAction(true, std::make_shared<DockAtEntityAction>(Self(), &dock, true));
}

void AirMoverGroup::FlyToEntity(SimEntity* target) {
    SimEntity& at = RequireScriptTarget(target);
    // shared_from_this needs an entity that a shared_ptr already owns; for another it throws
    // std::bad_weak_ptr.
    Self().QueueAction(true, MoveAction::ToTarget(Self(), CommandTarget::Entity(at.shared_from_this())));
}

void AirMoverGroup::InteractWithLandedHost() {
    // The height must equal the landing height exactly: an entity one unit above it, still coming
    // down, counts as flying and the call does nothing.
    if (mover_->Height() != mover_->Config().LandingHeight.Length) return;
    // Asked only after the height test, since an entity in flight may just be passing over a host.
    SimEntity* host = mover_->EntityBelow();
    if (host == nullptr) return;
    // As the dock hands over: served where it stands, free to leave after.
    Self().QueueAction(true, std::make_shared<ResupplyAtHostAction>(Self(), *host, 0, false));
}

const TypeInfo& AirMoverGroup::StaticType() {
    using T = AirMoverGroup;
    static const TypeInfo& info =
        TypeInfo::Describe<T>("AirMoverGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"FlyToCell", "Flies over the cell."})
            .Marker(FieldDocumentationText{
                "LandOnHost", "Lands on the host to rearm, or on another of its owner's when that one is gone."})
            .Marker(FieldDocumentationText{"FlyToEntity", "Flies to the entity and lands there."})
            .Marker(FieldDocumentationText{"InteractWithLandedHost", "Takes the service of the host it has landed on."})
            .PublicConstructor(&T::Make)
            .Marker(RequiresComponent<AirMoverConfig>())
            .Method("FlyToCell", &T::FlyToCell, {Param("cell")})
            .Method("LandOnHost", &T::LandOnHost, {Param("host")})
            .Method("FlyToEntity", &T::FlyToEntity, {Param("target")})
            .Method("InteractWithLandedHost", &T::InteractWithLandedHost);
    return info;
}

} // namespace Veltor::Common
