/*
 * Carries out a relocation in a single tick. Tick first turns away a self-relocation that is not
 * ready, then asks FindDestination for a cell, and only after that places the entity and deals
 * with its passengers, cooldown and the world's counters. The source decides much of this: its
 * owner must have explored the cell, and whether it is the entity itself decides about the
 * cooldown, the match statistics and the sequence played at the end. When no move happens, the
 * follow-up runs only if the settings asked for it.
 */
#include "Veltor.Mods.Tesk/Rules/Relocation/CountGatedAction.h"

#include "Veltor.Game/Graphics/Sound/SoundPlayer.h"
#include "Veltor.Game/Map/GridMap.h"
#include "Veltor.Game/Map/GridShape.h"
#include "Veltor.Game/Simulation/Components/ComponentRegistry.h"
#include "Veltor.Game/Simulation/Entities/SimEntity.h"
#include "Veltor.Game/Simulation/SimulationWorld.h"
#include "Veltor.Game/Support/Errors.h"
#include "Veltor.Mods.Common/Commands/Transforms/RelocateAction.h"
#include "Veltor.Mods.Common/Interfaces/MatchActivity.h"
#include "Veltor.Mods.Common/Movement/Cells/CellPredicates.h"
#include "Veltor.Mods.Common/Orders/ExploredByOwner.h"
#include "Veltor.Mods.Common/Transport/Cargo/CargoHold.h"
#include "Veltor.Mods.Common/Transport/Cargo/PassengerCellPlacement.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CooldownComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/CounterComponent.h"
#include "Veltor.Mods.Tesk/Rules/NameListComponent.h"
#include "Veltor.Mods.Tesk/Rules/Relocation/RelocationFollowUp.h"

#include <fmt/format.h>

#include <algorithm>
#include <vector>

