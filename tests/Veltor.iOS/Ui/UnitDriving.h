#pragma once

// A player's own units in a running match, as the tests reach them: where
// they are, picked out by a box or a click with the view brought onto
// them, ground near them to order them to, and a unit of a kind given to
// the player beside its headquarters where the package's rules have it.

#include "MatchDriving.h"
#include "UiDriver/UiDriver.h"

#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Primitives/Int2Pair.h"
#include "Veltor.Game/Primitives/IntRect.h"
#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Settings/GameSettings.h"
#include "Veltor.Game/Simulation/CellIndexService.h"
#include "Veltor.Game/Simulation/Components/EntityComponentPair.h"
#include "Veltor.Game/Simulation/Entities/EntityDescriptor.h"
#include "Veltor.Game/Simulation/Entities/OwnerInit.h"
#include "Veltor.Game/Simulation/Entities/ReadOnlyLookup.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/Participants/ParticipantObject.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Types/TypeIndexedSet.h"
#include "Veltor.Mods.Common/Data/FactionInit.h"
#include "Veltor.Mods.Common/Data/LocationInit.h"
#include "Veltor.Mods.Common/World/Selectable.h"
#include "Veltor.Mods.Common/World/SelectionSet.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace Veltor::Testing::UnitDriving {

using MatchDriving::RunningWorld;
using MatchDriving::SelectedCount;
using MatchDriving::WaitUntil;
using Widget = UiDriver::Widget;

// Over the side bar: no edge scrolling, no world under the pointer.
inline constexpr Int2Pair RestingPointer{900, 500};

// One of the local player's units as the world holds it now.
struct OwnUnit {
    uint32_t Id = 0;
    Int2Pair Cell;
    // False while it is carried, say.
    bool InWorld = false;
    bool Idle = true;
    // The name of its kind (dominion-hauler, say).
    std::string Kind;
};

// The local player's selectable units whose kind's name ends with the
// kind (the factions' units are named <faction>-<kind>); every one for an
// empty kind.
inline std::vector<OwnUnit> OwnUnits(UiDriver& ui, std::string_view kind = {}) {
    std::vector<OwnUnit> units;
    ui.OnGameThread([&units, kind] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>()) {
            const SimEntity& entity = *pair.Entity;
            if (entity.Owner() != world->LocalParticipant() || entity.IsDead() || entity.Destroyed()) continue;
            if (!kind.empty() && (entity.Descriptor() == nullptr || !entity.Descriptor()->Name().ends_with(kind)))
                continue;
            const PackedCell cell = entity.Location();
            units.push_back(
                {entity.ID(),
                 {cell.X(), cell.Y()},
                 entity.InWorld(),
                 entity.IsIdle(),
                 entity.Descriptor() != nullptr ? std::string(entity.Descriptor()->Name()) : std::string()});
        }
    });
    return units;
}

// On the map with nothing standing on it (a building covers all the cells
// of its footprint). Game thread only.
inline bool FreeCell(const SimulationWorld& world, PackedCell cell) {
    return world.Map()->Contains(cell) && (world.CellIndex() == nullptr || world.CellIndex()->EntitiesAt(cell).empty());
}

// The part of the world view a click reaches: left of the side bar and
// above the selection bar, away from the window's edges.
inline IntRect WorldArea(UiDriver& ui) {
    const Widget tree = ui.Tree();
    const Widget* sideBar = tree.Find("SIDEBAR");
    const Widget* bar = tree.Find("SELECTION_BAR");
    const int32_t right = sideBar != nullptr && sideBar->Shown ? sideBar->Bounds.X : 1024;
    const int32_t bottom = bar != nullptr && bar->Shown ? bar->Bounds.Y : 768;
    return {40, 40, std::max(0, right - 80), std::max(0, bottom - 80)};
}

inline Int2Pair Clamped(const IntRect& area, Int2Pair point) {
    return {std::clamp(point.X, area.X, area.X + area.Width), std::clamp(point.Y, area.Y, area.Y + area.Height)};
}

inline Int2Pair Centre(const IntRect& r) { return {r.X + r.Width / 2, r.Y + r.Height / 2}; }

// The view moved onto the cell through the radar.
inline void LookAt(UiDriver& ui, Int2Pair cell) {
    const std::optional<Int2Pair> onRadar = MatchDriving::OnRadar(ui, cell);
    ASSERT_TRUE(onRadar.has_value());
    ui.ClickAt(*onRadar);
    ui.MovePointer(RestingPointer);
    ui.Frames(3);
}

