/*
 * Gives scripts an entity's action chain together with its stance, shown name and tags. The
 * constructor collects what the entity has; the stance and tag components may be null, and the
 * methods that use them then answer nil or false or do nothing, so the group suits entities that
 * lack them. The Queue methods append to the chain, while CancelActions acts on it directly.
 * StaticType publishes the methods and joins the stance reader and writer into one property.
 */
#include "Veltor.Mods.Common/Scripting/Properties/Movement/EntityActionQueueGroup.h"

#include "Veltor.Game/Support/Types/DocumentationMarkers.h"
#include "Veltor.Game/Scripting/ScriptContext.h"
#include "Veltor.Game/DataTree/Localization.h"
#include "Veltor.Game/Scripting/LuaRuntime.h"
#include "Veltor.Game/Scripting/ScriptError.h"
#include "Veltor.Game/Scripting/ScriptValue.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Support/Text/AsciiCase.h"
#include "Veltor.Game/Support/Logging/LogText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/Combat/Targeting/AutoTargetComponent.h"
#include "Veltor.Mods.Common/Combat/Targeting/StanceNames.h"
#include "Veltor.Mods.Common/Commands/Transforms/RelocateAction.h"
#include "Veltor.Mods.Common/Interfaces/Presentation/DisplayNameSource.h"
#include "Veltor.Mods.Common/Markers/EntityTagsComponent.h"
#include "Veltor.Mods.Common/Movement/Actions/DisposeEntityAction.h"
#include "Veltor.Mods.Common/Orders/WaitAction.h"
#include "Veltor.Mods.Common/WorldServices/ScriptFunctionAction.h"

#include <fmt/format.h>

#include <limits>

