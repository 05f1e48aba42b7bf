#pragma once

// The local player's numbered groups of entities, a component of the world
// entity: a group is made from, added to, or recalled into the world's
// selection (its SelectionSet), and holds only entities the local
// participant owns; each tick drops the destroyed ones and those that
// changed owner. An entity is in at most one group through the selection
// steps. The groups travel with saved games, one child per filled group
// keyed by its number.
//
// Entities are held shared, so one destroyed between two ticks never
// dangles. Game thread only; not synchronised game state.

#include "Veltor.Game/DataTree/TextEntry.h"
#include "Veltor.Game/Simulation/Components/EntityListeners.h"
#include "Veltor.Game/Support/Collections/Generator.h"
#include "Veltor.Game/Support/Types/Object.h"
#include "Veltor.Mods.Common/Movement/ReplacementInterfaces.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <utility>
#include <vector>

namespace Veltor {
class SimulationWorld;
}

namespace Veltor::Common {

class ControlGroupsConfig;
class SelectionSet;

class ControlGroups final : public Object,
                            public TickingComponent,
                            public SavedDataComponent,
                            public ReplacementKeeper {
public:
    static constexpr std::string_view SaveKey = "Groups";

    ControlGroups(SimulationWorld& world, const ControlGroupsConfig& config);

    // Every group number below: IndexOutOfRangeError outside 0 .. count - 1.

    // The group's entities in the world become the selection.
    void SelectGroup(int32_t group);
    // The own selected entities become the group (and leave any other
    // group); nothing with an empty selection.
    void CreateGroup(int32_t group);
    // The own selected entities join the group (and leave any other one).
    void AddSelectionToGroup(int32_t group);
    // The group's entities in the world join the selection.
    void CombineSelectionWithGroup(int32_t group);
    void AddToGroup(SimEntity& entity, int32_t group);
    void RemoveFromGroup(const SimEntity& entity);
    // The first group holding the entity.
    std::optional<int32_t> GroupOf(const SimEntity& entity) const;
    // A grouped entity's replacement joins its group.
    std::function<void(SimEntity& replacement)> KeepThroughReplacement(const SimEntity& entity) override;
    // The group's entities that are in the world, filtered as they are taken.
    Generator<SimEntity*> EntitiesInGroup(int32_t group) const;

    void Tick(SimEntity& worldEntity) override;

    // One entry under SaveKey whose children are the filled groups.
    std::vector<TextEntry> SaveData() const;
    // Appends the saved groups' entities that still exist. FormatError
    // naming the key for a key that is no group number, a value that is no
    // ID list, or a second entry under SaveKey.
    void LoadData(SimEntity& worldEntity, const TextNode& node);
    std::optional<std::vector<TextEntry>> SavedData(SimEntity&) override { return SaveData(); }
    void RestoreSavedData(SimEntity& worldEntity, const TextNode& data) override { LoadData(worldEntity, data); }

    const std::vector<std::string>& GroupNames() const noexcept { return groupNames_; }
    int32_t GroupCount() const noexcept { return static_cast<int32_t>(groups_.size()); }

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

private:
    using Group = std::vector<std::shared_ptr<SimEntity>>;
    Group& GroupAt(int32_t group);
    const Group& GroupAt(int32_t group) const;
    SelectionSet& Selection() const;
    std::vector<SimEntity*> InWorld(int32_t group) const;
    void RemoveFromAllGroups(const std::vector<SimEntity*>& entities);
    void AppendOwnSelected(Group& group, const std::vector<SimEntity*>& selected);
    bool IsOwn(const SimEntity& entity) const;

    // Every change of the groups passes here: the member index is made
    // again at the next look-up.
    void Changed() noexcept { indexStale_ = true; }

    SimulationWorld& world_;
    std::vector<std::string> groupNames_;
    std::vector<Group> groups_;
    // The first group of every member: the decorations of a large
    // selection ask for each entity's number in every frame.
    mutable std::unordered_map<const SimEntity*, int32_t> groupIndex_;
    mutable bool indexStale_ = true;
};

} // namespace Veltor::Common
