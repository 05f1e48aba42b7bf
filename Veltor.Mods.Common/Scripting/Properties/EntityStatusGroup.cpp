/*
 * Gives scripts the general state of an entity and a few ways to act on it. Reads go straight to
 * the entity, so nothing here is cached. A change of owner is made at once, while a change of
 * presence in the world waits for a frame-end task. The flash is handed to the world as an effect
 * and leaves the entity's own state alone.
 */
#include "Veltor.Mods.Common/Scripting/Properties/EntityStatusGroup.h"

#include "Veltor.Game/Scripting/ScriptBindingMarkers.h"
#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Effects/FlashEntityEffect.h"
#include "Veltor.Mods.Common/Interfaces/OwnerOverride.h"

#include <fmt/format.h>

namespace Veltor::Common {

std::unique_ptr<EntityStatusGroup> EntityStatusGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<EntityStatusGroup>(context, self);
}

bool EntityStatusGroup::IsInWorld() const { return Self().InWorld(); }

void EntityStatusGroup::SetIsInWorld(bool value) {
    // The task runs after this call has returned, and perhaps after the group is gone. It
    // therefore captures a shared_ptr, which keeps the entity alive until then, and not the group.
    std::shared_ptr<SimEntity> entity = Self().shared_from_this();
    Self().World().AddFrameEndTask([entity, value](SimulationWorld& world) {
        if (value)
            world.AddEntity(*entity);
        else
            world.RemoveEntity(*entity);
    });
}

bool EntityStatusGroup::IsDead() const { return Self().IsDead(); }

bool EntityStatusGroup::IsIdle() const { return Self().IsIdle(); }

ParticipantObject* EntityStatusGroup::Owner() const { return Self().Owner(); }

void EntityStatusGroup::SetOwner(ParticipantObject* owner) {
    // Checked before the comparison below: for an entity whose Owner is null, a null argument
    // would otherwise count as no change and pass silently.
    if (owner == nullptr) throw ScriptError(fmt::format("The new owner of {} is missing.", Self().ToString()));
    if (owner == Self().Owner()) return;
    Self().ChangeOwner(owner);
}

std::string EntityStatusGroup::TypeName() const { return Self().DescriptorName(); }

// Scripts know this as IsVisibleTo; StaticType ties that name to this method.
bool EntityStatusGroup::QueryByValue(ParticipantObject* viewer) const { return Self().IsVisibleTo(viewer); }

void EntityStatusGroup::FlashTint(ArgbColor colour, int32_t count, int32_t interval, int32_t delay) {
    // Thrown before the effect is made, so a refused call leaves nothing behind. An interval of 1
    // passes; 0 and -3 do not.
    if (interval < 1) throw ScriptError(fmt::format("A flash needs an interval of at least 1, not {}.", interval));
    std::shared_ptr<const SimEntity> entity = Self().shared_from_this();
    Self().World().AddEffect(std::make_unique<FlashEntityEffect>(entity, colour, count, interval, delay, 0.5f));
}

ParticipantObject* EntityStatusGroup::ApparentOwner() const {
    // Three things must hold for the override to win: it exists, it is active, and it names an
    // owner. If one fails, the real owner is the answer, so an active override with a null owner
    // hides nothing.
    if (const auto* override = Self().GetOrDefault<OwnerOverride>(); override != nullptr && override->IsActive())
        if (override->ApparentOwner() != nullptr) return override->ApparentOwner();
    return Self().Owner();
}

const TypeInfo& EntityStatusGroup::StaticType() {
    using T = EntityStatusGroup;
    // The script names are separate strings, so renaming a C++ method leaves scripts unaffected,
    // but a changed script name must also be changed in its documentation marker. A script that
    // gives FlashTint only a colour gets count 2, interval 2 and delay 0, which passes the
    // interval check.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("EntityStatusGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"IsInWorld", "Whether it is in the world."})
            .Marker(FieldDocumentationText{"IsDead", "Whether it is dead."})
            .Marker(FieldDocumentationText{"IsIdle", "Whether it has nothing to do."})
            .Marker(FieldDocumentationText{"Owner", "The participant that owns it; setting it changes the owner."})
            .Marker(FieldDocumentationText{"TypeName", "The name of its type."})
            .Marker(FieldDocumentationText{"IsVisibleTo", "Whether the participant can see it."})
            .Marker(FieldDocumentationText{
                "FlashTint", "Tints it in the colour count times, every interval ticks, after the delay."})
            .Marker(FieldDocumentationText{
                "ApparentOwner", "The owner the other participants see; setting it makes it appear as another's."})
            .PublicConstructor(&T::Make)
            .Property("IsInWorld", &T::IsInWorld, &T::SetIsInWorld)
            .Property("IsDead", &T::IsDead)
            .Property("IsIdle", &T::IsIdle)
            .Property("Owner", &T::Owner, &T::SetOwner)
            .Property("TypeName", &T::TypeName)
            .Method("IsVisibleTo", &T::QueryByValue, {Param("participant")})
            // A colour reaches scripts as its 32-bit ARGB number.
            .Marker(ScriptParameterTextMarker("integer", "FlashTint.colour"))
            .Method("FlashTint", &T::FlashTint,
                    {Param("colour"), Param("count", 2), Param("interval", 2), Param("delay", 0)})
            .Method("ApparentOwner", &T::ApparentOwner);
    return info;
}

} // namespace Veltor::Common
