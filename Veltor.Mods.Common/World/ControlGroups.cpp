/*
 * Keeps the local player's groups as vectors of shared entity pointers and moves entities between
 * them and the world's selection. Lookups by entity go through an index that is rebuilt on demand,
 * so each change to a group has to mark it stale. Tick prunes members that are destroyed or no
 * longer owned, which also covers entities added without an ownership test by AddToGroup or
 * LoadData. Recalling a group skips members outside the world but leaves them in the group.
 */
#include "Veltor.Mods.Common/World/ControlGroups.h"

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/DataTree/TextNode.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Game/Support/Text/InvariantText.h"
#include "Veltor.Game/Support/Types/TypeInfo.h"
#include "Veltor.Mods.Common/World/ControlGroupsConfig.h"
#include "Veltor.Mods.Common/World/SavedIdList.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <fmt/format.h>

#include <algorithm>

namespace Veltor::Common {

// The names are copied and the number of groups is fixed here. As groups_ is not resized
// afterwards, a Group reference stays valid while other groups change.
ControlGroups::ControlGroups(SimulationWorld& world, const ControlGroupsConfig& config)
    : world_(world), groupNames_(config.GroupNames), groups_(config.GroupNames.size()) {}

// Shares the range check of the const overload and marks the index stale before the caller edits.
// Calling GroupOf between taking the reference and finishing the edit would rebuild the index too
// early and hide the change, unless Changed is called again.
ControlGroups::Group& ControlGroups::GroupAt(int32_t group) {
    Group& found = const_cast<Group&>(std::as_const(*this).GroupAt(group));
    Changed();
    return found;
}

// With ten groups, 0 to 9 are accepted and 10 throws.
const ControlGroups::Group& ControlGroups::GroupAt(int32_t group) const {
    if (group < 0 || group >= GroupCount())
        throw IndexOutOfRangeError(fmt::format("There is no control group {} (there are {}).", group, GroupCount()));
    return groups_[static_cast<std::size_t>(group)];
}

SelectionSet& ControlGroups::Selection() const {
    SimEntity* worldEntity = world_.WorldEntity();
    SelectionSet* selection = worldEntity == nullptr ? nullptr : worldEntity->GetOrDefault<SelectionSet>();
    if (selection == nullptr) throw NullReferenceError("The world keeps no selection for its control groups.");
    return *selection;
}

// Without the null test, an entity with no owner would count as own in a world with no local
// participant.
bool ControlGroups::IsOwn(const SimEntity& entity) const {
    return world_.LocalParticipant() != nullptr && entity.Owner() == world_.LocalParticipant();
}

// Collects the members first, so Combine works on a finished list instead of a generator still
// walking the group.
std::vector<SimEntity*> ControlGroups::InWorld(int32_t group) const {
    std::vector<SimEntity*> entities;
    for (SimEntity* entity : EntitiesInGroup(group)) entities.push_back(entity);
    return entities;
}

void ControlGroups::SelectGroup(int32_t group) { Selection().Combine(world_, InWorld(group), false, false); }

void ControlGroups::CombineSelectionWithGroup(int32_t group) {
    Selection().Combine(world_, InWorld(group), true, false);
}

void ControlGroups::RemoveFromAllGroups(const std::vector<SimEntity*>& entities) {
    Changed();
    for (Group& group : groups_)
        std::erase_if(group, [&](const std::shared_ptr<SimEntity>& e) {
            return std::find(entities.begin(), entities.end(), e.get()) != entities.end();
        });
}

// Does not look for duplicates: callers run RemoveFromAllGroups on the same selection first.
// Selected entities of other owners are skipped.
void ControlGroups::AppendOwnSelected(Group& group, const std::vector<SimEntity*>& selected) {
    Changed();
    for (SimEntity* entity : selected)
        if (IsOwn(*entity)) group.push_back(entity->shared_from_this());
}

// The number is checked before the selection, so a bad one throws even when nothing is selected.
// If group 1 holds A and B and the own entities B and C are selected, group 1 becomes B, C, and C
// leaves its former group. A selection without own entities leaves the group empty.
void ControlGroups::CreateGroup(int32_t group) {
    Group& target = GroupAt(group);
    const std::vector<SimEntity*> selected = Selection().Selected();
    if (selected.empty()) return;
    target.clear();
    RemoveFromAllGroups(selected);
    AppendOwnSelected(target, selected);
}

// Members already in the group move to its end: A, B with A and C selected becomes B, A, C.
void ControlGroups::AddSelectionToGroup(int32_t group) {
    Group& target = GroupAt(group);
    const std::vector<SimEntity*> selected = Selection().Selected();
    if (selected.empty()) return;
    RemoveFromAllGroups(selected);
    AppendOwnSelected(target, selected);
}

// Unlike the selection steps, this leaves the entity's membership in other groups alone.
void ControlGroups::AddToGroup(SimEntity& entity, int32_t group) {
    Group& target = GroupAt(group);
    if (std::none_of(target.begin(), target.end(), [&](const auto& e) { return e.get() == &entity; }))
        target.push_back(entity.shared_from_this());
}

// The index has just named this group, so the search finds the entity; erasing at end() would be
// undefined.
void ControlGroups::RemoveFromGroup(const SimEntity& entity) {
    const std::optional<int32_t> group = GroupOf(entity);
    if (!group) return;
    Group& list = GroupAt(*group);
    list.erase(std::find_if(list.begin(), list.end(), [&](const auto& e) { return e.get() == &entity; }));
}

// Groups are walked in ascending order and try_emplace keeps the first entry, so an entity in
// groups 2 and 5 reports 2. The flag is cleared last, so a rebuild cut short by an exception is
// repeated.
std::optional<int32_t> ControlGroups::GroupOf(const SimEntity& entity) const {
    if (indexStale_) {
        groupIndex_.clear();
        for (int32_t i = 0; i < GroupCount(); ++i)
            for (const std::shared_ptr<SimEntity>& member : groups_[static_cast<std::size_t>(i)])
                groupIndex_.try_emplace(member.get(), i);
        indexStale_ = false;
    }
    const auto found = groupIndex_.find(&entity);
    if (found == groupIndex_.end()) return std::nullopt;
    return found->second;
}

// The number is read now because the old entity may have left its group before the replacement
// arrives. The returned function is empty for an ungrouped entity, and otherwise must not outlive
// this component.
std::function<void(SimEntity&)> ControlGroups::KeepThroughReplacement(const SimEntity& entity) {
    const std::optional<int32_t> group = GroupOf(entity);
    if (!group) return {};
    return [this, number = *group](SimEntity& replacement) { AddToGroup(replacement, number); };
}

namespace {

// By index, so that a group growing while it is walked stays valid.
Generator<SimEntity*> InWorldMembers(const std::vector<std::shared_ptr<SimEntity>>& members) {
    for (std::size_t i = 0; i < members.size(); ++i)
        if (members[i]->InWorld()) co_yield members[i].get();
}

} // namespace

// Not a coroutine itself, so a bad number throws at the call and not at the first element. The
// generator refers to the group's own vector.
Generator<SimEntity*> ControlGroups::EntitiesInGroup(int32_t group) const { return InWorldMembers(GroupAt(group)); }

// The index is marked stale only when something was dropped, so quiet ticks do not force a
// rebuild.
void ControlGroups::Tick(SimEntity&) {
    for (Group& group : groups_)
        if (std::erase_if(group, [&](const std::shared_ptr<SimEntity>& e) { return e->Destroyed() || !IsOwn(*e); }) > 0)
            Changed();
}

// Empty groups are left out, but the outer entry is written even when no group has members.
std::vector<TextEntry> ControlGroups::SaveData() const {
    std::vector<TextEntry> children;
    for (int32_t i = 0; i < GroupCount(); ++i) {
        const Group& group = groups_[static_cast<std::size_t>(i)];
        if (group.empty()) continue;
        std::vector<SimEntity*> members;
        for (const auto& e : group) members.push_back(e.get());
        children.emplace_back(SharedText(fmt::format("{}", i)), SharedText(SavedIdList::Format(members)), SharedText());
    }
    std::vector<TextEntry> entries;
    entries.emplace_back(SharedText(SaveKey), TextNode(SharedText(""), std::move(children)), SharedText());
    return entries;
}

void ControlGroups::LoadData(SimEntity& worldEntity, const TextNode& node) {
    const TextEntry* entry = SavedIdList::FindEntry(node, SaveKey);
    if (entry == nullptr) return;
    const SimulationWorld& world = worldEntity.World();
    // Everything is read before any group changes, so bad data loses nothing.
    std::vector<std::pair<int32_t, std::vector<SimEntity*>>> loaded;
    for (const TextEntry& child : entry->Node().Children()) {
        const std::string_view key = child.Key().View();
        std::vector<SimEntity*> found =
            SavedIdList::Resolve(world, SavedIdList::Parse(key, child.Node().Value().View()));
        int32_t index = 0;
        // The digit test refuses signs such as "-1", so the index cannot be negative; the parse
        // then catches overflow and the last test numbers past the final group.
        const bool decimal =
            !key.empty() && std::all_of(key.begin(), key.end(), [](char c) { return c >= '0' && c <= '9'; });
        if (!decimal || !InvariantText::TryParseInt32(key, index) || index >= GroupCount())
            throw FormatError(
                fmt::format("The saved control group '{}' is no group number below {}.", key, GroupCount()));
        loaded.emplace_back(index, std::move(found));
    }
    // Loaded entities are added behind existing members.
    Changed();
    for (const auto& [index, found] : loaded) {
        Group& group = groups_[static_cast<std::size_t>(index)];
        for (SimEntity* entity : found) group.push_back(entity->shared_from_this());
    }
}

const TypeInfo& ControlGroups::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<ControlGroups>("ControlGroups")
                                      .Interface<TickingComponent>()
                                      .Interface<SavedDataComponent>()
                                      .Interface<ReplacementKeeper>();
    return info;
}

} // namespace Veltor::Common