namespace Veltor::Common {

EntityActionQueueGroup::EntityActionQueueGroup(ScriptContext& context, SimEntity& self)
    : EntityScriptProperties(context, self), autoTarget_(self.GetOrDefault<AutoTargetComponent>()),
      tags_(self.GetOrDefault<EntityTagsComponent>()) {
    // names_ borrows pointers into the descriptor's configurations, so those must outlive the
    // group. Without a descriptor the list stays empty. The order of the configurations is kept,
    // which matters because DisplayName reads the first alone.
    if (const EntityDescriptor* descriptor = self.Descriptor())
        for (const DisplayNameSource* source : descriptor->Configs().All<DisplayNameSource>()) names_.push_back(source);
}

std::unique_ptr<EntityActionQueueGroup> EntityActionQueueGroup::Make(ScriptContext& context, SimEntity& self) {
    return std::make_unique<EntityActionQueueGroup>(context, self);
}

void EntityActionQueueGroup::QueueRelocateToCell(PackedCell cell) {
    auto action = std::make_shared<RelocateAction>(cell);
    // Has to be set before the action is queued: std::move leaves the local pointer empty, and
    // using it afterwards would dereference null.
    action->SetInterruptible(true);
    Self().QueueAction(true, std::move(action));
}

void EntityActionQueueGroup::QueueScriptCall(const ScriptValue& function) {
    // The action is constructed before QueueAction is entered, so an error over a value that is no
    // function leaves the chain untouched.
    Self().QueueAction(true, std::make_shared<ScriptFunctionAction>(function, Context()));
}

void EntityActionQueueGroup::QueueWait(int32_t ticks) {
    // The wait action ends a negative count like 0; a script's negative wait
    // lasts until the chain is cancelled.
    if (ticks < 0) ticks = std::numeric_limits<int32_t>::max();
    // A count of 3 ends on the fourth tick; a count of -1 arrives here as 2147483647.
    Self().QueueAction(true, std::make_shared<WaitAction>(ticks));
}

void EntityActionQueueGroup::QueueDestroySelf() {
    // Removal is an action like the others and waits its turn: after QueueWait(10) the entity
    // stays in the world until that wait is over.
    auto action = std::make_shared<DisposeEntityAction>();
    action->SetInterruptible(true);
    Self().QueueAction(true, std::move(action));
}

// An action that ignores cancels, such as the one GroundMoverGroup::QueueGroundWait adds, still
// runs to its end after this call.
void EntityActionQueueGroup::CancelActions() { Self().CancelCurrentAction(); }

ScriptValue EntityActionQueueGroup::AutoTargetLevelName() const {
    if (autoTarget_ == nullptr) return {};
    const int32_t stance = autoTarget_->Stance();
    // The stance is an index into StanceNames. One outside the table, such as -1, answers nil, and
    // the cast to an unsigned index below is sound only after this test.
    if (stance < 0 || stance >= static_cast<int32_t>(StanceNames.size())) return {};
    return ScriptValue::String(std::string(StanceNames[static_cast<std::size_t>(stance)]));
}

void EntityActionQueueGroup::SetAutoTargetLevelName(const ScriptValue& name) {
    if (autoTarget_ == nullptr) return;
    // Keeps AsString away from values of another kind: for a number the loop is skipped and
    // control falls through to the throw.
    const bool text = name.Kind() == ScriptValueKind::String;
    // The position in the table is the stance number, so the order of StanceNames must agree with
    // the values AutoTargetComponent uses. AutoTargetLevelName relies on the same mapping.
    for (std::size_t stance = 0; stance < StanceNames.size() && text; ++stance)
        if (AsciiEqualsIgnoringCase(name.AsString(), StanceNames[stance])) {
            autoTarget_->ChangeStance(Self(), static_cast<int32_t>(stance));
            return;
        }
    // Reached for an unknown name and for a value that is no string; the latter is given a
    // printable form by TextOf. The stance has not been changed at this point.
    throw ScriptError(fmt::format("There is no targeting level named \"{}\"; the levels are Passive, Retaliate, "
                                  "Guard and Aggressive.",
                                  EscapeForLog(text ? name.AsString() : LuaRuntime::TextOf(name), 64)));
}

ScriptValue EntityActionQueueGroup::DisplayName() const {
    if (names_.empty()) return {};
    // The configuration supplies a key and not the text itself, so the name is localized anew on
    // each read.
    return ScriptValue::String(LocalizeText(names_.front()->DisplayNameKey()));
}

// The test of tags_ stops the call on a null component. False therefore has two meanings, and a
// script that must tell a missing tag set from a refused tag reads HasTagSet. RemoveTag and HasTag
// work alike.
bool EntityActionQueueGroup::AddTag(const std::string& tag) { return tags_ != nullptr && tags_->AddTag(tag); }

bool EntityActionQueueGroup::RemoveTag(const std::string& tag) { return tags_ != nullptr && tags_->RemoveTag(tag); }

bool EntityActionQueueGroup::HasTag(const std::string& tag) const { return tags_ != nullptr && tags_->HasTag(tag); }

const TypeInfo& EntityActionQueueGroup::StaticType() {
    using T = EntityActionQueueGroup;
    // AutoTargetLevelName is registered with a getter and a setter, so scripts can assign it;
    // DisplayName and HasTagSet have a getter alone.
    static const TypeInfo& info =
        TypeInfo::Describe<T>("EntityActionQueueGroup")
            .Base<EntityScriptProperties>()
            .Marker(FieldDocumentationText{"QueueRelocateToCell", "Queues a jump to the cell."})
            .Marker(FieldDocumentationText{
                "QueueScriptCall",
                "Queues a call of the function, with the entity, once the actions before it are done."})
            .Marker(FieldDocumentationText{"QueueWait", "Queues a wait of the ticks."})
            .Marker(FieldDocumentationText{"QueueDestroySelf", "Queues its own removal from the world."})
            .Marker(FieldDocumentationText{"CancelActions", "Cancels every action it has."})
            .Marker(FieldDocumentationText{
                "AutoTargetLevelName", "The name of its automatic targeting stance; nil without automatic targeting."})
            .Marker(FieldDocumentationText{"DisplayName", "The name it shows to players; nil without one."})
            .Marker(FieldDocumentationText{"HasTagSet", "Whether it carries tags."})
            .Marker(FieldDocumentationText{"AddTag", "Adds the tag; whether it carries tags."})
            .Marker(FieldDocumentationText{"RemoveTag", "Removes the tag; whether it had it."})
            .Marker(FieldDocumentationText{"HasTag", "Whether it has the tag."})
            .PublicConstructor(&T::Make)
            .Method("QueueRelocateToCell", &T::QueueRelocateToCell, {Param("cell")})
            .Method("QueueScriptCall", &T::QueueScriptCall, {Param("function")})
            .Method("QueueWait", &T::QueueWait, {Param("ticks")})
            .Method("QueueDestroySelf", &T::QueueDestroySelf)
            .Method("CancelActions", &T::CancelActions)
            .Property("AutoTargetLevelName", &T::AutoTargetLevelName, &T::SetAutoTargetLevelName)
            .Property("DisplayName", &T::DisplayName)
            .Property("HasTagSet", &T::HasTagSet)
            .Method("AddTag", &T::AddTag, {Param("tag")})
            .Method("RemoveTag", &T::RemoveTag, {Param("tag")})
            .Method("HasTag", &T::HasTag, {Param("tag")});
    return info;
}

} // namespace Veltor::Common
