#pragma once

// Moves its entity at once to a cell near a requested one, on behalf of a
// source entity (possibly the entity itself): the destination must be
// explored by the source's owner and enterable by the entity, and with a
// radius it lies within that many cells of where the entity stands. A
// self-relocation waits for the entity's cooldown. After the move the
// entity's old targets lapse, its passengers may be unloaded and handed to
// the source, its cooldown restarts and the world's counters may be
// restored, and a source that moved another entity plays its "active"
// sequence when its name list offers one. Done in the tick it first runs,
// whatever happens.

#include "Veltor.Game/Primitives/PackedCell.h"
#include "Veltor.Game/Simulation/Entities/EntityAction.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

namespace Veltor {
class GridMap;
class Object;
}

namespace Veltor::Tesk {

class CountGatedAction final : public EntityAction {
public:
    // What a source's NameListComponent plays once it has moved another.
    static constexpr std::string_view SourceSequenceName = "active";

    struct Settings {
        // The cell the entity is to go to (or near).
        PackedCell Requested;
        // Without one the destination may be anywhere the map's search
        // reaches from the requested cell.
        std::optional<int32_t> Radius;
        bool UnloadCargo = false;
        bool RestoreCounters = false;
        // Played where the entity leaves and where it arrives; empty for none.
        std::string Sound;
        bool Interruptible = true;
        // Hand the entity itself to the source when it does not move.
        bool FallbackFollowUp = false;
        std::shared_ptr<Object> FollowUpA;
        std::shared_ptr<Object> FollowUpB;
    };

    // ArgumentOutOfRangeError naming the value for a radius beyond the map's
    // largest cell search radius or below 0.
    CountGatedAction(const GridMap& map, const std::shared_ptr<SimEntity>& source, Settings settings);

    // Null once the source is gone.
    SimEntity* Source() const noexcept { return source_.lock().get(); }
    // The requested cell until a destination is found, then the cell used.
    PackedCell DestinationCell() const noexcept { return destinationCell_; }
    bool HasRadius() const noexcept { return radius_.has_value(); }
    int32_t Radius() const noexcept { return radius_.value_or(0); }
    bool UnloadCargo() const noexcept { return unloadCargo_; }
    bool RestoreCounters() const noexcept { return restoreCounters_; }
    bool FallbackFollowUp() const noexcept { return fallbackFollowUp_; }
    const std::string& Sound() const noexcept { return sound_; }

    // The cell to move the entity to when the requested one is asked for.
    // NullReferenceError naming the entity when it has no positioning
    // component.
    std::pair<bool, PackedCell> FindDestination(SimEntity& entity, PackedCell requested) const;

    static const TypeInfo& StaticType();
    const TypeInfo& Type() const override { return StaticType(); }

protected:
    bool Tick(SimEntity& entity) override;

private:
    void CallFollowUp(SimEntity& entity, SimEntity* source, Object* first, Object* second) const;

    std::weak_ptr<SimEntity> source_;
    std::shared_ptr<Object> followUpA_;
    std::shared_ptr<Object> followUpB_;
    std::string sound_;
    std::optional<int32_t> radius_;
    bool fallbackFollowUp_;
    PackedCell destinationCell_;
    bool unloadCargo_;
    bool restoreCounters_;
};

} // namespace Veltor::Tesk