namespace Veltor::Tesk {

namespace {

// The full entry test of a positioning component.
constexpr int32_t FullEntryCheck = 3;

} // namespace

CountGatedAction::CountGatedAction(const GridMap& map, const std::shared_ptr<SimEntity>& source, Settings settings)
    : source_(source), followUpA_(std::move(settings.FollowUpA)), followUpB_(std::move(settings.FollowUpB)),
      sound_(std::move(settings.Sound)), radius_(settings.Radius), fallbackFollowUp_(settings.FallbackFollowUp),
      destinationCell_(settings.Requested), unloadCargo_(settings.UnloadCargo),
      restoreCounters_(settings.RestoreCounters) {
    const int32_t largest = map.Shape().MaximumRange();
    // No radius at all skips this test. A radius of 0 is valid and leaves the entity's own cell as
    // the only candidate.
    if (radius_ && (*radius_ < 0 || *radius_ > largest))
        throw ArgumentOutOfRangeError(
            "radius",
            fmt::format("The relocation radius {} lies outside 0..{}, the map's search range.", *radius_, largest));
    SetInterruptible(settings.Interruptible);
}

void CountGatedAction::CallFollowUp(SimEntity& entity, SimEntity* source, Object* first, Object* second) const {
    RunRelocationFollowUp(entity, source, first, second);
}

bool CountGatedAction::Tick(SimEntity& entity) {
    SimEntity* source = Source();
    // Once the source is gone this is false, so the cooldown test is passed over and
    // FindDestination then reports failure.
    const bool self = source == &entity;
    CooldownComponent* cooldown = entity.GetOrDefault<CooldownComponent>();
    // A self-relocation that comes too early ends here; it does not stay queued until the cooldown
    // has run out. An entity moved by another source is not held back by its own cooldown.
    if (self && cooldown != nullptr && (!cooldown->IsReady() || IsCanceling())) {
        if (fallbackFollowUp_) CallFollowUp(entity, source, followUpA_.get(), followUpB_.get());
        return true;
    }
    const std::pair<bool, PackedCell> destination = FindDestination(entity, destinationCell_);
    const PackedCell cell = destination.second;
    if (!destination.first) {
        if (fallbackFollowUp_) CallFollowUp(entity, source, followUpA_.get(), followUpB_.get());
        return true;
    }
    // Stored only on success, so after a failed search DestinationCell still gives the requested
    // cell.
    destinationCell_ = cell;

    SimulationWorld& world = entity.World();
    const GridMap* map = world.Map();
    if (map == nullptr) throw NullReferenceError(fmt::format("The world of {} has no map.", entity.ToString()));
    if (!sound_.empty())
        if (SoundPlayer* player = SoundPlayer::Current()) {
            // Must come before Place, while the entity's position is still the one it leaves.
            player->PlayAt(false, sound_, entity.CenterPosition());
            player->PlayAt(false, sound_, map->CellCentre(cell));
        }
    Common::RelocateAction::Place(entity, cell);
    // A group's members are counted once, by the ability that sent them.
    if (self) Common::MatchActivity::Note(entity, Common::MatchActivity::Relocation);

    if (unloadCargo_ && source != nullptr)
        if (Common::CargoHold* hold = entity.GetOrDefault<Common::CargoHold>()) {
            while (!hold->IsEmpty()) {
                // Each call takes one passenger out of the hold, which is what ends the loop. The
                // shared pointer is copied into the task below and keeps the passenger alive until
                // the frame's end.
                std::shared_ptr<SimEntity> passenger = hold->UnloadOne(nullptr);
                // Out at the new cell once the frame's work is done, as every
                // unloaded passenger is.
                world.AddFrameEndTask([passenger, cell](SimulationWorld& w) {
                    // Other work in the same frame may have disposed the passenger or put it into
                    // the world already; adding it again is avoided here. One without a
                    // PassengerCellPlacement is still added, only without being given a cell.
                    if (passenger->Disposed() || passenger->InWorld()) return;
                    if (std::optional<Common::PassengerCellPlacement> place =
                            Common::PassengerCellPlacement::Of(*passenger))
                        place->PlaceInCell(cell, Common::PassengerCellPlacement::AnySubCell);
                    w.AddEntity(*passenger);
                });
                // Runs at once, so before the frame-end task has put the passenger into the world.
                // Passengers get none of the two follow-up objects, which go only with the entity
                // itself.
                CallFollowUp(*passenger, source, nullptr, nullptr);
            }
        }
    // Reached only after a completed move, so a failed search costs no cooldown.
    if (self && cooldown != nullptr) cooldown->Restart();
    // Restores each counter registered in the world, whoever owns it, not just the entity's.
    if (restoreCounters_)
        world.Components().ForEach<CounterComponent>([](auto&, CounterComponent& counter) { counter.Restore(); });
    // A source that sent another entity shows that it did.
    if (source == nullptr || self || source->Disposed()) return true;
    if (NameListComponent* names = source->GetOrDefault<NameListComponent>())
        if (names->Contains(SourceSequenceName)) names->Play(*source, SourceSequenceName, nullptr);
    return true;
}

std::pair<bool, PackedCell> CountGatedAction::FindDestination(SimEntity& entity, PackedCell requested) const {
    SimEntity* source = Source();
    if (source == nullptr) return {false, requested};
    const GridMap* map = entity.World().Map();
    if (map == nullptr) throw NullReferenceError(fmt::format("The world of {} has no map.", entity.ToString()));

    std::vector<PackedCell> candidates;
    // With a radius, the request is first pulled to the nearest cell around the entity, so a far
    // click still moves it in that direction.
    if (radius_) {
        for (PackedCell c : map->CellsInAnnulus(entity.Location(), 0, *radius_, false)) candidates.push_back(c);
        // The nearest candidate by squared cell distance, the first of equals.
        const PackedCell* nearest = nullptr;
        int32_t best = 0;
        for (const PackedCell& c : candidates) {
            // With radius 3, the entity at (10,10) and a request of (20,10), the cell (13,10) wins
            // with a squared distance of 49, and the search goes on from there.
            const int32_t d = (c - requested).LengthSquared();
            if (nearest == nullptr || d < best) {
                nearest = &c;
                best = d;
            }
        }
        if (nearest == nullptr) return {false, requested};
        requested = *nearest;
    }

    if (entity.Position() == nullptr)
        throw NullReferenceError(fmt::format("{} has no positioning component to relocate it.", entity.ToString()));
    // The two tests look at different entities: exploration is judged for the source's owner,
    // entry for the entity being moved.
    auto usable = [&](PackedCell c) {
        return Common::IsExploredByOwner(source, c) && Common::PositionerCanEnter(entity, c, nullptr, FullEntryCheck);
    };
    if (usable(requested)) return {true, requested};
    const int32_t range = radius_.value_or(map->Shape().MaximumRange());
    // Takes the first usable cell in the order the map yields them.
    for (PackedCell c : map->CellsInAnnulus(requested, 0, range, false)) {
        // This ring lies around the pulled-in cell and can leave the entity's radius: around
        // (13,10) with radius 3 it reaches (16,10), 6 cells from an entity at (10,10). Such cells
        // are skipped.
        if (radius_ && std::find(candidates.begin(), candidates.end(), c) == candidates.end()) continue;
        if (usable(c)) return {true, c};
    }
    // The cell returned with false may be the pulled-in one; Tick does not use it.
    return {false, requested};
}

const TypeInfo& CountGatedAction::StaticType() {
    static const TypeInfo& info = TypeInfo::Describe<CountGatedAction>("CountGatedAction").Base<EntityAction>();
    return info;
}

} // namespace Veltor::Tesk