// A box dragged around the units' cells on the screen; false when none of
// them shows.
inline bool BoxSelect(UiDriver& ui, const std::vector<OwnUnit>& units) {
    std::optional<IntRect> box;
    for (const OwnUnit& unit : units) {
        const std::optional<Int2Pair> at = ui.CellOnScreen(unit.Cell);
        if (!at) continue;
        const IntRect around{at->X - 30, at->Y - 30, 60, 60};
        if (!box) {
            box = around;
            continue;
        }
        const int32_t right = std::max(box->X + box->Width, around.X + around.Width);
        const int32_t bottom = std::max(box->Y + box->Height, around.Y + around.Height);
        box->X = std::min(box->X, around.X);
        box->Y = std::min(box->Y, around.Y);
        box->Width = right - box->X;
        box->Height = bottom - box->Y;
    }
    if (!box) return false;
    const IntRect area = WorldArea(ui);
    ui.Drag(Clamped(area, {box->X, box->Y}), Clamped(area, {box->X + box->Width, box->Y + box->Height}));
    ui.MovePointer(RestingPointer);
    ui.Frames(3);
    return true;
}

// The entity is the whole selection.
inline bool SelectedAlone(UiDriver& ui, uint32_t id) {
    bool alone = false;
    ui.OnGameThread([&alone, id] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        const Common::SelectionSet& selection = Common::SelectionSet::OfWorld(*world);
        if (selection.SelectionSize() != 1) return;
        for (const auto& [entityId, entity] : world->EntitiesById())
            if (entityId == id) alone = selection.Contains(*entity);
    });
    return alone;
}

// What the selection holds, for a failure's message: each entity's rules
// name, ID and cell.
inline std::string SelectionText(UiDriver& ui) {
    std::string text;
    ui.OnGameThread([&text] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        const Common::SelectionSet& selection = Common::SelectionSet::OfWorld(*world);
        for (const auto& [id, entity] : world->EntitiesById())
            if (selection.Contains(*entity))
                text += std::string(entity->DescriptorName()) + " #" + std::to_string(id) + " at " +
                        std::to_string(entity->Location().X()) + "," + std::to_string(entity->Location().Y()) + "; ";
    });
    return text.empty() ? "nothing" : text;
}

// The first (or a later) own unit of the kind in the world selected with a
// click on it, the view brought there first. A unit on the move (a
// hauler off to its field) is clicked where it is now, again if it had
// driven on by the time the click came.
inline std::optional<OwnUnit> ClickSelect(UiDriver& ui, std::string_view kind, std::size_t which = 0) {
    std::vector<OwnUnit> units = OwnUnits(ui, kind);
    std::erase_if(units, [](const OwnUnit& u) { return !u.InWorld; });
    const auto shown = which < units.size() ? units.begin() + static_cast<std::ptrdiff_t>(which) : units.end();
    if (shown == units.end()) {
        ADD_FAILURE() << "the player has a " << kind;
        return std::nullopt;
    }
    const uint32_t id = shown->Id;
    const auto now = [&ui, id, kind]() -> std::optional<OwnUnit> {
        for (const OwnUnit& unit : OwnUnits(ui, kind))
            if (unit.Id == id && unit.InWorld) return unit;
        return std::nullopt;
    };
    LookAt(ui, shown->Cell);
    std::optional<Int2Pair> at;
    for (int32_t attempt = 0; attempt < 6; ++attempt) {
        const std::optional<OwnUnit> unit = now();
        if (!unit) break;
        at = ui.CellOnScreen(unit->Cell);
        if (!at || !WorldArea(ui).Contains(*at)) {
            LookAt(ui, unit->Cell);
            at = ui.CellOnScreen(unit->Cell);
        }
        if (!at) break;
        ui.ClickAt(Clamped(WorldArea(ui), *at));
        ui.MovePointer(RestingPointer);
        if (WaitUntil(
                ui, [&ui] { return SelectedCount(ui) == 1; }, attempt < 4 ? 10 : 30)) {
            if (SelectedAlone(ui, id)) return now();
            // Another unit passing over the cell took the click: the
            // player waits for it to drive on and clicks again.
            ui.Frames(25);
        }
    }
    ADD_FAILURE() << "a click at " << (at ? at->X : -1) << "," << (at ? at->Y : -1) << " selects the " << kind << " #"
                  << id << " (selected: " << SelectionText(ui) << ")";
    ui.SaveFrame("not-selected-" + std::string(kind));
    return std::nullopt;
}

// A click that gives an order there: the secondary button, or the primary
// one where the game's settings make it the command button.
inline void CommandClickAt(UiDriver& ui, Int2Pair at) {
    bool leftCommands = false;
    ui.OnGameThread([&leftCommands] {
        if (SimulationWorld* world = RunningWorld()) leftCommands = world->GameSettingsSection().LeftButtonCommands;
    });
    if (leftCommands)
        ui.ClickAt(at);
    else
        ui.SecondaryClickAt(at);
}

// Where a cell about that far from the unit's shows, free, in the map and in
// the part of the view a click reaches, for orders; the nearest such
// distance first (the start may lie by the map's edge).
inline std::optional<Int2Pair> NearbyGround(UiDriver& ui, Int2Pair cell, int32_t away) {
    const IntRect area = WorldArea(ui);
    std::vector<Int2Pair> offsets;
    for (int32_t d = away; d >= 2; --d)
        for (const Int2Pair direction : {Int2Pair{1, 0}, Int2Pair{0, 1}, Int2Pair{-1, 0}, Int2Pair{0, -1},
                                         Int2Pair{1, 1}, Int2Pair{-1, 1}, Int2Pair{1, -1}, Int2Pair{-1, -1}})
            offsets.push_back({direction.X * d, direction.Y * d});
    for (const Int2Pair offset : offsets) {
        const Int2Pair target{cell.X + offset.X, cell.Y + offset.Y};
        // On the map with nothing standing there: a unit sent onto a cell
        // an idle unit holds stops beside it.
        bool open = false;
        ui.OnGameThread([&open, target] {
            SimulationWorld* world = RunningWorld();
            if (world == nullptr) return;
            open = FreeCell(*world, PackedCell(target.X, target.Y));
        });
        const std::optional<Int2Pair> at = ui.CellOnScreen(target);
        if (open && at && area.Contains(*at)) return at;
    }
    return std::nullopt;
}

// Makes the participant's unit of the kind (its faction's own, else the
// one both factions build) on the free cell nearest the wanted one, so
// that a click there finds this unit alone, as production would leave it;
// null when the package's rules have no such unit. Game thread only.
inline SimEntity* PlaceUnit(SimulationWorld& world, ParticipantObject& owner, std::string_view kind,
                            PackedCell wanted) {
    const ReadOnlyLookup* rules = world.EntityDescriptors();
    if (rules == nullptr) return nullptr;
    std::string name = owner.FactionName() + "-" + std::string(kind);
    if (!rules->ContainsKey(name)) name = std::string(kind);
    if (!rules->ContainsKey(name)) return nullptr;
    std::set<std::pair<int32_t, int32_t>> taken;
    for (const auto& [id, entity] : world.EntitiesById())
        if (entity->InWorld() && entity->Position() != nullptr)
            taken.insert({entity->Location().X(), entity->Location().Y()});
    // A building stands on more cells than its location.
    const auto free = [&world, &taken](PackedCell at) {
        return !taken.contains({at.X(), at.Y()}) && FreeCell(world, at);
    };
    std::optional<PackedCell> cell;
    for (int32_t ring = 0; ring < 6 && !cell; ++ring)
        for (int32_t oy = -ring; oy <= ring && !cell; ++oy)
            for (int32_t ox = -ring; ox <= ring && !cell; ++ox) {
                if (std::max(std::abs(ox), std::abs(oy)) != ring) continue;
                const PackedCell at(wanted.X() + ox, wanted.Y() + oy);
                if (free(at)) cell = at;
            }
    if (!cell) return nullptr;
    TypeIndexedSet values;
    values.Add(std::make_shared<Common::LocationInit>(*cell));
    values.Add(std::make_shared<OwnerInit>(owner));
    values.Add(std::make_shared<Common::FactionInit>(owner.FactionName()));
    return world.CreateEntityInWorld(name, values).get();
}

// The player's unit of the kind, made beside the headquarters (the cells
// apart given, towards the map's middle); false when the package's rules
// have no such unit.
inline bool GiveUnit(UiDriver& ui, std::string_view kind, int32_t apart) {
    bool made = false;
    ui.OnGameThread([&made, kind, apart] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr || world->LocalParticipant() == nullptr) return;
        ParticipantObject* local = world->LocalParticipant();
        std::optional<PackedCell> hq;
        for (EntityComponentPair<Common::Selectable> pair : world->Components().All<Common::Selectable>())
            if (pair.Entity->Owner() == local && pair.Entity->DescriptorName().ends_with("-hq"))
                hq = pair.Entity->Location();
        if (!hq) return;
        const IntRect bounds = world->Map()->Bounds();
        const int32_t dx = hq->X() < bounds.X + bounds.Width / 2 ? apart : -apart;
        const int32_t dy = hq->Y() < bounds.Y + bounds.Height / 2 ? 3 : -3;
        made = PlaceUnit(*world, *local, kind, PackedCell(hq->X() + dx, hq->Y() + dy)) != nullptr;
    });
    ui.Frames(3);
    return made;
}

// The computer player's unit of the kind, made about the cell; its id, or
// none when the rules have no such unit or no computer plays.
inline std::optional<uint32_t> GiveComputerUnit(UiDriver& ui, std::string_view kind, Int2Pair near) {
    std::optional<uint32_t> made;
    ui.OnGameThread([&made, kind, near] {
        SimulationWorld* world = RunningWorld();
        if (world == nullptr) return;
        for (ParticipantObject* participant : world->Participants())
            if (participant != world->LocalParticipant() && participant->Playable() && participant->IsBot()) {
                if (SimEntity* unit = PlaceUnit(*world, *participant, kind, PackedCell(near.X, near.Y)))
                    made = unit->ID();
                return;
            }
    });
    ui.Frames(3);
    return made;
}

} // namespace Veltor::Testing::UnitDriving
